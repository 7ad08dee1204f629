// What a filtering program says when a coefficient file cannot be used: one
// message per reason, so the user knows what to fix. The previous filter is
// kept in every case.
#pragma once

#include "ui/coefficient_file_io.h"

#include <QString>

namespace ui {

enum class FilterKind { Fir, Iir };

QString coefficientFileMessage(dsp::CoefficientFileError error, FilterKind kind);

}  // namespace ui
