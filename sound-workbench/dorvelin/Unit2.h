// Dorvelin: one second-order notch section tuned with two sliders, applied to
// a loaded sound; input and output drawn one above the other, played and saved.
#pragma once

#include "dorvelin/Unit2_form.h"
#include "ui/frame.h"
#include "dsp/notch.h"
#include "ui/playback.h"
#include "platform/vcl.h"
#include "ui/wav.h"

namespace dorvelin {

class TForm2 : public TForm2Base {
    Q_OBJECT
public:
    TForm2();

    void ScrollBar1Change(vcl::TObject* Sender);
    void ScrollBar2Change(vcl::TObject* Sender);
    void WAV1Click(vcl::TObject* Sender);
    void Button1Click(vcl::TObject* Sender);
    void WAV2Click(vcl::TObject* Sender);
    void N5Click(vcl::TObject* Sender);
    void N6Click(vcl::TObject* Sender);
    void N1Click(vcl::TObject* Sender);
    void N7Click(vcl::TObject* Sender);
    void N8Click(vcl::TObject* Sender);

    // Window state.
    dsp::NotchSection notch = dsp::initNotchCoefficients();
    double samplingRate = 1.0;
    dsp::WaveHeader header;
    int sampleCount = 0;
    dsp::SampleArray inputSamples;
    dsp::SampleArray outputSamples;
    int peakMagnitude = 0;
    int secondCount = 0;
    double pixelsPerSample = 0;
    double pixelsPerSecond = 0;
    dsp::SoundOutput soundOutput;

    double W1, H1, W2, H2, W3, H3, W4, H4;

private:
    void clearPictures();
    void drawInputPanel();
    void drawOutputPlot(vcl::TCanvas* canvas);
    void drawTrace(vcl::TCanvas* canvas, const dsp::SampleArray& samples, double height);
};

extern TForm2* Form2;

}  // namespace dorvelin
