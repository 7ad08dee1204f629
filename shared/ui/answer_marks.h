// The marks of the exercises with answer fields: a graded answer within its
// tolerance shows a red "〇", one outside it a blue "×"; the verdict shows its
// own texts in the same two colours.
#pragma once

#include "platform/controls.h"

#include <QString>

namespace dsp {

inline const QString kRightMark = QStringLiteral("〇");
inline const QString kWrongMark = QStringLiteral("×");

// The label's caption and font colour: rightText in clRed when right,
// wrongText in clBlue otherwise.
void showGraded(vcl::TLabel* label, bool right, const QString& rightText = kRightMark,
                const QString& wrongText = kWrongMark);

}  // namespace dsp
