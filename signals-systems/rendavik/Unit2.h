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

    void ScrollBar1Change(vcl::TObject* Sender);
    void ScrollBar2Change(vcl::TObject* Sender);
    void ScrollBar3Change(vcl::TObject* Sender);
    void ScrollBar4Change(vcl::TObject* Sender);
    void ScrollBar5Change(vcl::TObject* Sender);
    void Form2Paint(vcl::TObject* Sender);
    void N3Click(vcl::TObject* Sender);
    void N2Click(vcl::TObject* Sender);
    void N4Click(vcl::TObject* Sender);
    void N5Click(vcl::TObject* Sender);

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
