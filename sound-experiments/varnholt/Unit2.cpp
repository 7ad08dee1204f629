#include "Unit2.h"

#include "dsp/fft.h"
#include "dsp/sample_math.h"
#include "ui/command_guards.h"
#include "ui/wav.h"

#include <algorithm>
#include <cmath>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace varnholt {

using namespace vcl;

TForm2* Form2 = nullptr;

namespace {

constexpr double kTwoPi = 2 * 3.141592653589793;
// Left edges of the waveform plot and of the spectrogram box in the window;
// the labels on the frames around them are placed from these.
constexpr double kPlotLeft = 60;
constexpr double kBoxLeft = 60;
constexpr double kCellsLeft = 61;

// Vertical position of a sample value on a plot of height H; full scale 32768.
double plotY(double H, int v) { return H / 2 - (H / 2) * v / 32768.0; }

}  // namespace

BlackmanWindow blackmanWindow()
{
    BlackmanWindow w;
    for (int i = 0; i < kFrameLength; ++i)
        w[std::size_t(i)] = 0.42 + 0.5 * std::cos(kTwoPi * (i - 128) / 256) + 0.08 * std::cos(2 * kTwoPi * (i - 128) / 256);
    return w;
}

int spectrogramLevel(double magnitude, double gain)
{
    const double level = std::trunc(magnitude * (gain * 255) / 32768);
    if (!(level > 0))
        return 0;
    return level >= 255 ? 255 : int(level);
}

TColor levelColour(int level)
{
    const int v = 255 - std::clamp(level, 0, 255);
    return RGB(v, v, 255);
}

namespace {

// The table of the analysis's DFT: cos(k·l·Δ) and sin(k·l·Δ) for every term l
// and bin k, one row per term with the bins side by side. A frame's sums then
// advance all bins by one term at a time, each bin keeping its own order of
// summation, and the independent sums of neighbouring bins can be computed
// together. The rows are padded with zeros to an even number of bins so that
// they pair up without a remainder; the padding's sums are never read.
constexpr int kTableBins = kBins + 1;

struct DftTable {
    std::array<double, std::size_t(kFrameLength) * kTableBins> cosines{}, sines{};

    DftTable()
    {
        const double delta = kTwoPi / 256;
        for (int k = 0; k < kBins; ++k)
            for (int l = 0; l < kFrameLength; ++l) {
                // The argument exactly as a call per term takes it.
                const std::size_t at = std::size_t(l) * kTableBins + std::size_t(k);
                cosines[at] = std::cos(double(k) * l * delta);
                sines[at] = std::sin(double(k) * l * delta);
            }
    }
};

const DftTable& dftTable()
{
    static const DftTable table;
    return table;
}

// Qt's drawing routines use the wide vector registers and can leave their
// upper halves marked in use. The plain SSE arithmetic of the DFT then waits
// on them at every instruction: between two drawn columns the analysis ran
// five times slower than on its own. Clearing them first costs nothing and
// changes no value.
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
__attribute__((target("avx"))) void clearUpperHalves() { _mm256_zeroupper(); }

void leaveWideRegisters()
{
    static const bool avx = __builtin_cpu_supports("avx");
    if (avx)
        clearUpperHalves();
}
#else
void leaveWideRegisters() {}
#endif

}  // namespace

void analysisSpectrum(const std::int16_t* frame, const BlackmanWindow& w, Spectrum& magnitudes)
{
    leaveWideRegisters();
    const DftTable& table = dftTable();
    std::array<double, kTableBins> re{}, im{};
    for (int l = 0; l < kFrameLength; ++l) {
        const double weighted = frame[l] * w[std::size_t(l)];
        const double* c = table.cosines.data() + std::size_t(l) * kTableBins;
        const double* s = table.sines.data() + std::size_t(l) * kTableBins;
        for (std::size_t k = 0; k < kTableBins; ++k) {
            re[k] += c[k] * weighted;
            im[k] -= s[k] * weighted;
        }
    }
    for (std::size_t k = 0; k < kBins; ++k)
        magnitudes[k] = std::sqrt(re[k] * re[k] + im[k] * im[k]);
}

