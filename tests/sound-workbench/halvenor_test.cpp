// Halvenor driven as a user would: open or record a sound, load FIR taps,
// filter with the animation, play with the live spectrum, save.
#include "halvenor/Unit2.h"

#include "program_test.h"
#include "coefficient_filtering.h"
#include "signals.h"

#include <QFile>
#include <QMenu>

#include <cmath>
#include <cstdio>
#include <numbers>

using halvenor::Form2;
using namespace testsupport;

namespace {

// The taps as a design program writes them: the order with "%d", then one
// tap a line with "%e", lines ending in CR LF.
QByteArray firText(const std::vector<double>& taps)
{
    // The first number is the order, one less than the tap count: 31 taps begin with 30.
    QByteArray text = QByteArray::number(int(taps.size()) - 1) + "\r\n";
    for (double h : taps) {
        char buffer[64];
        // "%e" keeps six digits after the point, so a tap read back from this text can differ from
        // h in its later digits.
        std::snprintf(buffer, sizeof buffer, "%e", h);
        text += QByteArray(buffer) + "\r\n";
    }
    return text;
}

// The loaders use the global Form2, so start() comes first. loadTaps() queues the file name before
// the click, because the click runs the dialog that takes it. The program asks for a sound before
// it accepts taps, so tests call load() ahead of loadTaps().
class HalvenorTest : public testsupport::ProgramTest {
protected:
    halvenor::TForm2* start() { return open(Form2); }

    void load(const std::vector<std::int16_t>& samples, int rate = 8000) { openWav(Form2->WAV3, samples, rate); }

