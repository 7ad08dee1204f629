// Clearing a paint box before a picture is drawn on it, as the programs do it
// the same way: to the face colour, or to a white plot with a border and a
// zero line.
#pragma once

#include "platform/canvas.h"

namespace ui {

// Fills the box W × H with the face colour, its outline included. Pen and
// brush are left in the face colour.
void fillFace(vcl::TCanvas* canvas, double W, double H);

// fillFace, then the pen black again for what is drawn next (the brush stays
// in the face colour).
void clearToFace(vcl::TCanvas* canvas, double W, double H);

// A white plot of W × H with a one-pixel black border and, where asked, the
// zero line across the middle (y = H/2) in the given colour. The brush stays
// white and the pen is black afterwards.
void clearWhitePlot(vcl::TCanvas* canvas, double W, double H, bool zeroLine = true,
                    vcl::TColor zeroLineColour = vcl::clBlack);

}  // namespace ui