void analysisColumn(const std::int16_t* frame, const BlackmanWindow& w, double gain, ColumnLevels& levels)
{
    Spectrum magnitudes;
    analysisSpectrum(frame, w, magnitudes);
    for (std::size_t k = 0; k < kBins; ++k)
        levels[k] = spectrogramLevel(magnitudes[k], gain);
}

void blockColumn(const std::int16_t* block, const BlackmanWindow& w, double gain, ColumnLevels& levels)
{
    std::array<double, kFrameLength> re, im;
    for (int l = 0; l < kFrameLength; ++l) {
        re[std::size_t(l)] = block[l] * w[std::size_t(l)];
        im[std::size_t(l)] = 0;
    }
    dsp::fft(re.data(), im.data(), 8);
    levels.fill(0);
    for (std::size_t k = 0; k < kFrameLength / 2; ++k)
        levels[k] = spectrogramLevel(std::sqrt(re[k] * re[k] + im[k] * im[k]), gain);
}

TForm2::TForm2()
{
    ui::cachePaintBoxSizes(*this, {{&W1, &H1}, {&W2, &H2}, {&W3, &H3}, {&W4, &H4}, {&W5, &H5}, {&W6, &H6}});
    releaseTabKey();
    Button1->setEnabled(false);
}

// Brush and pen in the colour, the whole box covered.
void TForm2::fill(TCanvas* canvas, double W, double H, TColor colour)
{
    canvas->Brush->Color = colour;
    canvas->Pen->Color = colour;
    canvas->Rectangle(0, 0, W, H);
}

// The spectrogram box cleared white with its black frame. The cells lie
// inside the box, so whatever they showed is cleared with it.
void TForm2::clearSpectrogramBox(TCanvas* box, TCanvas* cells)
{
    box->Brush->Color = clWhite;
    box->Pen->Color = clBlack;
    box->Rectangle(0, 0, W4, H4);
    fill(cells, W5, H5, clWhite);
}

// The cells of bins 0 .. bins-1 of one column, bin 0 at the bottom.
void TForm2::drawCells(TCanvas* canvas, int column, const ColumnLevels& levels, int bins)
{
    const double rowH = H5 / kBins;
    for (int k = 0; k < bins; ++k) {
        const TColor colour = levelColour(levels[std::size_t(k)]);
        canvas->Brush->Color = colour;
        canvas->Pen->Color = colour;
        canvas->Rectangle(column * columnWidth, H5 - k * rowH, (column + 1) * columnWidth, H5 - (k + 1) * rowH);
    }
}

void TForm2::drawWaveAxes(TCanvas* plot, TCanvas* frame)
{
    plot->Pen->Color = clBlack;
    for (int i = 0; i < secondCount; ++i) {
        plot->MoveTo(i * pixelsPerSecond, H2);
        plot->LineTo(i * pixelsPerSecond, H2 - 10);
    }
    for (int i = 0; i < secondCount; ++i)
        frame->TextOut(i * pixelsPerSecond + kPlotLeft - 0.015 * W1, 0.88 * H1, IntToStr(i));
    frame->TextOut(0.01 * W1, 0.05 * H1, IntToStr(32768));
    frame->TextOut(0.005 * W1, 0.8 * H1, IntToStr(-32768));
}

void TForm2::drawFullWaveform(TCanvas* plot)
{
    plot->Pen->Color = clRed;
    for (int i = 1; i < sampleCount; ++i) {
        plot->MoveTo((i - 1) * W2 / sampleCount, plotY(H2, samples[i - 1]));
        plot->LineTo(i * W2 / sampleCount, plotY(H2, samples[i]));
    }
    plot->Pen->Color = clBlack;
}

