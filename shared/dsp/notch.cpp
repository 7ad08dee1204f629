/*
 * Designs a notch from r and f0 and runs it over samples from rest; a change to r or f0 takes
 * effect only after setNotchCoefficients.
 */
#include "dsp/notch.h"

#include "dsp/sample_math.h"

#include <cmath>
#include <numbers>

namespace dsp {

NotchDesign notchAt(double r, double theta)
{
    const double c = std::cos(theta);
    NotchDesign d;
    d.section = {1, -2 * c, 1, -2 * r * c, r * r};
    d.numeratorAtDc = 2 - 2 * c;
    d.denominatorAtDc = 1 - 2 * r * c + r * r;
    return d;
}

void setNotchCoefficients(NotchSection& s)
{
    const NotchDesign d = notchAt(s.r, 2 * std::numbers::pi * s.f0);
    // The cast assigns the inherited coefficients only, leaving r and f0 untouched.
    static_cast<SecondOrderSection&>(s) = d.section;
    s.dcGain = d.numeratorAtDc / d.denominatorAtDc;
}

NotchSection initNotchCoefficients()
{
    NotchSection s;
    s.r = 0.9;
    s.f0 = 0.25;
    // cos θ is practically 0 here, so dcGain becomes 2/1.81, about 1.105.
    setNotchCoefficients(s);
    return s;
}

void runNotch(const NotchSection& s, const std::int16_t* input, std::int16_t* output, int count)
{
    SectionHistory history;
    for (int n = 0; n < count; ++n)
        output[n] = wrapToInt16(history.step(s, input[n]) / s.dcGain);
}

}  // namespace dsp
