// Talvane: three second-order sections in cascade, each a zero pair over a
// pole pair placed in polar form, and one gain; shown on the z-plane with the
// cascade's amplitude (linear or in decibels), its group delay and its
// coefficients. The cascade and the amplitude can be saved.
#pragma once

#include "talvane/Unit2_form.h"
#include "dsp/frequency_response.h"
#include "dsp/second_order.h"
#include "platform/vcl.h"
#include "ui/frame.h"
#include "ui/plot.h"
#include "ui/pole_zero_viewer.h"

#include <numbers>

namespace talvane {

// The responses are computed on t = 0 .. kPoints.
constexpr int kPoints = 380;
constexpr int kSections = 3;

class TForm2 : public TForm2Base {
    Q_OBJECT
public:
    TForm2();

    // Handlers named by HANDLERS in Unit2.layout.py; the build declares them here.
    #include "talvane/Unit2_handlers.h"

    // Window state: the pairs of each section and the section they make,
    // kept up to date by the bars' handlers.
    dsp::PolarPair zeros[kSections] = {{1, std::numbers::pi}, {1, std::numbers::pi}, {1, std::numbers::pi}};
    dsp::PolarPair poles[kSections] = {};
    dsp::SecondOrderSection sections[kSections] = {{1, 2, 1, 0, 0}, {1, 2, 1, 0, 0}, {1, 2, 1, 0, 0}};
    double G = 0.016;
    int fs = 1;
    int adjusted = 0;

    // What the last paint computed.
    double amp[kPoints + 1] = {};
    double dB[kPoints + 1] = {};
    double gd[kPoints + 1] = {};
    int ampScale = 1;
    int gdScale = 1;

    double W1, H1, W2, H2, W3, H3, W4, H4, W5, H5;

private:
    void zeroRadiusChanged(int k, vcl::TScrollBar* bar, vcl::TLabel* readout);
    void zeroAngleChanged(int k, vcl::TScrollBar* bar, vcl::TLabel* readout);
    void poleRadiusChanged(int k, vcl::TScrollBar* bar, vcl::TLabel* readout);
    void poleAngleChanged(int k, vcl::TScrollBar* bar, vcl::TLabel* readout);
    void numeratorChanged(int k);
    void denominatorChanged(int k);
    void drawAmplitudePanel(ui::BoxTexts& labels);
    void drawGroupDelayPanel(ui::BoxTexts& labels);
    void listCoefficients();
    ui::ResponseExports exports();
};

extern TForm2* Form2;

}  // namespace talvane
