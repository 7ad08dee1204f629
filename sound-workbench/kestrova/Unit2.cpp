#include "Unit2.h"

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
void TForm2::ScrollBar1Change(TObject*) { dsp::tuneNotchRadius(stage1, ScrollBar1, Label1, "r1="); }
void TForm2::ScrollBar2Change(TObject*)
{
    dsp::tuneNotchFrequency(stage1, ScrollBar2, {}, samplingRate, Label2, "f01=");
}
void TForm2::ScrollBar3Change(TObject*) { dsp::tuneNotchRadius(stage2, ScrollBar3, Label4, "r2="); }
void TForm2::ScrollBar4Change(TObject*)
{
    dsp::tuneNotchFrequency(stage2, ScrollBar4, {}, samplingRate, Label3, "f02=");
}

// Both lists name the numbers alike, without the stage's digit.
void TForm2::FormPaint(TObject*)
{
    dsp::listNotchCoefficients(ListBox1, stage1, "");
    dsp::listNotchCoefficients(ListBox2, stage2, "");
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
        dsp::clearImagesToFace({Image1, Image2, Image3, Image4, Image5, Image6, Image7, Image8});

        takeWave(*wave, W2);
        dsp::showNotchFrequency(Label2, "f01=", samplingRate, stage1);
        dsp::showNotchFrequency(Label3, "f02=", samplingRate, stage2);

        // The input panel: frame, second numbers and ticks (in the trace's
        // red), then the trace.
        TCanvas* plot = Image2->Canvas;
        plot->Brush->Color = clWhite;
        plot->Rectangle(0, 0, W2, H2);
        plot->Pen->Color = clRed;
        dsp::drawSecondNumbers(Image1->Canvas, W1, H1, dsp::kStagePanelNumbers, *this);
        dsp::drawSecondTicks(plot, 1, secondCount, pixelsPerSecond, H2);
        dsp::drawNotchTrace(plot, inputSamples, sampleCount, pixelsPerSample, H2, kScale);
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

dsp::NotchStagePanel TForm2::stagePanel(int stage) const
{
    // Every plot box has the size of PaintBox4.
    if (stage == 1)
        return {PaintBox3, Image3, W3, H3, PaintBox4, Image4, W4, H4, H4, PaintBox7, Image7, W7, H7, clBlue, 150, 180, 220};
    return {PaintBox5, Image5, W5, H5, PaintBox6, Image6, W4, H4, H6, PaintBox8, Image8, W8, H8, clTeal, 160, 220, 180};
}

void TForm2::Button1Click(TObject*)
{
    Button1->setEnabled(false);
    if (!inputSamples) {
        ShowMessage(kNoSound);
    } else {
        dsp::fillFace(PaintBox3->Canvas, W3, H3);
        dsp::fillFace(PaintBox7->Canvas, W7, H7);
        stage1Samples = dsp::notchOutput(stage1, inputSamples, sampleCount);
        dsp::drawNotchStageOutput(stagePanel(1), stage1Samples, *this, kScale);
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
        dsp::fillFace(PaintBox5->Canvas, W5, H5);
        dsp::fillFace(PaintBox8->Canvas, W8, H8);
        stage2Samples = dsp::notchOutput(stage2, stage1Samples, sampleCount);
        dsp::drawNotchStageOutput(stagePanel(2), stage2Samples, *this, kScale);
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

void TForm2::N8Click(TObject*)
{
    if (dsp::allPresent({{bool(inputSamples), kNoSound}}, dsp::AfterMissing::TabKeyUp))
        playAsInHeader(inputSamples);
}

void TForm2::N5Click(TObject*)
{
    if (dsp::allPresent({{bool(inputSamples), kNoSound}, {bool(stage1Samples), kRunStage1}},
                        dsp::AfterMissing::TabKeyUp))
        playAsInHeader(stage1Samples);
}

void TForm2::N9Click(TObject*)
{
    if (dsp::allPresent({{bool(inputSamples), kNoSound},
                         {bool(stage1Samples), kRunStage1},
                         {bool(stage2Samples), kRunStage2}},
                        dsp::AfterMissing::TabKeyUp))
        playAsInHeader(stage2Samples);
}

void TForm2::N1Click(TObject*) { dsp::closeForm(this); }
void TForm2::N10Click(TObject*) { dsp::showHowToUse(dsp::sectionReference("3.5.3")); }
void TForm2::N12Click(TObject*) { dsp::showAbout("Kestrova"); }

}  // namespace kestrova
