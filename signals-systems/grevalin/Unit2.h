// Grevalin: a square wave buried in high-passed noise, cleaned by an ideal
// low-pass whose cut-off is set with a scroll bar; the signal and the spectrum
// of 256 of its samples before and after filtering. A menu command draws new
// noise.
#pragma once

#include "grevalin/Unit2_form.h"
#include "dsp/square_plus_noise.h"
#include "platform/vcl.h"
#include "ui/frame.h"

namespace grevalin {

constexpr int kSamples = 512;  // the test signal
constexpr int kOrder = 100;    // both filters have kOrder + 1 taps
constexpr int kDelay = kOrder / 2;
// The filtered signal with the delay taken out: y[i] is the output at time
// i + kDelay, and it is kept only while the output has signal to filter, up to
// the signal's last sample.
constexpr int kOutputs = kSamples - kDelay;
constexpr int kBins = 129;     // bins 0 .. 128 of a 256-point DFT

// The recipe of the test signal: noise high-passed at a cut-off drawn in
// 0.1 .. 0.4, the filter's delay taken out, on a square wave of period 64.
dsp::SquarePlusNoiseRecipe testSignalRecipe();

// The magnitudes of bins 0 .. 128 of the 256-point DFT of x[0 .. 255],
// computed directly: re[k] = Σ x[j]·cos(2πkj/256), im[k] = -Σ x[j]·sin(2πkj/256),
// mag[k] = √(re² + im²). Every magnitude strictly greater than `maximum`
// raises it.
void dftMagnitude256(const double* x, double* re, double* im, double* mag, double& maximum);

class TForm2 : public TForm2Base {
    Q_OBJECT
public:
    TForm2();

    // Handlers named by HANDLERS in Unit2.layout.py; the build declares them here.
    #include "grevalin/Unit2_handlers.h"

    // Window state.
    double fc = 0.5;
    int signalBuilt = 0;
    dsp::SquarePlusNoise signal;  // the test signal and how it was made
    double lowPass[kOrder + 1] = {};
    double y[kOutputs] = {};
    double re[kBins] = {}, im[kBins] = {}, mag[kBins] = {};
    double m = 0;  // the largest magnitude of the spectra drawn so far in a paint

    double W1, H1, W2, H2, W3, H3, W4, H4, W5, H5, W6, H6;

private:
    void drawBars(vcl::TCanvas* bars, double W, double H) const;
};

extern TForm2* Form2;

}  // namespace grevalin
