// Yostrane: one zero pair and one pole pair placed in polar form and a gain,
// shown on the z-plane with the amplitude of the section they make and a
// read-out at a frequency marker; the section and the amplitude can be saved.
#pragma once

#include "yostrane/Unit2_form.h"
#include "dsp/frequency_response.h"
#include "dsp/second_order.h"
#include "platform/vcl.h"
#include "ui/frame.h"
#include "ui/pole_zero_viewer.h"

namespace yostrane {

// The amplitude is computed on k = 0 .. kPoints.
constexpr int kPoints = 380;

class TForm2 : public TForm2Base {
    Q_OBJECT
public:
    TForm2();

    // Handlers named by HANDLERS in Unit2.layout.py; the build declares them here.
    #include "yostrane/Unit2_handlers.h"

    // Window state.
    dsp::PolarPair zeros;
    dsp::PolarPair poles;
    double G = 1.0;
    int marker = 0;
    int adjusted = 0;
    dsp::SecondOrderSection section;
    double amp[kPoints + 1] = {};

    double W1, H1, W2, H2, W3, H3;

private:
    void pairOrGainChanged();
    ui::ResponseExports exports();
};

extern TForm2* Form2;

}  // namespace yostrane
