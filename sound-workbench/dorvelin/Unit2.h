// Dorvelin: one second-order notch section tuned with two sliders, applied to
// a loaded sound; input and output drawn one above the other, played and saved.
#pragma once

#include "dorvelin/Unit2_form.h"
#include "ui/frame.h"
#include "dsp/notch.h"
#include "ui/notch_window.h"
#include "platform/vcl.h"

namespace dorvelin {

class TForm2 : public TForm2Base, public ui::NotchSound {
    Q_OBJECT
public:
    TForm2();

    // Handlers named by HANDLERS in Unit2.layout.py; the build declares them here.
    #include "dorvelin/Unit2_handlers.h"

    // Window state.
    dsp::NotchSection notch = dsp::initNotchCoefficients();
    ui::SampleArray outputSamples;
    int peakMagnitude = 0;  // the vertical scale of both traces

    double W1, H1, W2, H2, W3, H3, W4, H4;

private:
    ui::NotchWavePanel inputPanel() const { return {Image1, W1, H1, Image2, W2, H2}; }
    ui::NotchWavePanel outputPanel() const { return {Image3, W3, H3, Image4, W4, H4}; }
    // A silent sound has no peak and is drawn on the centre line.
    double traceScale() const { return peakMagnitude > 0 ? peakMagnitude : 1; }
};

extern TForm2* Form2;

}  // namespace dorvelin
