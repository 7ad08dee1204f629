/*
 * Judges captions by the pixels they ink, in two ways. captionsCut walks the widgets under a
 * form's client area, asks the style of each known kind of control where its text goes, draws the
 * text on a scratch image with inkOf and reports it when the ink leaves the room left by
 * visibleRect. textShownWhole starts from a finished picture instead: it crops the ink and looks
 * for a font size at which a fresh drawing of the text gives the same pixels.
 */
#include "caption_fit.h"

#include "platform/canvas.h"
#include "platform/controls.h"
#include "platform/forms.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QImage>
#include <QPainter>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionGroupBox>

#include <algorithm>

namespace testsupport {

namespace {

// The pixels a text covers when drawn in `area` with the alignment `flags`,
// in the coordinates of `area`: the text is drawn, unclipped, as the control
// draws it, and every pixel it covers at least half counts. (Font metrics
// alone overstate the ink of some glyphs by a pixel.)
QRect inkOf(const QFont& font, const QRect& area, int flags, const QString& text)
{
    // The margin gives overrunning text room on every side, since ink past the image's edge would
    // go uncounted. An area of 60 by 20 gets 2 * 60 = 120 pixels on each side, an image of 300 by
    // 260.
    const int spare = 2 * std::max({area.width(), area.height(), 50});
    const QRect canvas = area.adjusted(-spare, -spare, spare, spare);
    QImage image(canvas.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setFont(font);
    painter.setPen(Qt::black);
    // The image's pixel 0,0 stands for the canvas's top-left corner, so the area is shifted into
    // the image here and the ink is shifted back on return.
    painter.drawText(area.translated(-canvas.topLeft()), flags | Qt::TextDontClip, text);
    painter.end();
    QRect ink;
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(line[x]) >= 128)
                ink |= QRect(x, y, 1, 1);
    }
    return ink.translated(canvas.topLeft());
}

// The part of a control a user can see: its rectangle within the contents of
// every control around it (inside frames, below group titles) and the
// window's client area, in the control's own coordinates.
QRect visibleRect(QWidget* w, QWidget* client)
{
    QRect seen = w->rect();
    for (QWidget* p = w->parentWidget(); p; p = p->parentWidget()) {
        // Shifting the parent's contents by the negative offset brings them into w's coordinates:
        // for a control at 10,5 in a parent whose contents are 2,2 96x46, they become -8,-3 96x46.
        const QPoint offset = w->mapTo(p, QPoint(0, 0));
        seen &= p->contentsRect().translated(-offset);
        if (p == client)
            break;
    }
    return seen;
}

QString describe(QWidget* w, const QString& text, const QRect& ink, const QRect& room)
{
    const QString name = w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName();
    return QStringLiteral("%1 '%2': ink %3,%4 %5x%6 outside %7,%8 %9x%10 (font %11 px)")
        .arg(name, text)
        .arg(ink.x()).arg(ink.y()).arg(ink.width()).arg(ink.height())
        .arg(room.x()).arg(room.y()).arg(room.width()).arg(room.height())
        .arg(w->font().pixelSize());
}

}  // namespace

