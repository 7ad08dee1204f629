#include "Unit2.h"

#include "ui/box_clearing.h"

namespace iskarel {

using namespace vcl;

TForm2* Form2 = nullptr;

TForm2::TForm2() : ui::CoefficientFilterWindow(static_cast<TForm&>(*this)) {}

// An open or a recording leaves the output and both spectra in the face
// colour, the output plot too (it turns white only for a filter run).
void TForm2::clearOutputImages()
{
    for (int k : {2, 4, 5, 7, 6, 8})
        ui::clearToFace(covered(k).image->Canvas, covered(k).width, covered(k).height);
}

void TForm2::WAV3Click(TObject*)
{
    std::optional<ui::LoadedWave> wave = askForWave("WAVファイルを選択して下さい。", /*forceWavExtension=*/true);
    if (!wave)
        return;
    dropSound();
    clearOutputImages();
    Sleep(2);
    Form2->Refresh();
    releaseTabKey();
    showOpenedWave(std::move(*wave));
    pixelsPerSample = W3 / sampleCount;
}

void TForm2::N4Click(TObject*)
{
    releaseTabKey();

    // The images stay until the recording is drawn on them; the spectrum of
    // its last block is kept as well. Nothing changes before the device
    // delivers its first block.
    const auto prepare = [this] {
        clearOutputImages();
        dropSound();
    };
    if (!takeRecording(ui::recordWithSpectrum(spectrumWindow(), inputWork, header, 32768, prepare,
                                               {.clearImagesOnceStarted = false,
                                                .amplitudeLabelsWhileRecording = true,
                                                .keyUpOnceStarted = true,
                                                .secondKeyUpPerBlock = true,
                                                .keepLastSpectrum = true})))
        return;
    Button1->setEnabled(true);
}

void TForm2::N2Click(TObject*)
{
    Button1->setEnabled(false);
    OpenDialog2->FileName = QString();
    std::optional<dsp::BiquadCascade> read =
        readChosenCoefficients("入力信号を読み込んで下さい。", ui::readBiquadCascadeFile, ui::FilterKind::Iir);
    if (read) {
        cascade = std::move(read);
        history.clear(cascade->sectionCount);
        // The strip shows its progress on the paint box and stays, without
        // pauses, on the image; the text goes on the image alone.
        drawLoadStrip(PaintBox9->Canvas, true);
        drawLoadStrip(Image9->Canvas, false);
        writeLoadDone(Image10->Canvas, W10);
    }
    Button1->setEnabled(true);
}

void TForm2::Button1Click(TObject*)
{
    Button1->setEnabled(false);
    if (!inputSamples || !cascade) {
        ShowMessage(!inputSamples ? "入力信号を読み込んで下さい。" : "フィルタ係数を読み込んで下さい。");
        Button1->setEnabled(true);
        releaseTabKey();
        return;
    }
    clearLoadDisplay();

    // The boxes as the animation finds them, and the same on the images for
    // the final picture.
    auto prepare = [this](bool onImages) {
        auto canvas = [&](int k) { return onImages ? covered(k).image->Canvas : covered(k).box->Canvas; };
        clearRunPanels(onImages);
        timeAxis(canvas(4), W4, H4, canvas(2), W2, H2);
    };
    prepare(false);
    filterAndAnimate(
        [this](const std::int16_t* x, int count, std::int16_t* y) {
            // Every run starts from cleared histories, so that filtering twice
            // gives the same output.
            history.clear(cascade->sectionCount);
            dsp::filterBiquadCascade(x, count, *cascade, history, y);
        },
        0, [&] { prepare(true); });

    Button1->setEnabled(true);
    releaseTabKey();
}

void TForm2::ScrollBar1Change(TObject*) { ui::setAnimationDelay(ScrollBar1, animationDelay); }

void TForm2::N6Click(TObject*) { saveInput(); }

void TForm2::N7Click(TObject*)
{
    saveOutput("音声を入力後，フィルタ係数を読み込みフィルタリングして下さい。", "フィルタリングして下さい。");
}

// Every play computes its spectra in input-side work arrays made anew, the
// output play too.
void TForm2::N8Click(TObject*)
{
    if (!readyToPlay(Signal::Input))
        return;
    inputWork = ui::SpectrumWork(9);
    playSignal(Signal::Input, 32768);
}

void TForm2::N9Click(TObject*)
{
    if (!readyToPlay(Signal::Output))
        return;
    inputWork = ui::SpectrumWork(9);
    playSignal(Signal::Output, 20000);
}

void TForm2::N1Click(TObject*) { ui::closeForm(this); }
void TForm2::N10Click(TObject*) { ui::showHowToUse(ui::sectionReference("3.1")); }
void TForm2::N11Click(TObject*) { ui::showAbout("Iskarel"); }

}  // namespace iskarel
