#include "ui/plot.h"

#include "ui/box_clearing.h"

#include "platform/base/number_text.h"
#include "platform/controls.h"

#include <QApplication>
#include <QFontMetrics>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace ui {

using namespace vcl;

void clearPlotPanel(TCanvas* outer, double Wo, double Ho, TCanvas* inner, double W, double H)
{
    fillFace(outer, Wo, Ho);
    clearWhitePlot(inner, W, H, false);
}

void clearPlotPanel(const PlotPanel& panel)
{
    clearPlotPanel(panel.frame, panel.frameWidth, panel.frameHeight, panel.plot, panel.plotWidth, panel.plotHeight);
}

void drawLine(TCanvas* canvas, double x1, double y1, double x2, double y2)
{
    canvas->MoveTo(x1, y1);
    canvas->LineTo(x2, y2);
}

void tickUp(TCanvas* canvas, double x, double H, double length)
{
    drawLine(canvas, x, H, x, H - length);
}

void tickIn(TCanvas* canvas, double y, double length)
{
    drawLine(canvas, 0, y, length, y);
}

void drawHorizontalLine(TCanvas* canvas, double y, double W, TPenStyle style)
{
    canvas->Pen->Style = style;
    drawLine(canvas, 0, y, W, y);
    canvas->Pen->Style = psSolid;
}

void drawTexts(TCanvas* canvas, double W, double H, std::initializer_list<PlotText> texts)
{
    BoxTexts placed(canvas);
    drawTexts(placed, W, H, texts);
}

namespace {

// Pixels kept between a moved text and the control it was moved away from,
// and between two texts.
constexpr int kControlGap = 3;
constexpr int kTextGap = 2;

// The part of a control a user can see, in its own coordinates: its
// rectangle within the contents of every control around it.
QRect seenPart(QWidget* control)
{
    QRect seen = control->rect();
    for (QWidget* p = control->parentWidget(); p; p = p->parentWidget()) {
        seen &= p->contentsRect().translated(-control->mapTo(p, QPoint(0, 0)));
        if (p->isWindow())
            break;
    }
    return seen;
}

// The controls that lie over a control (later among the children of its
// parent or of a parent further out), in the control's coordinates; a
// control that lets the mouse through to what lies under it hides nothing.
std::vector<QRect> controlsOver(QWidget* control)
{
    std::vector<QRect> over;
    for (QWidget* level = control; level->parentWidget() && !level->isWindow(); level = level->parentWidget()) {
        QWidget* parent = level->parentWidget();
        const QObjectList& siblings = parent->children();
        const QPoint offset = control->mapTo(parent, QPoint(0, 0));
        for (qsizetype i = siblings.indexOf(level) + 1; i < siblings.size(); ++i) {
            auto* w = qobject_cast<QWidget*>(siblings[i]);
            // The window's overlay of live drawing shows what lies beneath it.
            if (!w || w->isHidden() || w->isWindow() || w->testAttribute(Qt::WA_TransparentForMouseEvents))
                continue;
            const QRect r = w->geometry().translated(-offset) & control->rect();
            if (!r.isEmpty())
                over.push_back(r);
        }
    }
    return over;
}

struct TextShape {
    QRect ink;   // where the glyphs may show, written at (0, 0)
    QRect fill;  // what TextOut fills with the brush (empty with a clear brush)
};

// The pixels the outlines of a text's glyphs cover, written at (0, 0) in the
// canvas's font (closer to the ink than the canvas's TextBounds, which would
// keep apart rows of a legend that do not touch).
QRect inkOf(const TCanvas* canvas, const QString& text)
{
    QFont font(suiteFontFamily());
    font.setPixelSize(std::max(1, pointsToPixels(canvas->Font->Size)));
    font.setBold(canvas->Font->Style & fsBold);
    font.setItalic(canvas->Font->Style & fsItalic);
    font.setUnderline(canvas->Font->Style & fsUnderline);
    const QFontMetrics fm(font);
    return fm.tightBoundingRect(text).translated(0, fm.ascent());
}

TextShape shapeOf(const TCanvas* canvas, const QString& text)
{
    const QRect ink = inkOf(canvas, text);
    if (canvas->Brush->Style != bsSolid)
        return {ink, {}};
    return {ink, QRect(0, 0, canvas->TextWidth(text), canvas->TextHeight(text))};
}

// How far a text may go from where its caller put it.
struct Moves {
    bool level = false;  // along its line only
    int upDown = 0;      // otherwise: at most so many pixels up or down (0: any)
    int reach = -1;      // at most so many pixels left or right (-1: any)
};

// The nearest place to `from` (the top-left corner) where a text of that
// shape shows whole in `room`, clear of the controls, and over no earlier
// text unless its background covers that text whole.
std::optional<QPoint> nearestPlace(const TextShape& shape, QPoint from, Moves moves, const QRect& room,
                                   const std::vector<QRect>& controls, const std::vector<QRect>& texts)
{
    auto fits = [&](QPoint p) {
        const QRect ink = shape.ink.translated(p);
        const QRect fill = shape.fill.translated(p);
        if (!room.contains(ink))
            return false;
        for (const QRect& c : controls)
            if (c.intersects(ink))
                return false;
        for (const QRect& t : texts)
            if (!fill.contains(t) && (t.intersects(ink) || t.intersects(fill)))
                return false;
        return true;
    };
    if (fits(from))
        return from;
    // Every place where the text touches an edge it must keep to.
    std::vector<int> xs{room.left() - shape.ink.left(), room.right() - shape.ink.right()};
    std::vector<int> ys{from.y(), room.top() - shape.ink.top(), room.bottom() - shape.ink.bottom()};
    auto around = [&](const QRect& c, int gap) {
        for (const QRect& r : {shape.ink, shape.fill}) {
            if (r.isEmpty())
                continue;
            xs.push_back(c.left() - gap - 1 - r.right());
            xs.push_back(c.right() + gap + 1 - r.left());
            ys.push_back(c.top() - gap - 1 - r.bottom());
            ys.push_back(c.bottom() + gap + 1 - r.top());
        }
    };
    for (const QRect& c : controls)
        around(c, kControlGap);
    for (const QRect& t : texts)
        around(t, kTextGap);
    xs.push_back(from.x());
    // A text does not pass over another on its way (one it already lies on
    // it may leave either way): a scale label that did would stand in the
    // wrong order among its neighbours.
    const QRect start = shape.ink.translated(from);
    auto passesNoText = [&](QPoint p) {
        const QRect swept = start | shape.ink.translated(p);
        for (const QRect& t : texts)
            if (!t.intersects(start) && t.intersects(swept))
                return false;
        return true;
    };
    std::optional<QPoint> best;
    int bestDistance = 0;
    auto consider = [&](QPoint p) {
        const int distance = std::abs(p.x() - from.x()) + std::abs(p.y() - from.y());
        if (moves.reach >= 0 && std::abs(p.x() - from.x()) > moves.reach)
            return;
        if ((!best || distance < bestDistance) && fits(p) && passesNoText(p)) {
            best = p;
            bestDistance = distance;
        }
    };
    for (int x : xs)
        consider({x, from.y()});
    if (best || moves.level)
        return best;
    for (int x : xs)
        for (int y : ys)
            if (moves.upDown == 0 || std::abs(y - from.y()) <= moves.upDown)
                consider({x, y});
    return best;
}

}  // namespace

