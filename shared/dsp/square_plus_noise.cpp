/*
 * Builds a square wave with filtered noise added. The frequency drawn first tunes the FIR, which
 * then shapes the noise drawn after it; changing the order of draws would change the signal a
 * given generator state produces.
 */
#include "dsp/square_plus_noise.h"

namespace dsp {

void firOutputsFrom(const double* x, int count, const double* h, int order, int first, double* y)
{
    if (first < 0 || first >= count)
        return;
    for (int n = first; n < count; ++n) {
        double v = 0;
        // The bound k <= n stops at x[0], so early outputs use fewer taps.
        for (int k = 0; k <= order && k <= n; ++k)
            v += h[k] * x[n - k];
        y[n - first] = v;
    }
}

SquarePlusNoise makeSquarePlusNoise(const SquarePlusNoiseRecipe& r, platform::base::Random15& generator)
{
    SquarePlusNoise out;
    out.frequency = generator.next() * r.spread / 32767 + r.lowest;
    const double f1 = r.noiseFilter == IdealFirKind::bandPass ? out.frequency - r.halfBand : out.frequency;
    const double f2 = out.frequency + r.halfBand;
    out.taps.assign(std::size_t(r.order + 1), 0.0);
    designIdealFir(r.noiseFilter, f1, f2, r.order, out.taps.data());

    // Extra noise makes up for the dropped outputs: length 512 with first = 50 needs 562 values.
    const int count = r.length + r.first;
    out.noise.resize(std::size_t(count));
    for (double& v : out.noise)
        v = uniformNoise(generator, r.noiseAmplitude);
    out.shaped.assign(std::size_t(r.length), 0.0);
    firOutputsFrom(out.noise.data(), count, out.taps.data(), r.order, r.first, out.shaped.data());

    out.s.resize(std::size_t(r.length));
    double sign = 1;
    for (int n = 0; n < r.length; ++n) {
        if (n > 0 && n % r.halfPeriod == 0)
            sign = -sign;
        out.s[std::size_t(n)] = sign * r.squareAmplitude + out.shaped[std::size_t(n)];
    }
    return out;
}

}  // namespace dsp
