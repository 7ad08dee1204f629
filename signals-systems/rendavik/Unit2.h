// Rendavik: a second-order recursion tuned with five scroll bars so that a
// noisy input comes out as a clean sine; settings with real poles are
// refused, and a menu command draws a new input.
#pragma once

#include "rendavik/Unit2_form.h"
#include "noisy_sine.h"
#include "platform/vcl.h"
#include "ui/frame.h"

namespace rendavik {

class TForm2 : public TForm2Base {
    Q_OBJECT
public:
    TForm2();

    // Handlers named by HANDLERS in Unit2.layout.py; the build declares them here.
    #include "rendavik/Unit2_handlers.h"

    // Window state: the coefficients, whether the paint must draw a new
    // input first (0) and whether the last move of b1 or b2 was refused (1:
    // the paint keeps the output last computed).
    Recursion coefficients;
    int inputBuilt = 0;
    int refused = 0;
    NoisySine input;
    double y[kLength] = {};

    double W1, H1, W2, H2, W3, H3, W4, H4;

private:
    void showB1();
    void showB2();
};

extern TForm2* Form2;

}  // namespace rendavik
