/*
 * Runs a loaded sound through two notch filters in series, one button click per stage. Opening a
 * file replaces inputSamples and discards both stage outputs; the first button then turns
 * inputSamples into stage1Samples, and the second turns stage1Samples into stage2Samples. The
 * sliders only change the coefficients in stage1 and stage2, so an output follows a slider at the
 * next click of its button. Drawing, saving and playing share the count, rate and header of the
 * last file opened.
 */
#include "Unit2.h"

#include "ui/box_clearing.h"
#include "ui/command_guards.h"
#include "ui/wav.h"

namespace kestrova {

using namespace vcl;

// WAV1Click repaints through this pointer, so it must point to the window before a file is opened.
TForm2* Form2 = nullptr;

namespace {

// Every waveform is drawn at the full 16-bit scale: y = H/2 - (H/2) s / 32768.
constexpr double kScale = 32768;

// The kFilter texts are shown when filtering or saving lacks a stage's output, the kRun texts when
// playing does.
const QString kNoSound = QStringLiteral("音声を入力して下さい。");
const QString kFilterStage1 = QStringLiteral("1段目のノッチフィルタでフィルタリングして下さい。");
const QString kFilterStage2 = QStringLiteral("2段目のノッチフィルタでフィルタリングして下さい。");
const QString kRunStage1 = QStringLiteral("1段目のノッチフィルタを実行して下さい。");
const QString kRunStage2 = QStringLiteral("2段目のノッチフィルタを実行して下さい。");

}  // namespace

TForm2::TForm2()
{
    // The class gives W1 to H8 no initial values, so this has to run before any handler draws.
    ui::cachePaintBoxSizes(*this, {{&W1, &H1}, {&W2, &H2}, {&W3, &H3}, {&W4, &H4},
                                    {&W5, &H5}, {&W6, &H6}, {&W7, &H7}, {&W8, &H8}});
    releaseTabKey();
}

// The sliders work with or without a sound; they do not repaint the window,
// so the coefficient lists catch up at the next repaint.
void TForm2::ScrollBar1Change(TObject*) { ui::tuneNotchRadius(stage1, ScrollBar1, Label1, "r1="); }
void TForm2::ScrollBar2Change(TObject*)
{
    ui::tuneNotchFrequency(stage1, ScrollBar2, {}, samplingRate, Label2, "f01=");
}
void TForm2::ScrollBar3Change(TObject*) { ui::tuneNotchRadius(stage2, ScrollBar3, Label4, "r2="); }
void TForm2::ScrollBar4Change(TObject*)
{
    ui::tuneNotchFrequency(stage2, ScrollBar4, {}, samplingRate, Label3, "f02=");
}

// Both lists name the numbers alike, without the stage's digit.
void TForm2::FormPaint(TObject*)
{
    ui::listNotchCoefficients(ListBox1, stage1, "");
    ui::listNotchCoefficients(ListBox2, stage2, "");
}

// The button handlers read the arrays replaced here, so both buttons stay off from before the file
// dialog until the end. The lists are emptied at once, even if no file is chosen; FormPaint fills
// them again from the unchanged stages.
void TForm2::WAV1Click(TObject*)
{
    Button1->setEnabled(false);
    Button2->setEnabled(false);
    ListBox1->Items->Clear();
    ListBox2->Items->Clear();
    const QString name = ui::askFileName(OpenDialog1);
    std::optional<ui::LoadedWave> wave;
    if (name.isEmpty())
        ShowMessage("WAVファイルを選択して下さい。");
    else
        wave = ui::loadWaveFile(name);  // read whole; a file that cannot be used changes nothing

    if (wave) {
        // The stage outputs belong to the old sound and go with it, so that the second stage,
        // saving and playing ask for new runs.
        inputSamples.release();
        stage1Samples.release();
        stage2Samples.release();
        Form2->Refresh();
        ui::clearImagesToFace({Image1, Image2, Image3, Image4, Image5, Image6, Image7, Image8});

        // Has to come before the labels and the plot, which read the sampling rate, second count
        // and pixel scales of the new sound.
        takeWave(*wave, W2);
        ui::showNotchFrequency(Label2, "f01=", samplingRate, stage1);
        ui::showNotchFrequency(Label3, "f02=", samplingRate, stage2);

        // The input panel: frame, second numbers and ticks (in the trace's
        // red), then the trace.
        TCanvas* plot = Image2->Canvas;
        plot->Brush->Color = clWhite;
        plot->Rectangle(0, 0, W2, H2);
        plot->Pen->Color = clRed;
        ui::drawSecondNumbers(Image1->Canvas, W1, H1, ui::kStagePanelNumbers, *this);
        ui::drawSecondTicks(plot, 1, secondCount, pixelsPerSecond, H2);
        ui::drawNotchTrace(plot, inputSamples, sampleCount, pixelsPerSample, H2, kScale);
        // Rectangle outlines with the current pen, so a pen left red would colour the frame of the
        // next file.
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

// Gathers one stage's boxes, images, sizes and colours, so that one drawing routine serves both
// stages. Any stage number other than 1 gives the second panel.
ui::NotchStagePanel TForm2::stagePanel(int stage) const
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
        ui::fillFace(PaintBox3->Canvas, W3, H3);
        ui::fillFace(PaintBox7->Canvas, W7, H7);
        // The filter reads the untouched input, so repeated clicks do not filter the sound twice.
        // A stage 2 output made earlier stays as it is until the second button is clicked again.
        stage1Samples = ui::notchOutput(stage1, inputSamples, sampleCount);
        ui::drawNotchStageOutput(stagePanel(1), stage1Samples, *this, kScale);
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
        // Having a sound is not enough here: this stage takes its input from stage 1, never from
        // the loaded sound.
        ShowMessage(kFilterStage1);
    } else {
        ui::fillFace(PaintBox5->Canvas, W5, H5);
        ui::fillFace(PaintBox8->Canvas, W8, H8);
        stage2Samples = ui::notchOutput(stage2, stage1Samples, sampleCount);
        ui::drawNotchStageOutput(stagePanel(2), stage2Samples, *this, kScale);
    }
    Button2->setEnabled(true);
    releaseTabKey();
}

void TForm2::N6Click(TObject*)
{
    // The data pointer is taken before the conditions are looked at, so it is the list of
    // conditions that has to keep an absent output from being written.
    ui::saveWhenReady(SaveDialog1, header, stage1Samples.data(), sampleCount,
                       {{bool(inputSamples), kNoSound}, {bool(stage1Samples), kFilterStage1}});
}

void TForm2::N7Click(TObject*)
{
    // The conditions follow the order of work, from the input to stage 2, each with the text that
    // names its own step.
    ui::saveWhenReady(SaveDialog1, header, stage2Samples.data(), sampleCount,
                       {{bool(inputSamples), kNoSound},
                        {bool(stage1Samples), kFilterStage1},
                        {bool(stage2Samples), kFilterStage2}});
}

void TForm2::N8Click(TObject*)
{
    if (ui::allPresent({{bool(inputSamples), kNoSound}}, ui::AfterMissing::TabKeyUp))
        playAsInHeader(inputSamples);
}

void TForm2::N5Click(TObject*)
{
    if (ui::allPresent({{bool(inputSamples), kNoSound}, {bool(stage1Samples), kRunStage1}},
                        ui::AfterMissing::TabKeyUp))
        playAsInHeader(stage1Samples);
}

void TForm2::N9Click(TObject*)
{
    if (ui::allPresent({{bool(inputSamples), kNoSound},
                         {bool(stage1Samples), kRunStage1},
                         {bool(stage2Samples), kRunStage2}},
                        ui::AfterMissing::TabKeyUp))
        playAsInHeader(stage2Samples);
}

void TForm2::N1Click(TObject*) { ui::closeForm(this); }
void TForm2::N10Click(TObject*) { ui::showHowToUse(ui::sectionReference("3.5.3")); }
void TForm2::N12Click(TObject*) { ui::showAbout("Kestrova"); }

}  // namespace kestrova
