/*
 * Turns a pole radius and a fundamental into notch sections in series and their magnitudes on the
 * frequency grid. The caller lowers K with reducedSectionCount, builds the cascade from it and
 * passes that to notchResponse. isFinite judges both results last, since no earlier step rejects a
 * division by zero or an overflow.
 */
#include "notch_cascade.h"

#include "dsp/frequency_response.h"
#include "dsp/notch.h"

#include <cmath>
#include <numbers>

namespace wendaril {

// With f0 = 0.2 and K = 4 the products 0.8 and 0.6 are too high, so 2 is returned.
int reducedSectionCount(int K, double f0)
{
    // A fundamental of 0.5/K from the scroll bar is rounded (20 × 0.025 comes
    // to 0.5000000000000004): a product within rounding of 0.5 keeps its notch.
    while (K > 0 && K * f0 > 0.5 * (1 + 1e-12))
        --K;
    return K;
}

HarmonicNotchCascade harmonicNotchCascade(double r, double f0, int K)
{
    HarmonicNotchCascade c;
    for (int k = 1; k <= K; ++k) {
        const dsp::NotchDesign notch = dsp::notchAt(r, 2 * std::numbers::pi * k * f0);
        const double gain = notch.denominatorAtDc / notch.numeratorAtDc;
        c.sections.push_back(notch.section);
        c.sectionGains.push_back(gain);
        c.G *= gain;
    }
    return c;
}

NotchResponse notchResponse(const HarmonicNotchCascade& cascade)
{
    NotchResponse out;
    out.C.fill(1.0);
    out.D.fill(1.0);
    out.H.fill(1.0);
    for (std::size_t k = 0; k < cascade.sections.size(); ++k) {
        const dsp::SecondOrderSection& s = cascade.sections[k];
        const double numerator[] = {s.a0, s.a1, s.a2};
        const double denominator[] = {1.0, s.b1, s.b2};
        for (int i = 0; i <= kPoints; ++i) {
            const double c = dsp::polynomialAt(numerator, i, kPoints).magnitude();
            const double d = dsp::polynomialAt(denominator, i, kPoints).magnitude();
            out.C[i] *= c;
            out.D[i] *= d;
            // Each section brings its own gain here, so H must not be multiplied by G below.
            out.H[i] *= cascade.sectionGains[k] * c / d;
        }
    }
    for (int i = 0; i <= kPoints; ++i) {
        out.C[i] *= cascade.G;
        // A NaN fails this comparison and leaves the maximum unchanged, so isFinite tests the
        // arrays instead.
        if (out.C[i] > out.maxC)
            out.maxC = out.C[i];
        if (out.D[i] > out.maxD)
            out.maxD = out.D[i];
    }
    return out;
}

bool isFinite(const HarmonicNotchCascade& cascade, const NotchResponse& response)
{
    // Finite section gains can still overflow when multiplied, so G needs its own test.
    if (!std::isfinite(cascade.G))
        return false;
    for (double g : cascade.sectionGains)
        if (!std::isfinite(g))
            return false;
    for (int i = 0; i <= kPoints; ++i)
        if (!std::isfinite(response.C[i]) || !std::isfinite(response.D[i]) || !std::isfinite(response.H[i]))
            return false;
    return true;
}

}  // namespace wendaril
