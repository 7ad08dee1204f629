// Tarnevik: an exercise in removing a hidden tone by ear. A sound is opened or
// recorded, one sine tone of random frequency is added to it, and the user
// tunes one notch section with two sliders until the filtered sound is clean.
#pragma once

#include "tarnevik/Unit2_form.h"
#include "ui/frame.h"
#include "dsp/notch.h"
#include "ui/notch_window.h"
#include "platform/vcl.h"

#include <cstdint>

namespace tarnevik {

// Adds the hidden tone: a sine of amplitude 4000 starting with phase 0, whose
// normalised frequency is drawn from the program's generator as 0.05 + 0.01·t
// (t = 0 .. 40, never 20, so never the start f0 of 0.25). out[i] is
// in[i] plus the tone, truncated and wrapped to 16 bits; in and out may be the
// same array.
void addHiddenTone(const std::int16_t* in, std::int16_t* out, int count, double rate);

class TForm2 : public TForm2Base, public ui::NotchSound {
    Q_OBJECT
public:
    TForm2();

    // Handlers named by HANDLERS in Unit2.layout.py; the build declares them here.
    #include "tarnevik/Unit2_handlers.h"

    // Window state.
    dsp::NotchSection notch = dsp::initNotchCoefficients();
    const double plotScale = 32768.0;  // every trace at the full 16-bit scale
    bool soundRequested = false;
    ui::SampleArray outputSamples;

    double W1, H1, W2, H2, W3, H3, W4, H4;

private:
    ui::NotchWavePanel inputPanel() const { return {Image2, W1, H1, Image3, W2, H2}; }
    ui::NotchWavePanel outputPanel() const { return {Image4, W3, H3, Image5, W4, H4}; }
    void drawRecordedPanel();
};

extern TForm2* Form2;

}  // namespace tarnevik
