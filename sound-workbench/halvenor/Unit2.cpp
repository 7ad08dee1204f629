/*
 * Filters a loaded or recorded sound with FIR coefficients read from a file and animates the
 * result. Sound and coefficients arrive independently, through WAV3Click or N4Click and through
 * N2Click, and Button1Click needs both. Most of the work on the sound is delegated to the shared
 * window base, while this class holds the coefficients and supplies the convolution.
 */
#include "Unit2.h"

#include "dsp/ideal_fir.h"
#include "ui/box_clearing.h"

namespace halvenor {

using namespace vcl;

TForm2* Form2 = nullptr;

// The base receives this same object as a TForm reference, not a second form.
TForm2::TForm2() : ui::CoefficientFilterWindow(static_cast<TForm&>(*this)) {}

// The progress strip of a load, drawn afresh with its pauses, and the
// completion text, whole within the width of its box (the image is narrower
// than the paint box).
void TForm2::loadDone(TCanvas* strip, TCanvas* text, double textWidth)
{
    ui::clearToFace(strip, W9, H9);
    drawLoadStrip(strip, true);
    writeLoadDone(text, textWidth);
}

void TForm2::WAV3Click(TObject*)
{
    std::optional<ui::LoadedWave> wave = askForWave("WAVファイルを選択して下さい", /*forceWavExtension=*/false);
    if (!wave)
        return;
    // Reached only with a loaded wave, so a cancelled choice leaves the current sound in place.
    dropSound();
    Sleep(2);
    Form2->Refresh();
    for (int k = 1; k <= 10; ++k)
        ui::clearToFace(covered(k).image->Canvas, covered(k).width, covered(k).height);
    showOpenedWave(std::move(*wave));
}

void TForm2::N4Click(TObject*)
{
    // Dropping the old sound is passed as a callback, leaving its moment to the recording routine.
    takeRecording(ui::recordWithSpectrum(spectrumWindow(), inputWork, header, 10000, [this] { dropSound(); }));
}

void TForm2::N2Click(TObject*)
{
    Button1->setEnabled(false);
    ui::clearToFace(PaintBox9->Canvas, W9, H9);
    std::optional<dsp::FirCoefficients> read =
        readChosenCoefficients("音声を入力して下さい。", ui::readFirCoefficientFile, ui::FilterKind::Fir);
    // Without a result the earlier coefficients stay in force.
    if (read) {
        firCoefficients = std::move(read);
        loadDone(PaintBox9->Canvas, PaintBox10->Canvas, W10);
        loadDone(Image9->Canvas, Image10->Canvas, Image10->Width());
    }
    Button1->setEnabled(true);
}

void TForm2::Button1Click(TObject*)
{
    Button1->setEnabled(false);

    // The images are cleared for the run first, then, once there is something
    // to filter, the paint boxes that carry the animation.
    clearRunPanels(true);
    clearLoadDisplay();
    // The convolution dereferences firCoefficients, so this check must come before the run. With
    // both missing, the message asks for the sound first.
    if (!inputSamples || !firCoefficients) {
        ShowMessage(!inputSamples ? "音声を入力して下さい。" : "フィルタ係数を読み込んで下さい。");
        Button1->setEnabled(true);
        releaseTabKey();
        return;
    }
    clearRunPanels(false);
    timeAxis(PaintBox4->Canvas, W4, H4, PaintBox2->Canvas, W2, H2);
    filterAndAnimate(
        [this](const std::int16_t* x, int count, std::int16_t* y) {
            // The order is one less than the number of taps: order 100 means 101 coefficients.
            dsp::convolveFir(x, count, firCoefficients->taps.data(), firCoefficients->order, y);
        },
        32768 * 0.1, [this] { timeAxis(Image4->Canvas, W4, H4, Image2->Canvas, W2, H2); });

    Button1->setEnabled(true);
    releaseTabKey();
}

void TForm2::ScrollBar1Change(TObject*) { ui::setAnimationDelay(ScrollBar1, animationDelay); }

void TForm2::N5Click(TObject*) { saveInput(); }

void TForm2::N6Click(TObject*)
{
    saveOutput("音声入力，フィルタ係数読込後，フィルタリングを行なって下さい。", "フィルタリングを行なって下さい。");
}

void TForm2::N8Click(TObject*)
{
    // Playback starts only if the readiness check succeeds.
    if (readyToPlay(Signal::Input))
        playSignal(Signal::Input, 10000);
}

void TForm2::N9Click(TObject*)
{
    if (readyToPlay(Signal::Output))
        playSignal(Signal::Output, 10000);
}

void TForm2::N1Click(TObject*) { ui::closeForm(this); }
void TForm2::N10Click(TObject*) { ui::showHowToUse(ui::sectionReference("4.1")); }
void TForm2::N11Click(TObject*) { ui::showAbout("Halvenor", ui::AboutStyle::OneBlank); }

}  // namespace halvenor