// Ticks at the quarters of the height and the frequencies fs/8 .. fs/2.
void TForm2::drawFrequencyAxis(TCanvas* box, TCanvas* frame)
{
    box->Pen->Color = clBlack;
    for (int i = 1; i <= 4; ++i) {
        box->MoveTo(0, i * H4 / 4);
        box->LineTo(10, i * H4 / 4);
        frame->TextOut(0.01 * W3, 0.85 * H3 - 0.245 * i * H4, IntToStr(i * samplingRate / 8));
    }
}

void TForm2::drawSpectrogramAxes(TCanvas* box, TCanvas* frame)
{
    box->Pen->Color = clBlack;
    for (int i = 0; i < secondCount; ++i) {
        box->MoveTo(i * pixelsPerSecond, H4);
        box->LineTo(i * pixelsPerSecond, H4 - 10);
        frame->TextOut(i * pixelsPerSecond + kBoxLeft - 20, 0.9 * H3, IntToStr(i));
    }
    drawFrequencyAxis(box, frame);
}

// The picture a run keeps: the frame with its labels, the box with its ticks,
// and the columns first .. first+count-1 of the run's levels, column j drawn at
// place j + offset. The cells are cleared first, so nothing of an earlier
// run's picture is left where this run draws no cell.
void TForm2::keepSpectrogram(int first, int count, int bins, int offset)
{
    fill(Image4->Canvas, W3, H3, clBtnFace);
    Image5->Canvas->Brush->Color = clWhite;
    Image5->Canvas->Pen->Color = clBlack;
    Image5->Canvas->Rectangle(0, 0, W4, H4);
    drawSpectrogramAxes(Image5->Canvas, Image4->Canvas);
    fill(Image6->Canvas, W5, H5, clWhite);
    for (int j = first; j < first + count; ++j) {
        drawCells(Image6->Canvas, j + offset, columnLevels[std::size_t(j)], bins);
        releaseTabKey();
    }
}

// Only the samples go with the old sound; the window does not pause after its repaint.
void TForm2::WAV2Click(TObject*)
{
    openFile({.window = Form2,
              .dialog = OpenDialog1,
              .button = Button1,
              .letGo = {},
              .pauseAfterRepaint = false,
              .show = [this] { showOpenedSound(); }});
}

// The scale and pictures of a sound just opened.
void TForm2::showOpenedSound()
{
    secondCount = dsp::wholeSeconds(sampleCount, samplingRate);
    pixelsPerSecond = samplingRate * (W2 / sampleCount);

    drawWavePictures();
}

// The whole sound on the waveform panel's pictures, where it survives repaints.
void TForm2::drawWavePictures()
{
    fill(Image2->Canvas, W1, H1, clBtnFace);
    Image3->Canvas->Brush->Color = clWhite;
    Image3->Canvas->Pen->Color = clBlack;
    Image3->Canvas->Rectangle(0, 0, W2, H2);
    drawWaveAxes(Image3->Canvas, Image2->Canvas);
    drawFullWaveform(Image3->Canvas);
}

void TForm2::Button1Click(TObject*)
{
    Button1->setEnabled(false);
    const BlackmanWindow w = blackmanWindow();
    fill(PaintBox3->Canvas, W3, H3, clBtnFace);
    clearSpectrogramBox(PaintBox4->Canvas, PaintBox5->Canvas);
    TCanvas* strip = PaintBox6->Canvas;
    fill(strip, W6, H6, clBtnFace);
    strip->Brush->Color = clBlue;
    strip->Pen->Color = clBlue;
    drawSpectrogramAxes(PaintBox4->Canvas, PaintBox3->Canvas);

    // Column j (1 .. n-1) shows the frame that starts at sample (j-1)·128, at place j-1.
    const int n = sampleCount / kHop;
    columnWidth = n > 0 ? W5 / n : 0;
    columnLevels.assign(std::size_t(std::max(n, 0)), ColumnLevels{});
    for (int j = 1; j < n; ++j) {
        strip->Rectangle((j - 1) * columnWidth, 0, (j + 1) * columnWidth, H6);
        analysisColumn(samples.data() + std::size_t(j - 1) * kHop, w, gain, columnLevels[std::size_t(j)]);
        drawCells(PaintBox5->Canvas, j - 1, columnLevels[std::size_t(j)], kBins);
        fill(strip, W6, H6, clBtnFace);
        strip->Brush->Color = clBlue;
        strip->Pen->Color = clBlue;
        releaseTabKey();
    }
    keepSpectrogram(1, std::max(n - 1, 0), kBins, -1);
    Button1->setEnabled(true);
}

