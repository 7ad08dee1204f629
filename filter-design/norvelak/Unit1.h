// Norvelak: a window function of order N = 4 .. 18 as stems over its
// continuous curve, and beside it the amplitude in dB of the window itself
// taken as the taps of an FIR filter.
#pragma once

#include "norvelak/Unit1_form.h"
#include "dsp/window_design.h"
#include "platform/vcl.h"
#include "ui/frame.h"

namespace norvelak {

// The curve and the amplitude are computed on j = 0 .. kPoints.
constexpr int kPoints = 360;
constexpr int kMaxOrder = 18;

// The window of each position of the radio group.
dsp::WindowKind windowAt(int itemIndex);

// What the window shows of one window function of order N.
struct WindowView {
    double w[kMaxOrder + 1] = {};  // w(i - N/2; N), i = 0 .. N
    double curve[kPoints + 1] = {};  // w(t_j; N), t_j = N·j/360 - N/2
    double amp[kPoints + 1] = {};  // |A(πj/360)| of the window as taps
    double dB[kPoints + 1] = {};  // amp in dB, -100 below 0.00001
};
void computeWindowView(dsp::WindowKind kind, int N, WindowView& view);

class TForm1 : public TForm1Base {
    Q_OBJECT
public:
    TForm1();

    // Handlers named by HANDLERS in Unit1.layout.py; the build declares them here.
    #include "norvelak/Unit1_handlers.h"

    // Window state.
    int N = 4;
    WindowView view;

    double W1, H1, W2, H2, W3, H3, W4, H4;
};

extern TForm1* Form1;

}  // namespace norvelak
