// Orlavent: a second-order IIR filter designed from an analog prototype by
// impulse invariance. This is the viewer (the main window): it holds
// the design record, draws it and saves it; its first menu item opens the
// design dialog (Unit1).
#pragma once

#include "orlavent/Unit2_form.h"
#include "dsp/iir_design.h"
#include "platform/vcl.h"
#include "ui/frame.h"
#include "ui/iir_design_viewer.h"

namespace orlavent {

class TForm2 : public TForm2Base {
    Q_OBJECT
public:
    TForm2();

    // Handlers named by HANDLERS in Unit2.layout.py; the build declares them here.
    #include "orlavent/Unit2_handlers.h"

    // The last design, written by the dialog.
    dsp::IirDesignResult result;
    ui::IirViewFlags flags;
    ui::IirViewer viewer;
};

extern TForm2* Form2;

}  // namespace orlavent
