// The picture beside the input plot: the five-point moving average
// y_n = (1/5)·Σ_{m=0}^{4} x_{n-m} and the note that x_n is 0 outside 0 .. 5.
#pragma once

#include "platform/canvas.h"

namespace mirvastel {

// Drawn on a canvas of W × H (the picture control's own size), black on white.
void drawAveragingFormula(vcl::TCanvas* canvas, double W, double H);

}  // namespace mirvastel
