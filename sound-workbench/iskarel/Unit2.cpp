#include "Unit2.h"

#include "ui/coefficient_messages.h"
#include "ui/fitted_text.h"
#include "dsp/sample_math.h"
#include "ui/sound_panels.h"
#include "ui/wave_panel.h"

#include <algorithm>

namespace iskarel {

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

void TForm2::amplitudeLabels(TCanvas* canvas, double W, double H)
{
    canvas->TextOut(0.02 * W, 0.03 * H, "32768");
    canvas->TextOut(0.015 * W, 0.88 * H, "-32768");
}

// Ticks dividing the plot into secondCount parts, numbered on the frame below.
void TForm2::secondAxis(TCanvas* plot, double Wp, double Hp, TCanvas* frame, double Wf, double Hf)
{
    for (int p = 0; p < secondCount; ++p) {
        const double x = p * Wp / secondCount;
        plot->MoveTo(x, Hp);
        plot->LineTo(x, Hp - 10);
        frame->TextOut(x + 0.07 * Wf, 0.95 * Hf, IntToStr(p));
    }
}

void TForm2::clearLoadDisplay()
{
    dsp::clearToFace(Image9->Canvas, W9, H9);
    dsp::clearToFace(Image10->Canvas, W10, H10);
    dsp::clearToFace(PaintBox9->Canvas, W9, H9);
    dsp::clearToFace(PaintBox10->Canvas, W10, H10);
}

void TForm2::WAV3Click(TObject*)
{
    const QString name = dsp::askFileName(OpenDialog1);
    if (name.isEmpty()) {
        ShowMessage("WAVファイルを選択して下さい。");
        releaseTabKey();
        return;
    }
    // The file is read whole before anything of the current sound is let go;
    // a file that cannot be used has been reported and changes nothing.
    std::optional<dsp::LoadedWave> wave = dsp::loadWaveFile(ChangeFileExt(name, ".wav"));
    if (!wave) {
        releaseTabKey();
        return;
    }
    inputSamples.release();
    outputSamples.release();
    for (const auto& [image, W, H] : {std::tuple{Image2, W2, H2}, {Image4, W4, H4}, {Image5, W5, H5},
                                      {Image7, W7, H7}, {Image6, W6, H6}, {Image8, W8, H8}})
        dsp::clearToFace(image->Canvas, W, H);
    Sleep(2);
    Form2->Refresh();
    releaseTabKey();

    dsp::clearToFace(Image1->Canvas, W1, H1);
    dsp::clearWhitePlot(Image3->Canvas, W3, H3, true);
    header = wave->header;
    sampleCount = wave->count;
    samplingRate = header.sampleRate;
    inputSamples = std::move(wave->samples);
    secondCount = dsp::wholeSeconds(sampleCount, samplingRate);
    pixelsPerSample = W3 / sampleCount;

    Image3->Canvas->Pen->Color = clBlack;
    secondAxis(Image3->Canvas, W3, H3, Image1->Canvas, W1, H1);
    amplitudeLabels(Image1->Canvas, W1, H1);
    Image3->Canvas->Pen->Color = clRed;
    dsp::drawTrace(Image3->Canvas, W3, H3, inputSamples.data(), sampleCount);
    Image3->Canvas->Pen->Color = clBlack;
    releaseTabKey();
}

void TForm2::N4Click(TObject*)
{
    releaseTabKey();

    // The images stay until the recording is drawn on them; the spectrum of
    // its last block is kept as well. Nothing changes before the device
    // delivers its first block.
    dsp::SpectrumWindow window;
    window.form = this;
    for (int k = 1; k <= 10; ++k)
        window.boxes[std::size_t(k - 1)] = covered(k);
    const auto prepare = [this] {
        for (const auto& [image, W, H] : {std::tuple{Image2, W2, H2}, {Image4, W4, H4}, {Image5, W5, H5},
                                          {Image7, W7, H7}, {Image6, W6, H6}, {Image8, W8, H8}})
            dsp::clearToFace(image->Canvas, W, H);
        inputSamples.release();
        outputSamples.release();
    };
    dsp::RecordedSound recorded = dsp::recordWithSpectrum(window, inputWork, header, 32768, prepare,
                                                          {.clearImagesOnceStarted = false,
                                                           .amplitudeLabelsWhileRecording = true,
                                                           .keyUpOnceStarted = true,
                                                           .secondKeyUpPerBlock = true,
                                                           .keepLastSpectrum = true});
    if (!recorded.started)
        return;
    inputSamples = std::move(recorded.samples);
    sampleCount = recorded.count;
    samplingRate = recorded.rate;
    secondCount = recorded.seconds;
    Button1->setEnabled(true);
}

void TForm2::N2Click(TObject*)
{
    Button1->setEnabled(false);
    OpenDialog2->FileName = QString();
    if (!inputSamples) {
        ShowMessage("入力信号を読み込んで下さい。");
        Button1->setEnabled(true);
        return;
    }
    OpenDialog2->Execute();
    const QString name = OpenDialog2->FileName;
    if (name.isEmpty()) {
        ShowMessage("フィルタ係数のファイルを選択して下さい。");
        Button1->setEnabled(true);
        return;
    }
    // Either the whole file is taken or nothing: a file that cannot be used
    // keeps the cascade in force and takes the last load's completion text
    // away, so that nothing claims a load that did not happen.
    dsp::CoefficientFileResult<dsp::BiquadCascade> read = dsp::readBiquadCascadeFile(name);
    if (!read) {
        clearLoadDisplay();
        ShowMessage(dsp::coefficientFileMessage(read.error(), dsp::FilterKind::Iir));
        Button1->setEnabled(true);
        return;
    }
    cascade = read.value();
    coefficientsLoaded = true;
    history.clear(cascade.sectionCount);

    auto strip = [&](TCanvas* canvas, bool pause) {
        for (int i = 0; i < 10; ++i) {
            const int g = 200 - 15 * i;
            canvas->Pen->Color = RGB(g, g, g);
            canvas->Brush->Color = RGB(g, g, g);
            canvas->Rectangle(i * W9 / 10, 0, (i + 1) * W9 / 10, H9);
            if (pause)
                Sleep(100);
        }
    };
    strip(PaintBox9->Canvas, true);
    strip(Image9->Canvas, false);
    dsp::clearToFace(Image10->Canvas, W10, H10);
    Image10->Canvas->Font->Size = 12;
    dsp::textOutWithin(Image10->Canvas, 0, 0, "フィルタ係数読込完了", QRectF(0, 0, W10, H10));
    Button1->setEnabled(true);
}

void TForm2::Button1Click(TObject*)
{
    Button1->setEnabled(false);
    if (!inputSamples || !coefficientsLoaded) {
        ShowMessage(!inputSamples ? "入力信号を読み込んで下さい。" : "フィルタ係数を読み込んで下さい。");
        Button1->setEnabled(true);
        releaseTabKey();
        return;
    }
    clearLoadDisplay();

    // The boxes as the animation finds them, and the same on the images for
    // the final picture.
    auto prepare = [&](bool onImages) {
        auto canvas = [&](int k) { return onImages ? covered(k).image->Canvas : covered(k).box->Canvas; };
        dsp::clearToFace(canvas(2), W2, H2);
        dsp::clearWhitePlot(canvas(4), W4, H4, true);
        dsp::clearToFace(canvas(5), W5, H5);
        dsp::clearToFace(canvas(7), W7, H7);
        dsp::clearWhitePlot(canvas(6), W6, H6, false);
        dsp::clearWhitePlot(canvas(8), W8, H8, false);
        secondAxis(canvas(4), W4, H4, canvas(2), W2, H2);
        amplitudeLabels(canvas(2), W2, H2);
    };
    prepare(false);

    outputSamples = dsp::SampleArray(std::size_t(sampleCount));
    // Every run starts from cleared histories, so that filtering twice gives
    // the same output.
    history.clear(cascade.sectionCount);
    dsp::filterBiquadCascade(inputSamples.data(), sampleCount, cascade, history, outputSamples.data());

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
    run.labels.rateText = FloatToStr(samplingRate * 0.5);
    run.binCount = 256;
    run.initialMaximum = 0;
    run.delay = animationDelay;
    run.keyUpPerBlock = true;
    run.inputWork = &inputWork;
    run.outputWork = &outputWork;
    run.prepareImages = [&] { prepare(true); };
    dsp::animateBlockSpectra(run);

    Button1->setEnabled(true);
    releaseTabKey();
}

void TForm2::ScrollBar1Change(TObject*) { dsp::setAnimationDelay(ScrollBar1, animationDelay); }

void TForm2::N6Click(TObject*)
{
    dsp::saveWhenReady(SaveDialog1, header, inputSamples.data(), sampleCount,
                       {{bool(inputSamples), "音声を入力して下さい。"}});
}

void TForm2::N7Click(TObject*)
{
    dsp::saveWhenReady(SaveDialog1, header, outputSamples.data(), sampleCount,
                       {{bool(inputSamples), "音声を入力後，フィルタ係数を読み込みフィルタリングして下さい。"},
                        {bool(outputSamples), "フィルタリングして下さい。"}});
}

void TForm2::N8Click(TObject*)
{
    if (!dsp::allPresent({{bool(inputSamples), "音声を入力して下さい。"}}, dsp::AfterMissing::TabKeyUp))
        return;
    samplingRate = header.sampleRate;
    blockSize = 512;
    inputWork = dsp::SpectrumWork(9);
    dsp::playWithSpectrum(soundOutput, inputSamples.data(), sampleCount, samplingRate, covered(6), covered(5),
                          clMaroon, 32768, inputWork);
}

void TForm2::N9Click(TObject*)
{
    if (!dsp::allPresent({{bool(inputSamples), "音声を入力して下さい。"}, {bool(outputSamples), "フィルタリングして下さい。"}},
                         dsp::AfterMissing::TabKeyUp))
        return;
    samplingRate = header.sampleRate;
    blockSize = 512;
    inputWork = dsp::SpectrumWork(9);
    dsp::playWithSpectrum(soundOutput, outputSamples.data(), sampleCount, samplingRate, covered(8), covered(7),
                          clNavy, 20000, inputWork);
}

void TForm2::N1Click(TObject*) { dsp::closeForm(this); }
void TForm2::N10Click(TObject*) { dsp::showHowToUse(dsp::sectionReference("3.1")); }
void TForm2::N11Click(TObject*) { dsp::showAbout("Iskarel"); }

}  // namespace iskarel
