// The marks of the exercise programs: a graded value is marked with a red
// "〇" when it lies within its tolerance and a blue "×" otherwise, and the
// verdict over all of them shows in the same two colours.
#pragma once

#include "platform/controls.h"

#include <QString>

namespace ui {

// |answer - correct| < tolerance (strictly).
bool withinTolerance(double answer, double correct, double tolerance);

// The label shows "〇" in red when right, "×" in blue otherwise.
void showMark(vcl::TLabel* label, bool right);

// The verdict label shows rightText in red when right, wrongText in blue
// otherwise.
void showVerdict(vcl::TLabel* label, bool right, const QString& rightText, const QString& wrongText);

}  // namespace ui
