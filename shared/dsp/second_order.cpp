/*
 * Converts root pairs to section coefficients and back, and evaluates a section in time and its
 * factors in frequency. A complex pair with a positive angle returns from polarFromCoefficients
 * with that angle negated, as the lower root is chosen.
 */
#include "dsp/second_order.h"

#include <cmath>
#include <numbers>

namespace dsp {

double PolarPair::c1() const
{
    return -2 * R * std::cos(theta);
}

double PolarPair::c2() const
{
    return R * R;
}

SecondOrderSection sectionOf(const PolarPair& zeros, const PolarPair& poles)
{
    return {1.0, zeros.c1(), zeros.c2(), poles.c1(), poles.c2()};
}

void polarFromCoefficients(double c1, double c2, PolarPair& pair)
{
    // For c1 = -1, c2 = 0.5, d is -1, so R is about 0.707 and θ = atan2(-1, 1) = -π/4.
    const double d = c1 * c1 - 4 * c2;
    if (d < 0) {
        pair.R = std::sqrt(c2);
        pair.theta = std::atan2(-std::sqrt(4 * c2 - c1 * c1), -c1);
    } else if (c2 == 0) {
        pair.R = std::fabs(c1);
        pair.theta = c1 >= 0 ? -std::numbers::pi : 0.0;
    }
}

void impulseResponse(const SecondOrderSection& s, int count, double* h)
{
    SectionHistory history;
    for (int n = 0; n < count; ++n)
        h[n] = history.step(s, n == 0 ? 1.0 : 0.0);
}

double factorMagnitude(double c1, double c2, double omega)
{
    const double re = 1 + c1 * std::cos(omega) + c2 * std::cos(2 * omega);
    const double im = -(c1 * std::sin(omega) + c2 * std::sin(2 * omega));
    return std::sqrt(re * re + im * im);
}

double factorMagnitude(const PolarPair& pair, double omega)
{
    // This is -c1, hence the signs opposite to those in the overload above.
    const double twoRCos = 2 * pair.R * std::cos(pair.theta);
    const double rr = pair.R * pair.R;
    const double re = 1 - twoRCos * std::cos(omega) + rr * std::cos(2 * omega);
    const double im = twoRCos * std::sin(omega) - rr * std::sin(2 * omega);
    return std::sqrt(re * re + im * im);
}

}  // namespace dsp