QString shortNumber(double value, int digits)
{
    char text[64];
    std::snprintf(text, sizeof text, "%.*g", std::clamp(digits, 1, 17), value);
    // The platform's exponent form: "E", no plus sign, no leading zeros.
    QString s = QString::fromLatin1(text);
    const qsizetype e = s.indexOf(QLatin1Char('e'));
    if (e < 0)
        return s == QLatin1String("-0") ? QStringLiteral("0") : s;
    const int exponent = s.mid(e + 1).toInt();
    return s.left(e) + QLatin1Char('E') + QString::number(exponent);
}

namespace {

QWidget* controlOf(const TCanvas* canvas)
{
    for (QWidget* window : QApplication::topLevelWidgets()) {
        for (auto* box : window->findChildren<TPaintBox*>())
            if (box->Canvas == canvas)
                return box;
        for (auto* image : window->findChildren<TImage*>())
            if (image->Canvas == canvas)
                return image;
    }
    return nullptr;
}

}  // namespace

BoxTexts::BoxTexts(TCanvas* canvas) : canvas_(canvas), room_(-1000000, -1000000, 2000000, 2000000)
{
    if (QWidget* control = controlOf(canvas)) {
        room_ = seenPart(control);
        controls_ = controlsOver(control);
    }
}

BoxTexts::BoxTexts(TPaintBox* box) : canvas_(box->Canvas), room_(seenPart(box)), controls_(controlsOver(box)) {}
BoxTexts::BoxTexts(TImage* image) : canvas_(image->Canvas), room_(seenPart(image)), controls_(controlsOver(image))
{
}

std::optional<QPoint> BoxTexts::placeOf(double x, double y, const QString& text, bool level) const
{
    const QPoint from(toPixel(x), toPixel(y));
    const TextShape shape = shapeOf(canvas_, text);
    if (level) {
        if (auto p = nearestPlace(shape, from, {true, 0}, room_, controls_, inks()))
            return p;
        return nearestPlace(shape, from, {false, canvas_->TextHeight(text)}, room_, controls_, inks());
    }
    return nearestPlace(shape, from, {}, room_, controls_, inks());
}

std::vector<QRect> BoxTexts::inks() const
{
    std::vector<QRect> inks;
    for (const Written& w : written_)
        inks.push_back(w.ink);
    return inks;
}

