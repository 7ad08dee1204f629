// Salverin: a 1 Hz sine sampled at a rate set with one scroll bar, the
// spectrum of 512 of its samples, and below 2 Hz the slower sine that passes
// through the same samples, with its frequency.
#pragma once

#include "salverin/Unit1_form.h"
#include "platform/vcl.h"
#include "ui/frame.h"

namespace salverin {

// Time runs in ticks of 5 ms: 200 a second, 600 over the plotted three seconds.
constexpr int kTicksPerSecond = 200;
constexpr int kTicks = 600;
// Samples taken for the spectrum (2^kOrder).
constexpr int kOrder = 9;
constexpr int kSamples = 1 << kOrder;

// What the paint derives from fs.
struct Sampling {
    int N = 0;  // sampling interval in ticks
    int K = 0;  // sample intervals inside the plot
    double s[kSamples] = {};          // the samples, in pixels
    double magnitude[kSamples] = {};  // |X(i)| of the Hamming-weighted samples
    double M = 0;                     // the largest magnitude over all bins
    double peakFrequency = 0;         // i·fs/256 of the first largest bin below 256
};

// The sine of amplitude A pixels sampled every trunc(200/fs) ticks, weighted by
// a Hamming window centred on sample 257 and transformed by the shared FFT.
void sampleAndTransform(double fs, double A, Sampling& out);

class TForm1 : public TForm1Base {
    Q_OBJECT
public:
    TForm1();

    // Handlers named by HANDLERS in Unit1.layout.py; the build declares them here.
    #include "salverin/Unit1_handlers.h"

    // Window state.
    double fs = 5.0;
    double A = 0;
    double Ts = 0;
    Sampling sampling;
    double sine[kTicks + 1] = {};
    double alias[kTicks + 1] = {};

    double W1, H1, W2, H2, W3, H3, W4, H4;
};

extern TForm1* Form1;

}  // namespace salverin
