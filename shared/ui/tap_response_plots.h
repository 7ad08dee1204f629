// The pictures of the seven-tap response viewers: the taps as stems, the
// frame of a response panel over frequency, the phase and the group-delay
// panels, and the one-line read-out at the frequency marker. Each panel is
// cleared by the caller first (clearPlotPanel); texts go on the outer box in
// its current font, lines on the inner box, and every routine leaves the
// inner box's pen black, one pixel wide and solid.
#pragma once

#include "ui/plot.h"

#include <QString>

namespace ui {

// The impulse response: a zero line across the middle, a tick at each of the
// count taps (x_n = n·(W - 20)/(count - 1) + 10), the taps as teal stems five
// pixels wide reaching H/2 at ±1, the title and the value labels, and last
// the zero line once more, dotted.
void drawTapStems(const PlotPanel& panel, const double* taps, int count);

// The title of a response panel at (titleX·Wo, 0.01·Ho), the tick up from the
// middle of the bottom edge (and, with leftTick, the tick in from the left
// edge at mid-height), and the frequencies "0", fs/4 and fs/2 under the box.
void drawResponseFrame(const PlotPanel& panel, const QString& title, double titleX, double fs, bool leftTick);

// The phase panel of a response on k = 0 .. points: its frame, the labels
// 180°, 0 and -180°, a dotted zero line and the phase in blue from point 1
// to point points - 1, ±π on the box's edges. No marker.
void drawPhasePlot(const PlotPanel& panel, const double* phase, int points, double fs);

// The group-delay panel: its frame, the labels -G, 0 and G, a dotted zero
// line, the group delay in maroon on ±G over half the box's height, and the
// dashed marker at point marker.
void drawGroupDelayPlot(const PlotPanel& panel, const double* groupDelay, int points, int G, int marker,
                        double fs);

// "f=<f>,   |H(f)|=<amplitude>,   τ(f)=<group delay>" at point marker of a
// response on k = 0 .. points; f in the unit of fs, the other two with at
// most five decimals.
QString tapReadout(int marker, int points, double fs, double amplitude, double groupDelay);

}  // namespace ui
