// The two filters that run over a whole ten-second sound (80000 samples at
// 8000 per second): the direct-form FIR of the noise experiments and the FIR
// filtering program, and the 40-section cascade of the IIR filtering program,
// each next to the plain loop it must agree with.
#include "dsp/coefficient_files.h"
#include "dsp/ideal_fir.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <random>
#include <vector>

namespace {

constexpr int soundLength = 80000;

// The fixed seed gives identical samples on every call, so a filter and its plain loop are timed
// on the same input.
std::vector<std::int16_t> randomSound()
{
    std::mt19937 rng(42);
    std::uniform_int_distribution<int> sample(-32768, 32767);
    std::vector<std::int16_t> x(soundLength);
    for (auto& v : x)
        v = std::int16_t(sample(rng));
    return x;
}

// --------------------------------------------------------------------- FIR

void plainConvolve(const std::int16_t* x, int count, const double* h, int order, std::int16_t* y)
{
    // Each output is the sum of h[l] * x[k - l]. The l <= k bound makes samples before the start
    // count as zero: y[0] uses only h[0], and all order + 1 coefficients take part from k = order
    // on.
    for (int k = 0; k < count; ++k) {
        double sum = 0.0;
        for (int l = 0; l <= order && l <= k; ++l)
            sum += h[l] * x[k - l];
        y[k] = dsp::wrapToInt16(sum);
    }
}

void firBenchmark(benchmark::State& state, bool plain)
{
    const int order = int(state.range(0));
    const auto x = randomSound();
    // An order of 100 means 101 coefficients, h[0] to h[100], as both filter calls index up to and
    // including the order.
    std::vector<double> h(std::size_t(order) + 1);
    dsp::designIdealFir(dsp::IdealFirKind::lowPass, 0.2, 0.0, order, h.data());
    std::vector<std::int16_t> y(x.size());
    for (auto _ : state) {
        // Tested once per pass over the whole sound, so the choice adds no cost per sample.
        if (plain)
            plainConvolve(x.data(), soundLength, h.data(), order, y.data());
        else
            dsp::convolveFir(x.data(), soundLength, h.data(), order, y.data());
        benchmark::DoNotOptimize(y.data());
    }
    state.counters["taps"] = order + 1;
    // A nominal count of one multiply-add per tap and sample, 80000 * 101 = 8080000 per iteration
    // at order 100. The flag makes the library multiply it by the iterations and divide by the
    // time.
    state.counters["MAC/s"] = benchmark::Counter(double(soundLength) * (order + 1),
                                                 benchmark::Counter::kIsIterationInvariantRate);
}

void BM_ConvolveFir(benchmark::State& state) { firBenchmark(state, false); }
void BM_ConvolveFirPlainLoop(benchmark::State& state) { firBenchmark(state, true); }
// 101 taps (the band-stop experiment, the largest removal filter), 211 taps
// (the noise filter of the low-pass experiment).
BENCHMARK(BM_ConvolveFir)->Arg(100)->Arg(210)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ConvolveFirPlainLoop)->Arg(100)->Arg(210)->Unit(benchmark::kMillisecond);

// ----------------------------------------------------------------- cascade

dsp::BiquadCascade stableCascade(int sections)
{
    // Each section has a pole pair at radius r and the given angle, from b1 = -2r cos(angle) and
    // b2 = r * r, and zeros on the unit circle 0.1 rad further on. As r stays between 0.5 and
    // 0.95, the poles lie inside the circle and the output cannot grow without bound. With r = 0.8
    // and angle = 1, b1 is about -0.864 and b2 is 0.64.
    std::mt19937_64 rng(9);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    dsp::BiquadCascade c;
    c.sectionCount = sections;
    c.gain = 0.5;
    for (int k = 0; k < sections; ++k) {
        const double r = 0.5 + 0.45 * unit(rng);
        const double angle = 3.0 * unit(rng);
        c.sections[std::size_t(k)] = {1.0, -2.0 * std::cos(angle + 0.1), 1.0,
                                      -2.0 * r * std::cos(angle), r * r};
    }
    return c;
}

// The cascade written as a plain loop: rows of histories,
// every section for each sample, then all histories shifted.
void plainCascade(const std::int16_t* input, int count, const dsp::BiquadCascade& c,
                  dsp::BiquadHistory& h, std::int16_t* output)
{
    // K must be at least 1, because the output is read from section K - 1.
    const int K = c.sectionCount;
    for (int n = 0; n < count; ++n) {
        h.inputs[0][0] = double(input[n]);
        // Sections run in ascending order because each one leaves its result as the next one's
        // current input.
        for (int k = 0; k < K; ++k) {
            auto& x = h.inputs[std::size_t(k)];
            auto& y = h.outputs[std::size_t(k)];
            const auto& s = c.sections[std::size_t(k)];
            // The terms are added one by one in a fixed order. Floating-point sums depend on that
            // order, so regrouping them can change the last bits.
            y[0] = 0;
            y[0] = y[0] + s.a0 * x[0];
            y[0] = y[0] + s.a1 * x[1];
            y[0] = y[0] + s.a2 * x[2];
            y[0] = y[0] - s.b1 * y[1];
            y[0] = y[0] - s.b2 * y[2];
            // The last section has no successor, and its result goes to the output instead.
            if (k < K - 1)
                h.inputs[std::size_t(k) + 1][0] = y[0];
        }
        output[n] = dsp::wrapToInt16(c.gain * h.outputs[std::size_t(K) - 1][0]);
        for (int k = 0; k < K; ++k) {
            auto& x = h.inputs[std::size_t(k)];
            auto& y = h.outputs[std::size_t(k)];
            // The older value moves first; the other way round, x[0] would end up in both places
            // and the sample from two steps ago would be lost.
            x[2] = x[1];
            x[1] = x[0];
            y[2] = y[1];
            y[1] = y[0];
        }
    }
}

void cascadeBenchmark(benchmark::State& state, bool plain)
{
    const auto x = randomSound();
    const auto cascade = stableCascade(int(state.range(0)));
    std::vector<std::int16_t> y(x.size());
    for (auto _ : state) {
        // Made anew inside the loop so that no pass starts from the filter state the previous one
        // left behind.
        dsp::BiquadHistory history;
        if (plain)
            plainCascade(x.data(), soundLength, cascade, history, y.data());
        else
            dsp::filterBiquadCascade(x.data(), soundLength, cascade, history, y.data());
        benchmark::DoNotOptimize(y.data());
    }
    state.counters["sections"] = double(cascade.sectionCount);
}

void BM_BiquadCascade(benchmark::State& state) { cascadeBenchmark(state, false); }
void BM_BiquadCascadePlainLoop(benchmark::State& state) { cascadeBenchmark(state, true); }
BENCHMARK(BM_BiquadCascade)->Arg(40)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BiquadCascadePlainLoop)->Arg(40)->Unit(benchmark::kMillisecond);

}  // namespace
