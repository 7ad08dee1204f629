/*
 * Draws bar spectra in three kinds of run: an analysis of the sound already held, a recording and
 * a playback. The analysis loops over the frames itself, while the other two hand lambdas to
 * ui::recordBlocks and ui::playBlocks, which pass back finished blocks. All three use the same bar
 * and label drawing, show the moving picture on the paint boxes and leave the closing one on the
 * images. Opening or recording must set samples, sampleCount and pixelsPerSample before the
 * waveform is drawn, because the drawing methods read them from the window.
 */
#include "Unit2.h"

#include "dsp/sample_math.h"
#include "ui/command_guards.h"
#include "ui/wav.h"

namespace morvadel {

using namespace vcl;

TForm2* Form2 = nullptr;

// Both numbers of a pair must change together: N cuts the sound into frames and m sizes the FFT
// work arrays. Item 0 and an empty selection (-1) both give 256 = 2^8.
FrameSize frameSizeOf(int itemIndex)
{
    switch (itemIndex) {
    case 1: return {512, 9};
    case 2: return {1024, 10};
    case 3: return {2048, 11};
    default: return {256, 8};
    }
}

namespace {

// Vertical position of a sample value on a plot of height H; full scale 32768.
double plotY(double H, int v) { return H / 2 - (H / 2) * v / 32768.0; }

}  // namespace

TForm2::TForm2()
{
    // The W and H members have no initial values, so this has to come before any drawing that uses
    // them.
    ui::cachePaintBoxSizes(*this, {{&W1, &H1}, {&W2, &H2}, {&W3, &H3}, {&W4, &H4}, {&W5, &H5}});
    releaseTabKey();
    Button1->setEnabled(false);
}

// Integer division drops the fraction: a rate of 11025 gives 2756 here and 5512 for the half.
QString TForm2::quarterRateText() const { return IntToStr(samplingRate / 4); }
QString TForm2::halfRateText() const { return IntToStr(samplingRate / 2); }

// Brush and pen in the colour, the whole box covered.
void TForm2::fill(TCanvas* canvas, double W, double H, TColor colour)
{
    canvas->Brush->Color = colour;
    canvas->Pen->Color = colour;
    canvas->Rectangle(0, 0, W, H);
}

// The frequency labels under the bar graph: 0, a at the middle, b at the right.
void TForm2::drawFrameLabels(TCanvas* canvas, const QString& a, const QString& b)
{
    canvas->TextOut(0.01 * W2, 0.93 * H2, "0");
    canvas->TextOut(0.48 * W2, 0.93 * H2, a);
    canvas->TextOut(0.95 * W2, 0.93 * H2, b);
}

// Bars k = 0 .. N/2 - 1 in blue, bar k in the k-th of N/2 equal slots, rising
// from the bottom edge to H·magnitude/maximum.
void TForm2::drawFrameBars(TCanvas* canvas, int N, const double* magnitudes, double maximum)
{
    canvas->Brush->Color = clWhite;
    canvas->Pen->Color = clBlack;
    canvas->Rectangle(0, 0, W3, H3);
    canvas->Brush->Color = clBlue;
    canvas->Pen->Color = clBlue;
    const int bars = N / 2;
    // With N = 256 there are 128 bars, each W3/128 wide. A magnitude equal to maximum reaches y =
    // 0, and half of it stops at H3/2. The maximum must not be zero, which the starting value of
    // 32768 sees to.
    for (int k = 0; k < bars; ++k)
        canvas->Rectangle(W3 / bars * k, H3, W3 / bars * (k + 1), H3 - H3 * magnitudes[k] / maximum);
    canvas->Pen->Color = clBlack;
}

// The strip under the waveform: one maroon segment at frame i of F.
void TForm2::drawFrameMarker(int i, int F)
{
    TCanvas* c = PaintBox4->Canvas;
    fill(c, W4, H4, clBtnFace);
    c->Brush->Color = clMaroon;
    c->Pen->Color = clMaroon;
    // W4 is a double, so the strip divides without rounding: for F = 10, frame 3 covers 0.3·W4 to
    // 0.4·W4. F is at least 1 whenever a frame exists to be marked.
    c->Rectangle(W4 / F * i, H4, W4 / F * (i + 1), 0);
}

// Ticks at S equal parts of the plot and the length in seconds at its right end.
void TForm2::drawTimeAxis(int S)
{
    TCanvas* plot = Image3->Canvas;
    plot->Pen->Color = clBlack;
    // The ends get no tick, so S = 10 gives nine ticks and S = 1 gives none.
    for (int i = 1; i < S; ++i) {
        plot->MoveTo(W1 / S * i, H1);
        plot->LineTo(W1 / S * i, 0.96 * H1);
    }
    Image2->Canvas->TextOut(0.01 * W5, 0.93 * H5, "0");
    Image2->Canvas->TextOut(0.97 * W5, 0.93 * H5, IntToStr(S));
}

// Joins neighbouring samples by sampleCount - 1 separate segments, at the scale held in
// pixelsPerSample, which must already belong to this sound. The pen is left black for whatever is
// drawn next.
void TForm2::drawWholeWaveform()
{
    TCanvas* plot = Image3->Canvas;
    plot->Pen->Color = clRed;
    for (int i = 1; i < sampleCount; ++i) {
        plot->MoveTo((i - 1) * pixelsPerSample, plotY(H1, samples[i - 1]));
        plot->LineTo(i * pixelsPerSample, plotY(H1, samples[i]));
    }
    plot->Pen->Color = clBlack;
}

// The analysis of the old sound goes with it; the window pauses after its repaint.
void TForm2::WAV2Click(TObject*)
{
    openFile({.window = Form2,
              .dialog = OpenDialog1,
              .button = Button1,
              .letGo = [this] { analysis.reset(); },
              .pauseAfterRepaint = true,
              .show = [this] { showOpenedSound(); }});
}

// The scale and pictures of a sound just opened.
void TForm2::showOpenedSound()
{
    secondCount = dsp::wholeSeconds(sampleCount, samplingRate);
    // The whole sound is fitted to the plot width: 80000 samples on 400 pixels give 0.005 pixels
    // each.
    pixelsPerSample = W1 / sampleCount;

    fill(Image2->Canvas, W5, H5, clBtnFace);
    // fill leaves the pen in the face colour, so it is put back to black before the labels and
    // outlines.
    Image2->Canvas->Pen->Color = clBlack;
    Image3->Canvas->Brush->Color = clWhite;
    Image3->Canvas->Pen->Color = clBlack;
    Image3->Canvas->Rectangle(0, 0, W1, H1);
    fill(Image4->Canvas, W2, H2, clBtnFace);
    Image4->Canvas->Pen->Color = clBlack;
    drawFrameLabels(Image4->Canvas, quarterRateText(), halfRateText());
    Image5->Canvas->Brush->Color = clWhite;
    Image5->Canvas->Pen->Color = clBlack;
    Image5->Canvas->Rectangle(0, 0, W3, H3);
    drawTimeAxis(secondCount);
    drawWholeWaveform();
}

// Runs through the whole frames of the held sound, showing each for delay milliseconds, then
// copies the last one to the images. The maximum is carried from frame to frame and only grows: if
// it rises from 32768 to 65536, equal magnitudes are drawn half as high from that frame on. Quiet
// sounds stay low instead of being stretched to full height.
void TForm2::Button1Click(TObject*)
{
    double maximum = kInitialMaximum;
    Button1->setEnabled(false);
    fill(PaintBox2->Canvas, W2, H2, clBtnFace);
    const FrameSize size = frameSizeOf(RadioGroup1->ItemIndex());
    const int N = size.N;
    frameSize = N;
    const int F = sampleCount / N;  // the last sampleCount mod N samples are not analysed
    // Replaces the arrays of an earlier run, whose size may belong to another N.
    analysis.emplace(size.m);
    for (int i = 0; i < F; ++i) {
        drawFrameMarker(i, F);
        // Bins 0 .. N/2 raise the maximum, the Nyquist bin included.
        ui::blockSpectrum(samples.data() + std::size_t(i) * std::size_t(N), *analysis, N / 2 + 1, maximum);
        drawFrameBars(PaintBox3->Canvas, N, analysis->mag.data(), maximum);
        drawFrameLabels(PaintBox2->Canvas, quarterRateText(), halfRateText());
        Sleep(delay);
        releaseTabKey();
    }
    fill(Image4->Canvas, W2, H2, clBtnFace);
    Image4->Canvas->Pen->Color = clBlack;
    drawFrameLabels(Image4->Canvas, quarterRateText(), halfRateText());
    // A sound shorter than N has no frame and so no magnitudes to show; the plot is then only
    // cleared.
    if (F > 0)
        drawFrameBars(Image5->Canvas, N, analysis->mag.data(), maximum);
    else
        fill(Image5->Canvas, W3, H3, clWhite);
    spectrumMaximum = maximum;
    Button1->setEnabled(true);
}

// Records in blocks of N with a live waveform and spectrum, then takes over the finished sound and
// draws it as a whole. The lambdas and o.spectrum refer to locals of this method, so they are
// valid only while it runs.
void TForm2::N1Click(TObject*)
{
    Sleep(2);
    releaseTabKey();
    const FrameSize size = frameSizeOf(RadioGroup1->ItemIndex());
    const int N = size.N;
    // The length of the recorded sound and the scale of its plot.
    const auto takeLength = [this](int count, int seconds) {
        secondCount = seconds;
        sampleCount = count;
        pixelsPerSample = W1 / sampleCount;
    };

    ui::SpectrumWork work(size.m);
    ui::BlockRecording o;
    o.blockLength = N;
    o.failureText = QStringLiteral("デバイスが使用できません");
    o.keyUpPerBlock = true;
    o.spectrum = &work;
    o.binCount = N / 2;  // the Nyquist bin takes no part in the maximum here
    o.initialMaximum = kInitialMaximum;
    o.prepare = [&] {
        samples.release();
        Button1->setEnabled(false);
        samplingRate = ui::kRecordRate;
        // A provisional length in whole blocks, 39·2048 = 79872; the recorder's own count replaces
        // it afterwards.
        takeLength(N * (ui::kRecordCount / N), ui::kRecordSeconds);  // 79872 samples for every N
        Form2->Refresh();
        releaseTabKey();
        Sleep(1);
    };
    o.afterStart = [&] {
        // These fixed labels are a quarter and a half of a rate of 8000, so they must follow any
        // change of ui::kRecordRate.
        drawFrameLabels(PaintBox2->Canvas, "2000", "4000");
        fill(PaintBox5->Canvas, W5, H5, clBtnFace);
        PaintBox5->Canvas->Pen->Color = clBlack;
    };
    o.drawBlock = [&](const ui::LiveBlock& b) {
        TCanvas* c = PaintBox1->Canvas;
        c->Brush->Color = clWhite;
        c->Pen->Color = clBlack;
        c->Rectangle(0, 0, W1, H1);
        c->MoveTo(0, H1 / 2);
        c->LineTo(W1, H1 / 2);
        c->Pen->Color = clRed;
        // One block is stretched over the full width here, unlike drawWholeWaveform, so
        // pixelsPerSample is not used.
        for (int i = 1; i < b.length; ++i) {
            c->MoveTo((i - 1) * W1 / b.length, plotY(H1, b.samples[i - 1]));
            c->LineTo(i * W1 / b.length, plotY(H1, b.samples[i]));
        }
        c->Pen->Color = clBlack;
        drawFrameBars(PaintBox3->Canvas, N, b.spectrum->mag.data(), b.maximum);
    };
    ui::RecordedSound recorded = ui::recordBlocks(header, o);
    // Only a recording that started replaces the sound. takeLength must come before the drawing,
    // which reads the new count and scale.
    if (recorded.started) {
        samples = std::move(recorded.samples);
        takeLength(recorded.count, recorded.seconds);
        fill(Image2->Canvas, W5, H5, clBtnFace);
        Image2->Canvas->Pen->Color = clBlack;
        TCanvas* plot = Image3->Canvas;
        plot->Brush->Color = clWhite;
        plot->Pen->Color = clBlack;
        plot->Rectangle(0, 0, W1, H1);
        plot->MoveTo(0, H1 / 2);
        plot->LineTo(W1, H1 / 2);
        drawTimeAxis(secondCount);
        drawWholeWaveform();
        fill(Image4->Canvas, W2, H2, clBtnFace);
        Image4->Canvas->Pen->Color = clBlack;
        drawFrameLabels(Image4->Canvas, "2000", "4000");
        // work was filled block by block during the recording, so its magnitudes are those of the
        // last block.
        drawFrameBars(Image5->Canvas, N, work.mag.data(), recorded.maximum);
        spectrumMaximum = recorded.maximum;
        Button1->setEnabled(true);
    }
}

void TForm2::N5Click(TObject*)
{
    const FrameSize size = frameSizeOf(RadioGroup1->ItemIndex());
    const int N = size.N;
    // Set before the run because both the playback and the frequency labels read it.
    samplingRate = header.sampleRate;
    if (!ui::allPresent({{bool(samples), "音声を入力して下さい。"}}))
        return;
    ui::SpectrumWork work(size.m);
    ui::BlockPlayback o;
    o.blockLength = N;
    o.keyUps = ui::PlayKeyUps::PerBlockOnly;  // restarted before queueing, never reset
    o.spectrum = &work;
    // As in recording, the Nyquist bin is left out, so the scale can differ from that of
    // Button1Click for the same sound.
    o.binCount = N / 2;
    o.initialMaximum = kInitialMaximum;
    o.afterQueued = [&] {
        fill(PaintBox2->Canvas, W2, H2, clBtnFace);
        PaintBox2->Canvas->Pen->Color = clBlack;
        drawFrameLabels(PaintBox2->Canvas, quarterRateText(), halfRateText());
    };
    o.drawBlock = [&](const ui::LiveBlock& b) {
        drawFrameMarker(b.index, b.blockCount);
        drawFrameBars(PaintBox3->Canvas, N, b.spectrum->mag.data(), b.maximum);
    };
    const ui::LiveRun run = ui::playBlocks(soundOutput, samples.data(), sampleCount, samplingRate, o);
    // Without a device the closing pictures and spectrumMaximum stay as the previous run left
    // them.
    if (!run.opened)
        return;

    fill(Image4->Canvas, W2, H2, clBtnFace);
    Image4->Canvas->Pen->Color = clBlack;
    drawFrameLabels(Image4->Canvas, quarterRateText(), halfRateText());
    if (run.blocks > 0)
        drawFrameBars(Image5->Canvas, N, work.mag.data(), run.maximum);
    else
        fill(Image5->Canvas, W3, H3, clWhite);
    spectrumMaximum = run.maximum;
}

void TForm2::WAV3Click(TObject*)
{
    ui::saveWhenReady(SaveDialog1, header, samples.data(), sampleCount, {{bool(samples), "音声を入力して下さい。"}});
}

void TForm2::ScrollBar1Change(TObject*) { ui::setAnimationDelay(ScrollBar1, delay); }
void TForm2::N2Click(TObject*) { ui::closeForm(this); }
void TForm2::N6Click(TObject*) { ui::showHowToUse(ui::sectionReference("2.2.1")); }
void TForm2::N7Click(TObject*) { ui::showAbout("Morvadel"); }

}  // namespace morvadel
