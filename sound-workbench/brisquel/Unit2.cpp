#include "Unit2.h"

#include "dsp/sample_math.h"
#include "ui/sound_panels.h"

#include <cmath>
#include <cstdlib>
#include <tuple>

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
    dsp::cachePaintBoxSizes(*this, {{&W1, &H1}, {&W2, &H2}, {&W3, &H3}, {&W4, &H4},
                                    {&W5, &H5}, {&W6, &H6}, {&W7, &H7}, {&W8, &H8}});
    releaseTabKey();
}

// ---- The two notch stages -------------------------------------------------

// The sliders need a sound. They do not repaint the window, so the
// coefficient lists catch up at the next repaint.
void TForm2::ScrollBar1Change(TObject*)
{
    if (!inputSamples) {
        ShowMessage(kNoSound);
        return;
    }
    stage1.r = (100 - ScrollBar1->Position()) / 100.0;
    Label1->setCaption("r1=" + FloatToStr(stage1.r));
    dsp::setNotchCoefficients(stage1);
}

void TForm2::ScrollBar2Change(TObject*)
{
    if (!inputSamples) {
        ShowMessage(kNoSound);
        return;
    }
    stage1.f0 = (200 - ScrollBar2->Position()) / 400.0;
    Label2->setCaption("f01=" + FormatFloat("0.##", samplingRate * stage1.f0));
    dsp::setNotchCoefficients(stage1);
}

// With one tone chosen the second stage is not used: a change is refused with
// a message, or ignored silently when the sound itself was made with two.
bool TForm2::stage2ChangeAccepted()
{
    if (!inputSamples) {
        ShowMessage(kNoSound);
        return false;
    }
    if (RadioGroup1->ItemIndex() == 0) {
        if (soundToneMode != 1)
            ShowMessage(kUseStage1);
        return false;
    }
    return true;
}

void TForm2::ScrollBar3Change(TObject*)
{
    if (!stage2ChangeAccepted())
        return;
    stage2.r = (100 - ScrollBar3->Position()) / 100.0;
    Label4->setCaption("r2=" + FloatToStr(stage2.r));
    dsp::setNotchCoefficients(stage2);
}

void TForm2::ScrollBar4Change(TObject*)
{
    if (!stage2ChangeAccepted())
        return;
    stage2.f0 = (200 - ScrollBar4->Position()) / 400.0;
    Label3->setCaption("f02=" + FormatFloat("0.##", samplingRate * stage2.f0));
    dsp::setNotchCoefficients(stage2);
}

void TForm2::FormPaint(TObject*)
{
    const std::tuple<TListBox*, const dsp::NotchSection*, QString> lists[] = {
        {ListBox1, &stage1, QStringLiteral("1")}, {ListBox2, &stage2, QStringLiteral("2")}};
    for (const auto& [list, s, n] : lists) {
        auto format = [](double v) { return FormatFloat("0.########", v); };
        list->Items->Clear();
        list->Items->Add("G" + n + "=" + format(1 / s->dcGain));
        list->Items->Add("a" + n + "0=" + format(s->a0));
        list->Items->Add("a" + n + "1=" + format(s->a1));
        list->Items->Add("a" + n + "2=" + format(s->a2));
        list->Items->Add("b" + n + "1=" + format(s->b1));
        list->Items->Add("b" + n + "2=" + format(s->b2));
    }
}

