// The command that asks a noise experiment for a new random signal.
#pragma once

#include "platform/forms.h"

namespace ui {

// Clears the window's signal-built flag and repaints the window: its next
// paint draws a new signal.
void updateNoise(int& signalBuilt, vcl::TForm* form);

}  // namespace ui
