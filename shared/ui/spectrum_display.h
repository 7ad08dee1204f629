// Spectrum displays of the sound programs: the magnitudes of one block of
// samples, drawn as bars scaled by a running maximum, and the animation that a
// filter run plays after its output is complete (the output traced sample by
// sample, the input and output spectra of every block side by side, a pause
// per block, and the final picture kept on the images).
//
// The running maximum of a display starts at the display's initial value at
// the start of every run, is raised by every larger magnitude and is never
// lowered within the run; the next run starts again from the initial value.
#pragma once

#include "dsp/fft.h"
#include "platform/forms.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace ui {

// Work arrays of one spectrum display, for blocks of N = 2^m samples: the real
// and imaginary parts of the transform and the magnitudes, N reals each, all
// zero to begin with. Between runs the magnitudes keep the last block's values.
struct SpectrumWork {
    SpectrumWork() : SpectrumWork(0) {}
    explicit SpectrumWork(int m);
    int length() const { return int(re.size()); }

    int m = 0;
    std::vector<double> re, im, mag;
};

// Work arrays given to a block loop must fit its blocks: std::invalid_argument
// when they are there and their length is not blockLength.
void requireBlockLength(const SpectrumWork* work, int blockLength);

// The magnitude spectrum of one block of N = 2^work.m samples: mag[k] =
// |X[k]| for k = 0 .. binCount - 1 (binCount: N, N/2 or N/2 + 1 as the display
// uses; clamped to 0 .. N), and every magnitude strictly greater than the
// running maximum raises it. Bin 0 enters the maximum although it is never
// drawn. A block of silence gives magnitudes 0 and leaves the maximum as it was.
void blockSpectrum(const std::int16_t* block, SpectrumWork& work, int binCount, double& maximum);

// What the bar drawing leaves on the canvas: pen black and brush white again,
// or pen and brush in the bar colour (the live spectra of recording and
// playback, whose next clearing rectangle is then framed in that colour).
enum class BarsEnd { RestorePenAndBrush, KeepBarColour };

// The bars of one block's magnitudes in a box of W × H: the box cleared white
// with a frame in the canvas's pen, then for k = 1 .. N/2 - 1 a bar filled and
// outlined in the colour from the bottom up to H - H·mag[k]/maximum, spanning
// the k-th of N/2 equal slots (x from (k-1)·W/(N/2) to k·W/(N/2)). Bin 0 and
// bin N/2 are not drawn and the last slot stays empty; a magnitude equal to the
// maximum reaches the top edge. A maximum that is not positive (no sound yet)
// scales by 1 instead, so nothing undefined reaches the picture.
void drawSpectrumBars(vcl::TCanvas* canvas, double W, double H, const double* mag, int N, double maximum,
                      vcl::TColor colour, BarsEnd end = BarsEnd::RestorePenAndBrush);

// Change handler of a speed scroll bar: the delay of the animations becomes
// the bar's position in milliseconds (larger is slower).
void setAnimationDelay(const vcl::TScrollBar* speedBar, int& delay);

// A box of the window as the long commands use it: the paint box that carries
// the live picture, the image lying exactly over it that keeps the final
// picture, and the box's recorded size.
struct CoveredBox {
    vcl::TPaintBox* box = nullptr;
    vcl::TImage* image = nullptr;
    double width = 0;
    double height = 0;
};

// The frequency labels on the frame box around a spectrum: "0" at
// (left·W, top·H) and the rate text at (right·W, top·H), in the given font size
// (0 keeps the canvas's own font) on the canvas's brush.
struct SpectrumLabels {
    int fontSize = 0;
    double left = 0.04;
    double right = 0.92;
    double top = 0.95;
    QString rateText;  // e.g. FloatToStr(rate * 0.5)
};
void drawSpectrumLabels(vcl::TCanvas* canvas, double W, double H, const SpectrumLabels& labels);

// One filter run to animate. The output is complete before the animation
// starts; the caller has already prepared the paint boxes (trace box cleared
// with its zero line and ticks, spectrum boxes with brush white and pen black,
// label boxes in the face colour).
struct BlockAnimation {
    const std::int16_t* input = nullptr;   // the filter's input, count samples
    const std::int16_t* output = nullptr;  // its output, count samples
    int count = 0;
    int m = 9;                  // blocks of N = 2^m samples
    double fullScale = 32768.0;
    CoveredBox trace;           // the output waveform's plot box
    vcl::TColor traceColour = vcl::clBlue;
    CoveredBox inputSpectrum;
    vcl::TColor inputColour = vcl::clMaroon;
    CoveredBox outputSpectrum;
    vcl::TColor outputColour = vcl::clNavy;
    CoveredBox inputLabelBox;   // the frame boxes around the two spectrum boxes
    CoveredBox outputLabelBox;
    SpectrumLabels labels;
    int binCount = 256;         // bins that enter the maximum
    double initialMaximum = 0;  // the one maximum of the run, shared by both spectra
    int delay = 50;             // pause per block, milliseconds
    bool keyUpPerBlock = true;  // a Tab key-up after each pause
    // Optional progress strip (no image): cleared in the face colour and the
    // current block marked in the active-caption colour.
    vcl::TPaintBox* progress = nullptr;
    double progressWidth = 0;
    double progressHeight = 0;
    SpectrumWork* inputWork = nullptr;   // the program's work arrays, N = 2^m
    SpectrumWork* outputWork = nullptr;
    // The caller's preparation of the images (the same as it did on the paint
    // boxes), run before the final picture is drawn on them.
    std::function<void()> prepareImages;
};

// Traces the output on the trace box sample by sample; after every complete
// block of N samples (samples 0 .. N-1, N .. 2N-1, ...) computes the input
// block's spectrum and draws its bars, then the output block's (so the input
// bars are scaled by a maximum that does not yet include that block's output),
// writes the labels, sleeps for the delay and sends a Tab key-up where asked.
// The samples after the last complete block are traced only. Then the final
// picture goes onto the images: the caller's preparation, the whole trace, the
// bars of the last complete blocks with the final maximum, and the labels.
// Returns the run's final maximum.
double animateBlockSpectra(const BlockAnimation& run);

}  // namespace ui
