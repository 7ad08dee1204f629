// Jestroval: the convolution of a 9-sample input with a 9-tap impulse
// response, one output sample at a time. This is the input window (the main
// window): x and h are set with vertical bars and shown as stem plots; the
// start button opens the computation window (Unit1).
#pragma once

#include "jestroval/Unit2_form.h"
#include "convolution.h"
#include "stem_plot.h"
#include "platform/vcl.h"
#include "ui/frame.h"

namespace jestroval {

class TForm2 : public TForm2Base {
    Q_OBJECT
public:
    TForm2();

    // Handlers named by HANDLERS in Unit2.layout.py; the build declares them here.
    #include "jestroval/Unit2_handlers.h"

    // The sequences; the computation window reads x and h and writes y.
    int x[kLength] = {};
    double h[kLength] = {};
    double y[kLength] = {};

private:
    void inputBarMoved(int k);
    void responseBarMoved(int k);
};

extern TForm2* Form2;

}  // namespace jestroval
