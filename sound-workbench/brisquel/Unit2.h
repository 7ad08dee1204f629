// Brisquel: an exercise on notch filters. One or two sine tones of random
// frequency are hidden in a recorded or loaded sound, and the user removes
// them by ear with two cascaded notch stages tuned with sliders.
#pragma once

#include "brisquel/Unit2_form.h"
#include "ui/frame.h"
#include "dsp/notch.h"
#include "ui/notch_window.h"
#include "platform/vcl.h"

#include <cstdint>

namespace brisquel {

// 2π as the tone and notch formulas use it.
constexpr double kTwoPi = 6.283185307179586;

// The hidden tones, as frequencies normalised to the sampling frequency.
struct QuizTones {
    double frequency1 = 0;
    double frequency2 = 0;  // only with two tones
};

// Draws the hidden frequencies from the random generator, seeded from the
// clock. One tone: one of 0, 0.0025, .., 0.5. Two tones: one of 0 .. 0.25 and,
// after seeding again with the product of two readings of the clock, one of
// 0.25 .. 0.5, both on the grid of 0.0025.
QuizTones drawQuizTones(bool twoTones);

// Adds trunc(amplitude * sin(2π f n)) (with two tones, the sum of both sines
// before the one truncation) to every sample; the 16-bit sums wrap around.
void addQuizTones(std::int16_t* samples, int count, bool twoTones, const QuizTones& tones, double amplitude);

class TForm2 : public TForm2Base, public ui::NotchSound {
    Q_OBJECT
public:
    TForm2();

    // Handlers named by HANDLERS in Unit2.layout.py; the build declares them here.
    #include "brisquel/Unit2_handlers.h"

    // Window state.
    dsp::NotchSection stage1 = dsp::initNotchCoefficients();
    dsp::NotchSection stage2 = dsp::initNotchCoefficients();
    // inputSamples holds the sound with its hidden tones.
    ui::SampleArray stage1Samples;
    ui::SampleArray stage2Samples;
    // Vertical scale of every waveform: the peak magnitude of the tone-added
    // sound, 0 .. 32768.
    int plotScale = 32768;
    double toneFrequency1 = 0;
    double toneFrequency2 = 0;
    double toneAmplitude = 4000.0;
    int stage1Done = 0;     // the stage-1 button has been pressed since the last two-tone input
    int soundToneMode = 0;  // tones chosen when the current sound was made: 0 one, 1 two

    double W1, H1, W2, H2, W3, H3, W4, H4, W5, H5, W6, H6, W7, H7, W8, H8;

private:
    bool twoTonesSelected() const { return RadioGroup1->ItemIndex() == 1; }
    bool stage2ChangeAccepted();
    double traceScale() const { return plotScale > 0 ? plotScale : 1; }  // a silent sound lies on the centre line
    void clearPictures();
    void addQuizTones();
    void drawInputPanels();
    void finishInput();
    ui::NotchStagePanel stagePanel(int stage) const;
    bool stage2OutputMissing();
};

extern TForm2* Form2;

}  // namespace brisquel
