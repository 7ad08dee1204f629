#include "dsp/notch.h"

#include "dsp/sample_math.h"

#include <cmath>
#include <numbers>

namespace dsp {

void setNotchCoefficients(NotchSection& s)
{
    const double c = std::cos(2 * std::numbers::pi * s.f0);
    s.a0 = 1;
    s.a1 = -2 * c;
    s.a2 = 1;
    s.b1 = -2 * s.r * c;
    s.b2 = s.r * s.r;
    s.dcGain = (2 - 2 * c) / (1 - 2 * s.r * c + s.r * s.r);
}

NotchSection initNotchCoefficients()
{
    NotchSection s;
    s.r = 0.9;
    s.f0 = 0.25;
    setNotchCoefficients(s);
    return s;
}

void runNotch(const NotchSection& s, const std::int16_t* input, std::int16_t* output, int count)
{
    double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    for (int n = 0; n < count; ++n) {
        const double x0 = input[n];
        const double y0 = s.a0 * x0 + s.a1 * x1 + s.a2 * x2 - s.b1 * y1 - s.b2 * y2;
        y2 = y1;
        y1 = y0;
        x2 = x1;
        x1 = x0;
        output[n] = wrapToInt16(y0 / s.dcGain);
    }
}

}  // namespace dsp
