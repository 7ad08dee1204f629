// The steps the notch-filter sound programs take alike: the sound they hold
// with the time scale of its plots, the bars that tune a notch section, its
// coefficient list, the traces and time axes of their waveform panels, and the
// stage panels whose progress strip fills while a stage's output is drawn.
// Each program keeps what its own window does otherwise (which bars, which
// guards, which hidden tones).
#pragma once

#include "dsp/notch.h"
#include "platform/canvas.h"
#include "platform/controls.h"
#include "ui/playback.h"
#include "ui/wav.h"

#include <initializer_list>

namespace ui {

// The sound of a notch program and the time scale of its plots, which span
// plotWidth pixels whatever the sound's length. A window class holds it as a
// base, so that its handlers and the tests read the fields by their names.
struct NotchSound {
    dsp::WaveHeader header;
    int sampleCount = 0;
    double samplingRate = 1.0;
    int secondCount = 0;         // whole seconds of the sound
    double pixelsPerSample = 0;  // plotWidth / sampleCount
    double pixelsPerSecond = 0;
    SampleArray inputSamples;
    SoundOutput soundOutput;

    // Takes a file read whole: its header, count and rate, the whole seconds
    // and the scale at the file's own rate, then its samples.
    void takeWave(LoadedWave& wave, double plotWidth);
    // The length of a recording (or of the one about to start) at the
    // recording rate, and the scale of its plots.
    void takeRecordedLength(int count, int seconds, double plotWidth);
    // Plays samples as the loaded header counts them: the count and the rate
    // are taken again from the header first.
    void playAsInHeader(const SampleArray& samples);
};

// How a frequency bar reads: f0 = (top - position) / divisor, shown in hertz
// with the given pattern while the bar moves.
struct NotchFrequencyBar {
    int top = 200;
    double divisor = 400.0;
    const char* pattern = "0.##";
};

// r = (100 - position) / 100, shown as name + r; the coefficients follow.
void tuneNotchRadius(dsp::NotchSection& s, const vcl::TScrollBar* bar, vcl::TLabel* label, const QString& name);
// f0 from the bar as it reads, shown as name + the frequency in hertz at the
// rate; the coefficients follow.
void tuneNotchFrequency(dsp::NotchSection& s, const vcl::TScrollBar* bar, const NotchFrequencyBar& reading, double rate,
                        vcl::TLabel* label, const QString& name);
// name + rate·f0 in full, as a new sound shows it before the bars are set back.
void showNotchFrequency(vcl::TLabel* label, const QString& name, double rate, const dsp::NotchSection& s);

// The section run over count samples of the input into a new array of count
// samples (silence where there is no input or no sample).
SampleArray notchOutput(const dsp::NotchSection& s, const SampleArray& input, int count);

// The list of a section's numbers: G (1/dcGain), a0, a1, a2, b1 and b2, each
// with the stage's digit after its letter ("G1=", "a10=", ..; none for "").
void listNotchCoefficients(vcl::TListBox* list, const dsp::NotchSection& s, const QString& stage);

// The polyline of count samples in the canvas's pen: sample i at
// x = i·pixelsPerSample, value v at y = H/2 - (H/2)·v/scale.
void drawNotchTrace(vcl::TCanvas* canvas, const SampleArray& samples, int count, double pixelsPerSample, double height,
                    double scale);
// The ticks of seconds from .. to - 1: 10 pixels up from the plot's bottom at
// x = k·pixelsPerSecond, in the canvas's pen.
void drawSecondTicks(vcl::TCanvas* canvas, int from, int to, double pixelsPerSecond, double height);

// Where a frame writes its second numbers: "0" at (zeroX·W, y·H), second k at
// (stepX·W + k·pixelsPerSecond, y·H), k = 1 .. secondCount - 1.
struct SecondNumbers {
    double zeroX = 0;
    double stepX = 0;
    double y = 0;
};
void drawSecondNumbers(vcl::TCanvas* frame, double W, double H, const SecondNumbers& place, const NotchSound& sound);

// Every image cleared to the face colour, its pen black for what is drawn next.
void clearImagesToFace(std::initializer_list<vcl::TImage*> images);

// A waveform panel of the single-section programs: a face-coloured frame with
// the second numbers around a white plot.
struct NotchWavePanel {
    vcl::TImage* frame;
    double frameW, frameH;
    vcl::TImage* plot;
    double plotW, plotH;
};
inline constexpr SecondNumbers kNotchPanelNumbers{0.06, 0.055, 0.93};

// Both panels empty: the frames in the face colour (pen black afterwards), the
// plots white with a black border.
void clearNotchPanels(const NotchWavePanel& input, const NotchWavePanel& output);
// Both panels cleared, the input's trace in red at the scale, the second
// numbers on both frames and the inner second ticks on both plots.
void drawNotchInputPanels(const NotchWavePanel& input, const NotchWavePanel& output, const SampleArray& samples,
                          const NotchSound& sound, double scale);
// The output plot of W × H: white with a black border, the trace in blue at
// the scale and every second's tick, the first at 0.
void drawNotchOutputPlot(vcl::TCanvas* canvas, double W, double H, const SampleArray& samples,
                         const NotchSound& sound, double scale);

// The pictures of one stage of the two-stage programs: its frame (where it
// writes second numbers; none without a frameBox), its plot and its progress
// strip, each a paint box with the image under it.
struct NotchStagePanel {
    vcl::TPaintBox* frameBox = nullptr;
    vcl::TImage* frameImage = nullptr;
    double frameW = 0, frameH = 0;
    vcl::TPaintBox* plotBox = nullptr;
    vcl::TImage* plotImage = nullptr;
    double plotW = 0, plotH = 0;  // the white box drawn
    double traceH = 0;            // the height the trace and ticks are scaled to
    vcl::TPaintBox* stripBox = nullptr;
    vcl::TImage* stripImage = nullptr;
    double stripW = 0, stripH = 0;
    vcl::TColor trace = vcl::clBlue;
    int red = 0, green = 0, blue = 0;  // first colour of the progress strip
};
inline constexpr SecondNumbers kStagePanelNumbers{0.03, 0.025, 0.88};

// A stage's output, first on the screen, then (after a Tab key-up) the same
// again on the images, which keep it, their strip cleared to the face colour
// first. Each pass: the second numbers on the frame, the white plot with the
// trace at the scale while the strip fills in 20 segments darkening by 5 in
// each colour, and every second's tick.
void drawNotchStageOutput(const NotchStagePanel& panel, const SampleArray& samples, const NotchSound& sound,
                          double scale);

}  // namespace ui
