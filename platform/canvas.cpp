/*
 * Draws lines, boxes, ellipses and text into the image that a derived class hands out through
 * surface(), then reports the touched area through changed(). Real coordinates first become
 * clamped whole pixels, and boxes get their corners sorted, before a drawing operation uses them.
 * One-pixel outlines and wide lines are written straight into the image's pixels; fills, ellipses,
 * wide-pen boxes and text go through a QPainter. The pen position and the dash phase last from one
 * call to the next, so the order of calls matters. One process-wide hook can watch text and
 * solidly filled boxes, and a recorder at the end uses it.
 */
#include "platform/canvas.h"

#include "platform/controls.h"
#include "platform/testing.h"

#include <QApplication>
#include <QFontMetrics>
#include <QPainter>
#include <QPen>

#include <algorithm>
#include <cmath>
#include <vector>

namespace vcl {

namespace {

// Converting a double outside the int range is undefined in C++, so toPixel clamps first. The
// limit also leaves ample room for adding origins and pen widths in int.
constexpr double kCoordinateLimit = 1000000.0;

// qRgb sets alpha to 255, so the value can be stored unchanged in a premultiplied ARGB image.
QRgb toRgb(TColor c) { return qRgb(redOf(c), greenOf(c), blueOf(c)); }

// On-off runs of the styled one-pixel pens, in pixels.
struct Dashes {
    const int* runs;
    int count;
};
// Runs alternate on and off and start with on. Each pattern needs an even number of runs, because
// dashOn tells on from off by the parity of the index and the pattern repeats.
constexpr int kDash[] = {18, 6};
constexpr int kDot[] = {3, 3};
constexpr int kDashDot[] = {9, 6, 3, 6};
constexpr int kDashDotDot[] = {9, 3, 3, 3, 3, 3};

// Styles without a pattern give null runs, which line() takes as an unbroken line.
Dashes dashesOf(TPenStyle style)
{
    switch (style) {
    case psDash: return {kDash, 2};
    case psDot: return {kDot, 2};
    case psDashDot: return {kDashDot, 4};
    case psDashDotDot: return {kDashDotDot, 6};
    default: return {nullptr, 0};
    }
}

int patternLength(Dashes d)
{
    int n = 0;
    for (int i = 0; i < d.count; ++i)
        n += d.runs[i];
    return n;
}

// Whether position p of the pattern is an "on" pixel.
bool dashOn(Dashes d, int p)
{
    // With kDashDot (9, 6, 3, 6; length 24), position 40 becomes 16, then 7 after the first run
    // and 1 after the second. That is less than 3, so it lies in run 2, an even index, and the
    // pixel is on. An empty pattern must not get here, since its length of 0 would be the divisor.
    p %= patternLength(d);
    for (int i = 0; i < d.count; ++i) {
        if (p < d.runs[i])
            return i % 2 == 0;
        p -= d.runs[i];
    }
    return true;
}

// The corners of a box as whole pixels, left/top first.
struct Box {
    int x1, y1, x2, y2;
    bool empty() const { return x2 <= x1 || y2 <= y1; }
};
Box boxOf(double x1, double y1, double x2, double y2);

// A single slot for all canvases: setting a hook replaces the one before, and an empty one
// switches reporting off.
testing::TextHook textHook;

}  // namespace

QString suiteFontFamily() { return QStringLiteral("Noto Sans CJK JP"); }

int pointsToPixels(int points)
{
    // Rounded like a multiply-then-divide of the classic platform: 8pt -> 11px.
    const long long n = static_cast<long long>(points) * 96;
    // Adding half the divisor before the division rounds to nearest: 8 points give (768 + 36) / 72
    // = 11, and 12 points give (1152 + 36) / 72 = 16. Negative sizes subtract it, because integer
    // division truncates toward zero.
    return static_cast<int>((n >= 0 ? n + 36 : n - 36) / 72);
}

int toPixel(double v)
{
    // std::clamp passes NaN through, and converting NaN to int is undefined, so it must be caught
    // first.
    if (std::isnan(v))
        return 0;
    v = std::clamp(v, -kCoordinateLimit, kCoordinateLimit);
    return static_cast<int>(v);  // truncates toward zero
}

namespace {
Box boxOf(double x1d, double y1d, double x2d, double y2d)
{
    // Corners may come in any order: (10, 5, 2, 20) becomes (2, 5, 10, 20). Sorting comes after
    // truncation, so the exclusive edges are the larger whole pixels.
    Box b{toPixel(x1d), toPixel(y1d), toPixel(x2d), toPixel(y2d)};
    if (b.x2 < b.x1) std::swap(b.x1, b.x2);
    if (b.y2 < b.y1) std::swap(b.y1, b.y2);
    return b;
}
}  // namespace

// The public pointers refer to this object's own members, so whatever a caller sets through them
// holds for later drawing until it is changed again.
TCanvas::TCanvas() : Pen(&pen_), Brush(&brush_), Font(&font_) {}
TCanvas::~TCanvas() = default;

QFont TCanvas::qfont() const
{
    QFont f(suiteFontFamily());
    // Qt rejects pixel sizes of zero or less, hence the minimum of 1.
    f.setPixelSize(std::max(1, pointsToPixels(font_.Size)));
    f.setBold(font_.Style & fsBold);
    f.setItalic(font_.Style & fsItalic);
    f.setUnderline(font_.Style & fsUnderline);
    return f;
}

void TCanvas::MoveTo(double x, double y)
{
    penPos_ = QPoint(toPixel(x), toPixel(y));
}

void TCanvas::LineTo(double x, double y)
{
    const QPoint to(toPixel(x), toPixel(y));
    const QPoint from = penPos_;
    // The pen moves before any early return, so the position stays right even when nothing can be
    // drawn.
    penPos_ = to;
    Surface s = surface();
    // A line back to where the pen stands draws nothing, at any pen width:
    // a stem of height 0 leaves no mark.
    if (!s.image || pen_.Style == psClear || from == to)
        return;
    // The dash phase is not reset here, so a styled line made of many short segments keeps one
    // continuous pattern.
    line(*s.image, s, from, to);
    changed(QRect(from, to).normalized().adjusted(-pen_.Width, -pen_.Width, pen_.Width, pen_.Width));
}

// A wide pen's line: a disc of the pen's width stamped on every pixel of the
// one-pixel path, both ends included, so that the line is solid with round
// ends. Drawn pixel by pixel: a plot draws hundreds of short segments in one
// paint, far too many to set up a painter for each.
void TCanvas::thickLine(QImage& img, const Surface& s, QPoint a, QPoint b)
{
    // The disc is found by testing w * w pixels for every line, so the cap bounds that work.
    const int w = std::min(pen_.Width, 256);
    const double r = w / 2.0;
    std::vector<QPoint> disc;
    for (int dy = 0; dy < w; ++dy) {
        for (int dx = 0; dx < w; ++dx) {
            // Distances are measured from pixel centres. For w = 4 the radius is 2 and the corner
            // centres lie at 1.5, 1.5: 4.5 exceeds 4, so the four corners drop out and 12 pixels
            // remain. The small tolerance keeps pixels exactly on the rim.
            const double cx = dx + 0.5 - r, cy = dy + 0.5 - r;
            if (cx * cx + cy * cy <= r * r + 1e-9)
                disc.emplace_back(dx - w / 2, dy - w / 2);
        }
    }
    const QRgb on = toRgb(pen_.Color);
    const QRect clip = s.clip;
    int x = a.x() + s.origin.x(), y = a.y() + s.origin.y();
    const int x1 = b.x() + s.origin.x(), y1 = b.y() + s.origin.y();
    if ((std::max(x, x1) + w < clip.left()) || (std::min(x, x1) - w > clip.right()) ||
        (std::max(y, y1) + w < clip.top()) || (std::min(y, y1) - w > clip.bottom()))
        return;
    const int dx = std::abs(x1 - x), dy = std::abs(y1 - y);
    const int sx = x < x1 ? 1 : -1, sy = y < y1 ? 1 : -1;
    int err = (dx > dy ? dx : -dy) / 2;
    for (int i = 0, steps = std::max(dx, dy); i <= steps; ++i) {
        for (const QPoint& d : disc) {
            const int px = x + d.x(), py = y + d.y();
            // scanLine gives raw memory without a check of the column, so each pixel must be
            // tested. The clip has to lie within the image, and the image must have 32 bits per
            // pixel.
            if (clip.contains(px, py))
                reinterpret_cast<QRgb*>(img.scanLine(py))[px] = on;
        }
        const int e2 = err;
        if (e2 > -dx) { err -= dy; x += sx; }
        if (e2 < dy) { err += dx; y += sy; }
    }
}

// A line without its end pixel. One-pixel pens are drawn pixel by pixel (so
// styles and the excluded end pixel are exact); wider pens are solid with
// round ends.
void TCanvas::line(QImage& img, const Surface& s, QPoint a, QPoint b)
{
    if (pen_.Width > 1) {
        thickLine(img, s, a, b);
        return;
    }
    const Dashes dashes = dashesOf(pen_.Style);
    const QRgb on = toRgb(pen_.Color);
    // The off pixels of a styled pen take the brush colour when the brush is solid; otherwise what
    // lies beneath stays visible.
    const QRgb gap = toRgb(brush_.Color);
    const bool fillGaps = brush_.Style == bsSolid;
    const QRect clip = s.clip;

    int x = a.x() + s.origin.x(), y = a.y() + s.origin.y();
    const int x1 = b.x() + s.origin.x(), y1 = b.y() + s.origin.y();
    const int dx = std::abs(x1 - x), dy = std::abs(y1 - y);
    const int sx = x < x1 ? 1 : -1, sy = y < y1 ? 1 : -1;
    // Quick reject: the whole line lies on one outer side of the clip.
    if ((std::max(x, x1) < clip.left()) || (std::min(x, x1) > clip.right()) ||
        (std::max(y, y1) < clip.top()) || (std::min(y, y1) > clip.bottom()))
        return;
    const int steps = std::max(dx, dy);
    // Bresenham's error term starts at half the longer distance. From (0, 0) to (4, 2) it starts
    // at 2 and the loop visits (0, 0), (1, 0), (2, 1) and (3, 1); the end (4, 2) is left out
    // because the loop runs steps times, not steps + 1.
    int err = (dx > dy ? dx : -dy) / 2;
    bool wasInside = false;
    for (int i = 0; i < steps; ++i) {
        const bool inside = clip.contains(x, y);
        if (inside) {
            wasInside = true;
            const bool drawOn = !dashes.runs || dashOn(dashes, stylePhase_);
            if (drawOn || fillGaps)
                reinterpret_cast<QRgb*>(img.scanLine(y))[x] = drawOn ? on : gap;
        } else if (wasInside) {
            // x and y each move in one direction only, so a line that has left the rectangle
            // cannot enter it again.
            break;  // left the clip for good
        }
        // The phase also advances over pixels before the line enters the clip, so the pattern
        // counts from the start of the line and not from the clip's edge.
        if (dashes.runs)
            ++stylePhase_;
        // Both tests need the error from before this step, since the first one may change err.
        const int e2 = err;
        if (e2 > -dx) { err -= dy; x += sx; }
        if (e2 < dy) { err += dx; y += sy; }
    }
}

void TCanvas::Rectangle(double x1d, double y1d, double x2d, double y2d)
{
    const Box b = boxOf(x1d, y1d, x2d, y2d);
    const int x1 = b.x1, y1 = b.y1, x2 = b.x2, y2 = b.y2;
    Surface s = surface();
    if (!s.image || b.empty())
        return;
    QImage& img = *s.image;
    if (pen_.Style == psClear) {
        // Without a pen the filled area is one pixel smaller.
        if (brush_.Style == bsSolid) {
            QPainter p(&img);
            p.setClipRect(s.clip);
            // A QRect made from two points includes both, so a box from 0 to 10 fills pixels 0 to
            // 8 here. With a one-pixel pen the outline would take 0 and 9.
            p.fillRect(QRect(QPoint(x1, y1) + s.origin, QPoint(x2 - 2, y2 - 2) + s.origin), QColor(toRgb(brush_.Color)));
        }
    } else if (pen_.Width > 1) {
        QPainter p(&img);
        p.setClipRect(s.clip);
        p.translate(s.origin);
        p.setRenderHint(QPainter::Antialiasing, false);
        p.setPen(QPen(QColor(toRgb(pen_.Color)), pen_.Width, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
        if (brush_.Style == bsSolid)
            p.setBrush(QColor(toRgb(brush_.Color)));
        // Qt's outline runs one pixel beyond the rectangle's width and height, so one is taken off
        // to keep the pen's path on x1 to x2 - 1.
        p.drawRect(QRect(x1, y1, x2 - x1 - 1, y2 - y1 - 1));
    } else {
        // Both sides must exceed 2 pixels, or the outline leaves no inside to fill.
        if (brush_.Style == bsSolid && x2 - x1 > 2 && y2 - y1 > 2) {
            QPainter p(&img);
            p.setClipRect(s.clip);
            p.fillRect(QRect(QPoint(x1 + 1, y1 + 1) + s.origin, QPoint(x2 - 2, y2 - 2) + s.origin), QColor(toRgb(brush_.Color)));
        }
        const QPoint keep = penPos_;
        // The outline: four edges, each drawn to one past its last pixel.
        stylePhase_ = 0;
        // Each edge omits its end pixel and the next edge starts on it, so the corners are not
        // drawn twice and the dash pattern runs on around the box.
        line(img, s, QPoint(x1, y1), QPoint(x2 - 1, y1));
        line(img, s, QPoint(x2 - 1, y1), QPoint(x2 - 1, y2 - 1));
        line(img, s, QPoint(x2 - 1, y2 - 1), QPoint(x1, y2 - 1));
        line(img, s, QPoint(x1, y2 - 1), QPoint(x1, y1));
        penPos_ = keep;
    }
    changed(QRect(QPoint(x1, y1), QPoint(x2, y2)).adjusted(-pen_.Width, -pen_.Width, pen_.Width, pen_.Width));
    if (textHook && brush_.Style == bsSolid) {
        // The hook is told the area really covered, which is one pixel smaller each way without a
        // pen.
        const int cut = pen_.Style == psClear ? 1 : 0;
        textHook(this, {nullptr, {}, {}, QRect(x1, y1, x2 - x1 - cut, y2 - y1 - cut), font_.Size});
    }
}

void TCanvas::Ellipse(double x1d, double y1d, double x2d, double y2d)
{
    const Box b = boxOf(x1d, y1d, x2d, y2d);
    const int x1 = b.x1, y1 = b.y1, x2 = b.x2, y2 = b.y2;
    Surface s = surface();
    if (!s.image || b.empty())
        return;
    QPainter p(s.image);
    p.setClipRect(s.clip);
    p.translate(s.origin);
    p.setRenderHint(QPainter::Antialiasing, false);
    // Pen styles other than psClear are drawn solid here. Width 0 is Qt's cosmetic pen, one pixel
    // wide.
    if (pen_.Style == psClear)
        p.setPen(Qt::NoPen);
    else
        p.setPen(QPen(QColor(toRgb(pen_.Color)), pen_.Width > 1 ? pen_.Width : 0));
    p.setBrush(brush_.Style == bsSolid ? QBrush(QColor(toRgb(brush_.Color))) : QBrush(Qt::NoBrush));
    p.drawEllipse(QRect(x1, y1, x2 - x1 - 1, y2 - y1 - 1));
    changed(QRect(QPoint(x1, y1), QPoint(x2, y2)).adjusted(-pen_.Width, -pen_.Width, pen_.Width, pen_.Width));
}

void TCanvas::FillRect(double x1d, double y1d, double x2d, double y2d)
{
    const Box b = boxOf(x1d, y1d, x2d, y2d);
    const int x1 = b.x1, y1 = b.y1, x2 = b.x2, y2 = b.y2;
    Surface s = surface();
    if (!s.image || b.empty() || brush_.Style != bsSolid)
        return;
    QPainter p(s.image);
    p.setClipRect(s.clip);
    p.fillRect(QRect(QPoint(x1, y1) + s.origin, QPoint(x2 - 1, y2 - 1) + s.origin), QColor(toRgb(brush_.Color)));
    changed(QRect(QPoint(x1, y1), QPoint(x2, y2)));
    if (textHook)
        textHook(this, {nullptr, {}, {}, QRect(x1, y1, x2 - x1, y2 - y1), font_.Size});
}

void TCanvas::TextOut(double xd, double yd, const String& text)
{
    const int x = toPixel(xd), y = toPixel(yd);
    const QFont f = qfont();
    const QFontMetrics fm(f);
    // Measured before asking for the surface, because the pen has to advance past the text even
    // when there is no image.
    const int w = fm.horizontalAdvance(text);
    Surface s = surface();
    if (s.image) {
        QPainter p(s.image);
        p.setClipRect(s.clip);
        p.translate(s.origin);
        const QRect box(x, y, w, fm.height());
        if (brush_.Style == bsSolid)
            p.fillRect(box, QColor(toRgb(brush_.Color)));
        p.setFont(f);
        p.setPen(QColor(toRgb(font_.Color)));
        // Callers give the top of the text while Qt wants the baseline, hence the added ascent.
        p.drawText(QPoint(x, y + fm.ascent()), text);
        changed(box);
    }
    // Runs with or without an image, so text written to a canvas that cannot draw is reported as
    // well.
    if (textHook) {
        const bool filled = brush_.Style == bsSolid;
        textHook(this, {nullptr, text, fm.tightBoundingRect(text).translated(x, y + fm.ascent()),
                        filled ? QRect(x, y, w, fm.height()) : QRect(), font_.Size});
    }
    penPos_ = QPoint(x + w, y);
}

int TCanvas::TextWidth(const String& text) const { return QFontMetrics(qfont()).horizontalAdvance(text); }
// The height comes from the font alone, so an empty text has the same height as any other.
int TCanvas::TextHeight(const String&) const { return QFontMetrics(qfont()).height(); }

QRect TCanvas::TextBounds(const String& text) const
{
    const QFontMetrics fm(qfont());
    // Qt measures from the baseline; the shift makes the result relative to the top left, where
    // TextOut places the text.
    return fm.boundingRect(text).translated(0, fm.ascent());
}

namespace testing {

void setTextHook(TextHook hook) { textHook = std::move(hook); }

namespace {

// The paint box or image that owns a canvas, among the application's windows.
QWidget* controlOf(const TCanvas* canvas)
{
    for (QWidget* w : QApplication::allWidgets()) {
        if (auto* box = qobject_cast<TPaintBox*>(w); box && box->Canvas == canvas)
            return w;
        if (auto* image = qobject_cast<TImage*>(w); image && image->Canvas == canvas)
            return w;
    }
    return nullptr;
}

}  // namespace

TextRecorder::TextRecorder()
{
    // The hook captures this recorder's address, so the recorder must stay in place while it
    // listens. There is one slot, so only one recorder can listen at a time, and the destructor
    // empties it.
    setTextHook([this](const TCanvas* canvas, const WrittenText& text) {
        texts_.push_back(text);
        texts_.back().control = controlOf(canvas);
    });
}

TextRecorder::~TextRecorder() { setTextHook({}); }

}  // namespace testing

}  // namespace vcl
