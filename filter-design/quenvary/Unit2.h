// Quenvary: an exercise on linear-phase FIR filters. A random low-pass
// tolerance scheme is drawn on the amplitude plot of the seven-tap viewer;
// the user sets symmetric taps, h[n] = h[6-n], until the amplitude keeps to
// the scheme, and a verdict under the phase plot says at every repaint
// whether it does.
#pragma once

#include "platform/vcl.h"
#include "quenvary/Unit2_form.h"
#include "scheme.h"
#include "ui/frame.h"
#include "ui/tap_viewer.h"

namespace quenvary {

class TForm2 : public TForm2Base, public ui::SevenTapWindow {
    Q_OBJECT
public:
    TForm2();

    // Handlers named by HANDLERS in Unit2.layout.py; the build declares them here.
    #include "quenvary/Unit2_handlers.h"

    // Window state beyond the viewer's.
    ToleranceScheme scheme;
    int S = 2;  // the amplitude's full scale, rebuilt by every paint

private:
    // Tap n from its bar, its mirror tap 6 - n from the same position.
    void setMirroredTaps(int n);
};

extern TForm2* Form2;

}  // namespace quenvary
