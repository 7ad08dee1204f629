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

    void Form2Paint(vcl::TObject* Sender);
    void N8Click(vcl::TObject* Sender);
    void N1Click(vcl::TObject* Sender);
    void N3Click(vcl::TObject* Sender);
    void N4Click(vcl::TObject* Sender);
    void N13Click(vcl::TObject* Sender);
    void N11Click(vcl::TObject* Sender);
    void N12Click(vcl::TObject* Sender);
    void N6Click(vcl::TObject* Sender);
    void N7Click(vcl::TObject* Sender);
    void N3dB1Click(vcl::TObject* Sender);
    void N3dB2Click(vcl::TObject* Sender);
    void N2Click(vcl::TObject* Sender);
    void N14Click(vcl::TObject* Sender);
    void N15Click(vcl::TObject* Sender);

    // The last design, written by the dialog.
    dsp::IirDesignResult result;
    ui::IirViewFlags flags;
    ui::IirViewer viewer;
};

extern TForm2* Form2;

}  // namespace orlavent
