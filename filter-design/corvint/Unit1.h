// Corvint's result window: the amplitude of the last design on a linear and
// a dB scale over the ideal outline, the impulse response as stems and the
// list of taps. Created hidden; the Design button shows it.
#pragma once

#include "corvint/Unit1_form.h"
#include "platform/vcl.h"
#include "ui/frame.h"

namespace corvint {

class TForm1 : public TForm1Base {
    Q_OBJECT
public:
    TForm1();

    // Handlers named by HANDLERS in Unit1.layout.py; the build declares them here.
    #include "corvint/Unit1_handlers.h"

    double W1, H1, W2, H2, W3, H3, W4, H4, W5, H5, W6, H6, W7, H7;

private:
    void drawIdealOutline(vcl::TCanvas* plot, double W, double H, double q);
};

extern TForm1* Form1;

}  // namespace corvint
