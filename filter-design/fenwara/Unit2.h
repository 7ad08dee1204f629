// Fenwara: a second-order IIR low-pass designed from an analog prototype by
// the bilinear z-transform. This is the viewer (the main window): it holds
// the design record, draws it and saves it; its first menu item opens the
// design dialog (Unit1).
#pragma once

#include "fenwara/Unit2_form.h"
#include "dsp/iir_design.h"
#include "platform/vcl.h"
#include "ui/frame.h"
#include "ui/iir_design_viewer.h"

namespace fenwara {

class TForm2 : public TForm2Base {
    Q_OBJECT
public:
    TForm2();

    // Handlers named by HANDLERS in Unit2.layout.py; the build declares them here.
    #include "fenwara/Unit2_handlers.h"

    // The last design, written by the dialog.
    dsp::IirDesignResult result;
    ui::IirViewFlags flags;
    ui::IirViewer viewer;
};

extern TForm2* Form2;

}  // namespace fenwara
