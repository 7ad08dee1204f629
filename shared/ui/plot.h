// The pieces of the plot programs' pictures. A plot panel is an outer paint
// box in the face colour that carries the axis texts, holding an inner white
// box with a one-pixel black frame on which axes, curves and markers are
// drawn. Every place is computed in floating point from the box sizes the
// program passes and truncated toward zero by the canvas; the pen, brush and
// font a routine leaves are stated with it, and the caller sets the colours of
// what it draws.
#pragma once

#include "platform/canvas.h"

#include <QRect>
#include <QString>

#include <initializer_list>
#include <optional>
#include <vector>

class QWidget;

namespace vcl {
class TImage;
class TPaintBox;
}  // namespace vcl

namespace ui {

// x of point k of a curve or a row of stems: left + (width·k)/points.
struct GridX {
    double left = 0;
    double width = 0;
    double points = 1;

    double at(double k) const { return left + width * k / points; }
};

// y of a value: zeroY - (span·v)/fullScale, so that fullScale reaches span
// pixels above zeroY. An amplitude box of height H with full scale S is
// {H, H, S}; a box centred on zero with full scale ±G is {H/2, H/2, G}.
struct ValueY {
    double zeroY = 0;
    double span = 0;
    double fullScale = 1;

    double at(double v) const { return zeroY - span * v / fullScale; }
};

// Both boxes of a plot panel cleared: the outer box filled with the face
// colour (pen and brush clBtnFace, left so for its texts), the inner box
// white with a black frame (brush white, pen black).
void clearPlotPanel(vcl::TCanvas* outer, double Wo, double Ho, vcl::TCanvas* inner, double W, double H);

// A plot panel: the pictures of its two boxes with the sizes the window
// recorded for them, the outer box (frame, Wo × Ho) and the inner box
// (plot, W × H).
struct PlotPanel {
    vcl::TCanvas* frame = nullptr;
    double frameWidth = 0;
    double frameHeight = 0;
    vcl::TCanvas* plot = nullptr;
    double plotWidth = 0;
    double plotHeight = 0;
    double plotTop = 0;  // where the plot's top edge lies on the frame (0: not given)
};
void clearPlotPanel(const PlotPanel& panel);

// A line from (x1, y1) to (x2, y2) in the current pen.
void drawLine(vcl::TCanvas* canvas, double x1, double y1, double x2, double y2);

// A tick `length` pixels up from the bottom edge of a box of height H at x,
// and one `length` pixels in from the left edge at y.
void tickUp(vcl::TCanvas* canvas, double x, double H, double length = 10);
void tickIn(vcl::TCanvas* canvas, double y, double length = 10);

// A line across a box of width W at height y in the given pen style (the
// current colour), the style solid again afterwards.
void drawHorizontalLine(vcl::TCanvas* canvas, double y, double W, vcl::TPenStyle style = vcl::psSolid);

// A text at (fx·W, fy·H) of a box of W × H, in the canvas's current font and
// brush, placed as a scale label (see BoxTexts below) among the texts of the
// same call.
struct PlotText {
    double fx = 0;
    double fy = 0;
    QString text;
};
void drawTexts(vcl::TCanvas* canvas, double W, double H, std::initializer_list<PlotText> texts);

// The texts of one box that must show whole: every glyph inside the part of
// the box a user can see, clear of the controls that lie over the box (the
// inner plot box it labels, a logo) and of the texts written before through
// the same object. The font the windows were drawn for was narrower than the
// suite's, and numbers grow with the settings, so a text written at its
// usual place may not fit there: it then moves the least that shows it whole,
// and a number that fits nowhere is written shorter (fewer digits, exponent
// form), then smaller. A text that fits where its caller puts it stays there.
// Write in the canvas's current font and brush; the font's size is left as
// it was.
class BoxTexts {
public:
    explicit BoxTexts(vcl::TPaintBox* box);
    explicit BoxTexts(vcl::TImage* image);
    // The texts of whichever paint box or image owns the canvas (a canvas of
    // no control: its texts are only kept apart).
    explicit BoxTexts(vcl::TCanvas* canvas);

    vcl::TCanvas* canvas() const { return canvas_; }

    // A scale label with its top-left corner at (x, y): kept at its level,
    // moved left (ending a few pixels before the box it labels) or right as
    // little as needed; a text that fits nowhere on its level moves up or
    // down by at most its height, and one that fits nowhere near is written
    // shorter. A text written at the place of an earlier one replaces it.
    void scaleLabel(double x, double y, const QString& text);
    // A text with its top-left corner at (x, y): moved the least in any
    // direction when it does not show whole there.
    void text(double x, double y, const QString& text);
    // A label centred on x (a tick) with its top at y.
    void centredAt(double x, double y, const QString& text);
    // A scale label that belongs to the tick it is written at: moved along
    // its line at most its own width, so that labels of a row keep their
    // order; where that does not show it whole it is written shorter.
    void tickLabel(double x, double y, const QString& text);

    // Where a text placed so would be written (its top-left corner), or
    // nothing when it fits nowhere at the canvas's font; for tests.
    std::optional<QPoint> placeOf(double x, double y, const QString& text, bool level) const;

private:
    void write(double x, double y, const QString& text, bool level, bool nearTick = false);
    std::vector<QRect> inks() const;
    std::optional<QPoint> placeNearTick(double x, double y, const QString& text) const;

    // A text written: where its caller put it, its glyphs and its background.
    struct Written {
        QPoint from;
        QRect ink;
        QRect fill;
    };

    vcl::TCanvas* canvas_;
    QRect room_;
    std::vector<QRect> controls_;  // the controls that lie over the box
    std::vector<Written> written_;
};

// The same texts placed as scale labels, through a box's texts.
void drawTexts(BoxTexts& texts, double W, double H, std::initializer_list<PlotText> list);

// A number in a short form: general format with at most `digits`
// significant digits, in exponent form ("1.2E300", "5E-320") where the
// platform's general format uses it or where it is shorter.
QString shortNumber(double value, int digits);

// The curve through values[from - 1 .. to]: for k = from .. to a segment from
// point k - 1 to point k, in the current pen. `from` is at least 1.
void drawCurve(vcl::TCanvas* canvas, const GridX& x, const ValueY& y, const double* values, int from, int to);

// Stems from the zero line (y.zeroY) to each of count values, at x.at(n) for
// n = 0 .. count - 1, in the current pen. Where a clamp is given, the end of
// a stem is held first at y >= top, then at y <= bottom (pixels).
struct StemClamp {
    double top = 0;
    double bottom = 0;
};
void drawStems(vcl::TCanvas* canvas, const GridX& x, const ValueY& y, const double* values, int count,
               std::optional<StemClamp> clamp = std::nullopt);

// The frequency marker of a box of height H: a dashed line from (x, 0) to
// (x, H), one pixel wide, in the given colour; the pen solid afterwards.
void drawMarkerLine(vcl::TCanvas* canvas, double x, double H, vcl::TColor colour = vcl::clBlack);

}  // namespace ui
