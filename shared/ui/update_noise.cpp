#include "ui/update_noise.h"

namespace dsp {

void updateNoise(int& signalBuilt, vcl::TForm* form)
{
    signalBuilt = 0;
    form->Refresh();
}

}  // namespace dsp
