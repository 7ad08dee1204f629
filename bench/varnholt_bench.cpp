// Varnholt's spectrogram of a minute of CD-rate sound (60 s at 44100 samples
// per second, 20671 half-overlapping frames of 256 samples): the direct DFT of
// every frame alone, and the whole analysis as a user waits for it (the
// button's handler drawing column by column, the kept picture, and the window
// repainted afterwards).
#include "varnholt/Unit2.h"

#include "platform/forms.h"

#include <benchmark/benchmark.h>

#include <QApplication>

#include <cmath>
#include <cstdint>
#include <numbers>
#include <vector>

namespace {

constexpr int kRate = 44100;
constexpr int kSeconds = 60;

// A tone that sweeps up over the minute, a steady one and some noise: every
// shade of the colour scale occurs.
std::vector<std::int16_t> minuteOfSound()
{
    std::vector<std::int16_t> s(std::size_t(kRate) * kSeconds);
    unsigned state = 12345;
    double phase = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        state = state * 1103515245u + 12345u;
        const double noise = double((state >> 16) & 0x7FFF) / 32767.0 - 0.5;
        const double t = double(i) / kRate;
        phase += 2 * std::numbers::pi * (200 + 300 * t) / kRate;
        s[i] = std::int16_t(6000 * std::sin(phase) + 2000 * std::sin(2 * std::numbers::pi * 1000 * t) + 500 * noise);
    }
    return s;
}

const std::vector<std::int16_t>& sound()
{
    static const std::vector<std::int16_t> s = minuteOfSound();
    return s;
}

// The levels of every column of the analysis, as the button's handler
// computes them, without any drawing.
void BM_AnalysisLevels60s(benchmark::State& state)
{
    const std::vector<std::int16_t>& x = sound();
    const int n = int(x.size()) / varnholt::kHop;
    std::vector<varnholt::ColumnLevels> levels(static_cast<std::size_t>(n));
    for (auto _ : state) {
        const varnholt::BlackmanWindow w = varnholt::blackmanWindow();
        for (int j = 1; j < n; ++j)
            varnholt::analysisColumn(x.data() + std::size_t(j - 1) * varnholt::kHop, w, 0.5, levels[std::size_t(j)]);
        benchmark::DoNotOptimize(levels.data());
        benchmark::ClobberMemory();
    }
    state.counters["columns"] = n - 1;
}
BENCHMARK(BM_AnalysisLevels60s)->Unit(benchmark::kMillisecond)->UseRealTime();

// The button pressed on a window holding the minute of sound, and the window
// repainted once the handler has returned.
void BM_SpectrogramButton60s(benchmark::State& state)
{
    if (!varnholt::Form2)
        vcl::Application->CreateForm(varnholt::Form2);
    auto* f = varnholt::Form2;
    f->show();
    QApplication::processEvents();
    f->samples = ui::SampleArray(sound());
    f->sampleCount = int(sound().size());
    f->samplingRate = kRate;
    f->secondCount = kSeconds;
    f->pixelsPerSecond = kRate * (f->W2 / f->sampleCount);
    f->Button1->setEnabled(true);
    for (auto _ : state) {
        f->Button1->Click();
        QApplication::processEvents();
    }
    f->hide();
}
BENCHMARK(BM_SpectrogramButton60s)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
