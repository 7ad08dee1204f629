// Zemvorin: the four coefficients and the gain of one second-order section
// set with scroll bars; the roots of its numerator and denominator shown as a
// zero pair and a pole pair on the z-plane, with the amplitude of the section
// and a read-out at a frequency marker; the section and the amplitude can be
// saved.
#pragma once

#include "zemvorin/Unit2_form.h"
#include "dsp/second_order.h"
#include "platform/vcl.h"
#include "ui/frame.h"
#include "ui/pole_zero_viewer.h"

namespace zemvorin {

// The amplitude is computed on k = 0 .. kPoints.
constexpr int kPoints = 1000;

class TForm2 : public TForm2Base {
    Q_OBJECT
public:
    TForm2();

    // Handlers named by HANDLERS in Unit2.layout.py; the build declares them here.
    #include "zemvorin/Unit2_handlers.h"

    // Window state: the coefficients as the bars set them (a0 = 1), the
    // gain, and the pairs that show the roots of each coefficient pair.
    dsp::SecondOrderSection section{1.0, 0.0, 0.0, 0.0, 0.0};
    double G = 0.2;
    dsp::PolarPair zeros;
    dsp::PolarPair poles;
    int marker = 0;
    double omegaM = 0.0;  // marker·π/kPoints
    double Rm = 1.0;      // the marker's point lies on the unit circle
    int adjusted = 0;
    double amp[kPoints + 1] = {};

    double W1, H1, W2, H2, W3, H3;

private:
    ui::ResponseExports exports();
};

extern TForm2* Form2;

}  // namespace zemvorin
