/*
 * Measures a text, shrinks the font until the ink fits the room or the size is down to 6, then
 * shifts the position and writes.
 */
#include "ui/fitted_text.h"

#include <algorithm>

namespace ui {

void textOutWithin(vcl::TCanvas* canvas, double x, double y, const QString& text, const QRectF& room)
{
    const int left = vcl::toPixel(room.left()), top = vcl::toPixel(room.top());
    const int right = vcl::toPixel(room.right()), bottom = vcl::toPixel(room.bottom());  // exclusive
    const int size = canvas->Font->Size;
    QRect ink = canvas->TextBounds(text);
    while (canvas->Font->Size > 6 && (ink.width() > right - left || ink.height() > bottom - top)) {
        canvas->Font->Size = canvas->Font->Size - 1;
        ink = canvas->TextBounds(text);
    }
    int px = vcl::toPixel(x), py = vcl::toPixel(y);
    // QRect::right() is the last pixel inside, hence the + 1: ink from 0 to 49 in a room ending at
    // 200 allows px up to 150. The max is applied last, so a text still too wide keeps its
    // beginning.
    px = std::max(std::min(px, right - (ink.right() + 1)), left - ink.left());
    py = std::max(std::min(py, bottom - (ink.bottom() + 1)), top - ink.top());
    canvas->TextOut(px, py, text);
    canvas->Font->Size = size;
}

}  // namespace ui
