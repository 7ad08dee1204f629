// Whether the texts the programs write on their paint boxes and images show
// whole: every glyph inside the part of its box a user can see, none under a
// control that lies over the box (the inner plot box it labels, a logo), and
// no two texts over one another.
#pragma once

#include "platform/testing.h"

#include <QStringList>

#include <vector>

namespace testsupport {

// One line per fault ("PaintBox2 '18002': under PaintBox3"), empty when every
// text shows whole. Texts written on a canvas that belongs to no control are
// left out; a text written again with the same look at the same place counts
// once.
QStringList textsNotWhole(const std::vector<vcl::testing::WrittenText>& texts);

}  // namespace testsupport
