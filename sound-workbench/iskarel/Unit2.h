// Iskarel: filters a sound with an IIR filter read from a coefficient file (a
// cascade of up to 40 second-order sections and one gain), then animates the
// output waveform with the spectra of the input and output blocks. Input and
// output can be played with a live spectrum and saved.
#pragma once

#include "iskarel/Unit2_form.h"
#include "dsp/coefficient_files.h"
#include "ui/coefficient_filter_window.h"
#include "ui/frame.h"
#include "platform/vcl.h"

#include <optional>

namespace iskarel {

class TForm2 : public TForm2Base, public ui::CoefficientFilterWindow {
    Q_OBJECT
public:
    TForm2();

    // Handlers named by HANDLERS in Unit2.layout.py; the build declares them here.
    #include "iskarel/Unit2_handlers.h"

    // Window state beyond the shared window's.
    double pixelsPerSample = 0;
    std::optional<dsp::BiquadCascade> cascade;  // none until a load succeeds
    dsp::BiquadHistory history;

private:
    void clearOutputImages();
};

extern TForm2* Form2;

}  // namespace iskarel
