// Halvenor: filters a sound by direct convolution with the taps of an FIR
// coefficient file, then animates the output waveform with the spectra of the
// input and output blocks. Input and output can be played with a live
// spectrum and saved.
#pragma once

#include "halvenor/Unit2_form.h"
#include "dsp/coefficient_files.h"
#include "ui/coefficient_filter_window.h"
#include "ui/frame.h"
#include "platform/vcl.h"

#include <optional>

namespace halvenor {

class TForm2 : public TForm2Base, public ui::CoefficientFilterWindow {
    Q_OBJECT
public:
    TForm2();

    // Handlers named by HANDLERS in Unit2.layout.py; the build declares them here.
    #include "halvenor/Unit2_handlers.h"

    // Window state beyond the shared window's.
    std::optional<dsp::FirCoefficients> firCoefficients;  // none until a load succeeds

private:
    void loadDone(vcl::TCanvas* strip, vcl::TCanvas* text, double textWidth);
};

extern TForm2* Form2;

}  // namespace halvenor
