/*
 * Buries a sound in random high-pass noise and lets the user filter it out again. Opening a WAV
 * file or recording fills sourceSamples, and makeNoise derives noisySamples from it; both paths
 * drop outputSamples, so a filtered result belongs to the current sound. The sliders and the radio
 * group store their values in section and stageCount, which Button1Click reads for the filter run
 * and Form2Paint for the response curve. sampleCount is the shared length of the sample buffers,
 * so they are replaced together with it.
 */
#include "Unit2.h"

#include "dsp/frequency_response.h"
#include "dsp/ideal_fir.h"
#include "ui/recording.h"
#include "dsp/sample_math.h"
#include "ui/wave_panel.h"
#include "ui/command_guards.h"
#include "ui/wav.h"

#include <algorithm>
#include <cmath>

namespace dellomar {

using namespace vcl;

TForm2* Form2 = nullptr;

namespace {
constexpr int kBlockOrder = 9;         // blocks of 512 samples
constexpr double kFullScale = 32768.0;
constexpr double kNoiseAmplitude = 25000;
constexpr int kNoiseOrderOpened = 210;
constexpr int kNoiseOrderRecorded = 100;
}  // namespace

// The gain acts inside each stage and so counts once per stage: with G = 0.2, two stages and the
// other coefficients 0, an input of 1000 becomes 200 and then 40. Each call starts from zero
// state, so a sound has to be passed whole; in pieces, the filter would restart at each cut.
void cascadeFilter(const std::int16_t* input, int count, const Section& s, int stageCount, std::int16_t* output)
{
    // Each stage needs a history of its own, because its feedback uses its own past outputs.
    std::array<dsp::SectionHistory, 3> states{};
    // Keeps the index into states within its three entries. A radio group with nothing selected
    // has ItemIndex -1, which makes stageCount 0 and runs as one stage.
    const int stages = std::clamp(stageCount, 1, 3);
    const dsp::SecondOrderSection coefficients = s.coefficients();
    for (int k = 0; k < count; ++k) {
        // The value stays a double from stage to stage, so precision is lost once, at the output.
        double v = input[k];
        for (int n = 0; n < stages; ++n)
            v = states[std::size_t(n)].step(coefficients, v, s.gain);
        output[k] = dsp::wrapToInt16(v);
    }
}

double addHighPassNoise(const std::int16_t* source, int count, int order, double* taps, double* noise,
                        std::int16_t* filteredNoise, std::int16_t* noisy)
{
    // The seed fixes the cut-off, so two sounds made within one reading of the clock get the same
    // one.
    vcl::srand(static_cast<unsigned>(vcl::time(nullptr)));
    // The factor 0.1 makes the product floating point before the division. A draw of 0 gives 0.35,
    // 16384 about 0.4 and 32767 gives 0.45.
    const double cutoff = vcl::rand() * 0.1 / 32767 + 0.35;
    dsp::designIdealFir(dsp::IdealFirKind::highPass, cutoff, 0, order, taps);
    for (int k = 0; k < count; ++k)
        noise[k] = dsp::uniformNoise(vcl::randomGenerator(), kNoiseAmplitude);
    dsp::convolveFir(noise, count, taps, order, filteredNoise);
    // The sum is formed in int, so it cannot overflow before the wrap: 30000 + 10000 = 40000 is
    // stored as -25536.
    for (int k = 0; k < count; ++k)
        noisy[k] = dsp::wrapToInt16(int(source[k]) + int(filteredNoise[k]));
    return cutoff;
}

TForm2::TForm2()
{
    // The W and H members have no initial value, so this must run before anything is drawn with
    // them. Pair n belongs to PaintBox n.
    ui::cachePaintBoxSizes(*this, {{&W1, &H1}, {&W2, &H2}, {&W3, &H3}, {&W4, &H4}, {&W5, &H5}, {&W6, &H6},
                                    {&W7, &H7}, {&W8, &H8}, {&W9, &H9}, {&W10, &H10}, {&W11, &H11}, {&W12, &H12}});
    noisyWork = ui::SpectrumWork(kBlockOrder);
    outputWork = ui::SpectrumWork(kBlockOrder);
    // Room for the larger of the two orders, 211 taps; a recording uses the first 101 of them.
    noiseTaps.assign(kNoiseOrderOpened + 1, 0.0);
    releaseTabKey();
}

void TForm2::ScrollBar1Change(TObject*)
{
    // Dividing by 100.0 keeps the fraction, so position 20 gives 0.2. The new value reaches the
    // output at the next press of Button1.
    section.gain = ScrollBar1->Position() / 100.0;
    Label1->setCaption("G=" + FloatToStr(section.gain));
}

void TForm2::ScrollBar2Change(TObject*)
{
    section.a1 = ScrollBar2->Position() / 100.0;
    Label2->setCaption("a1=" + FloatToStr(section.a1));
}

void TForm2::ScrollBar4Change(TObject*)
{
    // ScrollBar3 sets the animation delay, so a2, b1 and b2 are on bars 4, 5 and 6.
    section.a2 = ScrollBar4->Position() / 100.0;
    Label3->setCaption("a2=" + FloatToStr(section.a2));
}

void TForm2::ScrollBar5Change(TObject*)
{
    // b1 and b2 belong to the denominator and are subtracted in the recursion: b1 = -0.5 adds half
    // of the previous output.
    section.b1 = ScrollBar5->Position() / 100.0;
    Label4->setCaption("b1=" + FloatToStr(section.b1));
}

void TForm2::ScrollBar6Change(TObject*)
{
    // b2 is the product of the two poles. At a magnitude of 1 or more at least one pole is on or
    // outside the unit circle, and the response of a stage need not die away.
    section.b2 = ScrollBar6->Position() / 100.0;
    Label5->setCaption("b2=" + FloatToStr(section.b2));
}

void TForm2::RadioGroup1Click(TObject*) { stageCount = RadioGroup1->ItemIndex() + 1; }

void TForm2::ScrollBar3Change(TObject*) { ui::setAnimationDelay(ScrollBar3, delay); }

void TForm2::Form2Paint(TObject*)
{
    // The curve is computed afresh at each paint, from the slider values of that moment.
    dsp::identicalSectionsAmplitude(section.coefficients(), section.gain, stageCount, kResponsePoints,
                                    amplitude.data());
    TCanvas* c = PaintBox7->Canvas;
    c->Pen->Color = clBtnFace;
    c->Brush->Color = clBtnFace;
    c->Rectangle(0, 0, W7, H7);
    c->Pen->Color = clBlack;
    c->MoveTo(0.05 * W7, 0.9 * H7);
    c->LineTo(0.95 * W7, 0.9 * H7);
    c->MoveTo(0.05 * W7, 0.9 * H7);
    c->LineTo(0.05 * W7, 0.1 * H7);
    c->Font->Size = 12;
    c->TextOut(0.01 * W7, 0.35 * H7, "1");
    c->Pen->Color = clPurple;
    // Amplitude 1 lies at 0.4·H7. Larger values leave the box at its top
    // edge, where the curve is clipped (an unbounded value included).
    auto point = [&](int i) {
        // The 501 points span the axis exactly: i = 0 lies at 0.05·W7, i = 250 at 0.5·W7 and i =
        // 500 at 0.95·W7.
        const double x = 0.05 * W7 + 0.9 * i * W7 / kResponsePoints;
        // Canvas y grows downwards, hence the subtraction. Amplitude 0 lies on the axis at 0.9·H7,
        // and 1.8 just reaches the top edge at 0.
        const double y = 0.9 * H7 - 0.5 * H7 * amplitude[std::size_t(i)];
        // NaN needs its own test because std::max(NaN, 0.0) returns NaN. An infinite amplitude
        // gives y = -infinity, which max already turns into 0.
        return std::pair{x, std::isnan(y) ? 0.0 : std::max(y, 0.0)};
    };
    for (int i = 1; i <= kResponsePoints; ++i) {
        const auto [x0, y0] = point(i - 1);
        const auto [x1, y1] = point(i);
        c->MoveTo(x0, y0);
        c->LineTo(x1, y1);
    }
    c->Pen->Color = clBlack;
    c->Pen->Width = 1;
    releaseTabKey();
}

void TForm2::drawSourcePanel(double titleX)
{
    const ui::WavePanel panel{Image5->Canvas, W5, H5, Image6->Canvas, W6, H6};
    ui::drawWavePanel(panel, "原信号波形", titleX, 0.02, sourceSamples.data(), sampleCount, clTeal);
}

// Frame and trace of the noisy sound are separate, unlike the source panel, so that the frame can
// be drawn before the noise is computed.
void TForm2::drawNoisyFrame(double titleX)
{
    const ui::WavePanel panel{Image1->Canvas, W1, H1, Image2->Canvas, W2, H2};
    ui::drawWavePanelFrame(panel, "ノイズ混入波形", titleX, 0.02);
}

void TForm2::drawNoisyTrace()
{
    const ui::WavePanel panel{Image1->Canvas, W1, H1, Image2->Canvas, W2, H2};
    ui::drawWavePanelTrace(panel, noisySamples.data(), sampleCount, clRed);
}

// The noise buffers must already hold sampleCount entries, and order must not exceed
// kNoiseOrderOpened, the size noiseTaps was given.
void TForm2::makeNoise(int order)
{
    noiseCutoff = addHighPassNoise(sourceSamples.data(), sampleCount, order, noiseTaps.data(), noiseValues.data(),
                                   filteredNoise.data(), noisySamples.data());
}

void TForm2::WAV2Click(TObject*)
{
    Button1->setEnabled(false);
    const QString name = ui::askFileName(OpenDialog1);
    if (name.isEmpty()) {
        ShowMessage("ファイルを選択して下さい。");
    } else if (std::optional<ui::LoadedWave> wave = ui::loadWaveFile(ChangeFileExt(name, ".wav"))) {
        // The file has been read whole; only now are the current sounds let go.
        // A file that cannot be used has been reported and changes nothing.
        sourceSamples.release();
        noisySamples.release();
        outputSamples.release();
        Sleep(2);
        Form2->Refresh();

        header = wave->header;
        sampleCount = wave->count;
        samplingRate = header.sampleRate;
        // Takes over the loaded array without copying it. This has to come before makeNoise, which
        // reads sourceSamples.
        sourceSamples = std::move(wave->samples);
        noisySamples = ui::SampleArray(std::size_t(sampleCount));
        filteredNoise = ui::SampleArray(std::size_t(sampleCount));
        noiseValues.assign(std::size_t(sampleCount), 0.0);

        drawSourcePanel(0.4);
        drawNoisyFrame(0.4);
        makeNoise(kNoiseOrderOpened);
        drawNoisyTrace();
    }
    // After a cancel or an unusable file the button comes back only if an earlier noisy sound is
    // still held.
    Button1->setEnabled(bool(noisySamples));
    releaseTabKey();
}

void TForm2::N5Click(TObject*)
{
    // The sounds of a recorded length: the noisy one and the noise silent
    // until the noise is made.
    const auto takeLength = [this](int count) {
        sampleCount = count;
        noisySamples = ui::SampleArray(std::size_t(sampleCount));
        filteredNoise = ui::SampleArray(std::size_t(sampleCount));
        noiseValues.assign(std::size_t(sampleCount), 0.0);
    };
    ui::RecordOptions options;
    options.scope = PaintBox6;
    options.scopeWidth = W6;
    options.scopeHeight = H6;
    options.failureText = QStringLiteral("入力デバイスが使用できません");
    options.keyUpPerBlock = true;
    options.repaint = ui::RecordingRepaint::BeforeHeader;
    // Releases the old sounds and sizes the buffers for a recording of the full kRecordCount
    // samples.
    options.prepare = [this, takeLength] {
        sourceSamples.release();
        noisySamples.release();
        outputSamples.release();
        releaseTabKey();
        Button1->setEnabled(false);
        samplingRate = ui::kRecordRate;
        takeLength(ui::kRecordCount);
    };
    ui::RecordedSound recorded = ui::recordSound(this, header, options);
    if (recorded.started) {
        // A recording of another length needs buffers to match, since makeNoise and the drawing
        // run over sampleCount entries.
        if (recorded.count != sampleCount)
            takeLength(recorded.count);
        sourceSamples = std::move(recorded.samples);
        drawSourcePanel(0.45);
        drawNoisyFrame(0.43);
        makeNoise(kNoiseOrderRecorded);
        drawNoisyTrace();
        Button1->setEnabled(true);
    }
    releaseTabKey();
}

// The boxes of the noise removal: the frame of the noise-removed waveform and
// of both spectra in the face colour with their titles, the plot and spectrum
// boxes white with a black border.
void TForm2::prepareRemoval(bool onImages)
{
    // The same drawing serves both surfaces: Button1Click calls with false for the paint boxes
    // and, through prepareImages, with true for the images.
    auto canvas = [&](TPaintBox* box, TImage* image) { return onImages ? image->Canvas : box->Canvas; };
    TCanvas* frame3 = canvas(PaintBox3, Image3);
    TCanvas* frame8 = canvas(PaintBox8, Image8);
    TCanvas* frame9 = canvas(PaintBox9, Image9);
    TCanvas* plot4 = canvas(PaintBox4, Image4);
    TCanvas* bars10 = canvas(PaintBox10, Image10);
    TCanvas* bars11 = canvas(PaintBox11, Image11);
    for (TCanvas* c : {frame3, frame8, frame9}) {
        c->Pen->Color = clBtnFace;
        c->Brush->Color = clBtnFace;
    }
    for (TCanvas* c : {plot4, bars10, bars11}) {
        c->Brush->Color = clWhite;
        c->Pen->Color = clBlack;
    }
    // Rectangle fills its area with the brush, so the centre line and the titles have to be drawn
    // after it.
    frame3->Rectangle(0, 0, W3, H3);
    frame8->Rectangle(0, 0, W8, H8);
    frame9->Rectangle(0, 0, W9, H9);
    plot4->Rectangle(0, 0, W4, H4);
    bars10->Rectangle(0, 0, W10, H10);
    bars11->Rectangle(0, 0, W11, H11);
    plot4->MoveTo(0, H4 / 2);
    plot4->LineTo(W4, H4 / 2);
    for (TCanvas* c : {frame3, frame8, frame9})
        c->Font->Size = 12;
    frame3->TextOut(0.4 * W3, 0.02 * H3, "ノイズ除去波形");
    frame8->TextOut(0.25 * W8, 0.02 * H8, "ノイズ混入波形の周波数スペクトル");
    frame9->TextOut(0.25 * W9, 0.02 * H9, "ノイズ除去波形の周波数スペクトル");
}

void TForm2::Button1Click(TObject*)
{
    // Half the sampling rate labels the spectra: 44100 gives 22050.
    const QString halfRate = FloatToStr(samplingRate * 0.5);
    Button1->setEnabled(false);
    // Each press filters noisySamples into a new array, so repeated presses do not stack up.
    outputSamples = ui::SampleArray(std::size_t(sampleCount));
    prepareRemoval(false);
    // The whole sound is filtered here, before the animation, which is handed the finished
    // samples.
    cascadeFilter(noisySamples.data(), sampleCount, section, stageCount, outputSamples.data());
    releaseTabKey();
    const ui::WavePanel removedPanel{PaintBox3->Canvas, W3, H3, PaintBox4->Canvas, W4, H4};
    ui::drawWavePanelTicks(removedPanel);
    Button1->setEnabled(true);

    // A sound shorter than one block leaves no spectrum: its final bars are
    // empty rather than those of an earlier run.
    std::fill(noisyWork.mag.begin(), noisyWork.mag.end(), 0.0);
    std::fill(outputWork.mag.begin(), outputWork.mag.end(), 0.0);

    // The run holds plain pointers into the members, so the sample arrays must stay in place until
    // animateBlockSpectra returns.
    ui::BlockAnimation run;
    run.input = noisySamples.data();
    run.output = outputSamples.data();
    run.count = sampleCount;
    run.m = kBlockOrder;
    run.fullScale = kFullScale;
    run.trace = ui::CoveredBox{PaintBox4, Image4, W4, H4};
    run.traceColour = clBlue;
    run.inputSpectrum = ui::CoveredBox{PaintBox10, Image10, W10, H10};
    run.inputColour = clMaroon;
    run.outputSpectrum = ui::CoveredBox{PaintBox11, Image11, W11, H11};
    run.outputColour = clNavy;
    run.inputLabelBox = ui::CoveredBox{PaintBox8, Image8, W8, H8};
    run.outputLabelBox = ui::CoveredBox{PaintBox9, Image9, W9, H9};
    run.labels.fontSize = 11;
    run.labels.left = 0.05;
    run.labels.right = 0.9;
    run.labels.top = 0.95;
    run.labels.rateText = halfRate;
    // 1 << 9 = 512, the number of samples in a block.
    run.binCount = 1 << kBlockOrder;
    run.initialMaximum = kFullScale;
    run.delay = delay;
    run.keyUpPerBlock = true;
    run.progress = PaintBox12;
    run.progressWidth = W12;
    run.progressHeight = H12;
    run.inputWork = &noisyWork;
    run.outputWork = &outputWork;
    // The lambda refers to this window and is called for the images, repeating what was drawn on
    // the paint boxes above.
    run.prepareImages = [&] {
        prepareRemoval(true);
        ui::drawWavePanelTicks(ui::WavePanel{Image3->Canvas, W3, H3, Image4->Canvas, W4, H4});
    };
    ui::animateBlockSpectra(run);
    releaseTabKey();
}

void TForm2::N6Click(TObject*)
{
    ui::saveWhenReady(SaveDialog1, header, sourceSamples.data(), sampleCount,
                       {{bool(sourceSamples), "音声を入力して下さい。"}});
}

void TForm2::N7Click(TObject*)
{
    // Testing sourceSamples is enough, because each handler that fills it also makes the noisy
    // sound before it returns.
    ui::saveWhenReady(SaveDialog1, header, noisySamples.data(), sampleCount,
                       {{bool(sourceSamples), "音声を入力して下さい。"}});
}

void TForm2::N8Click(TObject*)
{
    // The output needs a check of its own: it is absent from the loading of a sound until the
    // first filter run.
    ui::saveWhenReady(SaveDialog1, header, outputSamples.data(), sampleCount,
                       {{bool(sourceSamples), "音声を入力して下さい。"},
                        {bool(outputSamples), "フィルタリングして下さい。"}});
}

void TForm2::N9Click(TObject*)
{
    if (ui::allPresent({{bool(sourceSamples), "音声を入力して下さい。"}}, ui::AfterMissing::TabKeyUp))
        ui::playSamples(soundOutput, sourceSamples.data(), sampleCount, samplingRate);
}

void TForm2::N10Click(TObject*)
{
    // As when saving, a source sound implies a noisy one.
    if (ui::allPresent({{bool(sourceSamples), "音声を入力して下さい。"}}, ui::AfterMissing::TabKeyUp))
        ui::playSamples(soundOutput, noisySamples.data(), sampleCount, samplingRate);
}

void TForm2::N11Click(TObject*)
{
    releaseTabKey();
    if (ui::allPresent({{bool(sourceSamples), "音声を入力して下さい。"}, {bool(outputSamples), "フィルタリングして下さい。"}},
                        ui::AfterMissing::TabKeyUp))
        ui::playSamples(soundOutput, outputSamples.data(), sampleCount, samplingRate,
                         {.restart = ui::DeviceRestart::PreviousHandleBeforeOpen});
}

void TForm2::N2Click(TObject*) { ui::closeForm(this); }
void TForm2::N12Click(TObject*) { ui::showHowToUse(ui::sectionReference("2.7.6")); }
void TForm2::N13Click(TObject*) { ui::showAbout("Dellomar"); }

}  // namespace dellomar