QStringList captionsCut(vcl::TForm* form)
{
    QStringList cut;
    QWidget* client = form->clientArea();
    // Qt otherwise applies style and font settings when a widget is first shown, so a window not
    // yet shown must be polished before its fonts and rectangles are read.
    client->ensurePolished();
    auto check = [&](QWidget* w, const QString& text, const QRect& ink, const QRect& room) {
        // Empty texts must be let through first, because QRect::contains is false for a null
        // rectangle. For the same reason a caption whose control is wholly hidden, and so has no
        // room, is reported.
        if (!text.isEmpty() && !room.contains(ink))
            cut << describe(w, text, ink, room);
    };
    for (QWidget* w : client->findChildren<QWidget*>()) {
        w->ensurePolished();
        const QRect seen = visibleRect(w, client);
        if (auto* label = qobject_cast<QLabel*>(w)) {
            // QLabel keeps its margin inside contentsRect, so the text is aligned in a rectangle
            // smaller by that margin on each side.
            const QRect area = label->contentsRect().adjusted(label->margin(), label->margin(), -label->margin(),
                                                               -label->margin());
            check(w, label->text(), inkOf(w->font(), area, int(label->alignment()), label->text()), seen);
        } else if (auto* radio = qobject_cast<QRadioButton*>(w)) {
            QStyleOptionButton opt;
            opt.initFrom(radio);
            opt.text = radio->text();
            const QRect area = radio->style()->subElementRect(QStyle::SE_RadioButtonContents, &opt, radio);
            const QRect mark = radio->style()->subElementRect(QStyle::SE_RadioButtonIndicator, &opt, radio);
            // With TextShowMnemonic the & of a caption becomes an underline; without it the &
            // would be measured as a glyph of its own.
            const int flags = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextShowMnemonic;
            // The round mark is joined to the ink, so a radio button whose mark is cut off is
            // reported even if its text fits.
            check(w, radio->text(), inkOf(w->font(), area, flags, radio->text()) | mark, seen);
        } else if (auto* button = qobject_cast<QPushButton*>(w)) {
            QStyleOptionButton opt;
            opt.initFrom(button);
            opt.text = button->text();
            const QRect area = button->style()->subElementRect(QStyle::SE_PushButtonContents, &opt, button);
            const int flags = Qt::AlignCenter | Qt::TextShowMnemonic;
            // The text must stay within the contents area the style leaves inside the button's
            // edge, not merely within the visible part.
            check(w, button->text(), inkOf(w->font(), area, flags, button->text()), area & seen);
        } else if (auto* box = qobject_cast<QGroupBox*>(w)) {
            QStyleOptionGroupBox opt;
            // initFrom fills in only the general widget state. The style works out the title's
            // rectangle from the text, alignment and parts set here, so they must come before
            // subControlRect.
            opt.initFrom(box);
            opt.text = box->title();
            opt.textAlignment = box->alignment();
            opt.lineWidth = 1;
            opt.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
            const QRect area = box->style()->subControlRect(QStyle::CC_GroupBox, &opt, QStyle::SC_GroupBoxLabel, box);
            const int flags = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextShowMnemonic;
            check(w, box->title(), inkOf(w->font(), area, flags, box->title()), seen);
        } else if (auto* panel = qobject_cast<vcl::TPanel*>(w)) {
            check(w, panel->Caption(), inkOf(w->font(), panel->contentsRect(), Qt::AlignCenter, panel->Caption()),
                  panel->contentsRect() & seen);
        }
    }
    return cut;
}

namespace {

// Gives the smallest rectangle around the pixels that differ from the background, or a null one if
// there are none. The mask leaves the alpha byte out of the comparison.
QRect inkBox(const QImage& image, QRgb background)
{
    QRect box;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if ((image.pixel(x, y) & 0xFFFFFF) != (background & 0xFFFFFF))
                box |= QRect(x, y, 1, 1);
    return box;
}

}  // namespace

QString textShownWhole(const QImage& picture, QColor background, const QString& text, int points)
{
    // Images of different formats compare unequal, so the picture is brought to the format of the
    // drawings made below.
    const QImage shown = picture.convertToFormat(QImage::Format_RGB32);
    const QRect ink = inkBox(shown, background.rgb());
    if (ink.isEmpty())
        return QStringLiteral("no text at all");
    // Cropping to the ink drops the position, so the text may stand anywhere in the picture.
    const QImage seen = shown.copy(ink);
    // Called with 8 points, this tries 8, 7 and 6 and stops at the first match.
    for (int size = points; size >= 6; --size) {
        QFont font(vcl::suiteFontFamily());
        font.setPixelSize(vcl::pointsToPixels(size));
        const QFontMetrics fm(font);
        // The 20 pixels around the measured text keep glyphs that reach past their advance or line
        // height whole.
        QImage whole(fm.horizontalAdvance(text) + 40, fm.height() + 40, QImage::Format_RGB32);
        whole.fill(background);
        QPainter painter(&whole);
        painter.setFont(font);
        painter.setPen(Qt::black);
        painter.drawText(20, 20 + fm.ascent(), text);
        painter.end();
        const QRect wholeInk = inkBox(whole, background.rgb());
        if (wholeInk.size() == ink.size() && whole.copy(wholeInk) == seen)
            return QString();
    }
    return QStringLiteral("ink of %1 x %2 is not the whole text at %3 points or less")
        .arg(ink.width())
        .arg(ink.height())
        .arg(points);
}

}  // namespace testsupport