void TForm2::N3Click(TObject*)
{
    releaseTabKey();
    Sleep(2);
    const BlackmanWindow w = blackmanWindow();
    // The length of the recorded sound, the scale of its plot and the width
    // of its spectrogram columns.
    const auto takeLength = [this](int count, int seconds) {
        secondCount = seconds;
        sampleCount = count;
        pixelsPerSecond = samplingRate * (W2 / sampleCount);
        columnWidth = W5 / (sampleCount / kFrameLength);
    };

    ui::BlockRecording o;
    o.blockLength = kFrameLength;
    o.failureText = QStringLiteral("デバイスが使用できません");
    o.keyUpPerBlock = true;
    o.prepare = [&] {
        samples.release();
        Button1->setEnabled(false);
        samplingRate = ui::kRecordRate;
        const int blocks = ui::kRecordCount / kFrameLength;  // 312
        takeLength(kFrameLength * blocks, ui::kRecordSeconds);  // 79872 samples
        columnLevels.assign(std::size_t(blocks), ColumnLevels{});
        Form2->Refresh();
        releaseTabKey();
        Sleep(1);

        fill(PaintBox1->Canvas, W1, H1, clBtnFace);
        PaintBox2->Canvas->Brush->Color = clWhite;
        PaintBox2->Canvas->Pen->Color = clBlack;
        PaintBox2->Canvas->Rectangle(0, 0, W2, H2);
        fill(PaintBox3->Canvas, W3, H3, clBtnFace);
        clearSpectrogramBox(PaintBox4->Canvas, PaintBox5->Canvas);
    };
    o.afterStart = [&] {
        TCanvas* plot = PaintBox2->Canvas;
        plot->Pen->Color = clBlack;
        for (int i = 1; i <= 9; ++i) {
            plot->MoveTo(W2 / 10 * i, H2);
            plot->LineTo(W2 / 10 * i, 0.96 * H2);
        }
        PaintBox1->Canvas->TextOut(0.01 * W1, 0.05 * H1, IntToStr(32768));
        PaintBox1->Canvas->TextOut(0.005 * W1, 0.8 * H1, IntToStr(-32768));
        for (int i = 0; i < ui::kRecordSeconds; ++i)
            PaintBox3->Canvas->TextOut(i * pixelsPerSecond + kCellsLeft - 0.015 * W3, 0.9 * H3, IntToStr(i));
        drawFrequencyAxis(PaintBox4->Canvas, PaintBox3->Canvas);
    };
    o.drawBlock = [&](const ui::LiveBlock& b) {
        ColumnLevels& levels = columnLevels[std::size_t(b.index)];
        blockColumn(b.samples, w, gain, levels);
        TCanvas* plot = PaintBox2->Canvas;
        plot->Brush->Color = clWhite;
        plot->Pen->Color = clBlack;
        plot->Rectangle(0, 0, W2, H2);
        plot->MoveTo(0, 0.5 * H2);
        plot->LineTo(W2, 0.5 * H2);
        plot->Pen->Color = clRed;
        for (int i = 1; i < kFrameLength; ++i) {
            plot->MoveTo((i - 1) * W2 / kFrameLength, plotY(H2, b.samples[i - 1]));
            plot->LineTo(i * W2 / kFrameLength, plotY(H2, b.samples[i]));
        }
        plot->Pen->Color = clBlack;
        drawCells(PaintBox5->Canvas, b.index, levels, kFrameLength / 2);
    };
    ui::RecordedSound recorded = ui::recordBlocks(header, o);
    if (recorded.started) {
        samples = std::move(recorded.samples);
        // A recording that stopped partway is a shorter sound: its columns
        // spread over the box as an opened sound's do.
        if (recorded.count != sampleCount)
            takeLength(recorded.count, recorded.seconds);
        drawWavePictures();
        // Every recorded block stays at the column where it was drawn live.
        keepSpectrogram(0, recorded.blocks, kFrameLength / 2, 0);
        Form2->Refresh();
        Button1->setEnabled(true);
    }
    releaseTabKey();
}

