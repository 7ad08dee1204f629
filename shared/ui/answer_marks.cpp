/*
 * Grades an answer by its distance from the correct value and shows the outcome on a label,
 * showMark passing its two signs through showVerdict.
 */
#include "ui/answer_marks.h"

#include <cmath>

namespace ui {

bool withinTolerance(double answer, double correct, double tolerance)
{
    // With a tolerance of 0.5, 2.5 against 2.0 fails, and so does a NaN.
    return std::fabs(answer - correct) < tolerance;
}

void showMark(vcl::TLabel* label, bool right)
{
    showVerdict(label, right, QStringLiteral("〇"), QStringLiteral("×"));
}

void showVerdict(vcl::TLabel* label, bool right, const QString& rightText, const QString& wrongText)
{
    label->setFontColor(right ? vcl::clRed : vcl::clBlue);
    label->setCaption(right ? rightText : wrongText);
}

}  // namespace ui
