// Belvarin: one zero pair, one pole pair and a gain placed so that the
// amplitude of the section they make fits a random low-pass or high-pass
// tolerance mask; the verdict is shown with every change.
#pragma once

#include "belvarin/Unit2_form.h"
#include "dsp/second_order.h"
#include "platform/vcl.h"
#include "tolerance_mask.h"
#include "ui/frame.h"

#include <numbers>

namespace belvarin {

class TForm2 : public TForm2Base {
    Q_OBJECT
public:
    TForm2();

    void ScrollBar1Change(vcl::TObject* Sender);
    void ScrollBar2Change(vcl::TObject* Sender);
    void ScrollBar3Change(vcl::TObject* Sender);
    void ScrollBar4Change(vcl::TObject* Sender);
    void ScrollBar5Change(vcl::TObject* Sender);
    void ScrollBar6Change(vcl::TObject* Sender);
    void FormPaint(vcl::TObject* Sender);
    void N2Click(vcl::TObject* Sender);
    void N21Click(vcl::TObject* Sender);
    void N1Click(vcl::TObject* Sender);
    void N3Click(vcl::TObject* Sender);
    void N5Click(vcl::TObject* Sender);

    // Window state.
    dsp::PolarPair zeros{1.0, std::numbers::pi / 2};
    dsp::PolarPair poles;
    double G = 1.0;
    ToleranceMask mask;
    double amp[kPoints + 1] = {};

    double W1, H1, W2, H2, W3, H3;
};

extern TForm2* Form2;

}  // namespace belvarin
