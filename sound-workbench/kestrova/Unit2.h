// Kestrova: two cascaded second-order notch stages applied to a loaded sound;
// the input and both stage outputs drawn one above the other, played and saved.
#pragma once

#include "ui/frame.h"
#include "dsp/notch.h"
#include "ui/playback.h"
#include "platform/vcl.h"
#include "ui/wav.h"

namespace kestrova {

class TForm2 : public vcl::TForm {
    Q_OBJECT
public:
    TForm2();

    vcl::TPaintBox* PaintBox1;
    vcl::TPaintBox* PaintBox2;
    vcl::TPaintBox* PaintBox3;
    vcl::TPaintBox* PaintBox4;
    vcl::TPaintBox* PaintBox5;
    vcl::TPaintBox* PaintBox6;
    vcl::TPaintBox* PaintBox7;
    vcl::TPaintBox* PaintBox8;
    vcl::TImage* Image1;
    vcl::TImage* Image2;
    vcl::TImage* Image3;
    vcl::TImage* Image4;
    vcl::TImage* Image5;
    vcl::TImage* Image6;
    vcl::TImage* Image7;
    vcl::TImage* Image8;
    vcl::TLabel* Label1;
    vcl::TLabel* Label2;
    vcl::TLabel* Label3;
    vcl::TLabel* Label4;
    vcl::TLabel* Label5;
    vcl::TLabel* Label6;
    vcl::TScrollBar* ScrollBar1;
    vcl::TScrollBar* ScrollBar2;
    vcl::TScrollBar* ScrollBar3;
    vcl::TScrollBar* ScrollBar4;
    vcl::TListBox* ListBox1;
    vcl::TListBox* ListBox2;
    vcl::TButton* Button1;
    vcl::TButton* Button2;
    vcl::TOpenDialog* OpenDialog1;
    vcl::TSaveDialog* SaveDialog1;
    vcl::TMenuItem* WAV1;
    vcl::TMenuItem* N6;
    vcl::TMenuItem* N7;
    vcl::TMenuItem* N8;
    vcl::TMenuItem* N5;
    vcl::TMenuItem* N9;
    vcl::TMenuItem* N1;
    vcl::TMenuItem* N10;
    vcl::TMenuItem* N12;

    void ScrollBar1Change(vcl::TObject* Sender);
    void ScrollBar2Change(vcl::TObject* Sender);
    void ScrollBar3Change(vcl::TObject* Sender);
    void ScrollBar4Change(vcl::TObject* Sender);
    void FormPaint(vcl::TObject* Sender);
    void WAV1Click(vcl::TObject* Sender);
    void Button1Click(vcl::TObject* Sender);
    void Button2Click(vcl::TObject* Sender);
    void N6Click(vcl::TObject* Sender);
    void N7Click(vcl::TObject* Sender);
    void N8Click(vcl::TObject* Sender);
    void N5Click(vcl::TObject* Sender);
    void N9Click(vcl::TObject* Sender);
    void N1Click(vcl::TObject* Sender);
    void N10Click(vcl::TObject* Sender);
    void N12Click(vcl::TObject* Sender);

    // Window state.
    dsp::NotchSection stage1 = dsp::initNotchCoefficients();
    dsp::NotchSection stage2 = dsp::initNotchCoefficients();
    dsp::SampleArray inputSamples;
    dsp::SampleArray stage1Samples;
    dsp::SampleArray stage2Samples;
    int sampleCount = 0;
    double samplingRate = 1.0;
    dsp::WaveHeader header;
    int secondCount = 0;
    double pixelsPerSample = 0;
    double pixelsPerSecond = 0;
    dsp::SoundOutput soundOutput;

    double W1, H1, W2, H2, W3, H3, W4, H4, W5, H5, W6, H6, W7, H7, W8, H8;

private:
    struct StagePanel {
        vcl::TPaintBox* frameBox;
        vcl::TImage* frameImage;
        double frameW, frameH;
        vcl::TPaintBox* plotBox;
        vcl::TImage* plotImage;
        vcl::TPaintBox* stripBox;
        vcl::TImage* stripImage;
        double stripW, stripH;
        vcl::TColor trace;
        int red, green, blue;  // first colour of the progress strip
    };
    StagePanel stagePanel(int stage);
    void drawStagePass(const StagePanel& panel, vcl::TCanvas* frame, vcl::TCanvas* plot, vcl::TCanvas* strip,
                       const dsp::SampleArray& samples);
    void drawStageOutput(int stage, const dsp::SampleArray& samples);
    void play(const dsp::SampleArray& samples);
};

extern TForm2* Form2;

}  // namespace kestrova
