// Varnholt: the spectrogram of a sound. Time runs to the right, frequency up,
// and the strength of each frequency is a shade from white to blue. The
// analysis takes Blackman-windowed frames of 256 samples every 128 samples
// through a direct DFT of bins 0 .. 128; recording and playback draw a column
// per block of 256 samples (windowed, FFT, bins 0 .. 127) as soon as the
// block is finished.
#pragma once

#include "varnholt/Unit2_form.h"
#include "ui/frame.h"
#include "ui/opened_sound.h"
#include "ui/playback.h"
#include "ui/recording.h"
#include "platform/vcl.h"
#include "ui/wav.h"

#include <array>
#include <cstdint>
#include <vector>

namespace varnholt {

constexpr int kFrameLength = 256;  // samples of a frame or block
constexpr int kHop = 128;          // step of the analysis frames
constexpr int kBins = 129;         // bins 0 .. 128 of a column

using BlackmanWindow = std::array<double, kFrameLength>;
using ColumnLevels = std::array<int, kBins>;

// w[i] = 0.42 + 0.5·cos(2π(i − 128)/256) + 0.08·cos(4π(i − 128)/256): 0 at
// i = 0, 1 at i = 128, symmetric about 128.
BlackmanWindow blackmanWindow();

// The shade of a magnitude: trunc(|X|·gain·255/32768), held to 0 .. 255 so that
// the loudest sounds show the deepest blue.
int spectrogramLevel(double magnitude, double gain);

// Level 0 is white, 255 pure blue: red = green = 255 − level, blue = 255.
vcl::TColor levelColour(int level);

using Spectrum = std::array<double, kBins>;

// The magnitudes |X| of bins 0 .. 128 of one analysis frame: the 256 samples
// weighted by the window and transformed by a direct DFT,
//   re = Σ cos(k·l·Δ)·(x[l]·w[l]),  im = −Σ sin(k·l·Δ)·(x[l]·w[l]),  Δ = 2π/256,
// each sum over l = 0 .. 255 in increasing order, starting from 0. The cosines
// and sines come from a table built once from the very argument a call per
// term would take, so every product and sum is the same to the last bit as
// with a call per term, without the 66048 calls per frame.
void analysisSpectrum(const std::int16_t* frame, const BlackmanWindow& w, Spectrum& magnitudes);

// One analysis column: analysisSpectrum as levels.
void analysisColumn(const std::int16_t* frame, const BlackmanWindow& w, double gain, ColumnLevels& levels);

// One column of a recording or a playback: the 256 samples of the block
// weighted by the window and transformed by the FFT, bins 0 .. 127 as levels
// (bin 128 stays 0).
void blockColumn(const std::int16_t* block, const BlackmanWindow& w, double gain, ColumnLevels& levels);

class TForm2 : public TForm2Base, public ui::OpenedSound {
    Q_OBJECT
public:
    TForm2();

    // Handlers named by HANDLERS in Unit2.layout.py; the build declares them here.
    #include "varnholt/Unit2_handlers.h"

    // Window state beyond the sound.
    int secondCount = 0;
    double pixelsPerSecond = 0;
    double gain = 0.5;
    ui::SoundOutput soundOutput;
    // The levels of the last run, one column each, and the run's column width.
    std::vector<ColumnLevels> columnLevels;
    double columnWidth = 0;

    double W1, H1, W2, H2, W3, H3, W4, H4, W5, H5, W6, H6;

private:
    void showOpenedSound();
    void drawWavePictures();
    void fill(vcl::TCanvas* canvas, double W, double H, vcl::TColor colour);
    void clearSpectrogramBox(vcl::TCanvas* box, vcl::TCanvas* cells);
    void drawCells(vcl::TCanvas* canvas, int column, const ColumnLevels& levels, int bins);
    void drawWaveAxes(vcl::TCanvas* plot, vcl::TCanvas* frame);
    void drawFullWaveform(vcl::TCanvas* plot);
    void drawFrequencyAxis(vcl::TCanvas* box, vcl::TCanvas* frame);
    void drawSpectrogramAxes(vcl::TCanvas* box, vcl::TCanvas* frame);
    void keepSpectrogram(int firstColumn, int columns, int bins, int columnOffset);
};

extern TForm2* Form2;

}  // namespace varnholt
