/*
 * Takes a sound from a file or a recording, adds high-pass noise to it and filters the noise out
 * again with a low-pass set by two scroll bars. The signals pass from source to noisy to removed,
 * all count samples long, and each step reads the one before it. The removal button is therefore
 * disabled when a new source arrives and serves only once noise has been added. The bars change N
 * and fc and redraw the response at once, while the cleaned sound changes only at the next
 * removal.
 */
#include "Unit2.h"

#include "dsp/ideal_fir.h"
#include "dsp/sample_math.h"
#include "ui/ideal_response.h"

namespace estrabel {

using namespace vcl;

TForm2* Form2 = nullptr;

// noiseTaps must have room for kNoiseOrder + 1 values, since the design writes through the bare
// pointer. The cut-off is a fraction of the sampling rate between 0.2 and 0.45, and a second call
// within the same second of the clock repeats it.
dsp::AddedNoise addHighPassNoise(const std::int16_t* source, int count, double A, double* noiseTaps,
                                 double& cutoff)
{
    vcl::srand(unsigned(vcl::time(nullptr)));
    cutoff = vcl::rand() * 0.25 / 32767 + 0.2;
    dsp::designIdealFir(dsp::IdealFirKind::highPass, cutoff, 0, kNoiseOrder, noiseTaps);
    return dsp::addFilteredNoise(vcl::randomGenerator(), source, count, A, noiseTaps, kNoiseOrder);
}

std::vector<std::int16_t> removeNoise(const std::int16_t* noisy, int count, int N, double fc,
                                      std::vector<double>& taps)
{
    // An order of N needs N + 1 taps, and the vector is sized first because the design only
    // receives a pointer. The caller's earlier taps are replaced.
    taps.assign(std::size_t(N) + 1, 0.0);
    dsp::designIdealFir(dsp::IdealFirKind::lowPass, fc, 0, N, taps.data());
    std::vector<std::int16_t> out(static_cast<std::size_t>(count));
    dsp::convolveFir(noisy, count, taps.data(), N, out.data());
    return out;
}

TForm2::TForm2()
{
    // The sizes are read once, here. The members have no initial values and the drawing code below
    // uses them as they stand, so this must come before any drawing.
    ui::cachePaintBoxSizes(*this, {{&W1, &H1}, {&W2, &H2}, {&W3, &H3}, {&W4, &H4}, {&W5, &H5}, {&W6, &H6},
                                    {&W7, &H7}, {&W8, &H8}, {&W9, &H9}, {&W10, &H10}, {&W11, &H11}});
    releaseTabKey();
}

// ---- Removal filter and its amplitude response ------------------------------------

// The low-pass of order N at fc, drawn straight onto its box: the curve
// between the axes, a dotted marker at the cut-off and the title.
void TForm2::drawAmplitudeResponse()
{
    // These taps are local to the drawing. A removal designs its own set into removalTaps, so
    // moving a bar leaves the taps of the last run alone.
    std::vector<double> taps(std::size_t(N) + 1);
    dsp::designIdealFir(dsp::IdealFirKind::lowPass, fc, 0, N, taps.data());
    dsp::amplitudeResponse(taps.data(), N, kPoints, amplitude);

    ui::drawIdealAmplitudeResponse(PaintBox7->Canvas, W7, H7, amplitude, kPoints, 0.1,
                                    {{fc, 0.02, 0.85, "fc"}});
}

void TForm2::Form2Paint(TObject*)
{
    // Only the response needs redrawing here: the waveforms and the final spectra are drawn on
    // image canvases, which keep their contents.
    drawAmplitudeResponse();
    releaseTabKey();
}

void TForm2::ScrollBar1Change(TObject*)
{
    // The bar runs backwards, so a higher position gives a lower order: position 40 gives N = 20.
    // N is always even, which makes the number of taps odd and leaves one tap in the middle.
    N = 100 - 2 * ScrollBar1->Position();
    Label5->setCaption("N=" + IntToStr(N));
    drawAmplitudeResponse();
    releaseTabKey();
}

// The cut-off reads in Hz at the sound's rate (0 before any sound).
void TForm2::ScrollBar2Change(TObject*)
{
    // fc is a fraction of the sampling rate: position 10 gives 0.4, which the caption shows as
    // 17640 at a rate of 44100.
    fc = (50 - ScrollBar2->Position()) / 100.0;
    Label6->setCaption("fc=" + FloatToStr(rate * fc));
    drawAmplitudeResponse();
    releaseTabKey();
}

void TForm2::ScrollBar3Change(TObject*) { ui::setAnimationDelay(ScrollBar3, delay); }

// ---- Open and record ----------------------------------------------------------

void TForm2::WAV2Click(TObject*)
{
    const QString name = ui::askFileName(OpenDialog1);
    if (name.isEmpty()) {
        ShowMessage("WAVファイルを選択して下さい。");
    } else if (std::optional<ui::LoadedWave> wave = ui::loadWaveFile(name)) {
        // The file has been read whole; only now are the old signals let go.
        releaseSignals();
        Sleep(2);
        Form2->Refresh();
        releaseTabKey();

        takeSound(std::move(*wave));
        Label6->setCaption("fc=" + FloatToStr(rate * fc));
        // The two ends of the cut-off scale, the values of rate * fc at bar positions 0 and 49.
        Label3->setCaption(FloatToStr(rate * 0.5));
        Label4->setCaption(FloatToStr(rate * 0.01));
        ui::drawWavePanel({Image2->Canvas, W5, H5, Image3->Canvas, W6, H6}, "原信号波形", 0.42, 0.02,
                           source.data(), count, clTeal);
        // Removal reads count samples from noisy, so it has to wait until noise has been added to
        // this sound.
        Button1->setEnabled(false);
        // Positions 40 and 10 stand for N = 20 and fc = 0.4, the values the window starts with.
        ScrollBar1->setPosition(40);
        ScrollBar2->setPosition(10);
    }
    releaseTabKey();
}

void TForm2::N6Click(TObject*)
{
    ui::RecordedSound recorded = ui::recordSound(Form2, header, recordOptions(PaintBox6, W6, H6));
    if (!recorded.started)
        return;
    // Reached only when the recording has started; otherwise source and count are left as they
    // were.
    source = std::move(recorded.samples);
    count = recorded.count;

    ui::drawWavePanel({Image2->Canvas, W5, H5, Image3->Canvas, W6, H6}, "原信号波形", 0.42, 0.02, source.data(),
                       count, clTeal);
    // The values and captions are set directly as well as through the bars, so they are right even
    // if a bar already stands at its position and its handler does not run.
    N = 20;
    fc = 0.4;
    ScrollBar1->setPosition(40);
    Label5->setCaption("N=20");
    ScrollBar2->setPosition(10);
    Label6->setCaption("fc=" + FloatToStr(rate * fc));
    Button1->setEnabled(false);
}

// ---- Noise and its removal ------------------------------------------------------

// The removal button stays off while the noise is made.
void TForm2::addNoise(double A)
{
    // The base class must be named, because this method hides the one it calls. The taps and
    // cut-off go into members and so remain after the click.
    ui::NoiseExperiment::addNoise({.panel = {Image4->Canvas, W1, H1, Image5->Canvas, W2, H2},
                                    .titleX = 0.4,
                                    .titleY = 0.02,
                                    .removeButton = Button1,
                                    .disableWhileAdding = true,
                                    .make = [this, A] {
                                        return addHighPassNoise(source.data(), count, A, noiseTaps.data(),
                                                                noiseCutoff);
                                    }});
}

// Four times the amplitude of the other choice, about 12 dB stronger.
void TForm2::N7Click(TObject*) { addNoise(20000); }
void TForm2::N8Click(TObject*) { addNoise(5000); }

void TForm2::Button1Click(TObject*)
{
    // Every run starts from the same maximum, not from the one the previous run left here.
    maximum = 1000;
    // Keeps a second run from starting while this one uses the shared work buffers and the removed
    // signal.
    Button1->setEnabled(false);
    fc = (50 - ScrollBar2->Position()) / 100.0;

    // The titles of the removed-sound panel and of the two spectra, on the
    // paint boxes for the run and on the images for the final picture.
    auto prepare = [&](TCanvas* removedFrame, TCanvas* removedPlot, TCanvas* noisyLabels, TCanvas* removedLabels,
                       TCanvas* noisyBars, TCanvas* removedBars) {
        const ui::WavePanel panel{removedFrame, W3, H3, removedPlot, W4, H4};
        ui::drawWavePanelFrame(panel, "ノイズ除去波形", 0.4, 0.02);
        for (auto [c, W, H, title] : {std::tuple{noisyLabels, W8, H8, "ノイズ付加波形の周波数スペクトル"},
                                      std::tuple{removedLabels, W9, H9, "ノイズ除去波形の周波数スペクトル"}}) {
            // Pen and brush share the background colour, so the rectangle wipes the old labels
            // without leaving a border.
            c->Brush->Color = clBtnFace;
            c->Pen->Color = clBtnFace;
            c->Rectangle(0, 0, W, H);
            c->Font->Size = 12;
            c->TextOut(0.25 * W, 0.02 * H, title);
        }
        for (auto [c, W, H] : {std::tuple{noisyBars, W10, H10}, std::tuple{removedBars, W11, H11}}) {
            c->Brush->Color = clWhite;
            c->Pen->Color = clBlack;
            c->Rectangle(0, 0, W, H);
        }
        ui::drawWavePanelTicks(panel);
    };
    prepare(PaintBox3->Canvas, PaintBox4->Canvas, PaintBox8->Canvas, PaintBox9->Canvas, PaintBox10->Canvas,
            PaintBox11->Canvas);
    // This has to precede the set-up of the run, which takes a pointer to the samples of removed:
    // assigning afterwards could leave that pointer on a released buffer.
    removed = ui::SampleArray(removeNoise(noisy.data(), count, N, fc, removalTaps));

    ui::BlockAnimation run;
    run.input = noisy.data();
    run.output = removed.data();
    run.count = count;
    // The block order must agree with inputWork and outputWork, which were built for kBlockOrder.
    run.m = kBlockOrder;
    run.fullScale = 32768.0;
    // Each target pairs the paint box used during the run with the image that holds the final
    // picture, and both share one size.
    run.trace = {PaintBox4, Image7, W4, H4};
    run.traceColour = clBlue;
    run.inputSpectrum = {PaintBox10, Image10, W10, H10};
    run.inputColour = clMaroon;
    run.outputSpectrum = {PaintBox11, Image11, W11, H11};
    run.outputColour = clNavy;
    run.inputLabelBox = {PaintBox8, Image8, W8, H8};
    run.outputLabelBox = {PaintBox9, Image9, W9, H9};
    run.labels.fontSize = 11;
    run.labels.left = 0.05;
    run.labels.right = 0.9;
    run.labels.top = 0.95;
    // The right end of the frequency axis is half the sampling rate, for example 22050 at 44100.
    run.labels.rateText = FloatToStr(rate / 2.0);
    run.binCount = 1 << kBlockOrder;  // every bin, the constant term included, enters the maximum
    run.initialMaximum = maximum;
    run.delay = delay;
    run.keyUpPerBlock = false;
    run.inputWork = &inputWork;
    run.outputWork = &outputWork;
    run.prepareImages = [&] {
        // The images are passed in the same order as the paint boxes above, so both sets get the
        // same frames and titles.
        prepare(Image6->Canvas, Image7->Canvas, Image8->Canvas, Image9->Canvas, Image10->Canvas, Image11->Canvas);
    };
    maximum = ui::animateBlockSpectra(run);

    Button1->setEnabled(true);
    releaseTabKey();
}

// ---- Save and play ------------------------------------------------------------

// The source sound's save answers an empty name with its own wording.
void TForm2::N11Click(TObject*)
{
    save(SaveDialog1, ui::ExperimentSignal::Source, "WAVファイル名を選択または入力して下さい。");
}

void TForm2::WAV1Click(TObject*) { save(SaveDialog1, ui::ExperimentSignal::Noisy); }
// Goes through the same dialog and call as the noisy sound, but saves the cleaned signal.
void TForm2::RAW1Click(TObject*) { save(SaveDialog1, ui::ExperimentSignal::Removed); }

// Key-ups only after each finished block: none after a guard's message.
void TForm2::play(ui::ExperimentSignal which)
{
    // The guard comes first, so the samples are touched only when the signal is ready. One count
    // and one rate serve all three signals.
    if (ready(which))
        ui::playSamples(soundOutput, signal(which).data(), count, rate,
                         {.keyUps = ui::PlayKeyUps::PerBlockOnly, .restart = ui::DeviceRestart::None});
}

void TForm2::N12Click(TObject*) { play(ui::ExperimentSignal::Source); }
void TForm2::N13Click(TObject*) { play(ui::ExperimentSignal::Noisy); }
void TForm2::N14Click(TObject*) { play(ui::ExperimentSignal::Removed); }

void TForm2::N2Click(TObject*) { ui::closeForm(this); }
void TForm2::N15Click(TObject*) { ui::showHowToUse(ui::sectionReference("1.2")); }
void TForm2::N16Click(TObject*) { ui::showAbout("Estrabel"); }

}  // namespace estrabel
