// Reading back a text that a program drew with TextOut: the text is drawn
// again, the same way, on a picture of its own and compared pixel for pixel
// with the window's picture at the place where the program should have put it.
#pragma once

#include "platform/types.h"

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QString>

namespace testsupport {

// How a text was drawn and which part of it a check compares.
struct TextLook {
    int points = 8;  // the font's size; 8 is a canvas's own
    vcl::TColor colour = vcl::clBlack;
    vcl::TColor background = vcl::clBtnFace;
    // Where the text was drawn on a box that clips it, or runs under another
    // control: the part of the picture (its pixels) still to be seen. Only
    // that part of the text is compared.
    QRect visible = {};
    // Compare only the box around the text's inked pixels, for a text whose
    // line height runs outside the paint box it was drawn on.
    bool inkOnly = false;
};

// The text as TextOut draws it with its top-left corner at the origin: a
// picture of exactly the box TextOut fills.
QImage drawnText(const QString& text, const TextLook& look = {});

// Whether the picture shows the text drawn so with its top-left corner at
// `at` (pixels of the picture): the compared part lies wholly on the
// picture, holds some of the text's ink, and matches pixel for pixel.
bool showsText(const QImage& picture, QPoint at, const QString& text, const TextLook& look = {});

}  // namespace testsupport
