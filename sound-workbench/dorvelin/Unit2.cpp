/*
 * Removes a tone from a loaded sound with one notch section. WAV1Click takes over the sound and
 * measures its peak, the sliders tune notch, and Button1Click filters inputSamples into
 * outputSamples. Loading drops the old output, so saving and playing it require a new filter run.
 */
#include "Unit2.h"

#include "dsp/sample_math.h"
#include "ui/command_guards.h"
#include "ui/wav.h"

namespace dorvelin {

using namespace vcl;

TForm2* Form2 = nullptr;

TForm2::TForm2()
{
    ui::cachePaintBoxSizes(*this, {{&W1, &H1}, {&W2, &H2}, {&W3, &H3}, {&W4, &H4}});
    releaseTabKey();
}

void TForm2::ScrollBar1Change(TObject*) { ui::tuneNotchRadius(notch, ScrollBar1, Label1, "r="); }

// The frequency bar reads in steps of 1/1000 of the rate, shown to the third
// decimal.
void TForm2::ScrollBar2Change(TObject*)
{
    ui::tuneNotchFrequency(notch, ScrollBar2, {500, 1000.0, "0.###"}, samplingRate, Label2, "f0=");
}

void TForm2::WAV1Click(TObject*)
{
    // The file is read whole before anything of the current sound is let go;
    // after a cancel or a file that cannot be used it is still there.
    std::optional<ui::LoadedWave> wave = ui::askAndLoadWave(OpenDialog1, Button1);
    if (!wave)
        return;
    inputSamples.release();
    outputSamples.release();
    ui::clearNotchPanels(inputPanel(), outputPanel());
    Form2->Refresh();

    takeWave(*wave, W2);
    ui::showNotchFrequency(Label2, "f0=", samplingRate, notch);
    // The peak must be known before drawing, as traceScale uses it. The output is later drawn to
    // the same scale, so a drop in level stays visible.
    peakMagnitude = dsp::peakMagnitude(inputSamples.data(), sampleCount);
    ui::drawNotchInputPanels(inputPanel(), outputPanel(), inputSamples, *this, traceScale());

    Button1->setEnabled(true);
    ScrollBar1->setPosition(10);
    // Position 250 is 250/1000 of the rate, or 11025 Hz at 44100.
    ScrollBar2->setPosition(250);
    releaseTabKey();
}

void TForm2::Button1Click(TObject*)
{
    Button1->setEnabled(false);
    // Filtering starts from the untouched input at each press, so notches from earlier settings do
    // not add up.
    outputSamples = ui::notchOutput(notch, inputSamples, sampleCount);
    // The trace goes to the paint box and to the image, so both show the same output.
    ui::drawNotchOutputPlot(PaintBox4->Canvas, W4, H4, outputSamples, *this, traceScale());
    ui::drawNotchOutputPlot(Image4->Canvas, W4, H4, outputSamples, *this, traceScale());
    Button1->setEnabled(true);
}

void TForm2::WAV2Click(TObject*)
{
    Button1->setEnabled(false);
    // Both sounds are listed, so a missing input has its own message.
    ui::saveWhenReady(SaveDialog1, header, outputSamples.data(), sampleCount,
                       {{bool(inputSamples), "音声を入力して下さい。"}, {bool(outputSamples), "フィルタリングして下さい。"}});
    Button1->setEnabled(true);
}

void TForm2::N5Click(TObject*)
{
    if (ui::allPresent({{bool(inputSamples), "音声を入力して下さい。"}}, ui::AfterMissing::TabKeyUp))
        playAsInHeader(inputSamples);
}

void TForm2::N6Click(TObject*)
{
    if (ui::allPresent({{bool(inputSamples), "音声を入力して下さい。"}, {bool(outputSamples), "フィルタリングして下さい。"}},
                        ui::AfterMissing::TabKeyUp))
        playAsInHeader(outputSamples);
}

void TForm2::N1Click(TObject*) { ui::closeForm(this); }
void TForm2::N7Click(TObject*) { ui::showHowToUse(ui::sectionReference("3.5.2")); }
void TForm2::N8Click(TObject*) { ui::showAbout("Dorvelin"); }

}  // namespace dorvelin
