/*
 * Draws a text again through a vcl::TCanvas and compares it with a program's picture. textBox
 * measures the text, drawOn draws it at the origin of a picture filled with the background, and
 * showsText lays that drawing over the program's picture at the given point.
 */
#include "drawn_text.h"

#include "platform/canvas.h"

namespace testsupport {

namespace {

// A canvas over a picture of its own.
class PictureCanvas : public vcl::TCanvas {
public:
    explicit PictureCanvas(QImage* image) : image_(image) {}

protected:
    vcl::Surface surface() override { return {image_, QPoint(0, 0), image_->rect()}; }
    void changed(const QRect&) override {}

private:
    // Not owned: the picture must outlive the canvas.
    QImage* image_;
};

QRgb rgbOf(vcl::TColor c) { return qRgb(vcl::redOf(c), vcl::greenOf(c), vcl::blueOf(c)); }

bool sameColour(QRgb a, QRgb b) { return (a & 0xFFFFFF) == (b & 0xFFFFFF); }

// The text drawn at the origin of a picture of `size` cleared to the
// background.
QImage drawOn(QSize size, const QString& text, const TextLook& look)
{
    QImage picture(size, QImage::Format_RGB32);
    picture.fill(rgbOf(look.background));
    PictureCanvas canvas(&picture);
    canvas.Font->Size = look.points;
    canvas.Font->Color = look.colour;
    canvas.Brush->Color = look.background;
    canvas.TextOut(0, 0, text);
    return picture;
}

QSize textBox(const QString& text, const TextLook& look)
{
    // Measuring needs a canvas but draws nothing, so one pixel is enough.
    QImage probe(1, 1, QImage::Format_RGB32);
    PictureCanvas measure(&probe);
    measure.Font->Size = look.points;
    return {measure.TextWidth(text), measure.TextHeight(text)};
}

}  // namespace

QImage drawnText(const QString& text, const TextLook& look) { return drawOn(textBox(text, look), text, look); }

bool showsText(const QImage& picture, QPoint at, const QString& text, const TextLook& look)
{
    const QSize box = textBox(text, look);
    const QRgb background = rgbOf(look.background);
    QImage expected;
    QRect compared;
    // With inkOnly, a box of 40 by 13 is drawn on a picture of 66 by 39, and the comparison
    // shrinks to the rectangle around the inked pixels.
    if (look.inkOnly) {
        // Room beyond the box for glyphs that reach past the line height.
        expected = drawOn(QSize(box.width() + 2 * box.height(), 3 * box.height()), text, look);
        for (int y = 0; y < expected.height(); ++y)
            for (int x = 0; x < expected.width(); ++x)
                if (!sameColour(expected.pixel(x, y), background))
                    compared |= QRect(x, y, 1, 1);
    } else {
        expected = drawOn(box, text, look);
        compared = expected.rect();
    }
    // From here on the compared rectangle is in the coordinates of the program's picture, while
    // the drawing keeps its own origin; the loop subtracts `at` to get from one to the other.
    compared.translate(at);
    if (look.visible.isValid())
        compared &= look.visible;
    // Without this check, a visible part that misses the text would leave nothing to compare.
    if (compared.isEmpty() || !picture.rect().contains(compared))
        return false;
    // A visible part may hold background only, which would match an empty picture, so at least one
    // inked pixel is required.
    bool inked = false;
    for (int y = compared.top(); y <= compared.bottom(); ++y) {
        for (int x = compared.left(); x <= compared.right(); ++x) {
            const QRgb want = expected.pixel(x - at.x(), y - at.y());
            if (!sameColour(picture.pixel(x, y), want))
                return false;
            inked = inked || !sameColour(want, background);
        }
    }
    return inked;
}

}  // namespace testsupport
