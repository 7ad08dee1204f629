// Selvodan: a window-method low-pass FIR filter before and after its taps are
// truncated to a number of fraction bits. The main window plots the dB
// amplitude over the full band and over the passband, before (red) and after
// (blue) quantization; the list window shows the taps of both; the quantized
// amplitude and taps can be saved.
#pragma once

#include "selvodan/Unit1_form.h"
#include "dsp/frequency_response.h"
#include "platform/vcl.h"
#include "ui/frame.h"

namespace selvodan {

// The responses are computed on k = 0 .. kPoints.
constexpr int kPoints = 360;
constexpr int kMaxOrder = 100;

class TForm1 : public TForm1Base {
    Q_OBJECT
public:
    TForm1();

    // Handlers named by HANDLERS in Unit1.layout.py; the build declares them here.
    #include "selvodan/Unit1_handlers.h"

    // The parameters.
    int N = 40;
    double fc = 0.2;
    int BITS = 8;

    // The taps h[0 .. N] before and hq[0 .. N] after quantization, and the dB
    // amplitudes over the full band and over 0 .. fc: after a paint those of
    // the quantized taps.
    double taps[kMaxOrder + 1] = {};
    double quantized[kMaxOrder + 1] = {};
    double fullBand[kPoints + 1] = {};
    double passBand[kPoints + 1] = {};

    double W1, H1, W2, H2, W3, H3, W4, H4;

private:
    void computeResponses(const double* h, dsp::DecibelFloor fullBandFloor);
    double passBandScale() const;
};

extern TForm1* Form1;

}  // namespace selvodan
