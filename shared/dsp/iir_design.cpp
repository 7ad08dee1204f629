/*
 * Turns a second-order analog prototype into a digital section and evaluates a cascade of equal
 * sections. bilinearSection or impulseInvariantSection gives the coefficients; cascadeImpulse then
 * steps the section through time, and fillIirResponses evaluates it over frequency beside the
 * prototype's own curve. setSection stores the coefficients in the record together with the pole
 * pair derived from them. Failures come back as a fault or false, so callers must look at that
 * before using the values.
 */
#include "dsp/iir_design.h"

#include "dsp/frequency_response.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace dsp {

namespace {

bool allFinite(const SecondOrderSection& s)
{
    return std::isfinite(s.a0) && std::isfinite(s.a1) && std::isfinite(s.a2) && std::isfinite(s.b1) &&
           std::isfinite(s.b2);
}

SectionOrFault checked(const SecondOrderSection& s)
{
    // The coefficients go back even on overflow, so only the fault tells whether they are usable.
    if (!allFinite(s))
        return {s, IirDesignFault::overflow};
    return {s, std::nullopt};
}

}  // namespace

std::optional<double> SecondOrderPrototype::amplitude(double Omega, double W) const
{
    if (W == 0)
        return std::nullopt;
    // With c1 = √2, c2 = 1 and Omega = W, u is 1, re is 0 and im is √2, which gives A/√2.
    const double u = Omega / W;
    const double re = c2 - u * u;
    const double im = c1 * u;
    const double magnitude = std::sqrt(re * re + im * im);
    if (magnitude == 0)
        return std::nullopt;
    return A / magnitude;
}

SecondOrderSection IirDesignResult::section() const
{
    return {numerator[0], numerator[1], numerator[2], denominator[1], denominator[2]};
}

void IirDesignResult::setSection(const SecondOrderSection& s)
{
    numerator[0] = s.a0;
    numerator[1] = s.a1;
    numerator[2] = s.a2;
    denominator[0] = 1.0;
    denominator[1] = s.b1;
    denominator[2] = s.b2;
    // Derived from the same b1 and b2 as the denominator, so the stored poles match the section
    // just set.
    const PolarPair poles = polePairOf(s.b1, s.b2);
    poleRadius = poles.R;
    poleAngle = poles.theta;
}

SectionOrFault bilinearSection(const SecondOrderPrototype& p, double W)
{
    // Dividing by D brings the leading denominator coefficient to 1. For A = 1, c1 = 2, c2 = 1, W
    // = 2, D is 16, the numerator is 0.25, 0.5, 0.25, and b1 and b2 are both 0.
    const double D = 4 + 2 * p.c1 * W + p.c2 * W * W;
    if (D == 0)
        return {{}, IirDesignFault::zeroDivide};
    SecondOrderSection s;
    s.a0 = p.A * W * W / D;
    s.a1 = 2 * s.a0;
    s.a2 = s.a0;
    s.b1 = (2 * p.c2 * W * W - 8) / D;
    s.b2 = (4 - 2 * p.c1 * W + p.c2 * W * W) / D;
    return checked(s);
}

SectionOrFault impulseInvariantSection(const SecondOrderPrototype& p, double W)
{
    const double discriminant = 4 * p.c2 - p.c1 * p.c1;
    if (discriminant < 0)
        return {{}, IirDesignFault::invalidOp};
    const double sigma = -p.c1 * W / 2;
    const double omegaD = std::sqrt(discriminant) * W / 2;
    // A double pole (c1² = 4·c2) passes the sign test above and is caught here, as is W = 0.
    if (omegaD == 0)
        return {{}, IirDesignFault::invalidOp};  // 0/0: the sampled response has no form
    const double decay = std::exp(sigma);
    SecondOrderSection s;
    s.a0 = 0;
    // The sampled sine is 0 at n = 0, so a0 stays 0 and a1 is the response at n = 1.
    s.a1 = p.A * W * W * decay * std::sin(omegaD) / omegaD;
    s.a2 = 0;
    s.b1 = -2 * decay * std::cos(omegaD);
    s.b2 = std::exp(2 * sigma);
    return checked(s);
}

