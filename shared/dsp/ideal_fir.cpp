#include "dsp/ideal_fir.h"


#include <cmath>
#include <cstring>
#include <vector>

namespace dsp {

namespace {

constexpr double pi = 3.141592653589793;
constexpr double twoPi = 6.283185307179586;

// 2f·sin(2π·f·n)/(2π·f·n), computed in that form; 0 for f = 0.
double sincTerm(double f, int n)
{
    const double angle = twoPi * f * n;
    if (angle == 0.0)
        return 0.0;
    return 2.0 * f * std::sin(angle) / angle;
}

// The direct-form sum over a signal that is already in doubles. Every output
// is accumulated in its own double from 0 in increasing tap index, exactly as
// a plain loop would; in the steady part sixteen outputs are computed side by
// side so that the inner loop runs over contiguous memory.
void convolveDoubles(const double* x, int count, const double* h, int order, std::int16_t* y)
{
    if (count <= 0)
        return;
    if (order < 0) {
        for (int k = 0; k < count; ++k)
            y[k] = 0;
        return;
    }

    // The first outputs see only the inputs that exist.
    const int head = order < count ? order : count;
    for (int k = 0; k < head; ++k) {
        double sum = 0.0;
        for (int l = 0; l <= k; ++l)
            sum += h[l] * x[k - l];
        y[k] = wrapToInt16(sum);
    }

    // Sixteen outputs at a time, as eight pairs of doubles, each lane with its
    // own running sum: the same additions in the same order as the plain loop.
    using Pair = double __attribute__((vector_size(16)));
    constexpr int pairs = 8;
    constexpr int width = 2 * pairs;
    int k = head;
    for (; k + width <= count; k += width) {
        Pair acc[pairs] = {};
        for (int l = 0; l <= order; ++l) {
            const Pair tap = {h[l], h[l]};
            const double* in = x + (k - l);
            for (int j = 0; j < pairs; ++j) {
                Pair v;
                std::memcpy(&v, in + 2 * j, sizeof v);
                acc[j] += tap * v;
            }
        }
        for (int j = 0; j < pairs; ++j) {
            y[k + 2 * j] = wrapToInt16(acc[j][0]);
            y[k + 2 * j + 1] = wrapToInt16(acc[j][1]);
        }
    }
    for (; k < count; ++k) {
        double sum = 0.0;
        for (int l = 0; l <= order; ++l)
            sum += h[l] * x[k - l];
        y[k] = wrapToInt16(sum);
    }
}

}  // namespace

void designIdealFir(IdealFirKind kind, double f1, double f2, int order, double* h)
{
    if (order < 0)
        return;
    const int c = order / 2;
    switch (kind) {
    case IdealFirKind::lowPass:
        h[c] = 2.0 * f1;
        break;
    case IdealFirKind::highPass:
        h[c] = 1.0 - 2.0 * f1;
        break;
    case IdealFirKind::bandPass:
        h[c] = 2.0 * (f2 - f1);
        break;
    case IdealFirKind::bandStop:
        h[c] = 1.0 - 2.0 * (f2 - f1);
        break;
    }
    for (int n = 1; n <= c; ++n) {
        double side = 0.0;
        switch (kind) {
        case IdealFirKind::lowPass:
            side = sincTerm(f1, n);
            break;
        case IdealFirKind::highPass:
            side = -sincTerm(f1, n);
            break;
        case IdealFirKind::bandPass:
            side = sincTerm(f2, n) - sincTerm(f1, n);
            break;
        case IdealFirKind::bandStop:
            side = sincTerm(f1, n) - sincTerm(f2, n);
            break;
        }
        h[c + n] = side;
        h[c - n] = side;
    }
    if (order % 2 != 0)
        h[order] = 0.0;
}

void convolveFir(const std::int16_t* x, int count, const double* h, int order, std::int16_t* y)
{
    if (count <= 0)
        return;
    const std::vector<double> input(x, x + count);
    convolveDoubles(input.data(), count, h, order, y);
}

void convolveFir(const double* x, int count, const double* h, int order, std::int16_t* y)
{
    convolveDoubles(x, count, h, order, y);
}

double uniformNoise(platform::base::Random15& generator, double amplitude)
{
    return (generator.next() / 32767.0 - 0.5) * amplitude;
}

void amplitudeResponse(const double* h, int order, int points, double* amplitude)
{
    if (order < 0 || points < 0)
        return;
    const int c = order / 2;
    const double step = points > 0 ? pi / points : 0.0;
    for (int k = 0; k <= points; ++k) {
        double sum = 0.0;
        for (int n = 0; n <= c; ++n) {
            const double a = n == 0 ? h[c] : 2.0 * h[c + n];
            sum += a * std::cos(double(static_cast<long long>(n) * k) * step);
        }
        amplitude[k] = std::fabs(sum);
    }
}

}  // namespace dsp
