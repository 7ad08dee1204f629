/*
 * Adds noise to an opened or recorded sound and smooths it with a moving average of adjustable
 * length. Opening and recording fill sourceSamples and derive noisySamples from it; Button1Click
 * filters noisySamples into outputSamples, and the save and play commands work on these last two.
 * All signals share one sampleCount, so a new sound must set the count and the two pixel scales
 * before anything is drawn. The untouched source is kept so that N4Click can swap the white noise
 * for high-frequency noise without adding one to the other.
 */
#include "Unit2.h"

#include "dsp/ideal_fir.h"
#include "dsp/moving_average.h"
#include "ui/recording.h"
#include "dsp/sample_math.h"
#include "ui/box_clearing.h"
#include "ui/command_guards.h"
#include "ui/wav.h"

#include <cmath>

namespace pelmarick {

using namespace vcl;

TForm2* Form2 = nullptr;

// A draw of 0 gives +2048 and a draw of 32767 gives -2048, so the noise spans 4096 peak to peak.
// The sum can leave the 16-bit range, as 32000 + 2048 = 34048 does, hence wrapToInt16. Seeding is
// left to the caller.
void addWhiteNoise(const std::int16_t* source, int count, std::int16_t* noisy)
{
    for (int i = 0; i < count; ++i) {
        const double noise = std::trunc((vcl::rand() / 32767.0 - 0.5) * (-4096));
        noisy[i] = dsp::wrapToInt16(source[i] + noise);
    }
}

// Takes the first random draw for the cutoff and the next count draws for the noise, then filters
// the noise alone and adds it to the source. The caller gets back the unfiltered values in noise
// and the cutoff as the result. Changing the order of the draws changes the outcome for a given
// seed.
double addHighFrequencyNoise(const std::int16_t* source, int count, std::vector<double>& noise,
                             std::int16_t* noisy)
{
    // A draw of 0 gives 0.4 and a draw of 32767 gives 0.45.
    const double fc = vcl::rand() * 0.05 / 32767 + 0.4;
    double h[kNoiseOrder + 1];
    dsp::designIdealFir(dsp::IdealFirKind::highPass, fc, 0, kNoiseOrder, h);
    noise.resize(std::size_t(count));
    // Uniform between -4096 and 4096 before the high-pass, twice the range of addWhiteNoise.
    for (double& v : noise)
        v = (vcl::rand() / 32767.0 - 0.5) * (-8192);
    std::vector<std::int16_t> filtered(noise.size());
    dsp::convolveFir(noise.data(), count, h, kNoiseOrder, filtered.data());
    for (int i = 0; i < count; ++i)
        noisy[i] = dsp::wrapToInt16(double(int(source[i]) + int(filtered[std::size_t(i)])));
    return fc;
}

TForm2::TForm2()
{
    ui::cachePaintBoxSizes(*this, {{&W1, &H1}, {&W2, &H2}, {&W3, &H3}, {&W4, &H4}});
    releaseTabKey();
}

// ---- Drawing ------------------------------------------------------------------

// Sample i at x = i·pixelsPerSample, value v at y = H/2 - (H/2)·v/32768.
void TForm2::drawTrace(TCanvas* canvas, const ui::SampleArray& samples, double H)
{
    // 0 lies at H/2, -32768 on the bottom edge H, and 16384 at H/4. The caller chooses the pen
    // colour.
    auto y = [&](int v) { return H / 2 - (H / 2) * v / 32768; };
    for (int i = 1; i < sampleCount; ++i) {
        canvas->MoveTo((i - 1) * pixelsPerSample, y(samples[std::size_t(i - 1)]));
        canvas->LineTo(i * pixelsPerSample, y(samples[std::size_t(i)]));
    }
}

// Ticks on both plots and second labels on both frames, every step seconds.
void TForm2::drawTimeAxis(int step)
{
    for (TImage* image : {Image2, Image3, Image4, Image5})
        image->Canvas->Pen->Color = clBlack;
    // The end is excluded: 10 seconds at step 2 give 0, 2, 4, 6 and 8. The step must be positive
    // or the loop would not end.
    for (int p = 0; p < secondCount; p += step) {
        const double x = p * pixelsPerSecond;
        Image3->Canvas->MoveTo(x, H2);
        Image3->Canvas->LineTo(x, H2 - 10);
        Image5->Canvas->MoveTo(x, H4);
        Image5->Canvas->LineTo(x, H4 - 10);
        // The ticks start at the plot's left edge but the labels lie on the frame around it, so
        // they are shifted by 0.06 of the frame width.
        Image2->Canvas->TextOut(0.06 * W1 + x, 0.92 * H1, IntToStr(p));
        Image4->Canvas->TextOut(0.06 * W3 + x, 0.92 * H3, IntToStr(p));
    }
}

// sampleCount and the pixel scales are not reset, so the callers set them anew before drawing.
void TForm2::releaseSignals()
{
    sourceSamples.release();
    noiseValues.clear();
    outputSamples.release();
    noisySamples.release();
}

// ---- Open and record ----------------------------------------------------------

void TForm2::WAV2Click(TObject*)
{
    // Seeds the draws that addWhiteNoise makes further down.
    vcl::srand(unsigned(vcl::time(nullptr)));
    releaseTabKey();
    const QString name = ui::askFileName(OpenDialog1);
    // A cancelled dialog gives a message, and a file that yields no wave falls through both
    // branches; in either case the present signals and pictures stay.
    if (name.isEmpty()) {
        ShowMessage("WAVファイルを選択して下さい。");
    } else if (std::optional<ui::LoadedWave> wave = ui::loadWaveFile(name)) {
        // The file has been read whole; only now are the old signals let go.
        releaseSignals();
        ui::fillFace(Image2->Canvas, W1, H1);
        ui::fillFace(Image4->Canvas, W3, H3);

        header = wave->header;
        sampleCount = wave->count;
        sourceSamples = std::move(wave->samples);
        samplingRate = header.sampleRate;
        secondCount = dsp::wholeSeconds(sampleCount, samplingRate);
        // With 80000 samples at a rate of 8000 on 400 pixels, a sample takes 0.005 pixels and a
        // second 40. The second scale is built from the first, so the order matters.
        pixelsPerSample = W2 / sampleCount;
        pixelsPerSecond = samplingRate * pixelsPerSample;
        noisySamples = ui::SampleArray(std::size_t(sampleCount));
        addWhiteNoise(sourceSamples.data(), sampleCount, noisySamples.data());

        Image3->Canvas->Brush->Color = clWhite;
        Image3->Canvas->Rectangle(0, 0, W2, H2);
        Image3->Canvas->Pen->Color = clRed;
        Image5->Canvas->Brush->Color = clWhite;
        Image5->Canvas->Rectangle(0, 0, W4, H4);
        drawTrace(Image3->Canvas, noisySamples, H2);
        Image3->Canvas->Pen->Color = clBlack;
        drawTimeAxis(2);

        Button1->setEnabled(true);
        // Position 19 stands for an averaging length of 40 - 2·19 = 2.
        ScrollBar1->setPosition(19);
    }
    releaseTabKey();
}

// Both recording commands come here; withNoise decides the seeding, the added noise and the extra
// wait. Lengths are set twice: provisionally in prepare, then from what was really recorded.
void TForm2::record(bool withNoise)
{
    // The length of the recorded sound and the scale of its plots.
    const auto takeLength = [this](int count, int seconds) {
        secondCount = seconds;
        sampleCount = count;
        pixelsPerSample = W2 / sampleCount;
        pixelsPerSecond = samplingRate * pixelsPerSample;
    };
    ui::BlockRecording recording;
    recording.blockLength = ui::kRecordBlock;
    recording.failureText = QStringLiteral("入力デバイスが使用できません");
    recording.keyUpPerBlock = true;
    recording.prepare = [this, withNoise, takeLength] {
        if (withNoise)
            vcl::srand(unsigned(vcl::time(nullptr)));
        releaseSignals();
        releaseTabKey();
        Sleep(2);
        samplingRate = ui::kRecordRate;
        takeLength(ui::kRecordCount, ui::kRecordSeconds);
        Form2->Refresh();
        Sleep(1);
    };
    if (!withNoise) {
        // The recording without noise waits once more, and repaints, when the device runs.
        recording.afterStart = [] {
            Form2->Refresh();
            Sleep(1);
        };
    }
    recording.drawBlock = [this](const ui::LiveBlock& block) {
        ui::drawLiveScope(PaintBox2, W2, H2, block.samples);
    };
    ui::RecordedSound recorded = ui::recordBlocks(header, recording);

    if (recorded.started) {
        // Must precede the copy below, which takes sampleCount as its end.
        takeLength(recorded.count, recorded.seconds);
        sourceSamples = std::move(recorded.samples);
        // noisySamples is filled even without noise, because filtering, playing and saving read it
        // and not the source. With noise, addWhiteNoise overwrites every value of the copy.
        noisySamples = ui::SampleArray(std::vector<std::int16_t>(sourceSamples.data(),
                                                                  sourceSamples.data() + sampleCount));
        if (withNoise)
            addWhiteNoise(sourceSamples.data(), sampleCount, noisySamples.data());
        ui::fillFace(Image2->Canvas, W1, H1);
        TCanvas* plot = Image3->Canvas;
        plot->Brush->Color = clWhite;
        plot->Pen->Color = clBlack;
        plot->Rectangle(0, 0, W2, H2);
        plot->MoveTo(0, H2 / 2);
        plot->LineTo(W2, H2 / 2);
        plot->Pen->Color = clRed;
        drawTrace(plot, noisySamples, H2);
        plot->Pen->Color = clBlack;
        ui::fillFace(Image4->Canvas, W3, H3);
        Image5->Canvas->Brush->Color = clWhite;
        Image5->Canvas->Pen->Color = clBlack;
        Image5->Canvas->Rectangle(0, 0, W4, H4);
        drawTimeAxis(2);
        ScrollBar1->setPosition(19);
        Button1->setEnabled(true);
    }
    releaseTabKey();
}

void TForm2::N5Click(TObject*) { record(true); }
void TForm2::N12Click(TObject*) { record(false); }

// ---- Noise, length and filter ---------------------------------------------------

void TForm2::N4Click(TObject*)
{
    // noisySamples stands for the source as well here, since opening and recording fill both.
    if (!ui::allPresent({{bool(noisySamples), "音声を入力して下さい。"}}, ui::AfterMissing::TabKeyUp))
        return;
    noisySamples.release();
    noiseValues.clear();
    // The old filter result belongs to the old noise; without it, saving and playing the output
    // ask for a new filtering.
    outputSamples.release();
    noisySamples = ui::SampleArray(std::size_t(sampleCount));
    noiseCutoff = addHighFrequencyNoise(sourceSamples.data(), sampleCount, noiseValues, noisySamples.data());

    ui::fillFace(Image2->Canvas, W1, H1);
    ui::fillFace(Image4->Canvas, W3, H3);
    Image3->Canvas->Brush->Color = clWhite;
    Image3->Canvas->Pen->Color = clBlack;
    Image3->Canvas->Rectangle(0, 0, W2, H2);
    Image3->Canvas->Pen->Color = clRed;
    Image5->Canvas->Brush->Color = clWhite;
    Image5->Canvas->Pen->Color = clBlack;
    Image5->Canvas->Rectangle(0, 0, W4, H4);
    drawTrace(Image3->Canvas, noisySamples, H2);
    Image3->Canvas->Pen->Color = clBlack;
    drawTimeAxis(1);
    releaseTabKey();
}

void TForm2::ScrollBar1Change(TObject*)
{
    // The length is even and falls by 2 per step: position 0 gives 40 and position 10 gives 20.
    // The new value takes effect at the next Button1Click.
    averagingLength = 40 - 2 * ScrollBar1->Position();
    Label1->setCaption("平均化長：" + IntToStr(averagingLength));
}

// Filters from noisySamples each time, so repeated clicks with other lengths do not smooth an
// already smoothed signal.
void TForm2::Button1Click(TObject*)
{
    Button1->setEnabled(false);
    outputSamples = ui::SampleArray(std::size_t(sampleCount));
    dsp::movingAverage(noisySamples.data(), sampleCount, averagingLength, outputSamples.data());

    TCanvas* plot = Image5->Canvas;
    plot->Brush->Color = clWhite;
    plot->Rectangle(0, 0, W4, H4);
    plot->Pen->Color = clBlue;
    // The white rectangle wiped out the ticks, so they are drawn again; the second labels are on
    // Image4 and remain.
    for (int p = 0; p < secondCount; p += 2) {
        plot->MoveTo(p * pixelsPerSecond, H4);
        plot->LineTo(p * pixelsPerSecond, H4 - 10);
    }
    drawTrace(plot, outputSamples, H4);
    plot->Pen->Color = clBlack;
    Button1->setEnabled(true);
    releaseTabKey();
}

// ---- Save and play ------------------------------------------------------------

void TForm2::N7Click(TObject*)
{
    ui::saveWhenReady(SaveDialog1, header, noisySamples.data(), sampleCount,
                       {{bool(noisySamples), "音声を入力して下さい。"}});
}

void TForm2::N8Click(TObject*)
{
    // The input is listed before the filter result because filtering needs it first. The source's
    // header still fits, as the output has the same number of samples.
    ui::saveWhenReady(SaveDialog1, header, outputSamples.data(), sampleCount,
                       {{bool(noisySamples), "音声を入力して下さい。"},
                        {bool(outputSamples), "フィルタリングを行なって下さい。"}});
}

// One count and rate serve both signals; the callers check beforehand that the signal exists.
void TForm2::play(const ui::SampleArray& samples)
{
    ui::playSamples(soundOutput, samples.data(), sampleCount, samplingRate, {.keyUps = ui::PlayKeyUps::PerBlockOnly});
}

void TForm2::N10Click(TObject*)
{
    if (ui::allPresent({{bool(noisySamples), "音声を入力して下さい。"}}))
        play(noisySamples);
}

void TForm2::N11Click(TObject*)
{
    if (ui::allPresent({{bool(noisySamples), "音声を入力して下さい。"},
                         {bool(outputSamples), "フィルタリングを行なって下さい。"}}))
        play(outputSamples);
}

void TForm2::N1Click(TObject*) { ui::closeForm(this); }
void TForm2::N13Click(TObject*) { ui::showHowToUse(ui::sectionReference("1.5")); }
void TForm2::N14Click(TObject*) { ui::showAbout("Pelmarick"); }

}  // namespace pelmarick
