// The FFT at the block sizes the programs use, against FFTW on the same split
// real/imaginary arrays, transformed in place. Each benchmark of ours also
// times FFTW itself just before it runs and reports both figures and their
// ratio as counters (fftw_ns, ratio_vs_fftw), so that the comparison comes from
// one run on one machine.
#include "dsp/fft.h"

#include <benchmark/benchmark.h>
#include <fftw3.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <random>
#include <vector>

namespace {

struct Signal {
    std::vector<double> re;
    std::vector<double> im;
};

Signal randomSignal(int n)
{
    std::mt19937_64 rng(static_cast<std::uint64_t>(n));
    std::uniform_real_distribution<double> dist(-32768.0, 32767.0);
    Signal s{std::vector<double>(std::size_t(n)), std::vector<double>(std::size_t(n))};
    for (int i = 0; i < n; ++i) {
        s.re[std::size_t(i)] = dist(rng);
        s.im[std::size_t(i)] = 0.0;
    }
    return s;
}

// An in-place forward transform of split arrays by FFTW.
class FftwPlan {
public:
    FftwPlan(int n) : n_(n)
    {
        re_ = static_cast<double*>(fftw_malloc(sizeof(double) * std::size_t(n)));
        im_ = static_cast<double*>(fftw_malloc(sizeof(double) * std::size_t(n)));
        fftw_iodim dim{n, 1, 1};
        // Split arrays: the forward transform takes (re, im); FFTW_MEASURE
        // overwrites the arrays while planning, so they are filled afterwards.
        plan_ = fftw_plan_guru_split_dft(1, &dim, 0, nullptr, re_, im_, re_, im_, FFTW_MEASURE);
    }
    ~FftwPlan()
    {
        fftw_destroy_plan(plan_);
        fftw_free(re_);
        fftw_free(im_);
    }
    void load(const Signal& s)
    {
        std::memcpy(re_, s.re.data(), sizeof(double) * std::size_t(n_));
        std::memcpy(im_, s.im.data(), sizeof(double) * std::size_t(n_));
    }
    void run() { fftw_execute_split_dft(plan_, re_, im_, re_, im_); }
    double* re() { return re_; }

private:
    int n_;
    double* re_ = nullptr;
    double* im_ = nullptr;
    fftw_plan plan_ = nullptr;
};

// Nanoseconds per (load + transform), the best of several batches.
template <class F>
double nanosecondsPerCall(F&& call)
{
    using clock = std::chrono::steady_clock;
    double best = 1e300;
    for (int batch = 0; batch < 7; ++batch) {
        constexpr int reps = 2000;
        const auto start = clock::now();
        for (int r = 0; r < reps; ++r)
            call();
        const auto stop = clock::now();
        best = std::min(best, std::chrono::duration<double, std::nano>(stop - start).count() / reps);
    }
    return best;
}

void BM_Fft(benchmark::State& state)
{
    const int m = int(state.range(0));
    const int n = 1 << m;
    const Signal input = randomSignal(n);
    const auto size = static_cast<std::size_t>(n);
    std::vector<double> re(size), im(size);
    const auto ours = [&] {
        std::memcpy(re.data(), input.re.data(), sizeof(double) * std::size_t(n));
        std::memcpy(im.data(), input.im.data(), sizeof(double) * std::size_t(n));
        dsp::fft(re.data(), im.data(), m);
        benchmark::DoNotOptimize(re.data());
    };

    FftwPlan fftw(n);
    const double fftwNs = nanosecondsPerCall([&] {
        fftw.load(input);
        fftw.run();
        benchmark::DoNotOptimize(fftw.re());
    });
    const double oursNs = nanosecondsPerCall(ours);

    for (auto _ : state)
        ours();

    state.counters["points"] = n;
    state.counters["fftw_ns"] = fftwNs;
    state.counters["ours_ns"] = oursNs;
    state.counters["ratio_vs_fftw"] = oursNs / fftwNs;
}

void BM_Fftw(benchmark::State& state)
{
    const int m = int(state.range(0));
    const int n = 1 << m;
    const Signal input = randomSignal(n);
    FftwPlan fftw(n);
    for (auto _ : state) {
        fftw.load(input);
        fftw.run();
        benchmark::DoNotOptimize(fftw.re());
    }
    state.counters["points"] = n;
}

// 256, 512, 1024 and 2048 points.
BENCHMARK(BM_Fft)->DenseRange(8, 11);
BENCHMARK(BM_Fftw)->DenseRange(8, 11);

// The magnitudes of one 512-sample block as the spectrum displays compute them.
void BM_BlockMagnitudes512(benchmark::State& state)
{
    std::mt19937 rng(1);
    std::uniform_int_distribution<int> sample(-32768, 32767);
    std::vector<std::int16_t> block(512);
    for (auto& v : block)
        v = std::int16_t(sample(rng));
    std::vector<double> re(512), im(512), mag(256);
    for (auto _ : state) {
        double maximum = 0.0;
        dsp::blockMagnitudes(block.data(), 9, re.data(), im.data(), mag.data(), 256, maximum);
        benchmark::DoNotOptimize(maximum);
    }
}
BENCHMARK(BM_BlockMagnitudes512);

}  // namespace