// One pass of a stage's picture: the white plot with the trace, the progress
// strip filling in 20 darkening segments, and the second ticks.
void TForm2::drawStagePass(int stage, TCanvas* plot, TCanvas* strip, const dsp::SampleArray& samples)
{
    const TColor trace = stage == 1 ? clBlue : clTeal;
    const int red = stage == 1 ? 150 : 160, green = stage == 1 ? 180 : 220, blue = stage == 1 ? 220 : 180;
    const double stripW = stage == 1 ? W7 : W8, stripH = stage == 1 ? H7 : H8;
    const double H = stage == 1 ? H4 : H6;

    plot->Brush->Color = clWhite;
    plot->Pen->Color = clBlack;
    plot->Rectangle(0, 0, W4, H4);  // every plot box has the size of PaintBox4
    plot->Pen->Color = trace;
    const double scale = plotScale > 0 ? plotScale : 1;  // a silent sound lies on the centre line
    auto y = [&](int v) { return H / 2 - (H / 2) * v / scale; };
    const int chunk = sampleCount / 20;
    int p = 0;
    for (int n = 1; n < sampleCount; ++n) {
        plot->MoveTo((n - 1) * pixelsPerSample, y(samples[n - 1]));
        plot->LineTo(n * pixelsPerSample, y(samples[n]));
        if (n > p * chunk && p < 20) {
            const TColor c = RGB(red - 5 * p, green - 5 * p, blue - 5 * p);
            strip->Pen->Color = c;
            strip->Brush->Color = c;
            strip->Rectangle(p * stripW / 20, 0, (p + 1) * stripW / 20, stripH);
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
    TPaintBox* box = stage == 1 ? PaintBox4 : PaintBox6;
    TPaintBox* strip = stage == 1 ? PaintBox7 : PaintBox8;
    TImage* boxImage = stage == 1 ? Image4 : Image6;
    TImage* stripImage = stage == 1 ? Image7 : Image8;
    drawStagePass(stage, box->Canvas, strip->Canvas, samples);
    releaseTabKey();
    dsp::fillFace(stripImage->Canvas, stage == 1 ? W7 : W8, stage == 1 ? H7 : H8);
    drawStagePass(stage, boxImage->Canvas, stripImage->Canvas, samples);
}

void TForm2::Button1Click(TObject*)
{
    stage1Done = 1;
    Button1->setEnabled(false);
    dsp::fillFace(PaintBox7->Canvas, W7, H7);
    if (!inputSamples) {
        ShowMessage(kNoSound);
    } else {
        stage1Samples = dsp::SampleArray(std::size_t(sampleCount));
        dsp::runNotch(stage1, inputSamples.data(), stage1Samples.data(), sampleCount);
        drawStageOutput(1, stage1Samples);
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
        dsp::fillFace(PaintBox8->Canvas, W8, H8);
        if (!twoTonesSelected()) {
            ShowMessage(QStringLiteral("１段目フィルタリングボタンで操作してください。"));
        } else if (!stage1Samples) {
            ShowMessage(kFilterStage1);  // stage 2 filters the output of stage 1
        } else {
            stage2Samples = dsp::SampleArray(std::size_t(sampleCount));
            dsp::runNotch(stage2, stage1Samples.data(), stage2Samples.data(), sampleCount);
            drawStageOutput(2, stage2Samples);
        }
    }
    Button2->setEnabled(true);
    releaseTabKey();
}

// ---- Sound input: the hidden tones ------------------------------------------

void TForm2::clearPictures()
{
    for (TImage* image : {Image1, Image2, Image3, Image4, Image5, Image6, Image7, Image8}) {
        dsp::fillFace(image->Canvas, image->Width(), image->Height());
        image->Canvas->Pen->Color = clBlack;
    }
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
    const bool two = twoTonesSelected();
    struct Panel { TImage* frame; TImage* plot; double fw, fh, h; };
    std::vector<Panel> panels = {{Image1, Image2, W1, H1, H2}, {Image3, Image4, W3, H3, H4}};
    if (two)
        panels.push_back({Image5, Image6, W5, H5, H6});

    for (const Panel& p : panels) {
        p.plot->Canvas->Brush->Color = clWhite;
        p.plot->Canvas->Pen->Color = clBlack;
        p.plot->Canvas->Rectangle(0, 0, p.plot->Width(), p.plot->Height());
    }
    TCanvas* plot = Image2->Canvas;
    plot->Pen->Color = clRed;
    const double scale = plotScale > 0 ? plotScale : 1;  // a silent sound lies on the centre line
    auto y = [&](int v) { return H2 / 2 - (H2 / 2) * v / scale; };
    for (int n = 1; n < sampleCount; ++n) {
        plot->MoveTo((n - 1) * pixelsPerSample, y(inputSamples[n - 1]));
        plot->LineTo(n * pixelsPerSample, y(inputSamples[n]));
    }
    plot->Pen->Color = clBlack;

    for (const Panel& p : panels)
        p.frame->Canvas->TextOut(0.03 * p.fw, 0.88 * p.fh, "0");
    for (int k = 1; k < secondCount; ++k) {
        const double x = k * pixelsPerSecond;
        for (const Panel& p : panels) {
            p.plot->Canvas->MoveTo(x, p.h);
            p.plot->Canvas->LineTo(x, p.h - 10);
            p.frame->Canvas->TextOut(0.025 * p.fw + x, 0.88 * p.fh, IntToStr(k));
        }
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
    const QString name = dsp::askFileName(OpenDialog1);
    if (name.isEmpty()) {
        ShowMessage("WAVファイルを選択して下さい。");
        releaseTabKey();
        return;
    }
    // The file is read whole before anything of the current sound is let go;
    // a file that cannot be used leaves everything as it was.
    std::optional<dsp::LoadedWave> wave = dsp::loadWaveFile(name);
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
        dsp::fillFace(box->Canvas, box->Width(), box->Height());

    header = wave->header;
    sampleCount = wave->count;
    samplingRate = wave->rate;
    Label2->setCaption("f01=" + FloatToStr(samplingRate * stage1.f0));
    Label3->setCaption("f02=" + FloatToStr(samplingRate * stage2.f0));
    secondCount = dsp::wholeSeconds(sampleCount, header.sampleRate);
    pixelsPerSample = W2 / sampleCount;
    pixelsPerSecond = header.sampleRate * pixelsPerSample;
    inputSamples = std::move(wave->samples);

    addQuizTones();
    drawInputPanels();
    finishInput();
}

void TForm2::N6Click(TObject*)
{
    // The length of the recorded sound and the scale of its plots.
    const auto takeLength = [this](int count, int seconds) {
        secondCount = seconds;
        sampleCount = count;
        pixelsPerSample = W2 / sampleCount;
        pixelsPerSecond = dsp::kRecordRate * pixelsPerSample;
    };
    dsp::RecordOptions options;
    options.scope = PaintBox2;
    options.scopeWidth = W2;
    options.scopeHeight = H2;
    options.failureText = QStringLiteral("入力オーディオデバイスが使用できません");
    options.keyUpPerBlock = true;
    options.prepare = [this, takeLength] {
        if (twoTonesSelected())
            stage1Done = 0;
        inputSamples.release();
        stage1Samples.release();
        stage2Samples.release();
        clearPictures();
        for (TPaintBox* box : {PaintBox1, PaintBox3, PaintBox5, PaintBox7, PaintBox8})
            dsp::fillFace(box->Canvas, box->Width(), box->Height());
        takeLength(dsp::kRecordCount, dsp::kRecordSeconds);
    };
    dsp::RecordedSound recorded = dsp::recordSound(this, header, options);
    if (!recorded.started) {
        releaseTabKey();
        return;
    }
    samplingRate = recorded.rate;
    takeLength(recorded.count, recorded.seconds);
    inputSamples = std::move(recorded.samples);
    Label2->setCaption("f01=" + FloatToStr(8000 * stage1.f0));
    Label3->setCaption("f02=" + FloatToStr(8000 * stage2.f0));
    addQuizTones();
    drawInputPanels();
    finishInput();
}

// ---- Saving and playing ---------------------------------------------------

void TForm2::N7Click(TObject*)
{
    dsp::saveWhenReady(SaveDialog1, header, inputSamples.data(), sampleCount,
                       {{bool(inputSamples), kInputThenStage1}});
}

void TForm2::N12Click(TObject*)
{
    dsp::saveWhenReady(SaveDialog1, header, stage1Samples.data(), sampleCount,
                       {{bool(inputSamples), kInputThenStage1b}, {bool(stage1Samples), kFilterStage1}});
}

// The guards of the stage-2 output: true (after its message) when there is none.
bool TForm2::stage2OutputMissing()
{
    return !dsp::allPresent({{bool(inputSamples), kInputThenStage1},
                             {bool(stage1Samples), kFilterStage1},
                             {twoTonesSelected(), kNoStage2Output},
                             {bool(stage2Samples), kFilterStage2}});
}

void TForm2::N8Click(TObject*)
{
    if (!stage2OutputMissing())
        dsp::saveWaveFile(SaveDialog1, header, stage2Samples.data(), sampleCount);
}

// Plays one signal with the count and rate that the header gives.
void TForm2::play(const dsp::SampleArray& samples)
{
    sampleCount = header.dataSize / header.blockAlign;
    samplingRate = header.sampleRate;
    dsp::playSamples(soundOutput, samples.data(), sampleCount, samplingRate);
}

void TForm2::N9Click(TObject*)
{
    if (dsp::allPresent({{bool(inputSamples), kNoSound}}, dsp::AfterMissing::TabKeyUp))
        play(inputSamples);
}

void TForm2::N10Click(TObject*)
{
    if (dsp::allPresent({{bool(inputSamples), kNoSound}, {bool(stage1Samples), "１段目フィルタリングを実行して下さい。"}},
                        dsp::AfterMissing::TabKeyUp))
        play(stage1Samples);
}

void TForm2::N13Click(TObject*)
{
    if (stage2OutputMissing()) {
        releaseTabKey();
        return;
    }
    play(stage2Samples);
}

void TForm2::N1Click(TObject*) { dsp::closeForm(this); }
void TForm2::N5Click(TObject*) { dsp::showHowToUse(dsp::sectionReference("3.5.3")); }
void TForm2::N14Click(TObject*) { dsp::showAbout("Brisquel"); }

}  // namespace brisquel
