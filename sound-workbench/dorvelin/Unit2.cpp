#include "Unit2.h"

#include "dsp/sample_math.h"
#include "ui/sound_panels.h"

#include <cstdlib>

namespace dorvelin {

using namespace vcl;

TForm2* Form2 = nullptr;

TForm2::TForm2()
{
    dsp::cachePaintBoxSizes(*this, {{&W1, &H1}, {&W2, &H2}, {&W3, &H3}, {&W4, &H4}});
    releaseTabKey();
}

void TForm2::ScrollBar1Change(TObject*)
{
    notch.r = (100 - ScrollBar1->Position()) / 100.0;
    Label1->setCaption("r=" + FloatToStr(notch.r));
    dsp::setNotchCoefficients(notch);
}

void TForm2::ScrollBar2Change(TObject*)
{
    notch.f0 = (500 - ScrollBar2->Position()) / 1000.0;
    Label2->setCaption("f0=" + FormatFloat("0.###", samplingRate * notch.f0));
    dsp::setNotchCoefficients(notch);
}

void TForm2::clearPictures()
{
    for (TImage* frame : {Image1, Image3})
        dsp::fillFace(frame->Canvas, frame->Width(), frame->Height());
    for (TImage* plot : {Image2, Image4})
        dsp::clearWhitePlot(plot->Canvas, plot->Width(), plot->Height(), false);
}

void TForm2::WAV1Click(TObject*)
{
    // The file is read whole before anything of the current sound is let go;
    // after a cancel or a file that cannot be used it is still there.
    std::optional<dsp::LoadedWave> wave = dsp::askAndLoadWave(OpenDialog1, Button1);
    if (!wave)
        return;
    inputSamples.release();
    outputSamples.release();
    clearPictures();
    Form2->Refresh();

    header = wave->header;
    sampleCount = wave->count;
    samplingRate = wave->rate;
    Label2->setCaption("f0=" + FloatToStr(samplingRate * notch.f0));
    secondCount = dsp::wholeSeconds(sampleCount, header.sampleRate);
    pixelsPerSample = W2 / sampleCount;
    pixelsPerSecond = header.sampleRate * pixelsPerSample;
    inputSamples = std::move(wave->samples);

    peakMagnitude = dsp::peakMagnitude(inputSamples.data(), sampleCount);
    drawInputPanel();

    Button1->setEnabled(true);
    ScrollBar1->setPosition(10);
    ScrollBar2->setPosition(250);
    releaseTabKey();
}

// Sample i at x = i * pixelsPerSample; value v at H/2 - (H/2) v / peak. A silent
// sound has no peak and is drawn on the centre line.
void TForm2::drawTrace(TCanvas* canvas, const dsp::SampleArray& samples, double height)
{
    const double scale = peakMagnitude > 0 ? peakMagnitude : 1;
    auto y = [&](int v) { return height / 2 - (height / 2) * v / scale; };
    for (int i = 1; i < sampleCount; ++i) {
        canvas->MoveTo((i - 1) * pixelsPerSample, y(samples[i - 1]));
        canvas->LineTo(i * pixelsPerSample, y(samples[i]));
    }
}

void TForm2::drawInputPanel()
{
    clearPictures();
    Image2->Canvas->Pen->Color = clRed;
    drawTrace(Image2->Canvas, inputSamples, H2);
    Image2->Canvas->Pen->Color = clBlack;
    Image1->Canvas->TextOut(0.06 * W1, 0.93 * H1, "0");
    Image3->Canvas->TextOut(0.06 * W3, 0.93 * H3, "0");
    for (int k = 1; k < secondCount; ++k) {
        const double x = k * pixelsPerSecond;
        Image2->Canvas->MoveTo(x, H2);
        Image2->Canvas->LineTo(x, H2 - 10);
        Image4->Canvas->MoveTo(x, H4);
        Image4->Canvas->LineTo(x, H4 - 10);
        Image1->Canvas->TextOut(0.055 * W1 + x, 0.93 * H1, IntToStr(k));
        Image3->Canvas->TextOut(0.055 * W3 + x, 0.93 * H3, IntToStr(k));
    }
}

void TForm2::drawOutputPlot(TCanvas* canvas)
{
    canvas->Brush->Color = clWhite;
    canvas->Pen->Color = clBlack;
    canvas->Rectangle(0, 0, W4, H4);
    canvas->Pen->Color = clBlue;
    drawTrace(canvas, outputSamples, H4);
    canvas->Pen->Color = clBlack;
    for (int k = 0; k < secondCount; ++k) {
        canvas->MoveTo(k * pixelsPerSecond, H4);
        canvas->LineTo(k * pixelsPerSecond, H4 - 10);
    }
}

void TForm2::Button1Click(TObject*)
{
    Button1->setEnabled(false);
    outputSamples = dsp::SampleArray(std::size_t(sampleCount));
    if (sampleCount > 0)
        dsp::runNotch(notch, inputSamples.data(), outputSamples.data(), sampleCount);
    drawOutputPlot(PaintBox4->Canvas);
    drawOutputPlot(Image4->Canvas);
    Button1->setEnabled(true);
}

void TForm2::WAV2Click(TObject*)
{
    Button1->setEnabled(false);
    dsp::saveWhenReady(SaveDialog1, header, outputSamples.data(), sampleCount,
                       {{bool(inputSamples), "音声を入力して下さい。"}, {bool(outputSamples), "フィルタリングして下さい。"}});
    Button1->setEnabled(true);
}

void TForm2::N5Click(TObject*)
{
    if (!dsp::allPresent({{bool(inputSamples), "音声を入力して下さい。"}}, dsp::AfterMissing::TabKeyUp))
        return;
    sampleCount = header.dataSize / header.blockAlign;
    samplingRate = header.sampleRate;
    dsp::playSamples(soundOutput, inputSamples.data(), sampleCount, samplingRate);
}

void TForm2::N6Click(TObject*)
{
    if (!dsp::allPresent({{bool(inputSamples), "音声を入力して下さい。"}, {bool(outputSamples), "フィルタリングして下さい。"}},
                         dsp::AfterMissing::TabKeyUp))
        return;
    sampleCount = header.dataSize / header.blockAlign;
    samplingRate = header.sampleRate;
    dsp::playSamples(soundOutput, outputSamples.data(), sampleCount, samplingRate);
}

void TForm2::N1Click(TObject*) { dsp::closeForm(this); }
void TForm2::N7Click(TObject*) { dsp::showHowToUse(dsp::sectionReference("3.5.2")); }
void TForm2::N8Click(TObject*) { dsp::showAbout("Dorvelin"); }

}  // namespace dorvelin
