// Ulvestra: a linear-phase FIR filter designed from ten band gains set with
// scroll bars, its order and its window; the window shows the desired
// staircase with the designed amplitude, the amplitude in dB and the impulse
// response, and saves the amplitudes and the taps.
#pragma once

#include "ulvestra/Unit1_form.h"
#include "band_gains.h"
#include "platform/vcl.h"
#include "ui/frame.h"

#include <array>
#include <vector>

namespace ulvestra {

// The amplitude is computed on ω_k = kπ/kPoints, k = 0 .. kPoints.
constexpr int kPoints = 1000;

class TForm1 : public TForm1Base {
    Q_OBJECT
public:
    TForm1();

    // Handlers named by HANDLERS in Unit1.layout.py; the build declares them here.
    #include "ulvestra/Unit1_handlers.h"

    // The parameters.
    std::array<double, kBands> gains{};
    int M = 25;
    bool designed = false;

    // The design of the last paint: the half response c[0 .. M], the taps
    // h[0 .. 2M] and the amplitudes.
    std::vector<double> half;
    std::vector<double> taps;
    std::vector<double> linear;
    std::vector<double> decibels;
    double peak = 0.00001;

    double W1, H1, W2, H2, W3, H3, W4, H4, W5, H5, W6, H6;
    double bandWidthPx;

private:
    void gainChanged(int k, vcl::TScrollBar* bar);
    void allocate();
    bool exportAllowed();
};

extern TForm1* Form1;

}  // namespace ulvestra
