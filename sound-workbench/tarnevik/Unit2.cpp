/*
 * Mixes a sine tone into a sound and lets the user filter it out with one notch section. Opening
 * and recording follow the same path: seed the generator, drop the old arrays, set length and
 * scales, add the tone, then draw. From then on inputSamples holds the sound with its tone, and
 * the filter, the input plot, saving and playing all use that mixture. The sliders change only the
 * notch, and Button1Click applies it to make outputSamples.
 */
#include "Unit2.h"

#include "dsp/sample_math.h"
#include "ui/recording.h"
#include "ui/box_clearing.h"
#include "ui/command_guards.h"
#include "ui/wav.h"

#include <cmath>
#include <numbers>
#include <utility>

namespace tarnevik {

using namespace vcl;

TForm2* Form2 = nullptr;

// Each output sample depends only on the input sample of the same index, which is why WAV2Click
// can pass one array as both. The generator must be seeded beforehand, as both callers do.
void addHiddenTone(const std::int16_t* in, std::int16_t* out, int count, double rate)
{
    // The cast cuts off the fraction: a draw of 16384 gives 20.0006 and so 20, while 40 comes up
    // only for a draw of exactly 32767.
    int t = static_cast<int>(vcl::rand() * 40.0 / 32767);
    // 0.25, the slider's start value, would be found without any tuning.
    if (t == 20)
        t -= static_cast<int>(vcl::rand() / 32767.0 * 10 + 5);
    // For example, t = 10 at a rate of 44100 gives (0.1 + 0.05) * 44100 = 6615 Hz. A t of 20 has
    // been lowered by 5 to 15 by now, which puts its tone between 0.1 and 0.2 of the rate.
    const double toneFrequency = (0.4 * t / 40 + 0.05) * rate;
    const double twoPi = 2 * std::numbers::pi;
    for (int i = 0; i < count; ++i)
        out[i] = dsp::wrapToInt16(std::trunc(4000 * std::sin(twoPi * toneFrequency * i / rate) + in[i]));
}

TForm2::TForm2()
{
    // These sizes have no initial values in the class, and every plot is laid out with them.
    ui::cachePaintBoxSizes(*this, {{&W1, &H1}, {&W2, &H2}, {&W3, &H3}, {&W4, &H4}});
    releaseTabKey();
}

// The bars answer with a message until a sound has been asked for.
void TForm2::ScrollBar1Change(TObject*)
{
    // While the condition fails the notch keeps its old radius, whatever the bar shows.
    if (ui::allPresent({{soundRequested, "最初に音声信号を読み込んで下さい。"}}))
        ui::tuneNotchRadius(notch, ScrollBar1, Label1, "r=");
}

void TForm2::ScrollBar2Change(TObject*)
{
    if (ui::allPresent({{soundRequested, "最初に音声信号を読み込んで下さい。"}}))
        ui::tuneNotchFrequency(notch, ScrollBar2, {}, samplingRate, Label2, "f0=");
}

// A recording always spans eight seconds: its plot has a zero line and its
// axes are numbered every two seconds.
void TForm2::drawRecordedPanel()
{
    ui::clearToFace(Image2->Canvas, W1, H1);
    ui::clearWhitePlot(Image3->Canvas, W2, H2);
    Image3->Canvas->Pen->Color = clRed;
    ui::drawNotchTrace(Image3->Canvas, inputSamples, sampleCount, pixelsPerSample, H2, plotScale);
    Image3->Canvas->Pen->Color = clBlack;
    ui::clearToFace(Image4->Canvas, W3, H3);
    ui::clearWhitePlot(Image5->Canvas, W4, H4, false);
    for (int k = 0; k <= 8; k += 2) {
        // Ticks go on the plots and numbers on the separate frame images, so the numbers are
        // shifted right by 6 percent of the frame's width. With W1 = 500 the number for x = 100 is
        // written at 130.
        const double x = k * pixelsPerSecond;
        for (auto [plot, H] : {std::pair{Image3->Canvas, H2}, std::pair{Image5->Canvas, H4}}) {
            plot->MoveTo(x, H);
            plot->LineTo(x, H - 10);
        }
        Image2->Canvas->TextOut(0.06 * W1 + x, 0.92 * H1, IntToStr(k));
        Image4->Canvas->TextOut(0.06 * W3 + x, 0.92 * H3, IntToStr(k));
    }
}

void TForm2::WAV2Click(TObject*)
{
    // Set before the dialog opens, so the bars work from the first attempt on, even if no file is
    // chosen.
    soundRequested = true;
    releaseTabKey();
    const bool filterWasEnabled = Button1->isEnabled();
    Button1->setEnabled(false);
    // Seeding from the clock gives another tone at each opening; within the same second the
    // sequence repeats.
    vcl::srand(static_cast<unsigned>(vcl::time(nullptr)));

    const QString name = ui::askFileName(OpenDialog1);
    if (name.isEmpty()) {
        ShowMessage("WAVファイルを選択して下さい。");
    } else {
        // The file is read whole before anything of the current sound is let go;
        // a file that cannot be used has been reported and changes nothing.
        std::optional<ui::LoadedWave> wave = ui::loadWaveFile(name);
        if (!wave) {
            // The previous sound is still loaded, so the button returns to the state it had before
            // the dialog.
            Button1->setEnabled(filterWasEnabled);
            releaseTabKey();
            return;
        }
        inputSamples.release();
        outputSamples.release();
        Form2->Refresh();

        takeWave(*wave, W2);
        ui::showNotchFrequency(Label2, "f0=", samplingRate, notch);
        // The tone overwrites the loaded samples and no copy without it is kept. It needs the rate
        // and count set by takeWave, and comes before the drawing so that the plot shows the
        // mixture.
        addHiddenTone(inputSamples.data(), inputSamples.data(), sampleCount, samplingRate);
        ui::drawNotchInputPanels(inputPanel(), outputPanel(), inputSamples, *this, plotScale);
        Button1->setEnabled(true);
    }
    ScrollBar1->setPosition(10);
    ScrollBar2->setPosition(100);
    releaseTabKey();
}

void TForm2::N4Click(TObject*)
{
    ui::RecordOptions options;
    options.scope = PaintBox2;
    options.scopeWidth = W2;
    options.scopeHeight = H2;
    options.failureText = QStringLiteral("入力デバイスが使用できません");
    options.keyUpPerBlock = true;
    options.repaint = ui::RecordingRepaint::BeforeHeader;
    // This callback sets the window up for the planned length of the recording; the length
    // actually recorded replaces it below.
    options.prepare = [this] {
        soundRequested = true;
        Button1->setEnabled(false);
        releaseTabKey();
        inputSamples.release();
        outputSamples.release();
        vcl::srand(static_cast<unsigned>(vcl::time(nullptr)));

        // addHiddenTone uses this rate once the recording is over.
        samplingRate = ui::kRecordRate;
        ui::showNotchFrequency(Label2, "f0=", ui::kRecordRate, notch);
        takeRecordedLength(ui::kRecordCount, ui::kRecordSeconds, W2);
    };
    ui::RecordedSound recorded = ui::recordSound(this, header, options);
    if (recorded.started) {
        // Sets sampleCount, which the new array, the tone and the plot all depend on, so it comes
        // first.
        takeRecordedLength(recorded.count, recorded.seconds, W2);
        inputSamples = ui::SampleArray(std::size_t(sampleCount));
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
    // Filters the input afresh with the current slider values, so successive tries replace each
    // other instead of adding up.
    outputSamples = ui::notchOutput(notch, inputSamples, sampleCount);
    ui::drawNotchOutputPlot(Image5->Canvas, W4, H4, outputSamples, *this, plotScale);
    Button1->setEnabled(true);
    releaseTabKey();
}

void TForm2::N6Click(TObject*)
{
    // What is saved is the sound with the tone in it.
    ui::saveWhenReady(SaveDialog1, header, inputSamples.data(), sampleCount,
                       {{bool(inputSamples), "音声を入力して下さい。"}});
}

void TForm2::N7Click(TObject*)
{
    ui::saveWhenReady(SaveDialog1, header, outputSamples.data(), sampleCount,
                       {{bool(inputSamples), "音声を入力して下さい。"},
                        {bool(outputSamples), "フィルタリングして下さい。"}});
}

void TForm2::N9Click(TObject*)
{
    if (!ui::allPresent({{bool(inputSamples), "音声を入力して下さい。"}}, ui::AfterMissing::TabKeyUp))
        return;
    ui::playSamples(soundOutput, inputSamples.data(), sampleCount, samplingRate);
}

void TForm2::N10Click(TObject*)
{
    // An output exists only after a filter run on the current sound, because opening or recording
    // another one drops it.
    if (!ui::allPresent({{bool(inputSamples), "音声を入力して下さい。"}, {bool(outputSamples), "フィルタリングを行なって下さい。"}},
                         ui::AfterMissing::TabKeyUp))
        return;
    ui::playSamples(soundOutput, outputSamples.data(), sampleCount, samplingRate);
}

void TForm2::N1Click(TObject*) { ui::closeForm(this); }
void TForm2::N11Click(TObject*) { ui::showHowToUse(ui::sectionReference("1.8")); }
void TForm2::N12Click(TObject*) { ui::showAbout("Tarnevik"); }

}  // namespace tarnevik
