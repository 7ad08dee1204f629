// Wendaril: a cascade of notch sections at the harmonics of a fundamental
// frequency, with a common pole radius. The window shows the poles and
// zeros, the magnitudes of the numerator and denominator polynomials and the
// amplitude response, the coefficients, and at a frequency cursor the three
// magnitudes and the vectors from the roots to the cursor's point; the
// amplitude and the cascade can be saved.
#pragma once

#include "wendaril/Unit2_form.h"
#include "notch_cascade.h"
#include "platform/vcl.h"
#include "ui/frame.h"

namespace wendaril {

class TForm2 : public TForm2Base {
    Q_OBJECT
public:
    TForm2();

    // Handlers named by HANDLERS in Unit2.layout.py; the build declares them here.
    #include "wendaril/Unit2_handlers.h"

    // The parameters.
    double r = 0.9;
    double f0 = 0.25;
    int K = 1;   // the combo box's entry, reduced by the paint
    int fs = 1;  // for the labels and read-outs only
    int q = 0;   // cursor, 0 .. kPoints

    // What the last paint computed; the exports write it.
    HarmonicNotchCascade cascade;
    NotchResponse response;

    double W1, H1, W2, H2, W3, H3, W4, H4, W5, H5, W6, H6, W7, H7;

private:
    void clearAndRefresh();
    void drawPlots();
    void listCoefficients();
    void drawPoleZeroPlot();
};

extern TForm2* Form2;

}  // namespace wendaril
