// The block diagram of a direct-form-II second-order section, drawn on the
// picture of a step's panel so that the panel's answer fields and
// coefficient labels lie next to the signals they belong to.
#pragma once

#include "platform/canvas.h"

namespace abrostel {

// The picture lies at (left, top) of its panel and is drawn in the panel's
// coordinates: the input adder at the top left with the state node w after
// it, the b0 branch to the output adder at the top right, two delays below w
// with the nodes w(n-1) and w(n-2), their a1 and a2 branches to the feedback
// adder on the left and their b1 and b2 branches to the feed-forward adder on
// the right, each adder's sum going up.
void drawSectionDiagram(vcl::TCanvas* canvas, double left, double top);

}  // namespace abrostel