PolarPair polePairOf(double b1, double b2)
{
    const double discriminant = 4 * b2 - b1 * b1;
    if (discriminant > 0)
        return {std::sqrt(b2), std::atan2(std::sqrt(discriminant), -b1)};
    // Real roots (-b1 ± √(b1² - 4·b2))/2: the one farther from the origin
    // lies on the side of -b1.
    const double half = std::sqrt(-discriminant) / 2;
    // Both terms have the same sign, so nothing cancels. For b1 = -1.5, b2 = 0.5, half is 0.25 and
    // the root is 0.75 + 0.25 = 1; the other root, 0.5, is not reported.
    const double root = b1 > 0 ? -b1 / 2 - half : -b1 / 2 + half;
    return {std::fabs(root), root < 0 ? std::numbers::pi : 0.0};
}

bool cascadeImpulse(const SecondOrderSection& s, int stages, int count, double* h)
{
    // Each stage needs its own history. With no stages the impulse passes through unchanged and h
    // is 1, 0, 0 and so on.
    std::vector<SectionHistory> histories(std::max(stages, 0));
    for (int n = 0; n < count; ++n) {
        double x = n == 0 ? 1.0 : 0.0;
        for (SectionHistory& d : histories)
            x = d.step(s, x);
        // Values before n are already in h when this returns false.
        if (!std::isfinite(x))
            return false;
        h[n] = x;
    }
    return true;
}

ResponsesOrFault fillIirResponses(IirDesignResult& r, const SecondOrderSection& s, int stages,
                                  const SecondOrderPrototype& p, double Wa, std::optional<double> delayLimit)
{
    if (s.a0 == 0 && s.a1 == 0 && s.a2 == 0)
        return {0.0, IirDesignFault::invalidOp};
    const double numerator[3] = {s.a0, s.a1, s.a2};
    const double denominator[3] = {1.0, s.b1, s.b2};
    const double step = std::numbers::pi / kIirPoints;

    // The curves are collected locally and copied only after the last point, so a fault midway
    // cannot leave the record half filled.
    double amplitude[kIirPoints + 1];
    double delay[kIirPoints + 1];
    double analog[kIirPoints + 1];
    double largest = 0.0;
    for (int k = 0; k <= kIirPoints; ++k) {
        const PolynomialValue N = polynomialAt(numerator, k, kIirPoints);
        const PolynomialValue D = polynomialAt(denominator, k, kIirPoints);
        const double nMagnitude = N.magnitude();
        const double dMagnitude = D.magnitude();
        if (dMagnitude == 0)
            return {0.0, IirDesignFault::zeroDivide};
        amplitude[k] = std::pow(nMagnitude / dMagnitude, stages);

        const double previous = k == 0 ? 0.0 : delay[k - 1];
        if (nMagnitude == 0) {
            delay[k] = previous;  // 0/0 at a zero on the unit circle
        } else {
            const double tau = analyticGroupDelay({&N, 1}, {&D, 1});
            // The limit applies to one section's delay, before the stage count multiplies it: with
            // a limit of 10, a tau of 6 over 3 stages is stored as 18.
            const bool beyond = !std::isfinite(tau) || (delayLimit && std::fabs(tau) > *delayLimit);
            delay[k] = beyond ? previous : stages * tau;
        }
        // Starting from 0, negative delays never show in the result.
        largest = std::max(largest, delay[k]);

        const std::optional<double> a = p.amplitude(k * step, Wa);
        if (!a)
            return {0.0, IirDesignFault::zeroDivide};
        analog[k] = std::pow(*a, stages);
        if (!std::isfinite(amplitude[k]) || !std::isfinite(delay[k]) || !std::isfinite(analog[k]))
            return {0.0, IirDesignFault::overflow};
    }
    std::copy(amplitude, amplitude + kIirPoints + 1, r.amplitude);
    std::copy(delay, delay + kIirPoints + 1, r.groupDelay);
    std::copy(analog, analog + kIirPoints + 1, r.analogAmplitude);
    return {largest, std::nullopt};
}

}  // namespace dsp
