// Fardolin: opens a mono or stereo WAV file and draws it scaled to its own
// peak with a time axis in seconds (a stereo file in two plots, left above
// right), and saves either channel of a stereo file as a mono WAV file.
#pragma once

#include "fardolin/Unit1_form.h"
#include "ui/frame.h"
#include "platform/vcl.h"
#include "ui/wav.h"

#include <cstdint>

namespace fardolin {

// The header of a mono file holding one channel of a stereo file: one
// channel, half the data size, block size and byte rate (integer halves);
// the rest as read.
dsp::WaveHeader monoHeaderOf(const dsp::WaveHeader& stereo);

class TForm1 : public TForm1Base {
    Q_OBJECT
public:
    TForm1();

    // Handlers named by HANDLERS in Unit1.layout.py; the build declares them here.
    #include "fardolin/Unit1_handlers.h"

    // Window state.
    dsp::WaveHeader header;
    int sampleCount = 0;
    ui::SampleArray monoSamples;
    ui::SampleArray leftSamples;
    ui::SampleArray rightSamples;
    int peakMagnitude = 0;
    int secondCount = 0;
    double pixelsPerSample = 0;
    double pixelsPerSecond = 0;

    double W1, H1, W2, H2, W3, H3, W4, H4;

private:
    enum class Channel { Left, Right };
    void splitStereoChannel(Channel channel);
    void showMono();
    void showStereo();
    void blank(vcl::TImage* image, double W, double H);
    void whitePlot(vcl::TImage* image, double W, double H);
    void drawTrace(vcl::TCanvas* canvas, const ui::SampleArray& samples, double H, vcl::TColor colour);
    void drawTicks(vcl::TCanvas* canvas, double H);
};

extern TForm1* Form1;

}  // namespace fardolin
