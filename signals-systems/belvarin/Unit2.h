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

    // Handlers named by HANDLERS in Unit2.layout.py; the build declares them here.
    #include "belvarin/Unit2_handlers.h"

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
