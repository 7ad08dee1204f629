#include "Unit2.h"

#include "ui/coefficient_messages.h"
#include "ui/fitted_text.h"
#include "dsp/ideal_fir.h"
#include "dsp/sample_math.h"
#include "ui/sound_panels.h"
#include "ui/wave_panel.h"

#include <algorithm>

namespace halvenor {

using namespace vcl;

TForm2* Form2 = nullptr;

TForm2::TForm2()
{
    dsp::cachePaintBoxSizes(*this, {{&W1, &H1}, {&W2, &H2}, {&W3, &H3}, {&W4, &H4}, {&W5, &H5},
                                    {&W6, &H6}, {&W7, &H7}, {&W8, &H8}, {&W9, &H9}, {&W10, &H10}});
    inputWork = dsp::SpectrumWork(9);
    outputWork = dsp::SpectrumWork(9);
    releaseTabKey();
}

dsp::CoveredBox TForm2::covered(int k) const
{
    const std::pair<TPaintBox*, TImage*> boxes[] = {
        {PaintBox1, Image1}, {PaintBox2, Image2}, {PaintBox3, Image3}, {PaintBox4, Image4}, {PaintBox5, Image5},
        {PaintBox6, Image6}, {PaintBox7, Image7}, {PaintBox8, Image8}, {PaintBox9, Image9}, {PaintBox10, Image10}};
    const std::pair<double, double> sizes[] = {{W1, H1}, {W2, H2}, {W3, H3}, {W4, H4}, {W5, H5},
                                               {W6, H6}, {W7, H7}, {W8, H8}, {W9, H9}, {W10, H10}};
    const std::size_t i = std::size_t(k - 1);
    return dsp::CoveredBox{boxes[i].first, boxes[i].second, sizes[i].first, sizes[i].second};
}

// secondCount equal parts of the plot, numbered on the frame, and the
// amplitude labels at the top and bottom of the frame.
void TForm2::timeAxis(TCanvas* plot, double Wp, double Hp, TCanvas* frame, double Wf, double Hf)
{
    for (int s = 0; s < secondCount; ++s) {
        const double x = s * Wp / secondCount;
        plot->MoveTo(x, Hp);
        plot->LineTo(x, Hp - 10);
        frame->TextOut(x + 0.07 * Wf, 0.95 * Hf, IntToStr(s));
    }
    frame->TextOut(0.02 * Wf, 0.03 * Hf, IntToStr(32768));
    frame->TextOut(0.015 * Wf, 0.88 * Hf, IntToStr(-32768));
}

// The progress strip of a load, lightest at the left, and the completion text,
// whole within the width of its box (the image is narrower than the paint box).
void TForm2::loadStrip(TCanvas* strip, TCanvas* text, double textWidth)
{
    dsp::clearToFace(strip, W9, H9);
    for (int i = 0; i < 10; ++i) {
        const int v = 200 - 15 * i;
        strip->Pen->Color = RGB(v, v, v);
        strip->Brush->Color = RGB(v, v, v);
        strip->Rectangle(i * W9 / 10, 0, (i + 1) * W9 / 10, H9);
        Sleep(100);
    }
    text->Brush->Color = clBtnFace;
    text->Pen->Color = clBtnFace;
    text->Rectangle(0, 0, W10, H10);
    text->Pen->Color = clBlack;
    text->Font->Size = 12;
    dsp::textOutWithin(text, 0, 0, "フィルタ係数読込完了", QRectF(0, 0, textWidth, H10));
}

void TForm2::WAV3Click(TObject*)
{
    const QString name = dsp::askFileName(OpenDialog1);
    if (name.isEmpty()) {
        ShowMessage("WAVファイルを選択して下さい");
        releaseTabKey();
        return;
    }
    // The file is read whole before anything of the current sound is let go;
    // a file that cannot be used has been reported and changes nothing.
    std::optional<dsp::LoadedWave> wave = dsp::loadWaveFile(name);
    if (!wave) {
        releaseTabKey();
        return;
    }
    inputSamples.release();
    outputSamples.release();
    Sleep(2);
    Form2->Refresh();
    for (int k = 1; k <= 10; ++k)
        dsp::clearToFace(covered(k).image->Canvas, covered(k).width, covered(k).height);
    dsp::clearToFace(Image1->Canvas, W1, H1);
    dsp::clearWhitePlot(Image3->Canvas, W3, H3, true);

    header = wave->header;
    sampleCount = wave->count;
    samplingRate = header.sampleRate;
    inputSamples = std::move(wave->samples);
    secondCount = dsp::wholeSeconds(sampleCount, samplingRate);
    timeAxis(Image3->Canvas, W3, H3, Image1->Canvas, W1, H1);
    Image3->Canvas->Pen->Color = clRed;
    dsp::drawTrace(Image3->Canvas, W3, H3, inputSamples.data(), sampleCount);
    Image3->Canvas->Pen->Color = clBlack;
    releaseTabKey();
}

void TForm2::N4Click(TObject*)
{
    dsp::SpectrumWindow window;
    window.form = this;
    for (int k = 1; k <= 10; ++k)
        window.boxes[std::size_t(k - 1)] = covered(k);
    dsp::RecordedSound recorded = dsp::recordWithSpectrum(window, inputWork, header, 10000, [this] {
        inputSamples.release();
        outputSamples.release();
    });
    if (!recorded.started)
        return;
    inputSamples = std::move(recorded.samples);
    sampleCount = recorded.count;
    samplingRate = recorded.rate;
    secondCount = recorded.seconds;
}

void TForm2::N2Click(TObject*)
{
    Button1->setEnabled(false);
    dsp::clearToFace(PaintBox9->Canvas, W9, H9);
    if (!inputSamples) {
        ShowMessage("音声を入力して下さい。");
        Button1->setEnabled(true);
        return;
    }
    const QString name = dsp::askFileName(OpenDialog2);
    if (name.isEmpty()) {
        ShowMessage("フィルタ係数のファイルを選択して下さい。");
        Button1->setEnabled(true);
        return;
    }
    // Either the whole file is taken or nothing: a file that cannot be used
    // keeps the filter in force and takes the last load's completion text
    // away, so that nothing claims a load that did not happen.
    dsp::CoefficientFileResult<dsp::FirCoefficients> read = dsp::readFirCoefficientFile(name);
    if (!read) {
        for (int k : {9, 10}) {
            dsp::clearToFace(covered(k).box->Canvas, covered(k).width, covered(k).height);
            dsp::clearToFace(covered(k).image->Canvas, covered(k).width, covered(k).height);
        }
        ShowMessage(dsp::coefficientFileMessage(read.error(), dsp::FilterKind::Fir));
        Button1->setEnabled(true);
        return;
    }
    firCoefficients = std::move(read.value());
    loadStrip(PaintBox9->Canvas, PaintBox10->Canvas, W10);
    loadStrip(Image9->Canvas, Image10->Canvas, Image10->Width());
    Button1->setEnabled(true);
}

void TForm2::Button1Click(TObject*)
{
    const double halfRate = samplingRate * 0.5;
    Button1->setEnabled(false);

    // The boxes cleared for the run: the images first, then, once there is
    // something to filter, the paint boxes that carry the animation.
    auto clear = [&](bool onImages) {
        auto canvas = [&](int k) { return onImages ? covered(k).image->Canvas : covered(k).box->Canvas; };
        dsp::clearToFace(canvas(2), W2, H2);
        dsp::clearToFace(canvas(5), W5, H5);
        dsp::clearToFace(canvas(7), W7, H7);
        dsp::clearWhitePlot(canvas(4), W4, H4, true);
        dsp::clearWhitePlot(canvas(6), W6, H6, false);
        dsp::clearWhitePlot(canvas(8), W8, H8, false);
        dsp::clearToFace(canvas(9), W9, H9);
        dsp::clearToFace(canvas(10), W10, H10);
    };
    clear(true);
    dsp::clearToFace(PaintBox9->Canvas, W9, H9);
    dsp::clearToFace(PaintBox10->Canvas, W10, H10);
    if (!inputSamples || !firCoefficients) {
        ShowMessage(!inputSamples ? "音声を入力して下さい。" : "フィルタ係数を読み込んで下さい。");
        Button1->setEnabled(true);
        releaseTabKey();
        return;
    }
    clear(false);
    timeAxis(PaintBox4->Canvas, W4, H4, PaintBox2->Canvas, W2, H2);

    outputSamples = dsp::SampleArray(std::size_t(sampleCount));
    dsp::convolveFir(inputSamples.data(), sampleCount, firCoefficients->taps.data(), firCoefficients->order,
                     outputSamples.data());

    // A sound shorter than one block leaves no spectrum: its final bars are
    // empty rather than those of an earlier run.
    std::fill(inputWork.mag.begin(), inputWork.mag.end(), 0.0);
    std::fill(outputWork.mag.begin(), outputWork.mag.end(), 0.0);

    dsp::BlockAnimation run;
    run.input = inputSamples.data();
    run.output = outputSamples.data();
    run.count = sampleCount;
    run.m = 9;
    run.fullScale = 32768;
    run.trace = covered(4);
    run.traceColour = clBlue;
    run.inputSpectrum = covered(6);
    run.inputColour = clMaroon;
    run.outputSpectrum = covered(8);
    run.outputColour = clNavy;
    run.inputLabelBox = covered(5);
    run.outputLabelBox = covered(7);
    run.labels.rateText = FloatToStr(halfRate);
    run.binCount = 256;
    run.initialMaximum = 32768 * 0.1;
    run.delay = animationDelay;
    run.keyUpPerBlock = true;
    run.inputWork = &inputWork;
    run.outputWork = &outputWork;
    run.prepareImages = [&] { timeAxis(Image4->Canvas, W4, H4, Image2->Canvas, W2, H2); };
    dsp::animateBlockSpectra(run);

    Button1->setEnabled(true);
    releaseTabKey();
}

void TForm2::ScrollBar1Change(TObject*) { dsp::setAnimationDelay(ScrollBar1, animationDelay); }

void TForm2::N5Click(TObject*)
{
    dsp::saveWhenReady(SaveDialog1, header, inputSamples.data(), sampleCount,
                       {{bool(inputSamples), "音声を入力して下さい。"}});
}

void TForm2::N6Click(TObject*)
{
    dsp::saveWhenReady(SaveDialog1, header, outputSamples.data(), sampleCount,
                       {{bool(inputSamples), "音声入力，フィルタ係数読込後，フィルタリングを行なって下さい。"},
                        {bool(outputSamples), "フィルタリングを行なって下さい。"}});
}

void TForm2::N8Click(TObject*)
{
    if (!dsp::allPresent({{bool(inputSamples), "音声を入力して下さい。"}}, dsp::AfterMissing::TabKeyUp))
        return;
    samplingRate = header.sampleRate;
    dsp::playWithSpectrum(soundOutput, inputSamples.data(), sampleCount, samplingRate, covered(6), covered(5),
                          clMaroon, 10000, inputWork);
}

void TForm2::N9Click(TObject*)
{
    if (!dsp::allPresent({{bool(inputSamples), "音声を入力して下さい。"}, {bool(outputSamples), "フィルタリングして下さい。"}},
                         dsp::AfterMissing::TabKeyUp))
        return;
    samplingRate = header.sampleRate;
    dsp::playWithSpectrum(soundOutput, outputSamples.data(), sampleCount, samplingRate, covered(8), covered(7),
                          clNavy, 10000, inputWork);
}

void TForm2::N1Click(TObject*) { dsp::closeForm(this); }
void TForm2::N10Click(TObject*) { dsp::showHowToUse(dsp::sectionReference("4.1")); }
void TForm2::N11Click(TObject*) { dsp::showAbout("Halvenor", dsp::AboutStyle::OneBlank); }

}  // namespace halvenor
