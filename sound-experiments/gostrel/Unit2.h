// Gostrel: uniform noise of a chosen amplitude, band-limited by a 101-tap ideal
// FIR filter whose edges are set with scroll bars, added raw or filtered to an
// opened or recorded sound; the four signals drawn one above the other, each
// played and saved.
#pragma once

#include "gostrel/Unit2_form.h"
#include "ui/frame.h"
#include "ui/playback.h"
#include "platform/vcl.h"
#include "ui/wav.h"

#include <cstdint>

namespace gostrel {

constexpr int kBandOrder = 100;  // 101 taps

// The band filter: the low-pass of cut-off fc2 when fc1 is 0, otherwise the
// band-pass from fc1 to fc2 (with fc1 > fc2 the band from fc2 to fc1 with the
// opposite sign). Fills h[0 .. 100].
void designBandFir101(double fc1, double fc2, double* h);

// The band filter over the noise: output i uses noise[i] .. noise[i + 100], so
// every output has its whole history; noise holds count + 101 samples.
void filterNoise(const std::int16_t* noise, int count, const double* h, std::int16_t* filtered);

// A sound sample plus a noise sample in 16-bit arithmetic: the sum wraps around.
std::int16_t addSamples(std::int16_t x, std::int16_t noise);

class TForm2 : public TForm2Base {
    Q_OBJECT
public:
    TForm2();

    // Handlers named by HANDLERS in Unit2.layout.py; the build declares them here.
    #include "gostrel/Unit2_handlers.h"

    // Window state.
    ui::SampleArray sourceSamples;
    ui::SampleArray noiseSamples;  // sampleCount + 101 samples
    ui::SampleArray filteredNoise;
    ui::SampleArray noisySamples;
    int sampleCount = 0;
    int samplingRate = 0;
    int secondCount = 0;
    dsp::WaveHeader header;
    double A = 0;
    double fc1 = 0;
    double fc2 = 0.5;
    double fullScale = 0;
    double bandTaps[kBandOrder + 1] = {};
    double amp[301] = {};
    ui::SoundOutput soundOutput;

    double W1, H1, W2, H2, W3, H3, W4, H4, W5, H5, W6, H6, W7, H7, W8, H8, W9, H9;

private:
    void computeFullScale();
    void resetParameters();
    void drawTrace(vcl::TImage* image, double W, double H, const std::int16_t* samples, double scale,
                   vcl::TColor colour);
    void drawTimeTexts(vcl::TImage* image, double W, double H);
    bool guardSound();
    bool guardNoise();
    ui::SampleArray rawNoise() const;
    void play(const std::int16_t* samples);
};

extern TForm2* Form2;

}  // namespace gostrel
