#include "noisy_sine.h"

#include "dsp/ideal_fir.h"
#include "dsp/square_plus_noise.h"
#include "platform/random.h"

#include <cmath>
#include <numbers>

namespace rendavik {

void makeNoisySine(NoisySine& s)
{
    vcl::srand(unsigned(vcl::time(nullptr)));
    s.fc = vcl::rand() * 0.2 / 32767 + 0.05;
    dsp::designIdealFir(dsp::IdealFirKind::highPass, s.fc, 0, kOrder, s.taps);
    for (double& v : s.noise)
        v = dsp::uniformNoise(vcl::randomGenerator(), 100);
    // A draw of 0 would ask for zero periods over the signal, an infinite period.
    int r = 0;
    do
        r = vcl::rand();
    while (r == 0);
    s.P = 560 / (r * 20.0 / 32767);
    // The noise runs the filter's span ahead of the input: every output
    // from time kOrder on has all its taps.
    double shaped[kLength];
    dsp::firOutputsFrom(s.noise, kNoise, s.taps, kOrder, kOrder, shaped);
    for (int n = 0; n < kLength; ++n)
        s.x[n] = 50 * std::sin(2 * std::numbers::pi * n / s.P) + shaped[n];
}

void runRecursion(const Recursion& r, const double* x, double* y, int count)
{
    double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    for (int n = 0; n < count; ++n) {
        y[n] = (x[n] + r.a1 * x1 + r.a2 * x2) * r.G - r.b1 * y1 - r.b2 * y2;
        y2 = y1;
        y1 = y[n];
        x2 = x1;
        x1 = x[n];
    }
}

}  // namespace rendavik
