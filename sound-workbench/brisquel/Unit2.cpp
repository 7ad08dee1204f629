#include "Unit2.h"

#include "dsp/sample_math.h"
#include "ui/recording.h"
#include "ui/box_clearing.h"
#include "ui/command_guards.h"
#include "ui/wav.h"

#include <cmath>
#include <vector>

namespace brisquel {

using namespace vcl;

TForm2* Form2 = nullptr;

QuizTones drawQuizTones(bool twoTones)
{
    QuizTones tones;
    vcl::srand(static_cast<unsigned>(vcl::time(nullptr)));
    if (!twoTones) {
        tones.frequency1 = (vcl::rand() * 200 / 32767) * 0.5 / 200;
        return tones;
    }
    tones.frequency1 = (vcl::rand() * 100 / 32767) * 0.25 / 100;
    // A second seed, so that the second tone does not follow from the first.
    const auto first = static_cast<std::uint32_t>(vcl::time(nullptr));
    const auto second = static_cast<std::uint32_t>(vcl::time(nullptr));
    vcl::srand(first * second);  // the product wraps modulo 2^32
    tones.frequency2 = (vcl::rand() * 100 / 32767) * 0.25 / 100 + 0.25;
    return tones;
}

void addQuizTones(std::int16_t* samples, int count, bool twoTones, const QuizTones& tones, double amplitude)
{
    for (int n = 0; n < count; ++n) {
        double tone = std::sin(kTwoPi * tones.frequency1 * n);
        if (twoTones)
            tone += std::sin(kTwoPi * tones.frequency2 * n);
        samples[n] = dsp::wrapToInt16(samples[n] + std::trunc(amplitude * tone));
    }
}

namespace {

const QString kNoSound = QStringLiteral("音声を入力して下さい。");
// Messages about the two notch stages.
const QString kUseStage1 = QStringLiteral("１段目のノッチフィルタで操作して下さい。");
const QString kStartWithStage1 = QStringLiteral("１段目のノッチフィルタから始めて下さい。");
const QString kInputThenStage1 = QStringLiteral("音声を入力し，先に１段目のノッチフィルタを実行してください。");
const QString kInputThenStage1b = QStringLiteral("音声を入力し，先に１段目のノッチフィルタを実行して下さい。");
const QString kFilterStage1 = QStringLiteral("１段目のノッチフィルタでフィルタリングして下さい。");
const QString kNoStage2Output =
    QStringLiteral("付加正弦波の個数が１個なので，２段目のノッチフィルタの出力信号はありません。");
const QString kFilterStage2 = QStringLiteral("２段目のノッチフィルタでフィルタリングして下さい。");

}  // namespace

TForm2::TForm2()
{
    ui::cachePaintBoxSizes(*this, {{&W1, &H1}, {&W2, &H2}, {&W3, &H3}, {&W4, &H4},
                                    {&W5, &H5}, {&W6, &H6}, {&W7, &H7}, {&W8, &H8}});
    releaseTabKey();
}

// ---- The two notch stages -------------------------------------------------

// The sliders need a sound. They do not repaint the window, so the
// coefficient lists catch up at the next repaint.
void TForm2::ScrollBar1Change(TObject*)
{
    if (ui::allPresent({{bool(inputSamples), kNoSound}}))
        ui::tuneNotchRadius(stage1, ScrollBar1, Label1, "r1=");
}

void TForm2::ScrollBar2Change(TObject*)
{
    if (ui::allPresent({{bool(inputSamples), kNoSound}}))
        ui::tuneNotchFrequency(stage1, ScrollBar2, {}, samplingRate, Label2, "f01=");
}

// With one tone chosen the second stage is not used: a change is refused with
// a message, or ignored silently when the sound itself was made with two.
bool TForm2::stage2ChangeAccepted()
{
    if (!ui::allPresent({{bool(inputSamples), kNoSound}}))
        return false;
    if (RadioGroup1->ItemIndex() == 0) {
        if (soundToneMode != 1)
            ShowMessage(kUseStage1);
        return false;
    }
    return true;
}

void TForm2::ScrollBar3Change(TObject*)
{
    if (stage2ChangeAccepted())
        ui::tuneNotchRadius(stage2, ScrollBar3, Label4, "r2=");
}

void TForm2::ScrollBar4Change(TObject*)
{
    if (stage2ChangeAccepted())
        ui::tuneNotchFrequency(stage2, ScrollBar4, {}, samplingRate, Label3, "f02=");
}

// Each list names the numbers with its stage's digit.
void TForm2::FormPaint(TObject*)
{
    ui::listNotchCoefficients(ListBox1, stage1, "1");
    ui::listNotchCoefficients(ListBox2, stage2, "2");
}

// The stages' pictures have no second numbers; every plot box has the size of
// PaintBox4.
ui::NotchStagePanel TForm2::stagePanel(int stage) const
{
    if (stage == 1)
        return {nullptr, nullptr, 0, 0, PaintBox4, Image4, W4, H4, H4, PaintBox7, Image7, W7, H7, clBlue, 150, 180, 220};
    return {nullptr, nullptr, 0, 0, PaintBox6, Image6, W4, H4, H6, PaintBox8, Image8, W8, H8, clTeal, 160, 220, 180};
}

void TForm2::Button1Click(TObject*)
{
    stage1Done = 1;
    Button1->setEnabled(false);
    ui::fillFace(PaintBox7->Canvas, W7, H7);
    if (!inputSamples) {
        ShowMessage(kNoSound);
    } else {
        stage1Samples = ui::notchOutput(stage1, inputSamples, sampleCount);
        ui::drawNotchStageOutput(stagePanel(1), stage1Samples, *this, traceScale());
    }
    Button1->setEnabled(true);
    releaseTabKey();
}

void TForm2::Button2Click(TObject*)
{
    if (twoTonesSelected() && stage1Done == 0) {
        ShowMessage(kStartWithStage1);
        Button2->setEnabled(true);
        releaseTabKey();
        return;
    }
    Button2->setEnabled(false);
    if (!inputSamples) {
        ShowMessage(kInputThenStage1);
    } else {
        ui::fillFace(PaintBox8->Canvas, W8, H8);
        if (!twoTonesSelected()) {
            ShowMessage(QStringLiteral("１段目フィルタリングボタンで操作してください。"));
        } else if (!stage1Samples) {
            ShowMessage(kFilterStage1);  // stage 2 filters the output of stage 1
        } else {
            stage2Samples = ui::notchOutput(stage2, stage1Samples, sampleCount);
            ui::drawNotchStageOutput(stagePanel(2), stage2Samples, *this, traceScale());
        }
    }
    Button2->setEnabled(true);
    releaseTabKey();
}

// ---- Sound input: the hidden tones ------------------------------------------

void TForm2::clearPictures()
{
    ui::clearImagesToFace({Image1, Image2, Image3, Image4, Image5, Image6, Image7, Image8});
}

void TForm2::addQuizTones()
{
    const bool two = twoTonesSelected();
    const QuizTones tones = drawQuizTones(two);
    toneFrequency1 = tones.frequency1;
    if (two)
        toneFrequency2 = tones.frequency2;
    brisquel::addQuizTones(inputSamples.data(), sampleCount, two, tones, toneAmplitude);
    plotScale = dsp::peakMagnitude(inputSamples.data(), sampleCount);
}

// The tone-added sound in red on the input panel, and the time axes of the
// input panel and of the output panels in use.
void TForm2::drawInputPanels()
{
    struct Panel { TImage* frame; TImage* plot; double fw, fh, h; };
    std::vector<Panel> panels = {{Image1, Image2, W1, H1, H2}, {Image3, Image4, W3, H3, H4}};
    if (twoTonesSelected())
        panels.push_back({Image5, Image6, W5, H5, H6});

    for (const Panel& p : panels)
        ui::clearWhitePlot(p.plot->Canvas, p.plot->Width(), p.plot->Height(), false);
    Image2->Canvas->Pen->Color = clRed;
    ui::drawNotchTrace(Image2->Canvas, inputSamples, sampleCount, pixelsPerSample, H2, traceScale());
    Image2->Canvas->Pen->Color = clBlack;
    for (const Panel& p : panels) {
        ui::drawSecondNumbers(p.frame->Canvas, p.fw, p.fh, ui::kStagePanelNumbers, *this);
        ui::drawSecondTicks(p.plot->Canvas, 1, secondCount, pixelsPerSecond, p.h);
    }
}

// The end of both inputs: the sliders back to the start section (the stage-2
// ones only when the previous sound had two tones), the mode of the new sound
// and the stage buttons for it.
void TForm2::finishInput()
{
    ScrollBar1->setPosition(10);
    ScrollBar2->setPosition(100);
    if (soundToneMode == 1) {
        ScrollBar3->setPosition(10);
        ScrollBar4->setPosition(100);
    }
    soundToneMode = RadioGroup1->ItemIndex();
    Button1->setEnabled(true);
    Button2->setEnabled(twoTonesSelected());
    releaseTabKey();
}

void TForm2::WAV2Click(TObject*)
{
    const QString name = ui::askFileName(OpenDialog1);
    if (name.isEmpty()) {
        ShowMessage("WAVファイルを選択して下さい。");
        releaseTabKey();
        return;
    }
    // The file is read whole before anything of the current sound is let go;
    // a file that cannot be used leaves everything as it was.
    std::optional<ui::LoadedWave> wave = ui::loadWaveFile(name);
    if (!wave) {
        releaseTabKey();
        return;
    }
    if (twoTonesSelected())
        stage1Done = 0;
    inputSamples.release();
    stage1Samples.release();
    stage2Samples.release();
    Form2->Refresh();
    clearPictures();
    Sleep(1);
    for (TPaintBox* box : {PaintBox1, PaintBox3, PaintBox5, PaintBox7, PaintBox8})
        ui::fillFace(box->Canvas, box->Width(), box->Height());

    takeWave(*wave, W2);
    ui::showNotchFrequency(Label2, "f01=", samplingRate, stage1);
    ui::showNotchFrequency(Label3, "f02=", samplingRate, stage2);

    addQuizTones();
    drawInputPanels();
    finishInput();
}

void TForm2::N6Click(TObject*)
{
    ui::RecordOptions options;
    options.scope = PaintBox2;
    options.scopeWidth = W2;
    options.scopeHeight = H2;
    options.failureText = QStringLiteral("入力オーディオデバイスが使用できません");
    options.keyUpPerBlock = true;
    options.prepare = [this] {
        if (twoTonesSelected())
            stage1Done = 0;
        inputSamples.release();
        stage1Samples.release();
        stage2Samples.release();
        clearPictures();
        for (TPaintBox* box : {PaintBox1, PaintBox3, PaintBox5, PaintBox7, PaintBox8})
            ui::fillFace(box->Canvas, box->Width(), box->Height());
        takeRecordedLength(ui::kRecordCount, ui::kRecordSeconds, W2);
    };
    ui::RecordedSound recorded = ui::recordSound(this, header, options);
    if (!recorded.started) {
        releaseTabKey();
        return;
    }
    samplingRate = recorded.rate;
    takeRecordedLength(recorded.count, recorded.seconds, W2);
    inputSamples = std::move(recorded.samples);
    ui::showNotchFrequency(Label2, "f01=", ui::kRecordRate, stage1);
    ui::showNotchFrequency(Label3, "f02=", ui::kRecordRate, stage2);
    addQuizTones();
    drawInputPanels();
    finishInput();
}

// ---- Saving and playing ---------------------------------------------------

void TForm2::N7Click(TObject*)
{
    ui::saveWhenReady(SaveDialog1, header, inputSamples.data(), sampleCount,
                       {{bool(inputSamples), kInputThenStage1}});
}

void TForm2::N12Click(TObject*)
{
    ui::saveWhenReady(SaveDialog1, header, stage1Samples.data(), sampleCount,
                       {{bool(inputSamples), kInputThenStage1b}, {bool(stage1Samples), kFilterStage1}});
}

// The guards of the stage-2 output: true (after its message) when there is none.
bool TForm2::stage2OutputMissing()
{
    return !ui::allPresent({{bool(inputSamples), kInputThenStage1},
                             {bool(stage1Samples), kFilterStage1},
                             {twoTonesSelected(), kNoStage2Output},
                             {bool(stage2Samples), kFilterStage2}});
}

void TForm2::N8Click(TObject*)
{
    if (!stage2OutputMissing())
        ui::saveWaveFile(SaveDialog1, header, stage2Samples.data(), sampleCount);
}

void TForm2::N9Click(TObject*)
{
    if (ui::allPresent({{bool(inputSamples), kNoSound}}, ui::AfterMissing::TabKeyUp))
        playAsInHeader(inputSamples);
}

void TForm2::N10Click(TObject*)
{
    if (ui::allPresent({{bool(inputSamples), kNoSound}, {bool(stage1Samples), "１段目フィルタリングを実行して下さい。"}},
                        ui::AfterMissing::TabKeyUp))
        playAsInHeader(stage1Samples);
}

void TForm2::N13Click(TObject*)
{
    if (stage2OutputMissing()) {
        releaseTabKey();
        return;
    }
    playAsInHeader(stage2Samples);
}

void TForm2::N1Click(TObject*) { ui::closeForm(this); }
void TForm2::N5Click(TObject*) { ui::showHowToUse(ui::sectionReference("3.5.3")); }
void TForm2::N14Click(TObject*) { ui::showAbout("Brisquel"); }

}  // namespace brisquel
