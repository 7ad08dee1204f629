// Texts on the programs' pictures that must show whole: the font the window
// was drawn for is narrower and shorter than the CJK font the programs write
// in, so a text that reached a picture's edge would lose its end.
#pragma once

#include "platform/canvas.h"

#include <QRectF>

namespace ui {

// Writes text with its top-left corner at (x, y) in the canvas's font, so that
// every glyph shows inside `room` (canvas coordinates): moved left or up as
// little as needed where it would cross the room's right or bottom edge, and
// written a point smaller at a time (not below 6 points) while it is wider or
// taller than the room itself. The canvas's font size stays as it was.
void textOutWithin(vcl::TCanvas* canvas, double x, double y, const QString& text, const QRectF& room);

}  // namespace ui
