// Reading back a text that a program drew on a canvas: the text is drawn
// again, the same way, on a blank picture and compared pixel for pixel with
// the window's picture at the place where the program should have put it.
#pragma once

#include "platform/types.h"

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QString>

namespace testsupport {

// The text as TextOut draws it with its top-left corner at the origin, in a
// font of fontSize points on the background colour: a picture of exactly the
// box TextOut fills.
QImage drawnText(const QString& text, int fontSize, vcl::TColor background = vcl::clBtnFace);

// Whether the picture shows the text drawn so at `at` (pixels of the
// picture). Where the text was drawn on a box, `box` (pixels of the picture)
// leaves out the part of the text's background beyond the box, which the box
// clips.
bool showsText(const QImage& picture, QPoint at, const QString& text, int fontSize,
               vcl::TColor background = vcl::clBtnFace, const QRect& box = QRect());

}  // namespace testsupport
