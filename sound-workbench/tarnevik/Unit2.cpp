#include "Unit2.h"

#include "ui/recording.h"
#include "dsp/sample_math.h"
#include "ui/sound_panels.h"

#include <cmath>
#include <numbers>

namespace tarnevik {

using namespace vcl;

TForm2* Form2 = nullptr;

void addHiddenTone(const std::int16_t* in, std::int16_t* out, int count, double rate)
{
    int t = static_cast<int>(vcl::rand() * 40.0 / 32767);
    // 0.25, the slider's start value, would be found without any tuning.
    if (t == 20)
        t -= static_cast<int>(vcl::rand() / 32767.0 * 10 + 5);
    const double toneFrequency = (0.4 * t / 40 + 0.05) * rate;
    const double twoPi = 2 * std::numbers::pi;
    for (int i = 0; i < count; ++i)
        out[i] = dsp::wrapToInt16(std::trunc(4000 * std::sin(twoPi * toneFrequency * i / rate) + in[i]));
}

TForm2::TForm2()
{
    dsp::cachePaintBoxSizes(*this, {{&W1, &H1}, {&W2, &H2}, {&W3, &H3}, {&W4, &H4}});
    releaseTabKey();
}

void TForm2::ScrollBar1Change(TObject*)
{
    if (!soundRequested) {
        ShowMessage("最初に音声信号を読み込んで下さい。");
        return;
    }
    notch.r = (100 - ScrollBar1->Position()) / 100.0;
    Label1->setCaption("r=" + FloatToStr(notch.r));
    dsp::setNotchCoefficients(notch);
}

void TForm2::ScrollBar2Change(TObject*)
{
    if (!soundRequested) {
        ShowMessage("最初に音声信号を読み込んで下さい。");
        return;
    }
    notch.f0 = (200 - ScrollBar2->Position()) / 400.0;
    Label2->setCaption("f0=" + FormatFloat("0.##", samplingRate * notch.f0));
    dsp::setNotchCoefficients(notch);
}

// The polyline through (i·pixelsPerSample, H/2 - (H/2)·v[i]/plotScale).
void TForm2::drawTrace(TCanvas* canvas, const dsp::SampleArray& samples, double height)
{
    auto y = [&](int v) { return height / 2 - (height / 2) * v / plotScale; };
    for (int i = 1; i < sampleCount; ++i) {
        canvas->MoveTo((i - 1) * pixelsPerSample, y(samples[i - 1]));
        canvas->LineTo(i * pixelsPerSample, y(samples[i]));
    }
}

void TForm2::fillFace(TImage* image, double W, double H)
{
    image->Canvas->Brush->Color = clBtnFace;
    image->Canvas->Pen->Color = clBtnFace;
    image->Canvas->Rectangle(0, 0, W, H);
    image->Canvas->Pen->Color = clBlack;
}

void TForm2::fillPlot(TImage* image, double W, double H)
{
    image->Canvas->Brush->Color = clWhite;
    image->Canvas->Pen->Color = clBlack;
    image->Canvas->Rectangle(0, 0, W, H);
}

void TForm2::drawTick(TCanvas* canvas, double x, double height)
{
    canvas->MoveTo(x, height);
    canvas->LineTo(x, height - 10);
}

void TForm2::drawInputPanel()
{
    fillFace(Image2, W1, H1);
    fillFace(Image4, W3, H3);
    fillPlot(Image3, W2, H2);
    fillPlot(Image5, W4, H4);
    Image3->Canvas->Pen->Color = clRed;
    drawTrace(Image3->Canvas, inputSamples, H2);
    Image3->Canvas->Pen->Color = clBlack;
    Image2->Canvas->TextOut(0.06 * W1, 0.93 * H1, "0");
    Image4->Canvas->TextOut(0.06 * W3, 0.93 * H3, "0");
    for (int k = 1; k < secondCount; ++k) {
        const double x = k * pixelsPerSecond;
        drawTick(Image3->Canvas, x, H2);
        drawTick(Image5->Canvas, x, H4);
        Image2->Canvas->TextOut(0.055 * W1 + x, 0.93 * H1, IntToStr(k));
        Image4->Canvas->TextOut(0.055 * W3 + x, 0.93 * H3, IntToStr(k));
    }
}

void TForm2::drawRecordedPanel()
{
    fillFace(Image2, W1, H1);
    fillPlot(Image3, W2, H2);
    Image3->Canvas->MoveTo(0, H2 / 2);
    Image3->Canvas->LineTo(W2, H2 / 2);
    Image3->Canvas->Pen->Color = clRed;
    drawTrace(Image3->Canvas, inputSamples, H2);
    Image3->Canvas->Pen->Color = clBlack;
    fillFace(Image4, W3, H3);
    fillPlot(Image5, W4, H4);
    for (int k = 0; k <= 8; k += 2) {
        const double x = k * pixelsPerSecond;
        drawTick(Image3->Canvas, x, H2);
        drawTick(Image5->Canvas, x, H4);
        Image2->Canvas->TextOut(0.06 * W1 + x, 0.92 * H1, IntToStr(k));
        Image4->Canvas->TextOut(0.06 * W3 + x, 0.92 * H3, IntToStr(k));
    }
}

void TForm2::drawOutputPlot()
{
    fillPlot(Image5, W4, H4);
    Image5->Canvas->Pen->Color = clBlue;
    drawTrace(Image5->Canvas, outputSamples, H4);
    Image5->Canvas->Pen->Color = clBlack;
    for (int k = 0; k < secondCount; ++k)
        drawTick(Image5->Canvas, k * pixelsPerSecond, H4);
}

void TForm2::WAV2Click(TObject*)
{
    soundRequested = true;
    releaseTabKey();
    const bool filterWasEnabled = Button1->isEnabled();
    Button1->setEnabled(false);
    vcl::srand(static_cast<unsigned>(vcl::time(nullptr)));

    const QString name = dsp::askFileName(OpenDialog1);
    if (name.isEmpty()) {
        ShowMessage("WAVファイルを選択して下さい。");
    } else {
        // The file is read whole before anything of the current sound is let go;
        // a file that cannot be used has been reported and changes nothing.
        std::optional<dsp::LoadedWave> wave = dsp::loadWaveFile(name);
        if (!wave) {
            Button1->setEnabled(filterWasEnabled);
            releaseTabKey();
            return;
        }
        inputSamples.release();
        outputSamples.release();
        Form2->Refresh();

        header = wave->header;
        sampleCount = wave->count;
        samplingRate = wave->rate;
        Label2->setCaption("f0=" + FloatToStr(samplingRate * notch.f0));
        secondCount = dsp::wholeSeconds(sampleCount, header.sampleRate);
        pixelsPerSample = W2 / sampleCount;
        pixelsPerSecond = header.sampleRate * pixelsPerSample;
        inputSamples = std::move(wave->samples);

        addHiddenTone(inputSamples.data(), inputSamples.data(), sampleCount, samplingRate);
        drawInputPanel();
        Button1->setEnabled(true);
    }
    ScrollBar1->setPosition(10);
    ScrollBar2->setPosition(100);
    releaseTabKey();
}

void TForm2::N4Click(TObject*)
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
    options.failureText = QStringLiteral("入力デバイスが使用できません");
    options.keyUpPerBlock = true;
    options.repaint = dsp::RecordingRepaint::BeforeHeader;
    options.prepare = [this, takeLength] {
        soundRequested = true;
        Button1->setEnabled(false);
        releaseTabKey();
        inputSamples.release();
        outputSamples.release();
        vcl::srand(static_cast<unsigned>(vcl::time(nullptr)));

        samplingRate = dsp::kRecordRate;
        Label2->setCaption("f0=" + FloatToStr(notch.f0 * dsp::kRecordRate));
        takeLength(dsp::kRecordCount, dsp::kRecordSeconds);
    };
    dsp::RecordedSound recorded = dsp::recordSound(this, header, options);
    if (recorded.started) {
        takeLength(recorded.count, recorded.seconds);
        inputSamples = dsp::SampleArray(std::size_t(sampleCount));
        addHiddenTone(recorded.samples.data(), inputSamples.data(), sampleCount, samplingRate);
        drawRecordedPanel();

        Button1->setEnabled(true);
        ScrollBar1->setPosition(10);
        ScrollBar2->setPosition(100);
    }
    releaseTabKey();
}

