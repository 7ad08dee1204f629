// Lumbrecht: a sine of chosen frequency and amplitude added to an opened or
// recorded sound; the sound, the sine and their sum drawn one above the other,
// each played and saved.
#pragma once

#include "lumbrecht/Unit2_form.h"
#include "ui/frame.h"
#include "ui/playback.h"
#include "platform/vcl.h"
#include "ui/wav.h"

#include <cstdint>

namespace lumbrecht {

// The sine of the experiment: s[i] = trunc(sin(2π·f·i / rate)·fullScale·amplitude),
// kept in 16 bits.
std::int16_t sineSample(double frequency, int i, int rate, double fullScale, double amplitude);
// A sound sample plus a sine sample in 16-bit arithmetic: the sum wraps around.
std::int16_t addSamples(std::int16_t x, std::int16_t s);
// Where the frequency bar stands for a frequency f: 200 - trunc(199·f / (rate div 2)),
// held within the bar's range 1 .. 199.
int frequencyBarPosition(double frequency, int halfRate);

class TForm2 : public TForm2Base {
    Q_OBJECT
public:
    TForm2();

    // Handlers named by HANDLERS in Unit2.layout.py; the build declares them here.
    #include "lumbrecht/Unit2_handlers.h"

    // Window state.
    ui::SampleArray sourceSamples;
    ui::SampleArray sineSamples;
    ui::SampleArray sineAddedSamples;
    int sampleCount = 0;
    int samplingRate = 1;
    int secondCount = 0;
    dsp::WaveHeader header;
    double sineFrequency = 0;
    double sineAmplitude = 0;
    int fullScale = 1000;
    bool soundPresent = false;
    ui::SoundOutput soundOutput;

    double W1, H1, W2, H2, W3, H3, W4, H4, W5, H5, W6, H6;

private:
    void resetSineControls();
    void drawTrace(vcl::TImage* image, double W, double H, const ui::SampleArray& samples, double scale,
                   vcl::TColor colour);
    void drawTimeTexts(vcl::TImage* image, double W, double H, double top = 0.92);
    bool guardSound();
    bool guardSine();
    void play(const ui::SampleArray& samples);
};

extern TForm2* Form2;

}  // namespace lumbrecht
