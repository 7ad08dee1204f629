#include "Unit2.h"

#include "dsp/ideal_fir.h"
#include "dsp/sample_math.h"
#include "ui/ideal_response.h"

#include <algorithm>

namespace nestavir {

using namespace vcl;

TForm2* Form2 = nullptr;

NoiseBand noiseBand(int r)
{
    const double centre = r * 0.35 / 32767 + 0.05;
    return {centre, centre - 0.02, centre + 0.02};
}

dsp::AddedNoise addBandNoise(const std::int16_t* source, int count, double A, NoiseBand& band)
{
    vcl::srand(unsigned(vcl::time(nullptr)));
    band = noiseBand(vcl::rand());
    double taps[kOrder + 1];
    dsp::designIdealFir(dsp::IdealFirKind::bandPass, band.f1, band.f2, kOrder, taps);
    return dsp::addFilteredNoise(vcl::randomGenerator(), source, count, A, taps, kOrder);
}

std::vector<std::int16_t> removeBand(const std::int16_t* noisy, int count, double fc1, double fc2)
{
    double taps[kOrder + 1];
    dsp::designIdealFir(dsp::IdealFirKind::bandStop, fc1, fc2, kOrder, taps);
    std::vector<std::int16_t> out(static_cast<std::size_t>(count));
    dsp::convolveFir(noisy, count, taps, kOrder, out.data());
    return out;
}

TForm2::TForm2()
{
    ui::cachePaintBoxSizes(*this, {{&W1, &H1}, {&W2, &H2}, {&W3, &H3}, {&W4, &H4}, {&W5, &H5}, {&W6, &H6},
                                    {&W7, &H7}});
    releaseTabKey();
}

// Each plot lies 30 pixels down its frame, under the frame's title.
ui::WavePanel TForm2::sourcePanel() const
{
    return {Image6->Canvas, W5, H5, Image7->Canvas, W6, H6, double(Image7->y() - Image6->y())};
}
ui::WavePanel TForm2::noisyPanel() const
{
    return {Image2->Canvas, W1, H1, Image3->Canvas, W2, H2, double(Image3->y() - Image2->y())};
}
ui::WavePanel TForm2::removedPanel() const
{
    return {Image4->Canvas, W3, H3, Image5->Canvas, W4, H4, double(Image5->y() - Image4->y())};
}

// ---- Amplitude response and band edges --------------------------------------------

void TForm2::Form2Paint(TObject*)
{
    double taps[kOrder + 1];
    dsp::designIdealFir(dsp::IdealFirKind::bandStop, fc1, fc2, kOrder, taps);
    dsp::amplitudeResponse(taps, kOrder, kPoints, amplitude);

    ui::drawIdealAmplitudeResponse(PaintBox7->Canvas, W7, H7, amplitude, kPoints, 0.2,
                                    {{fc1, -0.05, 0.82, "fc1"}, {fc2, 0.05, 0.82, "fc2"}});
    releaseTabKey();
}

// The bars run from high frequencies at the top to low ones at the bottom, so
// fc1 < fc2 holds while the second bar stands higher than the first. A bar
// moved onto or past the other is put back one step inside it.
void TForm2::ScrollBar1Change(TObject*)
{
    if (ScrollBar2->Position() < ScrollBar1->Position()) {
        fc1 = (50 - ScrollBar1->Position()) / 100.0;
        Label5->setCaption("fc1=" + FloatToStr(fc1));
    } else {
        ShowMessage("fc1 < fc2 となるように設定してください");
        ScrollBar1->setPosition(ScrollBar2->Position() + 1);
    }
}

void TForm2::ScrollBar2Change(TObject*)
{
    if (ScrollBar2->Position() < ScrollBar1->Position()) {
        fc2 = (50 - ScrollBar2->Position()) / 100.0;
        Label6->setCaption("fc2=" + FloatToStr(fc2));
    } else {
        ShowMessage("fc1 < fc2 となるように設定してください");
        ScrollBar2->setPosition(ScrollBar1->Position() - 1);
    }
}

// Back to 0.2 .. 0.3: each bar first to its end, then to its place, so that
// the order check holds at every step.
void TForm2::resetEdges()
{
    ScrollBar1->setPosition(std::min(50, ScrollBar1->Max()));
    ScrollBar1->setPosition(30);
    ScrollBar2->setPosition(0);
    ScrollBar2->setPosition(20);
}

// ---- Open and record ----------------------------------------------------------

void TForm2::N6Click(TObject*)
{
    releaseTabKey();
    const QString name = ui::askFileName(OpenDialog1);
    if (name.isEmpty()) {
        ShowMessage("WAVファイルを選択して下さい。");
    } else if (std::optional<ui::LoadedWave> wave = ui::loadWaveFile(name)) {
        // The file has been read whole; only now are the old signals let go.
        releaseSignals();
        Form2->Refresh();

        takeSound(std::move(*wave));
        ui::drawWavePanel(sourcePanel(), "原信号波形", 0.45, 0.05, source.data(), count, clTeal);
        resetEdges();
    } else {
        // A file that cannot be used changes nothing.
        releaseTabKey();
        return;
    }
    Button1->setEnabled(false);
    releaseTabKey();
}

void TForm2::N9Click(TObject*)
{
    ui::RecordOptions options = recordOptions(PaintBox6, W6, H6);
    options.keyUpAfterPause = true;
    // The window is repainted before the header is filled, and not again.
    options.repaint = ui::RecordingRepaint::BeforeHeader;
    ui::RecordedSound recorded = ui::recordSound(Form2, header, options);
    if (recorded.started) {
        source = std::move(recorded.samples);
        count = recorded.count;
        ui::drawWavePanel(sourcePanel(), "原信号波形", 0.45, 0.05, source.data(), count, clTeal);
        resetEdges();
        Button1->setEnabled(false);
    }
    releaseTabKey();
}

// ---- Noise and its removal ------------------------------------------------------

// The noise takes its length from the header of the last open or recording.
void TForm2::addNoise(double A)
{
    ui::NoiseExperiment::addNoise({.panel = noisyPanel(),
                                    .titleX = 0.45,
                                    .titleY = 0.05,
                                    .removeButton = Button1,
                                    .make = [this, A] {
                                        count = header.dataSize / header.blockAlign;
                                        return addBandNoise(source.data(), count, A, band);
                                    }});
}

void TForm2::N7Click(TObject*) { addNoise(40000); }
void TForm2::N8Click(TObject*) { addNoise(12000); }

void TForm2::Button1Click(TObject*)
{
    Button1->setEnabled(false);
    const ui::WavePanel panel = removedPanel();
    ui::drawWavePanelFrame(panel, "ノイズ除去波形", 0.45, 0.05);
    removed = ui::SampleArray(removeBand(noisy.data(), count, fc1, fc2));
    ui::drawWavePanelTrace(panel, removed.data(), count, clBlue);
    Button1->setEnabled(true);
}

// ---- Save and play ------------------------------------------------------------

void TForm2::N11Click(TObject*) { save(SaveDialog1, ui::ExperimentSignal::Source); }
void TForm2::WAV1Click(TObject*) { save(SaveDialog1, ui::ExperimentSignal::Noisy); }
void TForm2::RAW1Click(TObject*) { save(SaveDialog1, ui::ExperimentSignal::Removed); }

// Plays with the count and rate of the header; every path ends with a key-up.
void TForm2::play(ui::ExperimentSignal which)
{
    if (!ready(which)) {
        releaseTabKey();
        return;
    }
    count = header.dataSize / header.blockAlign;
    rate = header.sampleRate;
    ui::playSamples(soundOutput, signal(which).data(), count, rate, {.restart = ui::DeviceRestart::None});
}

void TForm2::N13Click(TObject*) { play(ui::ExperimentSignal::Source); }
void TForm2::N14Click(TObject*) { play(ui::ExperimentSignal::Noisy); }
void TForm2::N15Click(TObject*) { play(ui::ExperimentSignal::Removed); }

void TForm2::N2Click(TObject*) { ui::closeForm(this); }
void TForm2::N16Click(TObject*) { ui::showHowToUse(ui::sectionReference("1.4")); }
void TForm2::N17Click(TObject*) { ui::showAbout("Nestavir"); }

}  // namespace nestavir
