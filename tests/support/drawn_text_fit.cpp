#include "drawn_text_fit.h"

#include <QWidget>

#include <algorithm>

namespace testsupport {

namespace {

using vcl::testing::WrittenText;

// The part of a control a user can see, in its own coordinates.
QRect seenRect(QWidget* w)
{
    QRect seen = w->rect();
    for (QWidget* p = w->parentWidget(); p; p = p->parentWidget()) {
        seen &= p->contentsRect().translated(-w->mapTo(p, QPoint(0, 0)));
        if (p->isWindow())
            break;
    }
    return seen;
}

// The shown controls stacked over w: those after it, or after a control
// that holds it, among their parent's children. The window's overlay of live
// drawing lets the mouse and the picture beneath through: it hides nothing.
std::vector<QWidget*> controlsAbove(QWidget* w)
{
    std::vector<QWidget*> above;
    for (QWidget* level = w; level->parentWidget() && !level->isWindow(); level = level->parentWidget()) {
        const QObjectList& siblings = level->parentWidget()->children();
        for (qsizetype i = siblings.indexOf(level) + 1; i < siblings.size(); ++i)
            if (auto* s = qobject_cast<QWidget*>(siblings[i]);
                s && !s->isHidden() && !s->isWindow() && !s->testAttribute(Qt::WA_TransparentForMouseEvents))
                above.push_back(s);
    }
    return above;
}

QString nameOf(QWidget* w)
{
    return w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName();
}

QString rectText(const QRect& r)
{
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

}  // namespace

QStringList textsNotWhole(const std::vector<WrittenText>& written)
{
    // What is still to be seen: a text goes when a later fill or text
    // background covers all its glyphs, or the same text is written again
    // in the same place.
    std::vector<WrittenText> texts;
    for (const WrittenText& t : written) {
        if (!t.control)
            continue;
        texts.erase(std::remove_if(texts.begin(), texts.end(),
                                   [&](const WrittenText& u) {
                                       return u.control == t.control &&
                                              (t.box.contains(u.ink) || (u.text == t.text && u.ink == t.ink));
                                   }),
                    texts.end());
        if (!t.text.isEmpty() && !t.ink.isEmpty())
            texts.push_back(t);
    }
    QStringList faults;
    for (std::size_t i = 0; i < texts.size(); ++i) {
        const WrittenText& t = texts[i];
        const QString what = QStringLiteral("%1 '%2' (ink %3)").arg(nameOf(t.control), t.text, rectText(t.ink));
        const QRect seen = seenRect(t.control);
        if (!seen.contains(t.ink))
            faults << what + QStringLiteral(": outside the visible %1").arg(rectText(seen));
        for (QWidget* over : controlsAbove(t.control)) {
            // The control over it, in the coordinates of t's control.
            const QRect inControl(over->mapTo(t.control->window(), QPoint(0, 0)) -
                                      t.control->mapTo(t.control->window(), QPoint(0, 0)),
                                  over->size());
            if (inControl.intersects(t.ink))
                faults << what + QStringLiteral(": under %1").arg(nameOf(over));
        }
        for (std::size_t j = 0; j < i; ++j) {
            const WrittenText& u = texts[j];
            if (u.control != t.control)
                continue;
            // A later text covers an earlier one with its glyphs, or with the
            // background its brush fills.
            if (u.ink.intersects(t.ink) || u.ink.intersects(t.box))
                faults << what + QStringLiteral(": over '%1' (ink %2)").arg(u.text, rectText(u.ink));
        }
    }
    return faults;
}

}  // namespace testsupport
