// Rostaval: the seven taps of an FIR filter set with scroll bars, shown as
// its impulse response beside its amplitude, phase and group delay, with a
// read-out at a frequency marker; the four can be saved as CSV files.
#pragma once

#include "rostaval/Unit2_form.h"
#include "platform/vcl.h"
#include "ui/frame.h"

namespace rostaval {

constexpr int kTaps = 7;
// The responses are computed on k = 0 .. kPoints.
constexpr int kPoints = 400;
// Group delays beyond ±kDelayLimit samples repeat the previous point's.
constexpr double kDelayLimit = 200;

class TForm2 : public TForm2Base {
    Q_OBJECT
public:
    TForm2();

    // Handlers named by HANDLERS in Unit2.layout.py; the build declares them here.
    #include "rostaval/Unit2_handlers.h"

    // Window state.
    double h[kTaps] = {};
    double fs = 1.0;
    int marker = 0;
    int adjusted = 0;
    // Rebuilt by every paint.
    double amp[kPoints + 1] = {};
    double phase[kPoints + 1] = {};
    double gd[kPoints + 1] = {};
    int M = 1;
    int G = 1;

    double W1, H1, W2, H2, W3, H3, W4, H4, W5, H5, W6, H6, W7, H7, W8, H8;

private:
    void setTap(int n, vcl::TScrollBar* bar, vcl::TLabel* label);
    bool exportAllowed();
};

extern TForm2* Form2;

}  // namespace rostaval
