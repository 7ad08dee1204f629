// Kestrova: two cascaded second-order notch stages applied to a loaded sound;
// the input and both stage outputs drawn one above the other, played and saved.
#pragma once

#include "kestrova/Unit2_form.h"
#include "ui/frame.h"
#include "dsp/notch.h"
#include "ui/notch_window.h"
#include "platform/vcl.h"

namespace kestrova {

class TForm2 : public TForm2Base, public ui::NotchSound {
    Q_OBJECT
public:
    TForm2();

    // Handlers named by HANDLERS in Unit2.layout.py; the build declares them here.
    #include "kestrova/Unit2_handlers.h"

    // Window state.
    dsp::NotchSection stage1 = dsp::initNotchCoefficients();
    dsp::NotchSection stage2 = dsp::initNotchCoefficients();
    ui::SampleArray stage1Samples;
    ui::SampleArray stage2Samples;

    double W1, H1, W2, H2, W3, H3, W4, H4, W5, H5, W6, H6, W7, H7, W8, H8;

private:
    ui::NotchStagePanel stagePanel(int stage) const;
};

extern TForm2* Form2;

}  // namespace kestrova
