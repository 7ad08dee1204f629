// Whether every caption of a window shows whole at its font: the texts of
// labels, buttons, panels, group titles and radio items against the room
// their control gives them.
#pragma once

#include <QColor>
#include <QImage>
#include <QStringList>

namespace vcl {
class TForm;
}

namespace testsupport {

// One line per caption that does not fit ("Label3 '...': 74 px wide in 60"),
// empty when all fit. The window need not be shown.
QStringList captionsCut(vcl::TForm* form);

// Whether the ink of a picture (its pixels other than the background) is the
// whole of a text written in black in the suite's font at some size from
// `points` down to 6 points: empty when it is, otherwise what was found.
QString textShownWhole(const QImage& picture, QColor background, const QString& text, int points);

}  // namespace testsupport
