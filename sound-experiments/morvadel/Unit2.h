// Morvadel: the spectrum of a sound frame by frame. A loaded or recorded sound
// is cut into frames of N = 256 .. 2048 samples (no window, no overlap); each
// frame's FFT magnitudes are drawn as bars, one frame after the other, with a
// marker under the waveform at the frame's place. Recording and playback show
// the spectrum of each block of N samples as soon as it is finished.
#pragma once

#include "morvadel/Unit2_form.h"
#include "ui/frame.h"
#include "ui/opened_sound.h"
#include "ui/playback.h"
#include "ui/recording.h"
#include "ui/spectrum_display.h"
#include "platform/vcl.h"
#include "ui/wav.h"

#include <optional>

namespace morvadel {

// The frame size N = 2^m chosen by the item of the radio group.
struct FrameSize {
    int N;
    int m;
};
FrameSize frameSizeOf(int itemIndex);

// Every run's spectrum maximum starts at full scale.
constexpr double kInitialMaximum = 32768.0;

class TForm2 : public TForm2Base, public ui::OpenedSound {
    Q_OBJECT
public:
    TForm2();

    // Handlers named by HANDLERS in Unit2.layout.py; the build declares them here.
    #include "morvadel/Unit2_handlers.h"

    // Window state beyond the sound.
    int secondCount = 10;
    double pixelsPerSample = 0;
    int frameSize = 0;
    int delay = 50;
    // The analysis's work arrays (re, im, magnitudes), kept after the run
    // until the next analysis or open.
    std::optional<ui::SpectrumWork> analysis;
    // The maximum that scaled the bars of the last run.
    double spectrumMaximum = 0;
    ui::SoundOutput soundOutput;

    double W1, H1, W2, H2, W3, H3, W4, H4, W5, H5;

private:
    void showOpenedSound();
    QString quarterRateText() const;
    QString halfRateText() const;
    void fill(vcl::TCanvas* canvas, double W, double H, vcl::TColor colour);
    void drawFrameLabels(vcl::TCanvas* canvas, const QString& a, const QString& b);
    void drawFrameBars(vcl::TCanvas* canvas, int N, const double* magnitudes, double maximum);
    void drawFrameMarker(int i, int F);
    void drawTimeAxis(int S);
    void drawWholeWaveform();
};

extern TForm2* Form2;

}  // namespace morvadel
