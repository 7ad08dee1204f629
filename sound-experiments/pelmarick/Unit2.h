// Pelmarick: white or high-frequency noise added to an opened or recorded
// sound and removed again by a moving average of an even length L = 2 .. 40;
// the noisy input and the output drawn one above the other, played and saved.
#pragma once

#include "pelmarick/Unit2_form.h"
#include "ui/frame.h"
#include "ui/playback.h"
#include "platform/vcl.h"
#include "ui/wav.h"

#include <cstdint>
#include <vector>

namespace pelmarick {

constexpr int kNoiseOrder = 100;  // the high-pass of the noise has 101 taps

// noisy[i] = source[i] + trunc((rand()/32767 - 0.5)·(-4096)), one draw per
// sample in order from the program's generator; the sums wrap in 16 bits.
void addWhiteNoise(const std::int16_t* source, int count, std::int16_t* noisy);

// One draw for the cut-off fc = rand()·0.05/32767 + 0.4, then count noise
// values (rand()/32767 - 0.5)·(-8192) run through the windowless ideal
// high-pass of order 100 at fc, added to the source with 16-bit wrap-around.
// Returns the cut-off.
double addHighFrequencyNoise(const std::int16_t* source, int count, std::vector<double>& noise,
                             std::int16_t* noisy);

class TForm2 : public TForm2Base {
    Q_OBJECT
public:
    TForm2();

    // Handlers named by HANDLERS in Unit2.layout.py; the build declares them here.
    #include "pelmarick/Unit2_handlers.h"

    // Window state.
    dsp::WaveHeader header;
    ui::SampleArray sourceSamples;
    ui::SampleArray noisySamples;
    std::vector<double> noiseValues;  // empty while there are none
    ui::SampleArray outputSamples;
    int sampleCount = 0;
    int samplingRate = 0;
    int secondCount = 0;
    double pixelsPerSample = 0;
    double pixelsPerSecond = 0;
    int averagingLength = 2;
    double noiseCutoff = 0;  // of the last high-frequency noise
    ui::SoundOutput soundOutput;

    double W1, H1, W2, H2, W3, H3, W4, H4;

private:
    void releaseSignals();
    void record(bool withNoise);
    void drawTrace(vcl::TCanvas* canvas, const ui::SampleArray& samples, double H);
    void drawTimeAxis(int step);
    void play(const ui::SampleArray& samples);
};

extern TForm2* Form2;

}  // namespace pelmarick
