// Quenvary: an exercise on linear-phase FIR filters. A random low-pass
// tolerance scheme is drawn on the amplitude plot of the seven-tap viewer;
// the user sets symmetric taps, h[n] = h[6-n], until the amplitude keeps to
// the scheme, and a verdict under the phase plot says at every repaint
// whether it does.
#pragma once

#include "platform/vcl.h"
#include "quenvary/Unit2_form.h"
#include "scheme.h"
#include "ui/frame.h"

namespace quenvary {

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
    #include "quenvary/Unit2_handlers.h"

    // Window state.
    double h[kTaps] = {};
    double fs = 1.0;
    int marker = 0;
    ToleranceScheme scheme;
    // Rebuilt by every paint.
    double amp[kPoints + 1] = {};
    double phase[kPoints + 1] = {};
    double gd[kPoints + 1] = {};
    int S = 2;  // the amplitude's full scale
    int G = 1;

    double W1, H1, W2, H2, W3, H3, W4, H4, W5, H5, W6, H6, W7, H7, W8, H8;

private:
    // Tap n from its bar, its mirror tap 6 - n from the same position.
    void setMirroredTaps(int n);
};

extern TForm2* Form2;

}  // namespace quenvary