void TForm2::N5Click(TObject*)
{
    if (!ui::allPresent({{bool(samples), "音声を入力して下さい。"}}, ui::AfterMissing::TabKeyUp))
        return;
    const int blocks = sampleCount / kFrameLength;  // the last sampleCount mod 256 samples are not played
    const BlackmanWindow w = blackmanWindow();
    // Columns share the width of the cells box, as in the analysis and the
    // recording, so the last block's column lies inside it.
    if (blocks > 0) {
        pixelsPerSecond = samplingRate * (W5 / (kFrameLength * blocks));
        columnWidth = W5 / blocks;
    }
    columnLevels.assign(std::size_t(blocks), ColumnLevels{});
    fill(PaintBox3->Canvas, W3, H3, clBtnFace);
    clearSpectrogramBox(PaintBox4->Canvas, PaintBox5->Canvas);

    ui::BlockPlayback o;
    o.blockLength = kFrameLength;
    o.resetBeforeClose = true;  // reset only at the end
    o.afterQueued = [&] {
        for (int i = 0; i < secondCount; ++i)
            PaintBox3->Canvas->TextOut(i * pixelsPerSecond + kBoxLeft - 20, 0.9 * H3, IntToStr(i));
        drawFrequencyAxis(PaintBox4->Canvas, PaintBox3->Canvas);
    };
    auto markBlock = [&](int i) {
        TCanvas* strip = PaintBox6->Canvas;
        fill(strip, W6, H6, clBtnFace);
        strip->Brush->Color = clMaroon;
        strip->Pen->Color = clMaroon;
        strip->Rectangle(i * columnWidth, 0, (i + 1) * columnWidth, H6);
    };
    o.drawBlock = [&](const ui::LiveBlock& b) {
        markBlock(b.index);
        ColumnLevels& levels = columnLevels[std::size_t(b.index)];
        blockColumn(b.samples, w, gain, levels);
        drawCells(PaintBox5->Canvas, b.index, levels, kFrameLength / 2);
    };
    const ui::LiveRun run = ui::playBlocks(soundOutput, samples.data(), sampleCount, samplingRate, o);
    if (!run.opened)
        return;
    // Every played block stays at the column where it was drawn live.
    keepSpectrogram(0, run.blocks, kFrameLength / 2, 0);
    Form2->Refresh();
    if (run.blocks > 0)
        markBlock(run.blocks - 1);  // the strip has no image: it keeps marking the last block
}

void TForm2::WAV3Click(TObject*)
{
    ui::saveWhenReady(SaveDialog1, header, samples.data(), sampleCount, {{bool(samples), "音声を入力して下さい。"}});
}

void TForm2::ScrollBar1Change(TObject*) { gain = 0.01 * ScrollBar1->Position(); }
void TForm2::N2Click(TObject*) { ui::closeForm(this); }
void TForm2::N6Click(TObject*) { ui::showHowToUse(ui::sectionReference("2.2.2")); }
void TForm2::N7Click(TObject*) { ui::showAbout("Varnholt"); }

}  // namespace varnholt
