// The z-plane of the pole-zero programs: the unit circle and the axes, the
// pole pairs as filled red circles and the zero pairs as filled blue squares,
// each kind with its legend. A root R·e^{±jθ} lies at
// (W/2 + s·W·R·cos θ, H/2 ∓ s·W·R·sin θ): the unit circle has the radius s·W
// and both axes use the box width as their scale.
#pragma once

#include "dsp/second_order.h"
#include "platform/canvas.h"

#include <QPointF>
#include <QString>

#include <span>

namespace ui {

struct ZPlane {
    double W = 0;
    double H = 0;
    double s = 0.3;      // unit radius as a fraction of W
    double mark = 5;     // half size of a root's mark, pixels

    // The upper root R·e^{+jθ} or the lower one R·e^{-jθ}.
    QPointF root(const dsp::PolarPair& pair, bool upper) const;
    // The point e^{jω} of the unit circle.
    QPointF onUnitCircle(double omega) const;
};

// One row of a legend, at fractions of the box: the mark (the kind's circle
// or square) from (left, top) to (right, bottom), the caption ("極" or
// "零点") and, where it is not empty, a read-out.
struct ZPlaneLegendRow {
    double left = 0;
    double top = 0;
    double right = 0;
    double bottom = 0;
    double captionX = 0;
    double captionY = 0;
    QString readout;
    double readoutX = 0;
    double readoutY = 0;
};

struct ZPlaneLegend {
    ZPlaneLegendRow pole;
    ZPlaneLegendRow zero;
};

// "0.9∠±45°": the radius and the absolute angle in degrees, each with
// FormatFloat("0.##").
QString polarReadout(const dsp::PolarPair& pair);

// The legend of a one-section z-plane: two rows, the pole pair's above the
// zero pair's, each with the pair's read-out.
ZPlaneLegend pairLegend(const dsp::PolarPair& poles, const dsp::PolarPair& zeros);

// The face-coloured box, the unit circle (pen black, brush left in the face
// colour) and the real and imaginary axes from 0.1 to 0.9 of the box.
void drawZPlaneAxes(vcl::TCanvas* canvas, const ZPlane& plane);

// The roots and the legend: in red (pen and brush) the upper roots of the
// pole pairs in order, then their lower roots, then the pole legend's circle,
// then in black on the face colour its texts; the same in blue with squares
// for the zero pairs. Pen black and brush clBtnFace afterwards.
void drawZPlaneRoots(vcl::TCanvas* canvas, const ZPlane& plane, std::span<const dsp::PolarPair> poles,
                     std::span<const dsp::PolarPair> zeros, const ZPlaneLegend& legend);

}  // namespace ui
