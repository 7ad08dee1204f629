// The stem plots of both windows of Jestroval.
#pragma once

#include "platform/canvas.h"

#include <QString>

namespace jestroval {

// The plot frame both windows draw their stem plots in: the stem scale A and
// the spacing dx come from the size Ws × Hs of one reference box per window.
struct StemFrame {
    double A;
    double dx;
    StemFrame(double Ws, double Hs) : A(Hs / 2 - 20), dx((Ws - 160) / 8) {}
    double X(int i) const { return 70 + i * dx; }
};

// One stem plot on a box of W × H: the face-coloured background (with a black
// frame where `framed`), the title at (W - d, 10), both axes, the ticks at
// X(1) .. X(8) and one stem a value at X(0), X(1), ..., reaching A pixels at
// fullScale, in the colour and four pixels wide.
void drawStemPlot(vcl::TCanvas* canvas, double W, double H, const StemFrame& frame, const QString& title, double d,
                  const double* values, int count, double fullScale, vcl::TColor colour, bool framed = false);

}  // namespace jestroval
