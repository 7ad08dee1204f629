// Ombrevin: the ideal low-pass impulse response sin(2πfn)/(πn), cut to the
// samples -N/2 .. N/2, drawn as stems with its amplitude response over the
// outline of the ideal one; the length and the cut-off are set with bars, the
// sampling frequency is typed.
#pragma once

#include "ombrevin/Unit2_form.h"
#include "platform/vcl.h"
#include "ui/frame.h"

namespace ombrevin {

// The longest response: N = kMaxLength, taps -kMaxLength/2 .. kMaxLength/2.
constexpr int kMaxLength = 200;
// The amplitude is computed on the frequencies t·π/kPoints, t = 0 .. kPoints.
constexpr int kPoints = 1000;

// h(0) .. h(N/2) of the response at the normalised cut-off f (cycles per
// sample, 0 < f < 0.5): h(0) = 2f, h(n) = sin(2πfn)·2f/(2πfn).
void truncatedSinc(double f, int N, double* h);

// |h(0) + Σ 2·h(n)·cos(ωn)|, n = 1 .. N/2: the amplitude of the symmetric
// taps.
double zeroPhaseMagnitude(const double* h, int N, double omega);

class TForm2 : public TForm2Base {
    Q_OBJECT
public:
    TForm2();

    // Handlers named by HANDLERS in Unit2.layout.py; the build declares them here.
    #include "ombrevin/Unit2_handlers.h"

    // Window state.
    int N = 50;
    double fc = 0.25;
    double fs = 1.0;
    // fc/fs in whole hundredths, as the bar sets it: the response is designed
    // at that decimal, and a new fs rescales it.
    int fcHundredths = 25;
    double h[kMaxLength / 2 + 1] = {};
    double A[kPoints + 1] = {};

    double W1 = 0, H1 = 0, W2 = 0, H2 = 0, W3 = 0, H3 = 0, W4 = 0, H4 = 0;
};

extern TForm2* Form2;

}  // namespace ombrevin
