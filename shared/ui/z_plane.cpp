/*
 * Turns pole and zero pairs in polar form into pixel positions and paints them over a unit circle
 * with axes. Painting takes two calls: drawZPlaneAxes fills the whole box, so it must run before
 * drawZPlaneRoots or it would cover the marks. Root marks get their centres from ZPlane::root,
 * which ZPlane::onUnitCircle also uses, so roots and points of the circle share the one scale s·W.
 */
#include "ui/z_plane.h"

#include "platform/text.h"
#include "ui/box_clearing.h"

#include <cmath>
#include <numbers>

namespace ui {

using namespace vcl;

namespace {

enum class Shape { circle, square };

void drawShape(TCanvas* canvas, Shape shape, double x1, double y1, double x2, double y2)
{
    if (shape == Shape::circle)
        canvas->Ellipse(x1, y1, x2, y2);
    else
        canvas->Rectangle(x1, y1, x2, y2);
}

void drawRootsOfKind(TCanvas* canvas, const ZPlane& plane, std::span<const dsp::PolarPair> pairs, Shape shape,
                     TColor colour, const ZPlaneLegendRow& row, const QString& caption)
{
    canvas->Pen->Color = colour;
    canvas->Brush->Color = colour;
    const double m = plane.mark;
    // The outer loop is over the half plane, so where marks overlap, a lower root covers an upper
    // one even of a later pair.
    for (bool upper : {true, false}) {
        for (const dsp::PolarPair& pair : pairs) {
            const QPointF p = plane.root(pair, upper);
            drawShape(canvas, shape, p.x() - m, p.y() - m, p.x() + m, p.y() + m);
        }
    }
    const double W = plane.W;
    const double H = plane.H;
    drawShape(canvas, shape, row.left * W, row.top * H, row.right * W, row.bottom * H);
    // The legend's mark needed the kind's colour; the texts need the face colour in the brush,
    // which TextOut puts behind the letters.
    canvas->Pen->Color = clBlack;
    canvas->Brush->Color = clBtnFace;
    canvas->TextOut(row.captionX * W, row.captionY * H, caption);
    if (!row.readout.isEmpty())
        canvas->TextOut(row.readoutX * W, row.readoutY * H, row.readout);
}

}  // namespace

QPointF ZPlane::root(const dsp::PolarPair& pair, bool upper) const
{
    const double x = W / 2 + s * W * pair.R * std::cos(pair.theta);
    // Pixel y grows downwards, so the upper root subtracts dy. With W = H = 200, s = 0.3, R = 1
    // and θ = π/2, dy is 60 and the roots lie at (100, 40) and (100, 160).
    const double dy = s * W * pair.R * std::sin(pair.theta);
    return {x, upper ? H / 2 - dy : H / 2 + dy};
}

QPointF ZPlane::onUnitCircle(double omega) const
{
    return root({1.0, omega}, true);
}

QString polarReadout(const dsp::PolarPair& pair)
{
    // The sign is dropped because the text writes ± itself: θ = -π/4 reads 45.
    const double degrees = std::fabs(pair.theta * 180 / std::numbers::pi);
    return FormatFloat("0.##", pair.R) + QStringLiteral("∠±") + FormatFloat("0.##", degrees) + QStringLiteral("°");
}

ZPlaneLegend pairLegend(const dsp::PolarPair& poles, const dsp::PolarPair& zeros)
{
    ZPlaneLegend legend;
    // The values follow the field order of ZPlaneLegendRow, so reordering its fields would
    // misplace them. The zero row is this one moved down by 0.05.
    legend.pole = {0.02, 0.03, 0.05, 0.06, 0.1, 0.02, polarReadout(poles), 0.2, 0.02};
    legend.zero = {0.02, 0.08, 0.05, 0.11, 0.1, 0.07, polarReadout(zeros), 0.2, 0.07};
    return legend;
}

void drawZPlaneAxes(TCanvas* canvas, const ZPlane& plane)
{
    const double W = plane.W;
    const double H = plane.H;
    // 0.5 - s as the decimal it stands for (0.5 - 0.35 is 0.15000000000000002
    // in binary, which would put the circle's right edge a pixel off).
    const double edge = std::round((0.5 - plane.s) * 1000) / 1000;
    fillFace(canvas, W, H);
    canvas->Pen->Color = clBlack;
    canvas->Ellipse(edge * W, edge * H, W - edge * W, H - edge * H);
    canvas->MoveTo(0.1 * W, H / 2);
    canvas->LineTo(W - 0.1 * W, H / 2);
    canvas->MoveTo(W / 2, 0.1 * H);
    canvas->LineTo(W / 2, H - 0.1 * H);
}

void drawZPlaneRoots(TCanvas* canvas, const ZPlane& plane, std::span<const dsp::PolarPair> poles,
                     std::span<const dsp::PolarPair> zeros, const ZPlaneLegend& legend)
{
    drawRootsOfKind(canvas, plane, poles, Shape::circle, clRed, legend.pole, QStringLiteral("極"));
    drawRootsOfKind(canvas, plane, zeros, Shape::square, clBlue, legend.zero, QStringLiteral("零点"));
}

}  // namespace ui
