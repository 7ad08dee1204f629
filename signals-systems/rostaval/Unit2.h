// Rostaval: the seven taps of an FIR filter set with scroll bars, shown as
// its impulse response beside its amplitude, phase and group delay, with a
// read-out at a frequency marker; the four can be saved as CSV files.
#pragma once

#include "rostaval/Unit2_form.h"
#include "platform/vcl.h"
#include "ui/frame.h"
#include "ui/tap_viewer.h"

namespace rostaval {

class TForm2 : public TForm2Base, public ui::SevenTapWindow {
    Q_OBJECT
public:
    TForm2();

    // Handlers named by HANDLERS in Unit2.layout.py; the build declares them here.
    #include "rostaval/Unit2_handlers.h"

    // Window state beyond the viewer's.
    int adjusted = 0;
    int M = 1;  // half the amplitude's full scale, rebuilt by every paint

private:
    void setTap(int n, vcl::TScrollBar* bar, vcl::TLabel* label);
    bool exportAllowed();
};

extern TForm2* Form2;

}  // namespace rostaval
