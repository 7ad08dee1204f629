// The notch filter run of the notch program over ten seconds of sound, and
// reading a ten-second WAV file, each beside a plain loop doing the same work.
#include "dsp/notch.h"
#include "dsp/wave_format.h"

#include <benchmark/benchmark.h>

#include <stdlib.h>  // mkdtemp

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

namespace {

constexpr int kCount = 80000;

std::vector<std::int16_t> testSound()
{
    std::vector<std::int16_t> x(kCount);
    for (int i = 0; i < kCount; ++i)
        x[std::size_t(i)] = std::int16_t(12000 * std::sin(0.05 * i) + (i * 7919 % 4001) - 2000);
    return x;
}

void NotchRun(benchmark::State& state)
{
    const auto x = testSound();
    std::vector<std::int16_t> y(kCount);
    const dsp::NotchSection s = dsp::initNotchCoefficients();
    for (auto _ : state) {
        dsp::runNotch(s, x.data(), y.data(), kCount);
        benchmark::DoNotOptimize(y.data());
    }
    state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(NotchRun);

void NotchPlainLoop(benchmark::State& state)
{
    const auto x = testSound();
    std::vector<std::int16_t> y(kCount);
    const dsp::NotchSection s = dsp::initNotchCoefficients();
    for (auto _ : state) {
        double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
        for (int n = 0; n < kCount; ++n) {
            const double x0 = x[std::size_t(n)];
            const double y0 = s.a0 * x0 + s.a1 * x1 + s.a2 * x2 - s.b1 * y1 - s.b2 * y2;
            y2 = y1; y1 = y0; x2 = x1; x1 = x0;
            y[std::size_t(n)] = std::int16_t(static_cast<long long>(y0 / s.dcGain));
        }
        benchmark::DoNotOptimize(y.data());
    }
    state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(NotchPlainLoop);

// A folder of this run's own in the system's temporary folder, removed when
// the benchmarks end: two runs at once never share a file, and none is left.
class RunFolder {
public:
    RunFolder()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "dsp_bench_XXXXXX").string();
        if (!mkdtemp(pattern.data())) {
            std::perror("dsp_bench: no temporary folder");
            std::exit(1);
        }
        path_ = pattern;
    }
    ~RunFolder()
    {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    RunFolder(const RunFolder&) = delete;
    RunFolder& operator=(const RunFolder&) = delete;
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

std::string tenSecondFile()
{
    static const RunFolder folder;
    static const std::string path = [] {
        const std::string p = (folder.path() / "ten_seconds.wav").string();
        const auto x = testSound();
        std::FILE* f = std::fopen(p.c_str(), "wb");
        const auto header = dsp::headerBytes(dsp::recordingHeader(kCount, 8000));
        std::fwrite(header.data(), 1, header.size(), f);
        std::fwrite(x.data(), 2, x.size(), f);
        std::fclose(f);
        return p;
    }();
    return path;
}

// The suite's path: the whole file into memory, its chunks found and checked,
// the samples decoded.
void WaveRead(benchmark::State& state)
{
    const std::string path = tenSecondFile();
    for (auto _ : state) {
        std::FILE* f = std::fopen(path.c_str(), "rb");
        std::vector<unsigned char> bytes(44 + 2 * kCount);
        const std::size_t got = std::fread(bytes.data(), 1, bytes.size(), f);
        std::fclose(f);
        const dsp::ParsedWave parsed = dsp::parseWave(bytes.data(), got, 1);
        auto samples = dsp::waveSamples(bytes.data(), parsed);
        benchmark::DoNotOptimize(samples.data());
    }
}
BENCHMARK(WaveRead);

// The plain read: the header as it stands, the samples straight into the array.
void WavePlainRead(benchmark::State& state)
{
    const std::string path = tenSecondFile();
    for (auto _ : state) {
        std::FILE* f = std::fopen(path.c_str(), "rb");
        const dsp::WaveHeader h = dsp::readWaveHeader(f);
        std::vector<std::int16_t> samples(std::size_t(h.dataSize / h.blockAlign));
        benchmark::DoNotOptimize(std::fread(samples.data(), 2, samples.size(), f));
        std::fclose(f);
        benchmark::DoNotOptimize(samples.data());
    }
}
BENCHMARK(WavePlainRead);

}  // namespace
