/*
 * Computes window weights, applies them to ideal FIR taps and evaluates the amplitude of the
 * resulting symmetric filter. Only the centre tap and one side are kept, which the symmetry makes
 * enough. The design weights each tap by its distance from the centre, and the resulting half can
 * feed the amplitude sum or be mirrored into the full taps.
 */
#include "dsp/window_design.h"

#include "dsp/frequency_response.h"

#include <cmath>
#include <cstdlib>
#include <numbers>

namespace dsp {

double windowWeight(WindowKind kind, double n, int order)
{
    if (order <= 0)
        return 1.0;
    // At n = order / 2 the angle is π, so the Hamming window ends at 0.54 - 0.46 = 0.08.
    const double angle = 2.0 * std::numbers::pi * n / order;
    switch (kind) {
    case WindowKind::rectangular:
        return 1.0;
    case WindowKind::hanning:
        return 0.5 + 0.5 * std::cos(angle);
    case WindowKind::hamming:
        return 0.54 + 0.46 * std::cos(angle);
    case WindowKind::blackman:
        return 0.42 + 0.5 * std::cos(angle) + 0.08 * std::cos(2.0 * angle);
    }
    return 1.0;
}

std::vector<double> windowHalf(WindowKind kind, int order)
{
    std::vector<double> w(std::size_t(std::max(order, 0) / 2) + 1);
    for (std::size_t n = 0; n < w.size(); ++n)
        w[n] = windowWeight(kind, double(n), order);
    return w;
}

double zeroPhaseAmplitude(std::span<const double> half, double omega)
{
    if (half.empty())
        return 0.0;
    double a = half[0];
    for (std::size_t n = 1; n < half.size(); ++n)
        a += 2.0 * half[n] * std::cos(double(n) * omega);
    return a;
}

std::vector<double> zeroPhaseMagnitudes(std::span<const double> half, int points)
{
    std::vector<double> magnitude(std::size_t(std::max(points, 0)) + 1);
    // With 0 points only ω = 0 is evaluated, and gridAngle is not called.
    for (int k = 0; k <= points; ++k)
        magnitude[std::size_t(k)] = std::fabs(zeroPhaseAmplitude(half, points > 0 ? gridAngle(k, points) : 0.0));
    return magnitude;
}

std::vector<double> designWindowedFir(FilterType type, int order, WindowKind kind, double f1, double f2)
{
    // An odd order is rounded down, 7 to 6, so that a centre tap exists.
    const int even = std::max(order, 0) / 2 * 2;
    std::vector<double> ideal(std::size_t(even) + 1);
    designIdealFir(type, f1, f2, even, ideal.data());
    const int centre = even / 2;
    std::vector<double> half(std::size_t(centre) + 1);
    half[0] = ideal[std::size_t(centre)];
    for (int n = 1; n <= centre; ++n)
        half[std::size_t(n)] = ideal[std::size_t(centre + n)] * windowWeight(kind, n, even);
    return half;
}

std::vector<double> fullTaps(std::span<const double> half)
{
    if (half.empty())
        return {};
    const int centre = int(half.size()) - 1;
    std::vector<double> h(std::size_t(2 * centre) + 1);
    // A half of {a, b, c} becomes c, b, a, b, c.
    for (int n = 0; n <= 2 * centre; ++n)
        h[std::size_t(n)] = half[std::size_t(std::abs(n - centre))];
    return h;
}

}  // namespace dsp
