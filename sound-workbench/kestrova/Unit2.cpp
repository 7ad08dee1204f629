#include "Unit2.h"

#include "dsp/sample_math.h"
#include "ui/sound_panels.h"

namespace kestrova {

using namespace vcl;

TForm2* Form2 = nullptr;

namespace {

// Every waveform is drawn at the full 16-bit scale: y = H/2 - (H/2) s / 32768.
constexpr double kScale = 32768;

const QString kNoSound = QStringLiteral("音声を入力して下さい。");
const QString kFilterStage1 = QStringLiteral("1段目のノッチフィルタでフィルタリングして下さい。");
const QString kFilterStage2 = QStringLiteral("2段目のノッチフィルタでフィルタリングして下さい。");
const QString kRunStage1 = QStringLiteral("1段目のノッチフィルタを実行して下さい。");
const QString kRunStage2 = QStringLiteral("2段目のノッチフィルタを実行して下さい。");

}  // namespace

TForm2::TForm2()
{
    dsp::cachePaintBoxSizes(*this, {{&W1, &H1}, {&W2, &H2}, {&W3, &H3}, {&W4, &H4},
                                    {&W5, &H5}, {&W6, &H6}, {&W7, &H7}, {&W8, &H8}});
    releaseTabKey();
}

// The sliders work with or without a sound; they do not repaint the window,
// so the coefficient lists catch up at the next repaint.
void TForm2::ScrollBar1Change(TObject*)
{
    stage1.r = (100 - ScrollBar1->Position()) / 100.0;
    Label1->setCaption("r1=" + FloatToStr(stage1.r));
    dsp::setNotchCoefficients(stage1);
}

void TForm2::ScrollBar2Change(TObject*)
{
    stage1.f0 = (200 - ScrollBar2->Position()) / 400.0;
    Label2->setCaption("f01=" + FormatFloat("0.##", samplingRate * stage1.f0));
    dsp::setNotchCoefficients(stage1);
}

void TForm2::ScrollBar3Change(TObject*)
{
    stage2.r = (100 - ScrollBar3->Position()) / 100.0;
    Label4->setCaption("r2=" + FloatToStr(stage2.r));
    dsp::setNotchCoefficients(stage2);
}

void TForm2::ScrollBar4Change(TObject*)
{
    stage2.f0 = (200 - ScrollBar4->Position()) / 400.0;
    Label3->setCaption("f02=" + FormatFloat("0.##", samplingRate * stage2.f0));
    dsp::setNotchCoefficients(stage2);
}

void TForm2::FormPaint(TObject*)
{
    const std::pair<TListBox*, const dsp::NotchSection*> lists[] = {{ListBox1, &stage1}, {ListBox2, &stage2}};
    for (const auto& [list, s] : lists) {
        auto format = [](double v) { return FormatFloat("0.########", v); };
        list->Items->Clear();
        list->Items->Add("G=" + format(1 / s->dcGain));
        list->Items->Add("a0=" + format(s->a0));
        list->Items->Add("a1=" + format(s->a1));
        list->Items->Add("a2=" + format(s->a2));
        list->Items->Add("b1=" + format(s->b1));
        list->Items->Add("b2=" + format(s->b2));
    }
}

void TForm2::WAV1Click(TObject*)
{
    Button1->setEnabled(false);
    Button2->setEnabled(false);
    ListBox1->Items->Clear();
    ListBox2->Items->Clear();
    const QString name = dsp::askFileName(OpenDialog1);
    std::optional<dsp::LoadedWave> wave;
    if (name.isEmpty())
        ShowMessage("WAVファイルを選択して下さい。");
    else
        wave = dsp::loadWaveFile(name);  // read whole; a file that cannot be used changes nothing

    if (wave) {
        inputSamples.release();
        stage1Samples.release();
        stage2Samples.release();
        Form2->Refresh();
        for (TImage* image : {Image1, Image2, Image3, Image4, Image5, Image6, Image7, Image8}) {
            dsp::fillFace(image->Canvas, image->Width(), image->Height());
            image->Canvas->Pen->Color = clBlack;
        }

        header = wave->header;
        sampleCount = wave->count;
        samplingRate = wave->rate;
        Label2->setCaption("f01=" + FloatToStr(samplingRate * stage1.f0));
        Label3->setCaption("f02=" + FloatToStr(samplingRate * stage2.f0));
        secondCount = dsp::wholeSeconds(sampleCount, header.sampleRate);
        pixelsPerSample = W2 / sampleCount;
        pixelsPerSecond = header.sampleRate * pixelsPerSample;
        inputSamples = std::move(wave->samples);

        // The input panel: frame, second numbers and ticks, then the trace in red.
        TCanvas* plot = Image2->Canvas;
        plot->Brush->Color = clWhite;
        plot->Rectangle(0, 0, W2, H2);
        plot->Pen->Color = clRed;
        Image1->Canvas->TextOut(0.03 * W1, 0.88 * H1, "0");
        for (int k = 1; k < secondCount; ++k) {
            plot->MoveTo(k * pixelsPerSecond, H2);
            plot->LineTo(k * pixelsPerSecond, H2 - 10);
            Image1->Canvas->TextOut(0.025 * W1 + k * pixelsPerSecond, 0.88 * H1, IntToStr(k));
        }
        auto y = [&](int v) { return H2 / 2 - (H2 / 2) * v / kScale; };
        for (int n = 1; n < sampleCount; ++n) {
            plot->MoveTo((n - 1) * pixelsPerSample, y(inputSamples[n - 1]));
            plot->LineTo(n * pixelsPerSample, y(inputSamples[n]));
        }
        plot->Pen->Color = clBlack;

        ScrollBar1->setPosition(10);
        ScrollBar2->setPosition(100);
        ScrollBar3->setPosition(10);
        ScrollBar4->setPosition(100);
    }
    Button1->setEnabled(true);
    Button2->setEnabled(true);
    releaseTabKey();
}

TForm2::StagePanel TForm2::stagePanel(int stage)
{
    if (stage == 1)
        return {PaintBox3, Image3, W3, H3, PaintBox4, Image4, PaintBox7, Image7, W7, H7, clBlue, 150, 180, 220};
    return {PaintBox5, Image5, W5, H5, PaintBox6, Image6, PaintBox8, Image8, W8, H8, clTeal, 160, 220, 180};
}

// One pass of a stage's picture: the second numbers on the frame, the white
// plot with the trace, the progress strip filling in 20 darkening segments,
// and the second ticks.
void TForm2::drawStagePass(const StagePanel& panel, TCanvas* frame, TCanvas* plot, TCanvas* strip,
                           const dsp::SampleArray& samples)
{
    frame->TextOut(0.03 * panel.frameW, 0.88 * panel.frameH, "0");
    for (int k = 1; k < secondCount; ++k)
        frame->TextOut(0.025 * panel.frameW + k * pixelsPerSecond, 0.88 * panel.frameH, IntToStr(k));

    plot->Brush->Color = clWhite;
    plot->Pen->Color = clBlack;
    plot->Rectangle(0, 0, W4, H4);  // every plot box has the size of PaintBox4
    plot->Pen->Color = panel.trace;
    const double H = panel.plotBox->Height();
    auto y = [&](int v) { return H / 2 - (H / 2) * v / kScale; };
    const int chunk = sampleCount / 20;
    int p = 0;
    for (int n = 1; n < sampleCount; ++n) {
        plot->MoveTo((n - 1) * pixelsPerSample, y(samples[n - 1]));
        plot->LineTo(n * pixelsPerSample, y(samples[n]));
        if (n > p * chunk && p < 20) {
            const TColor c = RGB(panel.red - 5 * p, panel.green - 5 * p, panel.blue - 5 * p);
            strip->Pen->Color = c;
            strip->Brush->Color = c;
            strip->Rectangle(p * panel.stripW / 20, 0, (p + 1) * panel.stripW / 20, panel.stripH);
            ++p;
        }
    }
    plot->Pen->Color = clBlack;
    for (int k = 0; k < secondCount; ++k) {
        plot->MoveTo(k * pixelsPerSecond, H);
        plot->LineTo(k * pixelsPerSecond, H - 10);
    }
}

// First on the screen, then the same again on the images, which keep it.
void TForm2::drawStageOutput(int stage, const dsp::SampleArray& samples)
{
    const StagePanel panel = stagePanel(stage);
    drawStagePass(panel, panel.frameBox->Canvas, panel.plotBox->Canvas, panel.stripBox->Canvas, samples);
    releaseTabKey();
    dsp::fillFace(panel.stripImage->Canvas, panel.stripW, panel.stripH);
    drawStagePass(panel, panel.frameImage->Canvas, panel.plotImage->Canvas, panel.stripImage->Canvas, samples);
}

void TForm2::Button1Click(TObject*)
{
    Button1->setEnabled(false);
    if (!inputSamples) {
        ShowMessage(kNoSound);
    } else {
        stage1Samples = dsp::SampleArray(std::size_t(sampleCount));
        dsp::fillFace(PaintBox3->Canvas, W3, H3);
        dsp::fillFace(PaintBox7->Canvas, W7, H7);
        dsp::runNotch(stage1, inputSamples.data(), stage1Samples.data(), sampleCount);
        drawStageOutput(1, stage1Samples);
    }
    Button1->setEnabled(true);
    releaseTabKey();
}

void TForm2::Button2Click(TObject*)
{
    Button2->setEnabled(false);
    if (!inputSamples) {
        ShowMessage(kNoSound);
    } else if (!stage1Samples) {
        ShowMessage(kFilterStage1);
    } else {
        stage2Samples = dsp::SampleArray(std::size_t(sampleCount));
        dsp::fillFace(PaintBox5->Canvas, W5, H5);
        dsp::fillFace(PaintBox8->Canvas, W8, H8);
        dsp::runNotch(stage2, stage1Samples.data(), stage2Samples.data(), sampleCount);
        drawStageOutput(2, stage2Samples);
    }
    Button2->setEnabled(true);
    releaseTabKey();
}

void TForm2::N6Click(TObject*)
{
    dsp::saveWhenReady(SaveDialog1, header, stage1Samples.data(), sampleCount,
                       {{bool(inputSamples), kNoSound}, {bool(stage1Samples), kFilterStage1}});
}

void TForm2::N7Click(TObject*)
{
    dsp::saveWhenReady(SaveDialog1, header, stage2Samples.data(), sampleCount,
                       {{bool(inputSamples), kNoSound},
                        {bool(stage1Samples), kFilterStage1},
                        {bool(stage2Samples), kFilterStage2}});
}

// Plays one signal with the count and rate that the header gives.
void TForm2::play(const dsp::SampleArray& samples)
{
    sampleCount = header.dataSize / header.blockAlign;
    samplingRate = header.sampleRate;
    dsp::playSamples(soundOutput, samples.data(), sampleCount, samplingRate);
}

void TForm2::N8Click(TObject*)
{
    if (dsp::allPresent({{bool(inputSamples), kNoSound}}, dsp::AfterMissing::TabKeyUp))
        play(inputSamples);
}

void TForm2::N5Click(TObject*)
{
    if (dsp::allPresent({{bool(inputSamples), kNoSound}, {bool(stage1Samples), kRunStage1}},
                        dsp::AfterMissing::TabKeyUp))
        play(stage1Samples);
}

void TForm2::N9Click(TObject*)
{
    if (dsp::allPresent({{bool(inputSamples), kNoSound},
                         {bool(stage1Samples), kRunStage1},
                         {bool(stage2Samples), kRunStage2}},
                        dsp::AfterMissing::TabKeyUp))
        play(stage2Samples);
}

void TForm2::N1Click(TObject*) { dsp::closeForm(this); }
void TForm2::N10Click(TObject*) { dsp::showHowToUse(dsp::sectionReference("3.5.3")); }
void TForm2::N12Click(TObject*) { dsp::showAbout("Kestrova"); }

}  // namespace kestrova
