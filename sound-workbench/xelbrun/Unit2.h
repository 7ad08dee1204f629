// Xelbrun: a sound recorded or opened, averaged over N + 1 successive samples
// (N chosen with a slider), input and output drawn one above the other,
// played and saved.
#pragma once

#include "ui/frame.h"
#include "dsp/moving_average.h"
#include "ui/playback.h"
#include "ui/recording.h"
#include "platform/vcl.h"
#include "ui/wav.h"

namespace xelbrun {

class TForm2 : public vcl::TForm {
    Q_OBJECT
public:
    TForm2();

    vcl::TPaintBox* PaintBox1;
    vcl::TPaintBox* PaintBox2;
    vcl::TPaintBox* PaintBox3;
    vcl::TPaintBox* PaintBox4;
    vcl::TImage* Image1;
    vcl::TImage* Image2;
    vcl::TImage* Image3;
    vcl::TImage* Image4;
    vcl::TLabel* Label1;
    vcl::TLabel* Label2;
    vcl::TLabel* Label3;
    vcl::TScrollBar* ScrollBar1;
    vcl::TButton* Button1;
    vcl::TOpenDialog* OpenDialog1;
    vcl::TSaveDialog* SaveDialog1;
    vcl::TMenuItem* WAV2;
    vcl::TMenuItem* N4;
    vcl::TMenuItem* N5;
    vcl::TMenuItem* N6;
    vcl::TMenuItem* N8;
    vcl::TMenuItem* N9;
    vcl::TMenuItem* N1;
    vcl::TMenuItem* N10;
    vcl::TMenuItem* N11;

    void ScrollBar1Change(vcl::TObject* Sender);
    void WAV2Click(vcl::TObject* Sender);
    void N4Click(vcl::TObject* Sender);
    void Button1Click(vcl::TObject* Sender);
    void N5Click(vcl::TObject* Sender);
    void N6Click(vcl::TObject* Sender);
    void N8Click(vcl::TObject* Sender);
    void N9Click(vcl::TObject* Sender);
    void N1Click(vcl::TObject* Sender);
    void N10Click(vcl::TObject* Sender);
    void N11Click(vcl::TObject* Sender);

    // Window state.
    int averagingOrder = 2;  // N: the filter averages N + 1 samples
    dsp::SampleArray inputSamples;
    dsp::SampleArray outputSamples;
    int sampleCount = 0;
    double samplingRate = 0;
    int secondCount = 0;
    double pixelsPerSample = 0;
    double pixelsPerSecond = 0;
    int peakMagnitude = 0;  // vertical scale of both plots, 0 .. 32768
    dsp::WaveHeader header;
    dsp::SoundOutput soundOutput;

    double W1, H1, W2, H2, W3, H3, W4, H4;

private:
    void clearPictures();
    void drawTrace(vcl::TCanvas* canvas, const dsp::SampleArray& samples, double height, double scale);
    void drawOutput(vcl::TCanvas* plot, vcl::TCanvas* frame);
    void playChecked(const dsp::SampleArray& samples);
};

extern TForm2* Form2;

}  // namespace xelbrun