void TForm2::Button1Click(TObject*)
{
    Button1->setEnabled(false);
    outputSamples = dsp::SampleArray(std::size_t(sampleCount));
    if (sampleCount > 0 && inputSamples)
        dsp::runNotch(notch, inputSamples.data(), outputSamples.data(), sampleCount);
    drawOutputPlot();
    Button1->setEnabled(true);
    releaseTabKey();
}

void TForm2::N6Click(TObject*)
{
    dsp::saveWhenReady(SaveDialog1, header, inputSamples.data(), sampleCount,
                       {{bool(inputSamples), "音声を入力して下さい。"}});
}

void TForm2::N7Click(TObject*)
{
    dsp::saveWhenReady(SaveDialog1, header, outputSamples.data(), sampleCount,
                       {{bool(inputSamples), "音声を入力して下さい。"},
                        {bool(outputSamples), "フィルタリングして下さい。"}});
}

void TForm2::N9Click(TObject*)
{
    if (!dsp::allPresent({{bool(inputSamples), "音声を入力して下さい。"}}, dsp::AfterMissing::TabKeyUp))
        return;
    dsp::playSamples(soundOutput, inputSamples.data(), sampleCount, samplingRate);
}

void TForm2::N10Click(TObject*)
{
    if (!dsp::allPresent({{bool(inputSamples), "音声を入力して下さい。"}, {bool(outputSamples), "フィルタリングを行なって下さい。"}},
                         dsp::AfterMissing::TabKeyUp))
        return;
    dsp::playSamples(soundOutput, outputSamples.data(), sampleCount, samplingRate);
}

void TForm2::N1Click(TObject*) { dsp::closeForm(this); }
void TForm2::N11Click(TObject*) { dsp::showHowToUse(dsp::sectionReference("1.8")); }
void TForm2::N12Click(TObject*) { dsp::showAbout("Tarnevik"); }

}  // namespace tarnevik
