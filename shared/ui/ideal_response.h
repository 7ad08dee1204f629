// The amplitude response box of an ideal filter with its dotted cut-off
// markers, the picture the noise experiments show of the filter they apply.
#pragma once

#include "platform/canvas.h"

#include <QString>

#include <initializer_list>

namespace ui {

// One dotted cut-off marker of an amplitude response box: the vertical line at
// the normalised frequency f (0 .. 0.5 spans the axis, so the line stands at
// x = 0.9·W·2f + 0.05·W) and its text, written at x = 0.9·W·2f + labelDx·W and
// y = labelY·H.
struct ResponseMarker {
    double f = 0;
    double labelDx = 0;
    double labelY = 0;
    QString text;
};

// The amplitude response of an ideal filter in a box of W × H: the box in the
// face colour; the black axes, the frequency axis at 0.8·H from 0.05·W to
// 0.95·W and the left axis from 0.8·H up to axisTop·H; the curve in purple
// through amplitude[0 .. points] (point k at x = 0.05·W + 0.9·W·k/points,
// amplitude 1 at 0.3·H); then with a black dotted pen each marker's line from
// 0.2·H down to 0.8·H and the right axis from 0.8·H up to axisTop·H; the marker
// texts in a 10-point font; and, with the pen solid again, the title
// "振幅特性" in a 12-point font at (0.33·W, 0.05·H).
void drawIdealAmplitudeResponse(vcl::TCanvas* canvas, double W, double H, const double* amplitude, int points,
                                double axisTop, std::initializer_list<ResponseMarker> markers);

}  // namespace ui