void BoxTexts::write(double x, double y, const QString& text, bool level, bool nearTick)
{
    const QPoint from(toPixel(x), toPixel(y));
    // A text written where an earlier one was put takes its place, as when
    // the picture is drawn over: the earlier one goes, wherever it was moved.
    for (auto it = written_.begin(); it != written_.end();) {
        if (it->from == from) {
            if (canvas_->Brush->Style == bsSolid && !it->fill.isEmpty())
                canvas_->FillRect(it->fill.left(), it->fill.top(), it->fill.right() + 1, it->fill.bottom() + 1);
            it = written_.erase(it);
        } else {
            ++it;
        }
    }
    const int size = canvas_->Font->Size;
    // The forms to try: the text itself at the canvas's font, then up to two
    // points smaller; then, for a number, shorter forms (fewer digits, each
    // either exact or in exponent form, so that no rounded number passes for
    // an exact one) at the canvas's font and smaller down to 6 points.
    QStringList shorter;
    if (const auto value = platform::base::parseFloat(text.toStdString()))
        for (int digits : {6, 4, 3, 2, 1})
            if (const QString s = shortNumber(*value, digits);
                s != text && !shorter.contains(s) && (s.contains(QLatin1Char('E')) || platform::base::parseFloat(s.toStdString()) == value))
                shorter << s;
    std::optional<QPoint> at;
    QString shown = text;
    auto tryForms = [&](const QStringList& forms, int smallest) {
        for (canvas_->Font->Size = size; !at; canvas_->Font->Size = canvas_->Font->Size - 1) {
            for (const QString& form : forms) {
                if ((at = nearTick ? placeNearTick(x, y, form) : placeOf(x, y, form, level))) {
                    shown = form;
                    return;
                }
            }
            if (canvas_->Font->Size <= smallest)
                return;
        }
    };
    tryForms({text}, std::max(6, size - 2));
    if (!at)
        tryForms(shorter, 6);
    const QStringList forms = shorter.isEmpty() ? QStringList{text} : shorter;
    if (!at) {
        // Nowhere whole: the shortest form, as much of it as the box shows.
        canvas_->Font->Size = size;
        shown = forms.last();
        const QRect ink = inkOf(canvas_, shown);
        at = QPoint(std::max(std::min(from.x(), room_.right() - ink.right()), room_.left() - ink.left()),
                    std::max(std::min(from.y(), room_.bottom() - ink.bottom()), room_.top() - ink.top()));
    }
    const TextShape shape = shapeOf(canvas_, shown);
    const QRect fill = shape.fill.translated(*at);
    // Texts whose whole ink the new one's background covers are gone.
    written_.erase(std::remove_if(written_.begin(), written_.end(),
                                  [&](const Written& w) { return fill.contains(w.ink); }),
                   written_.end());
    canvas_->TextOut(at->x(), at->y(), shown);
    written_.push_back({from, shape.ink.translated(*at), fill});
    canvas_->Font->Size = size;
}

void BoxTexts::scaleLabel(double x, double y, const QString& text) { write(x, y, text, true); }
void BoxTexts::text(double x, double y, const QString& text) { write(x, y, text, false); }
void BoxTexts::centredAt(double x, double y, const QString& text)
{
    write(x - canvas_->TextWidth(text) / 2.0, y, text, true);
}
void BoxTexts::tickLabel(double x, double y, const QString& text) { write(x, y, text, true, true); }

std::optional<QPoint> BoxTexts::placeNearTick(double x, double y, const QString& text) const
{
    const QPoint from(toPixel(x), toPixel(y));
    const TextShape shape = shapeOf(canvas_, text);
    const int reach = canvas_->TextWidth(text);
    if (auto p = nearestPlace(shape, from, {true, 0, reach}, room_, controls_, inks()))
        return p;
    return nearestPlace(shape, from, {false, canvas_->TextHeight(text), reach}, room_, controls_, inks());
}

void drawTexts(BoxTexts& texts, double W, double H, std::initializer_list<PlotText> list)
{
    for (const PlotText& t : list)
        texts.scaleLabel(t.fx * W, t.fy * H, t.text);
}

void drawCurve(TCanvas* canvas, const GridX& x, const ValueY& y, const double* values, int from, int to)
{
    for (int k = std::max(from, 1); k <= to; ++k)
        drawLine(canvas, x.at(k - 1), y.at(values[k - 1]), x.at(k), y.at(values[k]));
}

void drawStems(TCanvas* canvas, const GridX& x, const ValueY& y, const double* values, int count,
               std::optional<StemClamp> clamp)
{
    for (int n = 0; n < count; ++n) {
        double end = y.at(values[n]);
        if (clamp) {
            end = std::max(end, clamp->top);
            end = std::min(end, clamp->bottom);
        }
        drawLine(canvas, x.at(n), y.zeroY, x.at(n), end);
    }
}

void drawMarkerLine(TCanvas* canvas, double x, double H, TColor colour)
{
    canvas->Pen->Width = 1;
    canvas->Pen->Color = colour;
    canvas->Pen->Style = psDash;
    drawLine(canvas, x, 0, x, H);
    canvas->Pen->Style = psSolid;
}

}  // namespace ui
