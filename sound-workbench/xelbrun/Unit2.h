// Xelbrun: a sound recorded or opened, averaged over N + 1 successive samples
// (N chosen with a slider), input and output drawn one above the other,
// played and saved.
#pragma once

#include "xelbrun/Unit2_form.h"
#include "ui/frame.h"
#include "dsp/moving_average.h"
#include "ui/playback.h"
#include "ui/recording.h"
#include "platform/vcl.h"
#include "ui/wav.h"

namespace xelbrun {

class TForm2 : public TForm2Base {
    Q_OBJECT
public:
    TForm2();

    // Handlers named by HANDLERS in Unit2.layout.py; the build declares them here.
    #include "xelbrun/Unit2_handlers.h"

    // Window state.
    int averagingOrder = 2;  // N: the filter averages N + 1 samples
    ui::SampleArray inputSamples;
    ui::SampleArray outputSamples;
    int sampleCount = 0;
    double samplingRate = 0;
    int secondCount = 0;
    double pixelsPerSample = 0;
    double pixelsPerSecond = 0;
    int peakMagnitude = 0;  // vertical scale of both plots, 0 .. 32768
    dsp::WaveHeader header;
    ui::SoundOutput soundOutput;

    double W1, H1, W2, H2, W3, H3, W4, H4;

private:
    void clearPictures();
    void drawTrace(vcl::TCanvas* canvas, const ui::SampleArray& samples, double height, double scale);
    void drawOutput(vcl::TCanvas* plot, vcl::TCanvas* frame);
    void playChecked(const ui::SampleArray& samples);
};

extern TForm2* Form2;

}  // namespace xelbrun
