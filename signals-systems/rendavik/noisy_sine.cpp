#include "noisy_sine.h"

#include "dsp/ideal_fir.h"
#include "dsp/second_order.h"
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
    // With a0 = 1 the feed-forward sum is x[n] + a1·x[n-1] + a2·x[n-2] to the
    // last bit, and G·sum is the same number as sum·G.
    const dsp::SecondOrderSection section{1.0, r.a1, r.a2, r.b1, r.b2};
    dsp::SectionHistory history;
    for (int n = 0; n < count; ++n)
        y[n] = history.step(section, x[n], r.G);
}

}  // namespace rendavik
