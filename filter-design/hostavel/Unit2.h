// Hostavel: a square wave in uniform noise and its moving average, one above
// the other. The averaging order and the noise level are set with two bars;
// every repaint draws fresh noise from a generator seeded with the clock.
#pragma once

#include "hostavel/Unit2_form.h"
#include "platform/vcl.h"
#include "ui/frame.h"

namespace hostavel {

constexpr int kSamples = 680;
// The square wave changes sign every kHalfPeriod samples.
constexpr int kHalfPeriod = 150;

// The noisy square wave: x[0] = 1 without noise; for i >= 1 the level (+1,
// changing sign at every multiple of kHalfPeriod) plus uniform noise in
// [-P, P] from the generator, one draw per sample in order.
void noisySquareWave(double P, double* x);

// y[i] = (x[i] + x[i-1] + .. + x[i-N]) / (N + 1), the samples before x[0]
// left out of the sum but not of the divisor, for i = 0 .. kSamples - 1.
void movingAverage(const double* x, int N, double* y);

class TForm2 : public TForm2Base {
    Q_OBJECT
public:
    TForm2();

    // Handlers named by HANDLERS in Unit2.layout.py; the build declares them here.
    #include "hostavel/Unit2_handlers.h"

    // Window state.
    int N = 2;
    double P = 0.5;
    double input[kSamples] = {};
    double output[kSamples] = {};

    double W1, H1, W2, H2, W3, H3, W4, H4;
};

extern TForm2* Form2;

}  // namespace hostavel
