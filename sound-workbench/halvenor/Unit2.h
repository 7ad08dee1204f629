// Halvenor: filters a sound by direct convolution with the taps of an FIR
// coefficient file, then animates the output waveform with the spectra of the
// input and output blocks. Input and output can be played with a live
// spectrum and saved.
#pragma once

#include "halvenor/Unit2_form.h"
#include "dsp/coefficient_files.h"
#include "ui/frame.h"
#include "ui/live_spectrum.h"
#include "ui/playback.h"
#include "ui/spectrum_display.h"
#include "platform/vcl.h"
#include "ui/wav.h"

#include <optional>

namespace halvenor {

class TForm2 : public TForm2Base {
    Q_OBJECT
public:
    TForm2();

    void WAV3Click(vcl::TObject* Sender);
    void N4Click(vcl::TObject* Sender);
    void N2Click(vcl::TObject* Sender);
    void Button1Click(vcl::TObject* Sender);
    void ScrollBar1Change(vcl::TObject* Sender);
    void N5Click(vcl::TObject* Sender);
    void N6Click(vcl::TObject* Sender);
    void N8Click(vcl::TObject* Sender);
    void N9Click(vcl::TObject* Sender);
    void N1Click(vcl::TObject* Sender);
    void N10Click(vcl::TObject* Sender);
    void N11Click(vcl::TObject* Sender);

    // Window state.
    dsp::SampleArray inputSamples;
    dsp::SampleArray outputSamples;
    int sampleCount = 0;
    int samplingRate = 0;
    int secondCount = 0;
    dsp::WaveHeader header;
    std::optional<dsp::FirCoefficients> firCoefficients;  // none until a load succeeds
    int animationDelay = 50;
    dsp::SpectrumWork inputWork;
    dsp::SpectrumWork outputWork;
    dsp::SoundOutput soundOutput;

    double W1, H1, W2, H2, W3, H3, W4, H4, W5, H5, W6, H6, W7, H7, W8, H8, W9, H9, W10, H10;

private:
    dsp::CoveredBox covered(int k) const;
    void timeAxis(vcl::TCanvas* plot, double Wp, double Hp, vcl::TCanvas* frame, double Wf, double Hf);
    void loadStrip(vcl::TCanvas* strip, vcl::TCanvas* text, double textWidth);
};

extern TForm2* Form2;

}  // namespace halvenor
