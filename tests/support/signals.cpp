/*
 * Makes 16-bit test signals and computes ideal filter taps and a notch response in double
 * precision. The tap builders take their side taps from sincTerm and mirror them around a centre
 * tap set apart; the notch brings its output to 16 bits through wrap16. No function keeps state
 * between calls.
 */
#include "signals.h"

#include <cmath>
#include <numbers>

namespace testsupport {

std::vector<std::int16_t> samplesOf(const ui::SampleArray& a)
{
    return std::vector<std::int16_t>(a.data(), a.data() + a.size());
}

// Masking keeps the value modulo 65536: 40000 becomes -25536 and -32769 becomes 32767.
std::int16_t wrap16(long long v) { return std::int16_t(std::uint16_t(std::uint64_t(v) & 0xFFFFu)); }

std::vector<std::int16_t> sine(int count, double cyclesPerSample, double amplitude)
{
    std::vector<std::int16_t> s(static_cast<std::size_t>(count), 0);
    for (int i = 0; i < count; ++i)
        s[std::size_t(i)] = std::int16_t(amplitude * std::sin(2 * std::numbers::pi * cyclesPerSample * i));
    return s;
}

std::vector<std::int16_t> richSound(int count)
{
    std::vector<std::int16_t> s(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i)
        s[std::size_t(i)] = std::int16_t(6000 * std::sin(0.05 * i) + 5000 * std::sin(1.3 * i) + 4000 * std::sin(2.7 * i) +
                                         (i * 7919 % 4001) - 2000);
    return s;
}

std::vector<std::int16_t> samplesOfWav(const std::vector<unsigned char>& bytes)
{
    std::vector<std::int16_t> s;
    // An odd last byte is left out, and input of 44 bytes or fewer gives no samples.
    for (std::size_t i = 44; i + 1 < bytes.size(); i += 2)
        s.push_back(std::int16_t(bytes[i] | (bytes[i + 1] << 8)));
    return s;
}

double sincTerm(double f, int n)
{
    // n must not be 0, which would divide by zero; the tap loops start at 1 for that reason.
    return f == 0 ? 0.0 : 2 * f * std::sin(6.283185307179586 * f * n) / (6.283185307179586 * f * n);
}

std::vector<double> idealTaps(double fc, int order, bool high)
{
    const int c = order / 2;
    std::vector<double> h(std::size_t(order) + 1);
    // The high-pass is a unit impulse less the low-pass, hence 1 - 2fc here and negated side taps:
    // fc = 0.1 gives 0.8 against 0.2.
    h[std::size_t(c)] = high ? 1 - 2 * fc : 2 * fc;
    for (int n = 1; n <= c; ++n) {
        const double s = sincTerm(fc, n);
        h[std::size_t(c + n)] = h[std::size_t(c - n)] = high ? -s : s;
    }
    return h;
}

std::vector<double> idealBandTaps(double f1, double f2, bool stop)
{
    std::vector<double> h(101);
    h[50] = stop ? 1 - 2 * (f2 - f1) : 2 * (f2 - f1);
    for (int n = 1; n <= 50; ++n)
        h[std::size_t(50 + n)] = h[std::size_t(50 - n)] = stop ? sincTerm(f1, n) - sincTerm(f2, n) : sincTerm(f2, n) - sincTerm(f1, n);
    return h;
}

std::vector<std::int16_t> referenceNotch(const std::vector<std::int16_t>& x, double r, double f0)
{
    const double c = std::cos(2 * std::numbers::pi * f0);
    const double gain = (2 - 2 * c) / (1 - 2 * r * c + r * r);
    std::vector<std::int16_t> y(x.size());
    double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    for (std::size_t n = 0; n < x.size(); ++n) {
        // The state keeps the unscaled, untruncated y0, so rounding and wrapping of the output do
        // not feed back into the recursion.
        const double y0 = x[n] - 2 * c * x1 + x2 + 2 * r * c * y1 - r * r * y2;
        x2 = x1; x1 = x[n]; y2 = y1; y1 = y0;
        y[n] = wrap16(static_cast<long long>(y0 / gain));
    }
    return y;
}

}  // namespace testsupport
