/*
 * Zeroes the flag before the refresh, so the repaint finds it cleared.
 */
#include "ui/update_noise.h"

namespace ui {

void updateNoise(int& signalBuilt, vcl::TForm* form)
{
    signalBuilt = 0;
    form->Refresh();
}

}  // namespace ui
