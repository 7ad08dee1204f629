#include "drawn_text.h"

#include "platform/canvas.h"

#include <QColor>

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
    QImage* image_;
};

}  // namespace

QImage drawnText(const QString& text, int fontSize, vcl::TColor background)
{
    QImage probe(1, 1, QImage::Format_RGB32);
    PictureCanvas measure(&probe);
    measure.Font->Size = fontSize;
    QImage picture(measure.TextWidth(text), measure.TextHeight(text), QImage::Format_RGB32);
    picture.fill(Qt::white);
    PictureCanvas canvas(&picture);
    canvas.Font->Size = fontSize;
    canvas.Brush->Color = background;
    canvas.TextOut(0, 0, text);
    return picture;
}

bool showsText(const QImage& picture, QPoint at, const QString& text, int fontSize, vcl::TColor background,
               const QRect& box)
{
    const QImage expected = drawnText(text, fontSize, background);
    QRect compared(at, expected.size());
    if (box.isValid())
        compared &= box;
    if (!picture.rect().contains(compared))
        return false;
    for (int y = compared.top(); y <= compared.bottom(); ++y) {
        for (int x = compared.left(); x <= compared.right(); ++x) {
            if (QColor(picture.pixel(x, y)) != QColor(expected.pixel(x - at.x(), y - at.y())))
                return false;
        }
    }
    return true;
}

}  // namespace testsupport