    void loadTaps(const QByteArray& text)
    {
        harness.nextFileName(writeFile("fir.txt", text));
        Form2->N2->Click();
    }
};

TEST_F(HalvenorTest, StartsWithItsControlsAndMenusAsLaidOut)
{
    auto* f = start();
    EXPECT_EQ(f->Caption(), "Halvenor");
    EXPECT_EQ(f->ClientWidth(), 1150);
    EXPECT_EQ(f->ClientHeight(), 630);
    EXPECT_FALSE(f->Button1->isEnabled());
    EXPECT_EQ(f->Button1->Caption(), "フィルタリング");
    EXPECT_EQ(f->Button1->cursor().shape(), Qt::PointingHandCursor);
    EXPECT_EQ(f->ScrollBar1->Position(), 50);
    EXPECT_EQ(f->ScrollBar1->Min(), 0);
    EXPECT_EQ(f->ScrollBar1->Max(), 100);
    EXPECT_EQ(f->animationDelay, 50);
    EXPECT_EQ(f->Label1->Caption(), "速");
    EXPECT_EQ(f->Label2->Caption(), "遅");
    EXPECT_FALSE(f->firCoefficients);
    // Paint boxes 1 to 9 share the geometry of the images with the same number; PaintBox10 is 20
    // pixels wider than Image10.
    struct Box { QWidget* w; QRect r; } boxes[] = {
        {f->PaintBox1, {10, 10, 680, 280}}, {f->Image1, {10, 10, 680, 280}},
        {f->PaintBox3, {60, 20, 620, 250}}, {f->Image3, {60, 20, 620, 250}},
        {f->PaintBox2, {10, 290, 680, 280}}, {f->Image2, {10, 290, 680, 280}},
        {f->PaintBox4, {60, 300, 620, 250}}, {f->Image4, {60, 300, 620, 250}},
        {f->PaintBox5, {690, 10, 460, 280}}, {f->Image5, {690, 10, 460, 280}},
        {f->PaintBox6, {710, 20, 420, 250}}, {f->Image6, {710, 20, 420, 250}},
        {f->PaintBox7, {690, 290, 460, 280}}, {f->Image7, {690, 290, 460, 280}},
        {f->PaintBox8, {710, 300, 420, 250}}, {f->Image8, {710, 300, 420, 250}},
        {f->PaintBox9, {400, 590, 180, 20}}, {f->Image9, {400, 590, 180, 20}},
        {f->PaintBox10, {600, 590, 140, 20}}, {f->Image10, {600, 590, 120, 20}},
        {f->Button1, {760, 587, 120, 25}}, {f->ScrollBar1, {950, 590, 130, 20}},
        {f->find<vcl::TImage>("Image11"), {10, 575, 100, 50}},
    };
    for (const Box& b : boxes)
        EXPECT_EQ(b.w->geometry(), b.r) << b.w->objectName().toStdString();
    EXPECT_EQ(f->W10, 140.0);
    EXPECT_EQ(f->OpenDialog1->Filter, "WAVファイル|*.wav");
    EXPECT_EQ(f->SaveDialog1->Filter, "WAVファイル|*.wav");
    EXPECT_EQ(f->OpenDialog2->Filter, "テキストファイル|*.txt");
    EXPECT_EQ(harness.tabKeyUps(), 1);
    expectMenuPaths({
        {f->WAV3, "音声入力/WAVファイル入力"}, {f->N4, "音声入力/録音"}, {f->N2, "フィルタ係数読込"},
        {f->N5, "音声出力/WAVファイル出力/入力信号"}, {f->N6, "音声出力/WAVファイル出力/出力信号"},
        {f->N8, "音声出力/再生/入力信号"}, {f->N9, "音声出力/再生/出力信号"},
        {f->N1, "終了"}, {f->N10, "ヘルプ/使用方法"}, {f->N11, "ヘルプ/このソフトウェアについて"},
    });
}

TEST_F(HalvenorTest, FilterMatchesNumpyForAHandWrittenFile)
{
    auto* f = start();
    const auto x = richSound(6000);
    load(x);
    // A 31-tap windowed low-pass, written as the design programs write it;
    // the taps that count are those the file holds, seven significant digits.
    std::vector<double> taps(31);
    for (int n = 0; n <= 30; ++n) {
        const double k = n - 15;
        // At the centre the formula would divide zero by zero, so its limit 2 · 0.15 = 0.3 is
        // used.
        const double ideal = k == 0 ? 0.3 : std::sin(2 * std::numbers::pi * 0.15 * k) / (std::numbers::pi * k);
        // The window rises from 0.08 at both ends to 1 in the middle, so tap 15 stays 0.3.
        taps[std::size_t(n)] = ideal * (0.54 - 0.46 * std::cos(2 * std::numbers::pi * n / 30));
    }
    const QByteArray text = firText(taps);
    loadTaps(text);
    EXPECT_TRUE(harness.takeMessages().isEmpty());
    ASSERT_TRUE(f->firCoefficients);
    EXPECT_EQ(f->firCoefficients->order, 30);
    // The expected taps are parsed back from the text, since the full-precision values need not
    // equal their seven-digit forms. mid(1) skips the order line, trimming drops the CR, and the
    // empty piece after the last line feed is passed over.
    std::vector<double> written;
    for (const QByteArray& line : text.split('\n').mid(1))
        if (!line.trimmed().isEmpty())
            written.push_back(line.trimmed().toDouble());
    ASSERT_EQ(written.size(), 31u);
    EXPECT_EQ(f->firCoefficients->taps, written);
    f->Button1->Click();
    EXPECT_TRUE(harness.takeMessages().isEmpty());
    expectFilteredAsConvolve(x, written, samplesOf(f->outputSamples));

    // A new sound keeps the filter: filtering needs no new load.
    const auto x2 = sine(3000, 0.3, 20000);
    load(x2);
    // Loading a sound discards the old output, so a result of the previous sound cannot be taken
    // for one of the new sound.
    EXPECT_FALSE(f->outputSamples);
    f->Button1->Click();
    EXPECT_TRUE(harness.takeMessages().isEmpty());
    expectFilteredAsConvolve(x2, written, samplesOf(f->outputSamples));
}

TEST_F(HalvenorTest, TheConvolutionEdgeCases)
{
    auto* f = start();
    // The cases pin down rounding, wrapping and the start of the signal. Results are cut toward
    // zero, so -3 · 0.5 = -1.5 gives -1. The last file has its numbers on one line parted by
    // spaces, which must read like separate lines. Its input is a single impulse of 1000, which
    // brings out the taps themselves: 250, 500, 250.
    struct Case {
        const char* name;
        QByteArray file;
        std::vector<std::int16_t> input;
        std::vector<std::int16_t> expected;
    } cases[] = {
        {"order 0, unit tap", "0\r\n1.000000e+00\r\n", {5, -32768, 32767, -1}, {5, -32768, 32767, -1}},
        {"halving toward zero", "0\r\n5.000000e-01\r\n", {-3, 3, 7, -32768}, {-1, 1, 3, -16384}},
        // Taps summing to 2: from the second sample on, 40000 wraps to -25536.
        {"sum 2 wraps", "1\r\n1.5\r\n0.5\r\n", {20000, 20000, 20000}, {30000, -25536, -25536}},
        // Only samples that exist: y[0] = trunc(h[0]·x[0]).
        {"no history", "2 0.25 0.5 0.25", {1000, 0, 0, 0}, {250, 500, 250, 0}},
    };
    for (const Case& c : cases) {
        load(c.input);
        loadTaps(c.file);
        f->Button1->Click();
        EXPECT_TRUE(harness.takeMessages().isEmpty()) << c.name;
        EXPECT_EQ(samplesOf(f->outputSamples), c.expected) << c.name;
    }
}

TEST_F(HalvenorTest, ALoadShowsItsProgressStripAndText)
{
    auto* f = start();
    load(sine(2000, 0.01, 8000));
    const unsigned slept = harness.sleptMs();
    loadTaps("2\r\n2.500000e-01\r\n5.000000e-01\r\n2.500000e-01\r\n");
    EXPECT_EQ(harness.sleptMs() - slept, 2000u);  // ten steps of 100 ms, twice
    EXPECT_TRUE(f->Button1->isEnabled());
    f->Refresh();
    const QImage img = grabClient(f);
    for (int i = 0; i < 10; ++i) {
        // Ten segments of 18 pixels darken from 200 to 65 in steps of 15; the pixel is taken 9 in,
        // at the middle of the segment.
        const int g = 200 - 15 * i;
        EXPECT_EQ(img.pixelColor(400 + 18 * i + 9, 600), QColor(g, g, g)) << i;
    }
    EXPECT_TRUE(hasNonFacePixel(img, QRect(600, 590, 120, 20)));
    keepPicture(img, "halvenor-load.png");
}

TEST_F(HalvenorTest, AFileThatCannotBeUsedKeepsTheFilterAndSaysWhy)
{
    auto* f = start();
    const auto x = richSound(2000);
    load(x);
    loadTaps("1\r\n0.5\r\n0.25\r\n");
    const dsp::FirCoefficients before = *f->firCoefficients;
    const char* damaged = "フィルタ係数のファイルが壊れています（数値が足りないか、数値でないものがあります）。";
    const char* order = "フィルタの次数は0から4000までです。フィルタ係数のファイルを確かめて下さい。";
    // Order 3 needs four taps and short.txt holds two. huge.txt lacks taps as well, yet gets the
    // order message, so the range of the order is judged before the taps. -1 and 4001 lie just
    // outside the allowed 0 to 4000.
    struct Case { QString path; const char* message; } cases[] = {
        {writeFile("empty.txt", ""), "空ファイルです。"},
        {writeFile("word.txt", "taps\r\n1\r\n"), "空ファイルです。"},
        {writeFile("short.txt", "3\r\n1\r\n2\r\n"), damaged},
        {writeFile("nan.txt", "1\r\nnan\r\n1\r\n"), damaged},
        {writeFile("negative.txt", "-1\r\n1\r\n"), order},
        {writeFile("huge.txt", "4001\r\n1\r\n"), order},
        {tempPath("missing.txt"), "フィルタ係数のファイルを開くことができません。"},
    };
    for (const Case& c : cases) {
        const unsigned slept = harness.sleptMs();
        harness.nextFileName(c.path);
        f->N2->Click();
        EXPECT_EQ(harness.takeMessages(), QStringList({QString::fromUtf8(c.message)})) << c.path.toStdString();
        ASSERT_TRUE(f->firCoefficients);
        EXPECT_EQ(*f->firCoefficients, before);
        EXPECT_TRUE(f->Button1->isEnabled());
        EXPECT_EQ(harness.sleptMs(), slept);
        f->Refresh();
        const QImage img = grabClient(f);
        // The good load before the loop drew the strip and the text. A refused file has to wipe
        // both, though the taps behind them stay in use.
        EXPECT_FALSE(hasNonFacePixel(img, QRect(600, 590, 140, 20))) << c.path.toStdString();
        EXPECT_FALSE(hasNonFacePixel(img, QRect(400, 590, 180, 20)));
    }
    f->Button1->Click();
    expectFilteredAsConvolve(x, {0.5, 0.25}, samplesOf(f->outputSamples));
}

TEST_F(HalvenorTest, GuardsAnswerWithTheirMessages)
{
    auto* f = start();
    f->N2->Click();
    EXPECT_EQ(harness.takeMessages(), QStringList({"音声を入力して下さい。"}));
    // The button is enabled although nothing is loaded, so the next click has to be answered by a
    // message rather than by filtering.
    EXPECT_TRUE(f->Button1->isEnabled());
    f->Button1->Click();
    EXPECT_EQ(harness.takeMessages(), QStringList({"音声を入力して下さい。"}));
    EXPECT_TRUE(f->Button1->isEnabled());
    f->N5->Click();
    f->N6->Click();
    f->N8->Click();
    f->N9->Click();
    // With nothing loaded, N6 names all the steps up to filtering, while the other three just ask
    // for a sound.
    EXPECT_EQ(harness.takeMessages(),
              QStringList({"音声を入力して下さい。", "音声入力，フィルタ係数読込後，フィルタリングを行なって下さい。",
                           "音声を入力して下さい。", "音声を入力して下さい。"}));
    harness.nextFileName("");
    f->WAV3->Click();
    EXPECT_EQ(harness.takeMessages(), QStringList({"WAVファイルを選択して下さい"}));

    load(sine(1000, 0.1, 1000));
    f->Button1->Click();
    EXPECT_EQ(harness.takeMessages(), QStringList({"フィルタ係数を読み込んで下さい。"}));
    EXPECT_FALSE(f->outputSamples);
    // The output panels stay blank.
    const QImage img = grabClient(f);
    EXPECT_EQ(countColor(img, QRect(60, 300, 620, 250), Qt::blue), 0);
    EXPECT_EQ(countColor(img, QRect(710, 300, 420, 250), kNavy), 0);
    harness.nextFileName("");
    f->N2->Click();
    EXPECT_EQ(harness.takeMessages(), QStringList({"フィルタ係数のファイルを選択して下さい。"}));
    EXPECT_TRUE(f->Button1->isEnabled());
    // The same two items now ask for filtering, because a sound is there but no output.
    f->N6->Click();
    f->N9->Click();
    EXPECT_EQ(harness.takeMessages(), QStringList({"フィルタリングを行なって下さい。", "フィルタリングして下さい。"}));
    // A single tap of 1 is enough to produce an output, so the save gets past its guard and
    // reaches the file dialog.
    loadTaps("0\r\n1\r\n");
    f->Button1->Click();
    harness.nextFileName("");
    f->N6->Click();
    EXPECT_EQ(harness.takeMessages(), QStringList({"WAVファイルを選択またはファイル名を入力して下さい。"}));
    EXPECT_TRUE(harness.sound().plays().empty());
}

TEST_F(HalvenorTest, TheAnimationDrawsOneSpectrumPairPerBlock)
{
    auto* f = start();
    // A block is 512 samples, and full blocks count: 80000 / 512 = 156.25 gives 156, 1000 gives 1
    // and 1024 gives 2. Delay 0 checks that nothing is slept at all.
    struct Case { int count; int delay; unsigned blocks; } cases[] = {
        {80000, 50, 156},  // the last 128 samples are traced only
        {1000, 0, 1},
        {1024, 100, 2},
    };
    for (const Case& c : cases) {
        load(sine(c.count, 0.0625, 12000));
        loadTaps("0\r\n1\r\n");
        f->ScrollBar1->setPosition(c.delay);
        // The baselines are taken after loadTaps(), which sleeps 2000 ms for its own progress
        // strip.
        const unsigned slept = harness.sleptMs();
        const int keyUps = harness.tabKeyUps();
        f->Button1->Click();
        EXPECT_EQ(harness.sleptMs() - slept, c.blocks * unsigned(c.delay)) << c.count;
        // One key-up goes with each block and one more with the whole run: 157, 2 and 3 for the
        // three cases.
        EXPECT_EQ(harness.tabKeyUps() - keyUps, int(c.blocks) + 1) << c.count;
    }
}

TEST_F(HalvenorTest, FinalPictureShowsTracesSpectraAndLabels)
{
    auto* f = start();
    // 2.5 seconds at 11025: three parts of the time axis, labelled 0, 1, 2.
    const int count = 27562;
    // 32 whole periods fit in 512 samples, so the energy falls into bin 32 rather than spreading
    // over its neighbours.
    load(sine(count, 32.0 / 512, 20000), 11025);
    EXPECT_EQ(f->secondCount, 3);
    loadTaps("0\r\n5.000000e-01\r\n");
    f->Button1->Click();
    f->Refresh();
    const QImage img = grabClient(f);
    keepPicture(img, "halvenor.png");
    EXPECT_GT(countColor(img, QRect(60, 20, 620, 250), Qt::red), 2000);
    EXPECT_GT(countColor(img, QRect(60, 300, 620, 250), Qt::blue), 2000);
    // The input bar of bin 32 reaches the top; the halved output bar half of it.
    EXPECT_EQ(img.pixelColor(710 + 51, 20 + 1), kMaroon);
    // The plot is 250 high, so a half-height bar ends near row 125: row 130 is inside it and row
    // 120 above it.
    EXPECT_EQ(img.pixelColor(710 + 51, 300 + 130), kNavy);
    EXPECT_EQ(img.pixelColor(710 + 51, 300 + 120), QColor(Qt::white));
    // Ticks at 0, W/3 and 2W/3 under both traces.
    for (int x : {0, 206, 413}) {
        // The plot is 620 wide, so the thirds fall at 206.67 and 413.33, cut to 206 and 413.
        EXPECT_EQ(img.pixelColor(60 + x, 20 + 245), QColor(Qt::black)) << x;
        EXPECT_EQ(img.pixelColor(60 + x, 300 + 245), QColor(Qt::black)) << x;
    }
    for (int p = 0; p < 3; ++p) {
        EXPECT_TRUE(hasNonFacePixel(img, QRect(10 + 47 + 206 * p, 276, 10, 13))) << p;
        EXPECT_TRUE(hasNonFacePixel(img, QRect(10 + 47 + 206 * p, 556, 10, 13))) << p;
    }
    EXPECT_TRUE(hasNonFacePixel(img, QRect(23, 18, 40, 14)));         // "32768"
    EXPECT_TRUE(hasNonFacePixel(img, QRect(20, 290 + 246, 40, 14)));  // "-32768"
    EXPECT_TRUE(hasNonFacePixel(img, QRect(690 + 18, 276, 10, 13)));  // "0"
    // The frequency axis ends at half the sampling rate, 11025 / 2.
    EXPECT_TRUE(hasNonFacePixel(img, QRect(690 + 423, 556, 30, 13))); // "5512.5"
}

TEST_F(HalvenorTest, RecordingFiltersPlaysAndSaves)
{
    auto* f = start();
    const auto fed = richSound(80000);
    harness.sound().feedInput(fed);
    f->N4->Click();
    EXPECT_TRUE(harness.takeMessages().isEmpty());
    // Recording keeps whole blocks: 156 · 512 = 79872, so the last 128 of the 80000 samples fed in
    // are left out.
    EXPECT_EQ(f->sampleCount, 79872);
    EXPECT_EQ(f->samplingRate, 8000);
    EXPECT_EQ(f->secondCount, 10);
    EXPECT_EQ(samplesOf(f->inputSamples), std::vector<std::int16_t>(fed.begin(), fed.begin() + 79872));
    EXPECT_FALSE(f->Button1->isEnabled());  // the recording does not touch it
    f->Refresh();
    QImage img = grabClient(f);
    EXPECT_GT(countColor(img, QRect(60, 20, 620, 250), Qt::red), 5000);
    // The tick for second 9 of 10 falls at 9 · 620 / 10 = 558.
    EXPECT_EQ(img.pixelColor(60 + 558, 20 + 245), QColor(Qt::black));

    // Loading the taps enables the button that the recording left disabled, so it has to come
    // before the click.
    loadTaps("1\r\n0.5\r\n0.5\r\n");
    f->Button1->Click();
    expectFilteredAsConvolve(samplesOf(f->inputSamples), {0.5, 0.5}, samplesOf(f->outputSamples));
    f->N8->Click();
    f->N9->Click();
    EXPECT_TRUE(harness.takeMessages().isEmpty());
    ASSERT_EQ(harness.sound().plays().size(), 2u);
    const auto y = samplesOf(f->outputSamples);
    for (int p = 0; p < 2; ++p) {
        const auto& play = harness.sound().plays()[std::size_t(p)];
        const auto signal = p == 0 ? samplesOf(f->inputSamples) : y;
        EXPECT_EQ(play.format.nSamplesPerSec, 8000u);
        ASSERT_EQ(play.blocks.size(), 156u);
        // The blocks follow one another without gap or overlap: block b starts at sample 512 · b.
        for (std::size_t b = 0; b < 156; ++b)
            EXPECT_TRUE(std::equal(play.blocks[b].begin(), play.blocks[b].end(), signal.begin() + std::ptrdiff_t(512 * b)));
    }
    img = grabClient(f);
    EXPECT_GT(countColor(img, QRect(710, 300, 420, 250), kNavy), 100);  // the live output spectrum

    // A name without an ending and one with .txt are both saved as .wav.
    harness.nextFileName(tempPath("rec"));
    f->N5->Click();
    harness.nextFileName(tempPath("out.txt"));
    f->N6->Click();
    EXPECT_TRUE(harness.takeMessages().isEmpty());
    EXPECT_EQ(readBytes(tempPath("rec.wav")).size(), 159788u);
    const auto out = readBytes(tempPath("out.wav"));
    ASSERT_EQ(out.size(), 159788u);
    for (std::size_t i = 0; i < y.size(); ++i)
        ASSERT_EQ(std::int16_t(out[44 + 2 * i] | (out[45 + 2 * i] << 8)), y[i]);

    // Two plays have already succeeded, so the refusal is reported as a reopen error; on a form
    // that has not played yet, as in the next test, it is an open error.
    harness.sound().refuseOutput(true);
    f->N9->Click();
    EXPECT_EQ(harness.takeMessages(), QStringList({"デバイス再オープンエラー"}));
}

TEST_F(HalvenorTest, APlayWithoutAnOutputDeviceSaysSo)
{
    auto* f = start();
    // N8 plays the input, so neither taps nor filtering are needed to reach the device.
    load(std::vector<std::int16_t>(4000, 100));
    harness.sound().refuseOutput(true);
    f->N8->Click();
    EXPECT_EQ(harness.takeMessages(), QStringList({"デバイスオープンエラー"}));
}

}  // namespace
