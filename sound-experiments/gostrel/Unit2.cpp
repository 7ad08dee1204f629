/*
 * Generates uniform noise, band-filters it and adds it raw or filtered to a sound that was opened
 * or recorded. Both input paths fill sourceSamples, sampleCount and header and drop the signals
 * derived from the previous sound; Button1Click then makes the noise, Button2Click filters it, and
 * Button3Click or Button4Click forms the sum. The steps depend on each other in that order, so
 * each one tests for the arrays it reads. The save and play commands read the same arrays behind
 * guards, and the scroll bars set the amplitude and band edges that the next step picks up.
 */
#include "Unit2.h"

#include "dsp/ideal_fir.h"
#include "ui/recording.h"
#include "dsp/sample_math.h"
#include "ui/wave_panel.h"
#include "ui/box_clearing.h"
#include "ui/command_guards.h"

#include <cmath>
#include <vector>

namespace gostrel {

using namespace vcl;

// Starts as null. WAV2Click and N5Click go through this pointer rather than this, so it must point
// to the form before either handler runs.
TForm2* Form2 = nullptr;

void designBandFir101(double fc1, double fc2, double* h)
{
    // The exact comparison with 0 works because the scroll bar gives fc1 = (50 - 50) / 100.0,
    // which is exactly zero at position 50.
    if (fc1 == 0)
        dsp::designIdealFir(dsp::IdealFirKind::lowPass, fc2, 0, kBandOrder, h);
    else
        dsp::designIdealFir(dsp::IdealFirKind::bandPass, fc1, fc2, kBandOrder, h);
}

void filterNoise(const std::int16_t* noise, int count, const double* h, std::int16_t* filtered)
{
    // Run over the first count + 100 noise samples; the first 100 outputs are
    // the filter's start-up and are dropped.
    std::vector<std::int16_t> all(std::size_t(count) + kBandOrder);
    // Reads noise[0 .. count + 99]. For count = 1000 that gives 1100 outputs, and dropping the
    // first 100 leaves exactly 1000, so filtered needs room for count samples.
    dsp::convolveFir(noise, count + kBandOrder, h, kBandOrder, all.data());
    std::copy(all.begin() + kBandOrder, all.end(), filtered);
}

std::int16_t addSamples(std::int16_t x, std::int16_t noise)
{
    // The sum is formed in int, so the addition itself cannot overflow; 30000 + 10000 = 40000 then
    // wraps to -25536.
    return dsp::wrapToInt16(double(int(x) + int(noise)));
}

TForm2::TForm2()
{
    // The W and H members have no initial values, and all the drawing code reads them, so they
    // must be filled here before anything is drawn.
    ui::cachePaintBoxSizes(*this, {{&W1, &H1}, {&W2, &H2}, {&W3, &H3}, {&W4, &H4}, {&W5, &H5},
                                    {&W6, &H6}, {&W7, &H7}, {&W8, &H8}, {&W9, &H9}});
    releaseTabKey();
}

// ---- Band edges and amplitude ---------------------------------------------------

void TForm2::ScrollBar1Change(TObject*)
{
    // The bar runs upside down: position 100 gives A = 0 and position 0 gives A = 1.
    A = (100 - ScrollBar1->Position()) / 100.0;
    Label1->setCaption("A=" + FloatToStr(A));
}

// Equal edges are refused: the moved edge steps 0.01 away from the other one.
void TForm2::ScrollBar2Change(TObject*)
{
    // Position 50 gives 0 and position 0 gives 0.5, half the sampling rate. Both edges come from
    // the same integer / 100.0 formula, so equal bar positions give identical doubles and the
    // exact comparison below catches them.
    fc1 = (50 - ScrollBar2->Position()) / 100.0;
    if (fc1 != fc2) {
        Label2->setCaption("fc1=" + FloatToStr(fc1));
    } else {
        ShowMessage("fc1 < fc2に設定して下さい");
        fc1 -= 0.01;
        // One position further is 0.01 lower in frequency, so the bar follows the corrected fc1.
        ScrollBar2->setPosition(ScrollBar2->Position() + 1);
    }
}

void TForm2::ScrollBar3Change(TObject*)
{
    // Same scale as the fc1 bar, but a clash moves this edge the other way: 0.01 up in frequency,
    // which is one position less.
    fc2 = (50 - ScrollBar3->Position()) / 100.0;
    if (fc2 != fc1) {
        Label3->setCaption("fc2=" + FloatToStr(fc2));
    } else {
        ShowMessage("fc2 > fc1に設定して下さい");
        fc2 += 0.01;
        ScrollBar3->setPosition(ScrollBar3->Position() - 1);
    }
}

// The amplitude response of the band filter for the current edges.
void TForm2::Form2Paint(TObject*)
{
    // The taps are designed into a local array, so a repaint follows the current bars without
    // touching bandTaps, which holds the taps of the last filtering step.
    double h[kBandOrder + 1];
    designBandFir101(fc1, fc2, h);
    dsp::amplitudeResponse(h, kBandOrder, 300, amp);

    const double W = W9, H = H9;
    TCanvas* c = PaintBox9->Canvas;
    c->Brush->Color = clBtnFace;
    c->Pen->Color = clBtnFace;
    c->Rectangle(0, 0, W, H);
    c->Pen->Color = clBlack;
    c->MoveTo(0.1 * W, 0.8 * H);
    c->LineTo(0.9 * W, 0.8 * H);
    c->MoveTo(0.1 * W, 0.8 * H);
    c->LineTo(0.1 * W, 0.2 * H);
    c->Pen->Color = clPurple;
    // Index k runs over 0 .. 300 for frequencies 0 .. 0.5, so amp needs 301 entries. A gain of 1
    // lies at y = 0.8H - 0.5H = 0.3H, and a gain of 0 on the axis at 0.8H.
    auto point = [&](int k) { return std::pair{0.1 * W + 0.8 * W * k / 300, 0.8 * H - 0.5 * H * amp[k]}; };
    for (int k = 1; k <= 300; ++k) {
        const auto [x0, y0] = point(k - 1);
        const auto [x1, y1] = point(k);
        c->MoveTo(x0, y0);
        c->LineTo(x1, y1);
    }
    c->Pen->Color = clBlack;
    c->Pen->Style = psDot;
    // A frequency of 0.25 lands at x = 0.8W * 0.5 + 0.1W = 0.5W, the same scale as the curve.
    for (double f : {fc1, fc2, 0.5}) {
        // The last line stands at the right end of the axis, x = 0.9W.
        const double x = 0.8 * W * (f / 0.5) + 0.1 * W;
        c->MoveTo(x, 0.8 * H);
        c->LineTo(x, 0.2 * H);
    }
    c->Font->Size = 10;
    // The fc1 text starts 0.08W to the left of its line and the fc2 text only 0.02W, so with fc1
    // below fc2 they start at least 0.06W apart even when the lines nearly touch.
    c->TextOut(0.8 * W * (fc1 / 0.5) + 0.02 * W, 0.85 * H, "fc1");
    c->TextOut(0.8 * W * (fc2 / 0.5) + 0.08 * W, 0.85 * H, "fc2");
    // The axes and the curve set no pen style of their own, so the dotted style must not be left
    // on the pen.
    c->Pen->Style = psSolid;
    c->Font->Size = 12;
    c->TextOut(0.33 * W, 0.05 * H, "振幅特性");
    releaseTabKey();
}

// ---- Panels -------------------------------------------------------------------

// Sample p at x = p·W/n and value v at y = H/2 - (H/2)·v/scale, for p = 0 .. n - 1.
void TForm2::drawTrace(TImage* image, double W, double H, const std::int16_t* samples, double scale,
                       TColor colour)
{
    image->Canvas->Pen->Color = colour;
    // The length is the member sampleCount, not a parameter: every array passed in must hold at
    // least that many samples.
    ui::drawTrace(image->Canvas, W, H, samples, sampleCount, scale);
    image->Canvas->Pen->Color = clBlack;
}

void TForm2::drawTimeTexts(TImage* image, double W, double H)
{
    image->Canvas->TextOut(0.03 * W, 0.9 * H, "0");
    image->Canvas->TextOut(0.96 * W, 0.9 * H, IntToStr(secondCount));
}

void TForm2::computeFullScale()
{
    // 16 bits give 2^15 = 32768. The recording path does not set fullScale, so each processing
    // step calls this again before using it.
    fullScale = std::pow(2.0, header.bitsPerSample - 1);
}

// After an open or a recording: no noise amplitude, the whole band.
void TForm2::resetParameters()
{
    // The fields are set before the bars move: should a move run the change handlers, fc1 = 0
    // meets fc2 = 0.5 and not an old edge that might equal it.
    A = 0;
    fc1 = 0;
    fc2 = 0.5;
    ScrollBar1->setPosition(100);
    Label1->setCaption("A=" + FloatToStr(A));
    ScrollBar2->setPosition(50);
    Label2->setCaption("fc1=0");
    ScrollBar3->setPosition(0);
    Label3->setCaption("fc2=0.5");
}

// ---- Open and record ----------------------------------------------------------

void TForm2::WAV2Click(TObject*)
{
    for (TButton* b : {Button1, Button2, Button3, Button4})
        b->setEnabled(false);
    // Whatever extension the chosen name has is replaced by .wav before loading.
    const QString name = ui::askFileName(OpenDialog1);
    if (name.isEmpty()) {
        ShowMessage("WAVファイルを選択して下さい。");
    } else if (std::optional<ui::LoadedWave> wave = ui::loadWaveFile(ChangeFileExt(name, ".wav"))) {
        // The file has been read whole; only now are the old signals let go.
        sourceSamples.release();
        noiseSamples.release();
        filteredNoise.release();
        noisySamples.release();
        Form2->Refresh();

        // The header and count must be in place first: the full scale, the length in seconds and
        // the trace below are all worked out from them.
        header = wave->header;
        sampleCount = wave->count;
        sourceSamples = std::move(wave->samples);
        computeFullScale();
        samplingRate = header.sampleRate;
        secondCount = dsp::wholeSeconds(sampleCount, samplingRate);

        for (auto [image, W, H] : {std::tuple{Image2, W1, H1}, {Image4, W3, H3}, {Image5, W4, H4}, {Image6, W5, H5},
                                   {Image7, W6, H6}, {Image8, W7, H7}, {Image9, W8, H8}})
            ui::clearToFace(image->Canvas, W, H);
        ui::clearWhitePlot(Image3->Canvas, W2, H2);
        drawTrace(Image3, W2, H2, sourceSamples.data(), fullScale, clRed);
        drawTimeTexts(Image2, W1, H1);
        resetParameters();
    }
    // Only step 1 is enabled here; steps 2 to 4 are enabled by Button1Click once there is noise to
    // work on.
    Button1->setEnabled(true);
    releaseTabKey();
}

void TForm2::N5Click(TObject*)
{
    // The callbacks set below capture this and are handed to ui::recordSound, which takes them
    // with the options; the sound comes back as its return value.
    ui::RecordOptions options = ui::scopeRecording(PaintBox2, W2, H2);
    options.keyUpAfterPause = true;
    options.repaint = ui::RecordingRepaint::BeforeHeader;
    options.prepare = [this] {
        for (TButton* b : {Button1, Button2, Button3, Button4})
            b->setEnabled(false);
        sourceSamples.release();
        noiseSamples.release();
        filteredNoise.release();
        noisySamples.release();
        samplingRate = ui::kRecordRate;
        secondCount = ui::kRecordSeconds;
        sampleCount = ui::kRecordCount;
    };
    // Once the device runs, every box but the live scope is cleared to the
    // face colour, on the screen and in its picture, and stays blank.
    options.onceStarted = [this] {
        for (auto [box, image, W, H] :
             {std::tuple{PaintBox1, Image2, W1, H1}, {PaintBox3, Image4, W3, H3}, {PaintBox5, Image6, W5, H5},
              {PaintBox7, Image8, W7, H7}, {PaintBox4, Image5, W4, H4}, {PaintBox6, Image7, W6, H6},
              {PaintBox8, Image9, W8, H8}}) {
            ui::clearToFace(box->Canvas, W, H);
            ui::clearToFace(image->Canvas, W, H);
        }
    };
    ui::RecordedSound recorded = ui::recordSound(Form2, header, options);

    if (recorded.started) {
        // The planned count and length set in prepare give way to the ones the recording returned,
        // and the trace below relies on that count.
        sourceSamples = std::move(recorded.samples);
        sampleCount = recorded.count;
        secondCount = recorded.seconds;
        ui::clearToFace(Image2->Canvas, W1, H1);
        ui::clearWhitePlot(Image3->Canvas, W2, H2);
        // The scale is given directly as 2^15 because fullScale is not computed on this path and
        // may still belong to an earlier file.
        drawTrace(Image3, W2, H2, sourceSamples.data(), 32768, clRed);
        ui::drawWavePanelTicks({Image2->Canvas, W1, H1, Image3->Canvas, W2, H2});
        drawTimeTexts(Image2, W1, H1);
        resetParameters();
        Button1->setEnabled(true);
    }
    releaseTabKey();
}

// ---- The four steps -------------------------------------------------------------

void TForm2::Button1Click(TObject*)
{
    Button1->setEnabled(false);
    if (!sourceSamples) {
        // A = 0 is refused because the noise range passed on below, 2 * A * fullScale, would be
        // zero.
        ShowMessage("音声を入力して下さい");
    } else if (A == 0) {
        ShowMessage("Aを0より大きく設定して下さい");
    } else {
        computeFullScale();
        vcl::srand(unsigned(vcl::time(nullptr)));
        // The extra 101 samples give the filter its history and the raw noise its offset. With
        // sampleCount = 1000 there are 1101: the filter reads 0 .. 1099 and the raw noise is 101
        // .. 1100.
        const int total = sampleCount + kBandOrder + 1;
        noiseSamples = ui::SampleArray(std::size_t(total));
        for (int k = 0; k < total; ++k)
            noiseSamples[std::size_t(k)] = dsp::wrapToInt16(dsp::uniformNoise(vcl::randomGenerator(), 2 * A * fullScale));

        // The noise from sample 100 on, from x = 0: its last 100 points lie
        // beyond the right edge of the picture.
        ui::clearToFace(Image4->Canvas, W3, H3);
        ui::clearWhitePlot(Image5->Canvas, W4, H4);
        TCanvas* c = Image5->Canvas;
        c->Pen->Color = clNavy;
        auto y = [&](int v) { return H4 / 2 - (H4 / 2) * v / fullScale; };
        double x0 = 0, y0 = y(noiseSamples[kBandOrder]);
        for (int p = kBandOrder + 1; p < total; ++p) {
            const double x1 = p * W4 / sampleCount, y1 = y(noiseSamples[std::size_t(p)]);
            c->MoveTo(x0, y0);
            c->LineTo(x1, y1);
            x0 = x1;
            y0 = y1;
        }
        c->Pen->Color = clBlack;
        drawTimeTexts(Image4, W3, H3);
        // The noise now exists, so the filter and both additions can run.
        Button2->setEnabled(true);
        Button3->setEnabled(true);
        Button4->setEnabled(true);
    }
    Button1->setEnabled(true);
    releaseTabKey();
}

void TForm2::Button2Click(TObject*)
{
    Button2->setEnabled(false);
    if (!sourceSamples) {
        ShowMessage("音声を入力して下さい");
    } else if (A == 0) {
        // A can have been moved back to 0 after the noise was made, so it is tested again here.
        ShowMessage("Aを0より大きく設定して下さい");
    } else if (!noiseSamples) {
        ShowMessage("ノイズを生成して下さい");
    } else {
        computeFullScale();
        // The edges are read now, not when the noise was made, so the same noise can be filtered
        // again with another band.
        designBandFir101(fc1, fc2, bandTaps);
        filteredNoise = ui::SampleArray(std::size_t(sampleCount));
        filterNoise(noiseSamples.data(), sampleCount, bandTaps, filteredNoise.data());
        ui::clearToFace(Image6->Canvas, W5, H5);
        ui::clearWhitePlot(Image7->Canvas, W6, H6);
        drawTrace(Image7, W6, H6, filteredNoise.data(), fullScale, clMaroon);
        drawTimeTexts(Image6, W5, H5);
    }
    Button2->setEnabled(true);
    releaseTabKey();
}

void TForm2::Button3Click(TObject*)
{
    Button3->setEnabled(false);
    // Testing the noise is enough: it is created only when a sound is present, and both are
    // released together.
    if (!noiseSamples) {
        ShowMessage("ノイズを生成して下さい");
    } else {
        computeFullScale();
        // Steps 3 and 4 write the same array and the same picture, so saving and playing the sum
        // take whichever ran last. The highest noise index read is sampleCount + 100, the last
        // element.
        noisySamples = ui::SampleArray(std::size_t(sampleCount));
        for (int i = 0; i < sampleCount; ++i)
            noisySamples[std::size_t(i)] = addSamples(sourceSamples[std::size_t(i)],
                                                      noiseSamples[std::size_t(i + kBandOrder + 1)]);
        ui::clearWhitePlot(Image9->Canvas, W8, H8);
        drawTrace(Image9, W8, H8, noisySamples.data(), fullScale, clOlive);
        drawTimeTexts(Image8, W7, H7);
    }
    Button3->setEnabled(true);
    releaseTabKey();
}

void TForm2::Button4Click(TObject*)
{
    Button4->setEnabled(false);
    if (!noiseSamples) {
        ShowMessage("ノイズを生成して下さい");
    } else if (!filteredNoise) {
        ShowMessage("ノイズフィルタリングを実行してください");
    } else {
        computeFullScale();
        // The filtered noise is read at i with no offset, since filterNoise has already dropped
        // the start-up part.
        noisySamples = ui::SampleArray(std::size_t(sampleCount));
        for (int i = 0; i < sampleCount; ++i)
            noisySamples[std::size_t(i)] = addSamples(sourceSamples[std::size_t(i)], filteredNoise[std::size_t(i)]);
        ui::clearWhitePlot(Image9->Canvas, W8, H8);
        drawTrace(Image9, W8, H8, noisySamples.data(), fullScale, clOlive);
        drawTimeTexts(Image8, W7, H7);
    }
    Button4->setEnabled(true);
    releaseTabKey();
}

// ---- Save and play ------------------------------------------------------------

bool TForm2::guardSound() { return ui::allPresent({{bool(sourceSamples), "音声を入力して下さい。"}}); }

// The sound is tested first, and without one the && stops before the noise test.
bool TForm2::guardNoise() { return guardSound() && ui::allPresent({{bool(noiseSamples), "ノイズを生成して下さい。"}}); }

// The raw noise as it is added, saved and played: samples 101 .. n + 100.
ui::SampleArray TForm2::rawNoise() const
{
    // The offset must stay the same as in Button3Click, or the saved and played noise would differ
    // from the noise added. Call this only behind guardNoise, since it points into noiseSamples.
    const std::int16_t* first = noiseSamples.data() + kBandOrder + 1;
    return ui::SampleArray(std::vector<std::int16_t>(first, first + sampleCount));
}

void TForm2::N8Click(TObject*)
{
    if (guardSound())
        ui::saveWaveFile(SaveDialog1, header, sourceSamples.data(), sampleCount);
}

void TForm2::N9Click(TObject*)
{
    // The temporary array from rawNoise lives until the end of the whole call, so its pointer
    // stays valid while the file is saved.
    if (guardNoise())
        ui::saveWaveFile(SaveDialog1, header, rawNoise().data(), sampleCount);
}

void TForm2::N10Click(TObject*)
{
    // The filtered noise needs its own test because it appears only after step 2, while guardNoise
    // vouches for step 1.
    if (guardNoise() && ui::allPresent({{bool(filteredNoise), "ノイズをフィルタリングして下さい。"}}))
        ui::saveWaveFile(SaveDialog1, header, filteredNoise.data(), sampleCount);
}

void TForm2::N11Click(TObject*)
{
    if (guardNoise() && ui::allPresent({{bool(filteredNoise), "ノイズをフィルタリングして下さい。"},
                                         {bool(noisySamples), "音声にノイズを付加して下さい。"}}))
        ui::saveWaveFile(SaveDialog1, header, noisySamples.data(), sampleCount);
}

void TForm2::play(const std::int16_t* samples)
{
    // The count and rate are those of the current sound, so samples must hold sampleCount values.
    ui::playSamples(soundOutput, samples, sampleCount, samplingRate, {.keyUps = ui::PlayKeyUps::PerBlockOnly});
}

void TForm2::N7Click(TObject*)
{
    if (guardSound())
        play(sourceSamples.data());
}

void TForm2::N12Click(TObject*)
{
    if (guardNoise())
        play(rawNoise().data());
}

void TForm2::N13Click(TObject*)
{
    if (guardNoise() && ui::allPresent({{bool(filteredNoise), "ノイズフィルタリングを行なって下さい。"}}))
        play(filteredNoise.data());
}

void TForm2::N14Click(TObject*)
{
    if (guardNoise() && ui::allPresent({{bool(filteredNoise), "ノイズフィルタリングを行なって下さい。"},
                                         {bool(noisySamples), "音声にノイズを付加して下さい。"}}))
        play(noisySamples.data());
}

void TForm2::N1Click(TObject*) { ui::closeForm(this); }
void TForm2::N15Click(TObject*) { ui::showHowToUse(ui::sectionReference("1.9")); }
void TForm2::N16Click(TObject*) { ui::showAbout("Gostrel"); }

}  // namespace gostrel
