/*
 * Evaluates filter polynomials on the unit circle at angles from 0 to π and turns them into
 * amplitude, phase and group delay; further helpers turn finished arrays into decibels and plot
 * scales. polynomialAt yields a polynomial's value and its derivative in one pass, so the delay
 * needs no phase unwrapping and no differences between neighbouring points. pairAmplitude works
 * from radii and angles instead. Each grid point is computed afresh; only limitGroupDelay looks
 * back, at the entry before. The caller owns the output arrays, and points must be positive
 * because it is a divisor.
 */
#include "dsp/frequency_response.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <limits>
#include <numbers>

namespace dsp {

namespace {

// A maximum as a scale takes it: 0 for nothing positive (NaN included), at
// most 10^9 so that it converts to an int.
double heldScale(double largest)
{
    // NaN fails the comparison and becomes 0, infinity becomes 10^9; without this the conversions
    // to int below would be undefined for such values.
    return largest > 0 ? std::min(largest, 1e9) : 0.0;
}

PolynomialValue sectionPolynomial(double c0, double c1, double c2, int k, int points)
{
    const double c[] = {c0, c1, c2};
    return polynomialAt(c, k, points);
}

std::complex<double> valueOf(const PolynomialValue& p)
{
    return {p.re, p.im};
}

double argumentOf(std::complex<double> v)
{
    // An exact zero is caught first because std::arg follows the signs of zeros: for -0.0 + 0i it
    // would return π.
    return v == std::complex<double>(0.0, 0.0) ? 0.0 : std::arg(v);
}

}  // namespace

double gridAngle(int k, int points)
{
    return k * (std::numbers::pi / points);
}

double gridFrequency(int k, int points)
{
    return (k * 0.5) / points;
}

double PolynomialValue::magnitude() const
{
    return std::sqrt(re * re + im * im);
}

PolynomialValue polynomialAt(std::span<const double> c, int k, int points)
{
    const double step = std::numbers::pi / points;
    PolynomialValue p;
    for (std::size_t n = 0; n < c.size(); ++n) {
        // The product is formed in 64 bits, since n·k can exceed an int for long filters on fine
        // grids, and is exact before the one rounding by step.
        const double angle = double(static_cast<long long>(n) * k) * step;
        const double cs = std::cos(angle);
        const double sn = std::sin(angle);
        const double nc = double(n) * c[n];
        p.re += c[n] * cs;
        p.im -= c[n] * sn;
        p.dRe -= nc * sn;
        p.dIm -= nc * cs;
    }
    return p;
}

double analyticGroupDelay(std::span<const PolynomialValue> numerators, std::span<const PolynomialValue> denominators)
{
    // The phase is atan2(im, re), whose derivative is (re·dIm - im·dRe)/|P|². Check with a pure
    // delay z^-1 at ω = 0: re = 1, im = 0, dRe = 0, dIm = -1 give τ = 1 sample.
    auto tau = [](const PolynomialValue& p) {
        const double m2 = p.re * p.re + p.im * p.im;
        return m2 == 0 ? 0.0 : -(p.re * p.dIm - p.im * p.dRe) / m2;
    };
    double delay = 0;
    for (const PolynomialValue& p : numerators)
        delay += tau(p);
    for (const PolynomialValue& p : denominators)
        delay -= tau(p);
    return delay;
}

void ratioResponse(std::span<const double> numerator, std::span<const double> denominator, double gain, int points,
                   ResponseArrays out)
{
    for (int k = 0; k <= points; ++k) {
        const PolynomialValue n = polynomialAt(numerator, k, points);
        std::complex<double> value = gain * valueOf(n);
        double amplitude = gain * n.magnitude();
        double delay = 0;
        if (denominator.empty()) {
            delay = analyticGroupDelay({&n, 1});
        } else {
            const PolynomialValue d = polynomialAt(denominator, k, points);
            value /= valueOf(d);
            amplitude /= d.magnitude();
            delay = analyticGroupDelay({&n, 1}, {&d, 1});
        }
        if (out.amplitude)
            out.amplitude[k] = amplitude;
        if (out.phase)
            out.phase[k] = argumentOf(value);
        if (out.groupDelay)
            out.groupDelay[k] = delay;
    }
}

void cascadeResponse(std::span<const SecondOrderSection> sections, double gain, int points, ResponseArrays out,
                     double zeroNumeratorMagnitude)
{
    for (int k = 0; k <= points; ++k) {
        double numeratorProduct = gain;
        double denominatorProduct = 1;
        // The gain belongs in the complex value too: a negative one turns the phase by π.
        std::complex<double> value = gain;
        double delay = 0;
        for (const SecondOrderSection& s : sections) {
            const PolynomialValue n = sectionPolynomial(s.a0, s.a1, s.a2, k, points);
            const PolynomialValue d = sectionPolynomial(1.0, s.b1, s.b2, k, points);
            const double nm = n.magnitude();
            // Only the amplitude sees the substitute; value still becomes 0 here, so the phase of
            // such a point is 0.
            numeratorProduct *= nm == 0 ? zeroNumeratorMagnitude : nm;
            denominatorProduct *= d.magnitude();
            value *= valueOf(n) / valueOf(d);
            delay += analyticGroupDelay({&n, 1}, {&d, 1});
        }
        if (out.amplitude)
            out.amplitude[k] = numeratorProduct / denominatorProduct;
        if (out.phase)
            out.phase[k] = argumentOf(value);
        if (out.groupDelay)
            out.groupDelay[k] = delay;
    }
}

void pairAmplitude(const PolarPair& zeros, const PolarPair& poles, double gain, int points, double* amplitude)
{
    for (int k = 0; k <= points; ++k) {
        const double omega = gridAngle(k, points);
        amplitude[k] = gain * factorMagnitude(zeros, omega) / factorMagnitude(poles, omega);
    }
}

void identicalSectionsAmplitude(const SecondOrderSection& s, double gain, int stages, int points, double* amplitude)
{
    const double numerator[] = {s.a0, s.a1, s.a2};
    const double denominator[] = {1.0, s.b1, s.b2};
    for (int k = 0; k <= points; ++k) {
        const PolynomialValue n = polynomialAt(numerator, k, points);
        const PolynomialValue d = polynomialAt(denominator, k, points);
        // Tested before dividing, as 0/0 would give NaN where the numerator vanishes as well.
        if (d.re == 0 && d.im == 0) {
            amplitude[k] = std::numeric_limits<double>::infinity();
            continue;
        }
        // The gain is inside the power, so it counts once per stage: gain 0.5, ratio 4 and 3
        // stages give 2^3 = 8.
        amplitude[k] = std::pow(gain * (std::hypot(n.re, n.im) / std::hypot(d.re, d.im)), stages);
    }
}

void limitGroupDelay(double* groupDelay, int count, double limit)
{
    for (int k = 0; k < count; ++k) {
        // Working in place lets a whole run of outliers take the last accepted value: with limit
        // 10, {3, 50, -70, 4} becomes {3, 3, 3, 4}.
        if (std::fabs(groupDelay[k]) > limit)
            groupDelay[k] = k > 0 ? groupDelay[k - 1] : 0.0;
    }
}

ResponseMaxima firResponse(std::span<const double> taps, int points, double delayLimit, ResponseArrays out)
{
    ratioResponse(taps, {}, 1.0, points, out);
    ResponseMaxima maxima;
    if (out.amplitude)
        maxima.amplitude = largestMagnitude(out.amplitude, points + 1);
    if (out.groupDelay) {
        // Must precede the maximum, or one spike beside a zero would set the scale of the whole
        // plot.
        limitGroupDelay(out.groupDelay, points + 1, delayLimit);
        maxima.groupDelay = largestMagnitude(out.groupDelay, points + 1);
    }
    return maxima;
}

double decibels(double magnitude, DecibelFloor floor)
{
    const double m = std::fabs(magnitude);
    // Zero needs its own test because a floor of 0.0 lets it through to log10; the negated
    // comparison also sends NaN to the floor.
    if (m == 0 || !(m >= floor.below))
        return floor.value;
    return 20 * std::log10(m);
}

std::vector<double> decibelsOf(const double* magnitudes, int count, DecibelFloor floor)
{
    // A negative count gives an empty vector; cast directly it would request an enormous size.
    std::vector<double> db(std::size_t(std::max(count, 0)));
    for (int k = 0; k < count; ++k)
        db[std::size_t(k)] = decibels(magnitudes[k], floor);
    return db;
}

double largestMagnitude(const double* values, int count)
{
    double largest = 0;
    for (int k = 0; k < count; ++k) {
        if (std::fabs(values[k]) > largest)
            largest = std::fabs(values[k]);
    }
    return largest;
}

int halfEvenScale(double largest)
{
    // The halving is integer division: 5.7 gives 5/2 + 1 = 3.
    return int(std::trunc(heldScale(largest))) / 2 + 1;
}

int unitScale(double largest)
{
    return int(std::trunc(heldScale(largest))) + 1;
}

}  // namespace dsp
