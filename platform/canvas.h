// Drawing surfaces with pen, brush and font that keep their settings between
// handlers. Coordinates are reals truncated toward zero, clamped so that no
// value can overflow; right and bottom edges are exclusive, and a line does
// not draw its end pixel.
#pragma once

#include "platform/types.h"

#include <QImage>
#include <QPoint>
#include <QRect>

namespace vcl {

enum TPenStyle { psSolid, psDash, psDot, psDashDot, psDashDotDot, psClear };
enum TBrushStyle { bsSolid, bsClear };
enum TFontStyle : int { fsBold = 1, fsItalic = 2, fsUnderline = 4 };

struct TPen {
    TColor Color = clBlack;
    int Width = 1;
    TPenStyle Style = psSolid;
};

struct TBrush {
    TColor Color = clWhite;
    TBrushStyle Style = bsSolid;
};

// Size is in points at 96 pixels per inch (8 points = 11 pixels).
struct TFont {
    int Size = 8;
    TColor Color = clBlack;
    int Style = 0;  // fsBold | fsItalic | fsUnderline
};

// The family that stands for the classic sans-serif UI fonts; it has the
// Japanese glyphs the programs need.
QString suiteFontFamily();
// Pixel height of a font of the given size in points (rounded like the
// classic platform: 8 -> 11, 12 -> 16).
int pointsToPixels(int points);

// Truncation of a drawing coordinate toward zero; NaN gives 0, and values
// beyond the drawable range are clamped.
int toPixel(double v);

// Where a canvas draws: an image, the origin of the canvas within it and the
// area the canvas may touch. Supplied by the control that owns the canvas.
struct Surface {
    QImage* image = nullptr;
    QPoint origin;
    QRect clip;  // in image coordinates
};

class TCanvas {
public:
    TCanvas();
    virtual ~TCanvas();
    TCanvas(const TCanvas&) = delete;
    TCanvas& operator=(const TCanvas&) = delete;

    TPen* const Pen;
    TBrush* const Brush;
    TFont* const Font;

    void MoveTo(double x, double y);
    void LineTo(double x, double y);
    void Rectangle(double x1, double y1, double x2, double y2);
    void Ellipse(double x1, double y1, double x2, double y2);
    void FillRect(double x1, double y1, double x2, double y2);  // brush only
    void TextOut(double x, double y, const String& text);
    int TextWidth(const String& text) const;
    int TextHeight(const String& text) const;
    // The pixels the text's glyphs may cover when written at (0, 0).
    QRect TextBounds(const String& text) const;
    QPoint PenPos() const { return penPos_; }

protected:
    // The target of the next drawing operation; image null means nothing to draw on.
    virtual Surface surface() = 0;
    // Called after a drawing operation touched rect (canvas coordinates).
    virtual void changed(const QRect& rect) = 0;

private:
    void line(QImage& img, const Surface& s, QPoint a, QPoint b);
    void thickLine(QImage& img, const Surface& s, QPoint a, QPoint b);
    QFont qfont() const;

    TPen pen_;
    TBrush brush_;
    TFont font_;
    QPoint penPos_;
    int stylePhase_ = 0;
};

}  // namespace vcl
