// Tarnevik driven as a user would: open or record a sound with a hidden tone,
// tune the notch by ear, filter, play, save.
#include "tarnevik/Unit2.h"

#include "program_test.h"
#include "platform/random.h"
#include "python_reference.h"
#include "signals.h"

#include <QMenu>

#include <cmath>
#include <numbers>
#include <set>

using tarnevik::Form2;
using namespace testsupport;

namespace {

// The hidden tone written out independently: the draw of the tone index from
// the generator seeded with the clock, then the sine added and wrapped.
struct Tone {
    // Stays within 0 to 40 and is never 20 once drawTone has filled it.
    int t = 0;
    // The tone's frequency as a fraction of the sampling rate, the same unit as notch.f0.
    double normalised = 0;
};

// Reseeds the program's own generator, so the result depends on the seed alone and not on draws
// made before. It leaves the generator one or two draws further on, so code that needs a fresh
// sequence afterwards has to seed again.
Tone drawTone(unsigned seed)
{
    vcl::srand(seed);
    Tone tone;
    // A draw of 16383 gives 655320 / 32767 = 19 and a draw of 16384 gives 20. Index 40 needs a
    // draw of exactly 32767.
    tone.t = int(vcl::rand() * 40 / 32767);  // whole-number arithmetic: the same truncation
    // Index 20 would be 0.25, where the notch already stands at the start, so a second draw from
    // the same sequence replaces it. A draw of 0 gives 20 - 5 = 15 and a draw of 32767 gives 20 -
    // 15 = 5, so the new index lies between 5 and 15.
    if (tone.t == 20)
        tone.t = 20 - int(std::floor(vcl::rand() / 32767.0 * 10 + 5));
    // Index 0 gives 0.05 and index 40 gives 0.45, in steps of 0.01.
    tone.normalised = 0.05 + 0.01 * tone.t;
    return tone;
}

// The tone of index t hidden in x, written out in numpy: the phase
// 2π·fT·i/rate in double, left to right as the formula reads, and its sine
// rounded once to double. (numpy's own vectorised sine may be an ulp off,
// which at a peak of the tone turns trunc(4000·sin) from 4000 into 3999.)
std::vector<std::vector<std::int16_t>> numpyTones(const std::vector<std::int16_t>& x, const std::vector<int>& ts,
                                                  int rate)
{
    // The script takes its inputs as lists of doubles, so the indices and the rate are converted
    // too. Each index is a small whole number and survives this exactly.
    std::vector<double> tValues(ts.begin(), ts.end());
    // One run of Python serves all indices and appends one output for each, in the order of ts.
    // The sum is truncated first and then wrapped to 16 bits: 31000 + 4000 = 35000 becomes 35000 -
    // 65536 = -30536.
    const auto r = testsupport::runPython(R"(
x, ts, rate = inputs[0], inputs[1], inputs[2][0]
i = np.arange(len(x), dtype=np.float64)
for t in ts:
    fT = (0.4 * t / 40 + 0.05) * rate
    phase = 2 * np.pi * fT * i / rate
    s = np.sin(phase.astype(np.longdouble)).astype(np.float64)
    v = np.trunc(4000 * s + x).astype(np.int64)
    outputs.append(((v + 32768) % 65536 - 32768).astype(np.float64))
)",
                                          {std::vector<double>(x.begin(), x.end()), tValues, {double(rate)}});
    // An ASSERT can't be used in a function that returns a value, so a failed script is reported
    // here and the function goes on.
    EXPECT_TRUE(r.ok) << r.error;
    std::vector<std::vector<std::int16_t>> tones;
    for (const auto& y : r.outputs)
        tones.emplace_back(y.begin(), y.end());
    // Keeps one entry for each index even when the script failed, so that withTone can take
    // element 0 and the test fails by comparison instead of reading past the end.
    tones.resize(ts.size());
    return tones;
}

// What the program's input should hold after opening or recording x with the clock at seed. The
// expected value comes from drawTone and numpy, never from the program's own addHiddenTone.
std::vector<std::int16_t> withTone(const std::vector<std::int16_t>& x, unsigned seed, int rate)
{
    return numpyTones(x, {drawTone(seed).t}, rate)[0];
}

// A first seed whose first draw is (or is not) the index 20 that is redrawn.
unsigned seedWhere(bool redrawn)
{
    // The search has no upper bound and relies on both kinds of seed existing. About one draw in
    // forty gives index 20.
    for (unsigned seed = 1;; ++seed) {
        vcl::srand(seed);
        // Repeats the first draw of drawTone by hand, because drawTone replaces a 20 and its
        // result no longer tells whether there was a redraw.
        if ((vcl::rand() * 40 / 32767 == 20) == redrawn)
            return seed;
    }
}

// Largest magnitude from index from onwards, which lets a test skip the notch's settling at the
// start. Samples are widened to int before abs, so -32768 gives 32768. The result is 0 when from
// lies at or beyond the end.
int largestFrom(const std::vector<std::int16_t>& y, std::size_t from)
{
    int m = 0;
    for (std::size_t i = from; i < y.size(); ++i)
        m = std::max(m, std::abs(int(y[i])));
    return m;
}

// Fixes the clock for each opened sound, which makes the hidden tone repeatable. load() reaches
// the menu through Form2, so start() has to run first.
class TarnevikTest : public testsupport::ProgramTest {
protected:
    tarnevik::TForm2* start() { return open(Form2); }

    void load(const std::vector<std::int16_t>& samples, unsigned seed, int rate = 8000)
    {
        // The tone is drawn while the file is being opened, so the clock has to be set before the
        // menu item is clicked.
        harness.setClock(seed);
        openWav(Form2->WAV2, samples, rate);
    }
};

TEST_F(TarnevikTest, StartsWithItsControlsAndMenusAsLaidOut)
{
    auto* f = start();
    EXPECT_EQ(f->Caption(), "Tarnevik");
    EXPECT_EQ(f->ClientWidth(), 850);
    EXPECT_EQ(f->ClientHeight(), 480);
    EXPECT_EQ(f->Label1->Caption(), "r=0.90");
    EXPECT_EQ(f->Label2->Caption(), "f0=0.25");
    // The bars run against their values: r = 1 - position / 100, so 10 is 0.90, and f0 = (200 -
    // position) / 400, so 100 is 0.25.
    EXPECT_EQ(f->ScrollBar1->Position(), 10);
    EXPECT_EQ(f->ScrollBar1->Min(), 1);
    EXPECT_EQ(f->ScrollBar1->Max(), 50);
    EXPECT_EQ(f->ScrollBar2->Position(), 100);
    EXPECT_EQ(f->ScrollBar2->Min(), 1);
    EXPECT_EQ(f->ScrollBar2->Max(), 195);
    EXPECT_FALSE(f->Button1->isEnabled());
    EXPECT_EQ(f->Button1->Caption(), "フィルタリング");
    EXPECT_EQ(f->Button1->geometry(), QRect(10, 260, 160, 30));
    // Each plot is a paint box with an image over the same rectangle, so the two must be moved
    // together.
    struct Box { QWidget* w; QRect r; } boxes[] = {
        {f->PaintBox1, {190, 10, 650, 230}}, {f->Image2, {190, 10, 650, 230}},
        {f->PaintBox2, {230, 20, 600, 200}}, {f->Image3, {230, 20, 600, 200}},
        {f->PaintBox3, {190, 240, 650, 230}}, {f->Image4, {190, 240, 650, 230}},
        {f->PaintBox4, {230, 250, 600, 200}}, {f->Image5, {230, 250, 600, 200}},
        {f->find<vcl::TImage>("Image1"), {10, 420, 100, 50}},
        {f->find<vcl::TPanel>("Panel1"), {10, 10, 160, 230}},
        {f->ScrollBar1, {25, 35, 20, 180}}, {f->ScrollBar2, {90, 35, 20, 180}},
    };
    for (const Box& b : boxes)
        EXPECT_EQ(b.w->geometry(), b.r) << b.w->objectName().toStdString();
    EXPECT_EQ(f->Label1->pos(), QPoint(10, 5));
    EXPECT_EQ(f->Label2->pos(), QPoint(70, 5));
    EXPECT_EQ(f->W1, 650.0);
    EXPECT_EQ(f->H2, 200.0);
    EXPECT_EQ(f->W4, 600.0);
    EXPECT_EQ(f->OpenDialog1->Filter, "WAVファイル|*.wav");
    EXPECT_EQ(f->SaveDialog1->Filter, "WAVファイル|*.wav");
    EXPECT_EQ(harness.tabKeyUps(), 1);

    expectMenuPaths({
        {f->WAV2, "音声入力/WAVファイル入力"}, {f->N4, "音声入力/録音"},
        {f->N6, "音声出力/WAVファイル出力/入力音声"}, {f->N7, "音声出力/WAVファイル出力/出力音声"},
        {f->N9, "音声出力/再生/入力音声"}, {f->N10, "音声出力/再生/出力音声"},
        {f->N1, "終了"}, {f->N11, "ヘルプ/使用方法"}, {f->N12, "ヘルプ/このソフトウェアについて"},
    });
}

// The lock hangs on soundRequested and not on whether a sound is loaded: before it is set a moved
// bar brings a message and leaves the notch and labels alone, and a cancelled open already sets
// it.
TEST_F(TarnevikTest, SlidersAnswerWithAMessageUntilASoundIsAskedFor)
{
    auto* f = start();
    f->ScrollBar1->setPosition(30);
    f->ScrollBar2->setPosition(120);
    EXPECT_EQ(harness.takeMessages(), QStringList({"最初に音声信号を読み込んで下さい。", "最初に音声信号を読み込んで下さい。"}));
    EXPECT_EQ(f->notch.r, 0.9);
    EXPECT_EQ(f->notch.f0, 0.25);
    EXPECT_EQ(f->Label1->Caption(), "r=0.90");
    EXPECT_EQ(f->Label2->Caption(), "f0=0.25");

    // A cancelled open is enough to unlock them; it resets the sliders.
    harness.nextFileName("");
    f->WAV2->Click();
    EXPECT_EQ(harness.takeMessages(), QStringList({"WAVファイルを選択して下さい。"}));
    EXPECT_TRUE(f->soundRequested);
    // The refused moves left the bars at 30 and 120, so these positions show that the open put
    // them back.
    EXPECT_EQ(f->ScrollBar1->Position(), 10);
    EXPECT_EQ(f->ScrollBar2->Position(), 100);
    EXPECT_FALSE(f->Button1->isEnabled());
    EXPECT_FALSE(f->inputSamples);

    // f0 is the decimal the bar stands for, as the filter uses it.
    struct Case { int r; int f; const char* rLabel; const char* fLabel; double f0; } cases[] = {
        {50, 1, "r=0.5", "f0=0.5", 0.4975},     // f0 = 0.4975, two decimals
        {1, 195, "r=0.99", "f0=0.01", 0.0125},  // f0 = 0.0125
        {11, 120, "r=0.89", "f0=0.2", 0.2},
    };
    // The labels are rounded to two decimals and lose trailing zeros, while the filter keeps the
    // full value: position 1 is 199 / 400 = 0.4975, shown as 0.5.
    for (const Case& c : cases) {
        f->ScrollBar1->setPosition(c.r);
        f->ScrollBar2->setPosition(c.f);
        EXPECT_EQ(f->Label1->Caption(), c.rLabel);
        EXPECT_EQ(f->Label2->Caption(), c.fLabel);
        EXPECT_EQ(f->notch.f0, c.f0);
        const double cosine = std::cos(2 * std::numbers::pi * f->notch.f0);
        // b1 and b2 place the filter's poles at radius r and angle 2π·f0, so both must follow
        // either slider. For r = 0.89 and f0 = 0.2 b1 is about -0.55.
        EXPECT_DOUBLE_EQ(f->notch.b1, -2 * f->notch.r * cosine);
        EXPECT_DOUBLE_EQ(f->notch.b2, f->notch.r * f->notch.r);
    }
    EXPECT_TRUE(harness.takeMessages().isEmpty());
}

TEST_F(TarnevikTest, OpenHidesTheToneOfTheFormula)
{
    auto* f = start();
    // Loud samples so that some sums leave 16 bits and wrap.
    std::vector<std::int16_t> x(12000);
    for (std::size_t i = 0; i < x.size(); ++i)
        x[i] = std::int16_t(i % 3 == 0 ? 31000 : i % 3 == 1 ? -31000 : int(i % 1000));
    // The first two seeds take both branches of the draw, with and without the second draw.
    const unsigned seeds[] = {seedWhere(false), seedWhere(true), 1234567u};
    for (unsigned seed : seeds) {
        // The same window is used again for each seed, so every open has to replace the input of
        // the one before and add the tone to the fresh file samples.
        load(x, seed, 11025);
        EXPECT_TRUE(harness.takeMessages().isEmpty());
        const auto expected = withTone(x, seed, 11025);
        EXPECT_EQ(samplesOf(f->inputSamples), expected) << "seed " << seed;
        const Tone tone = drawTone(seed);
        EXPECT_GE(tone.t, 0);
        EXPECT_LE(tone.t, 40);
        EXPECT_NE(tone.t, 20);
        // Nothing has been filtered yet, and opening a sound must not produce an output by itself.
        EXPECT_FALSE(f->outputSamples);
        EXPECT_TRUE(f->Button1->isEnabled());
    }
    // Some sums wrapped: a sample of 31000 plus up to 4000 goes below zero.
    int wrapped = 0;
    const auto y = samplesOf(f->inputSamples);
    // Steps over the samples of 31000. Without wrapping the lowest sum is 27000, so a negative
    // value can come from wrapping alone: 33000 becomes -32536.
    for (std::size_t i = 0; i < x.size(); i += 3)
        wrapped += y[i] < 0;
    EXPECT_GT(wrapped, 0);
}

// Calls addHiddenTone directly, without a window, which makes a sweep over 2000 seeds affordable.
// The input is silence, so each output is the bare tone.
TEST(TarnevikTone, EveryDrawIsATuneableFrequencyOtherThanTheStartValue)
{
    const std::vector<std::int16_t> zeros(64, 0);
    std::set<int> drawn;
    std::vector<int> ts;
    std::vector<std::vector<std::int16_t>> outs;
    for (unsigned seed = 1; seed <= 2000; ++seed) {
        vcl::srand(seed);
        std::vector<std::int16_t> out(zeros.size());
        // Draws from the generator as srand has just left it, so no other draw may come between
        // the two calls.
        tarnevik::addHiddenTone(zeros.data(), out.data(), int(out.size()), 8000);
        outs.push_back(out);
        ts.push_back(drawTone(seed).t);
        drawn.insert(ts.back());
    }
    // Comparing all seeds at once needs a single Python run. outs and ts were filled in the same
    // order and match entry by entry.
    ASSERT_EQ(outs, numpyTones(zeros, ts, 8000));
    EXPECT_EQ(drawn.count(20), 0u);  // 0.25 never
    // Forty indices are possible, 0 to 40 without 20. Index 40 comes from a single value of the
    // draw and may well be missed, so the bound leaves some room.
    EXPECT_GE(drawn.size(), 35u);
    for (int t : drawn) {
        EXPECT_GE(t, 0);
        EXPECT_LE(t, 40);
    }
}

TEST_F(TarnevikTest, TheNotchAtTheMatchingPositionRemovesTheTone)
{
    auto* f = start();
    const std::vector<std::int16_t> silence(8000, 0);
    // On silence the input is the tone alone, so whatever the notch lets through can be measured
    // directly. One seed has a redrawn index and the other has not.
    for (unsigned seed : {seedWhere(false), seedWhere(true)}) {
        load(silence, seed);
        const Tone tone = drawTone(seed);
        ASSERT_GT(largestFrom(samplesOf(f->inputSamples), 0), 3900);

        // The neighbouring position is the next tone frequency: the tone stays.
        const int match = 180 - 4 * tone.t;
        // Four positions up is tone t - 1. For t = 0 that would be 184, or 0.04, below the lowest
        // tone, so the test goes down to 176, which is tone 1.
        f->ScrollBar2->setPosition(match == 180 ? match - 4 : match + 4);
        f->Button1->Click();
        // With r = 0.9 the notch's start-up response shrinks as 0.9 to the power n, so after 400
        // samples only the steady output is left.
        EXPECT_GT(largestFrom(samplesOf(f->outputSamples), 400), 1000) << "seed " << seed;

        f->ScrollBar2->setPosition(match);
        // The bar and drawTone reach the same frequency by different arithmetic, hence a tolerance
        // in place of equality.
        EXPECT_NEAR(f->notch.f0, tone.normalised, 1e-12);
        f->Button1->Click();
        const auto y = samplesOf(f->outputSamples);
        // The second run must start from the input again and not from the first run's output, or
        // it would differ from this reference.
        EXPECT_EQ(y, referenceNotch(samplesOf(f->inputSamples), 0.9, f->notch.f0));
        // The input holds the tone truncated to whole numbers, so a remainder of one step is
        // accepted.
        EXPECT_LE(largestFrom(y, 400), 1) << "seed " << seed;
        EXPECT_TRUE(f->Button1->isEnabled());
    }
}

TEST_F(TarnevikTest, FrequencyLabelReadsHertzOnceASoundIsOpen)
{
    auto* f = start();
    load(std::vector<std::int16_t>(8000, 0), 7);
    // The label now shows f0 times the sampling rate: 0.25 · 8000 = 2000. It changes although the
    // bar was at 100 before the open.
    EXPECT_EQ(f->Label2->Caption(), "f0=2000");
    EXPECT_EQ(f->Label1->Caption(), "r=0.90");  // the position was 10 already
    f->ScrollBar2->setPosition(120);
    EXPECT_EQ(f->Label2->Caption(), "f0=1600");
    f->ScrollBar1->setPosition(30);
    EXPECT_EQ(f->Label1->Caption(), "r=0.7");
    // A second open resets both sliders.
    load(std::vector<std::int16_t>(8000, 0), 8);
    EXPECT_EQ(f->ScrollBar1->Position(), 10);
    EXPECT_EQ(f->ScrollBar2->Position(), 100);
    // This time the bar really moves, from 30 back to 10, so the label is written anew and reads
    // 0.9 where the starting text was 0.90.
    EXPECT_EQ(f->Label1->Caption(), "r=0.9");
    EXPECT_EQ(f->Label2->Caption(), "f0=2000");
}

TEST_F(TarnevikTest, RecordingHidesATone)
{
    auto* f = start();
    std::vector<std::int16_t> fed(80000);
    for (std::size_t i = 0; i < fed.size(); ++i)
        fed[i] = std::int16_t(std::lround(9000 * std::sin(0.003 * double(i))));
    // The sound to be recorded and the clock must both be in place before the click, since the
    // recording runs to its end inside it.
    harness.sound().feedInput(fed);
    const unsigned seed = 424242;
    harness.setClock(seed);
    f->ScrollBar1->setPosition(40);  // before any sound: a message
    harness.takeMessages();
    // Counted after start-up, so that the difference below belongs to the recording alone.
    const int keyUps = harness.tabKeyUps();
    f->N4->Click();
    EXPECT_TRUE(harness.takeMessages().isEmpty());
    ASSERT_EQ(harness.sound().recordings().size(), 1u);
    EXPECT_EQ(harness.sound().recordings()[0].format.nSamplesPerSec, 8000u);
    EXPECT_EQ(f->sampleCount, 80000);
    EXPECT_EQ(f->samplingRate, 8000.0);
    EXPECT_EQ(f->secondCount, 10);
    // 80000 samples of two bytes each.
    EXPECT_EQ(f->header.dataSize, 160000);
    EXPECT_EQ(samplesOf(f->inputSamples), withTone(fed, seed, 8000));
    EXPECT_TRUE(f->Button1->isEnabled());
    EXPECT_EQ(f->ScrollBar1->Position(), 10);
    EXPECT_EQ(f->Label2->Caption(), "f0=2000");
    // A key-up at the start, one per block of 500 samples, one at the end.
    EXPECT_EQ(harness.tabKeyUps() - keyUps, 162);

    // Once the window has repainted the area of the recorded panel, the whole
    // recording shows, with ticks and labels every two seconds (60 pixels a
    // second).
    const QImage img = grabClient(f);
    // Ten seconds over 600 pixels make 60 pixels a second, and row 195 of the 200 lies within the
    // tick at the bottom edge. An opened sound has ticks at the odd seconds as well.
    for (int k : {2, 4, 6, 8})
        EXPECT_EQ(img.pixelColor(230 + 60 * k, 20 + 195), QColor(Qt::black)) << k;
    for (int k : {1, 3, 5})
        EXPECT_NE(img.pixelColor(230 + 60 * k, 20 + 195), QColor(Qt::black)) << k;
    EXPECT_GT(countColor(img, QRect(230, 20, 600, 200), Qt::red), 2000);
    // The zero line of the recorded plot.
    EXPECT_GT(countColor(img, QRect(230, 20 + 100, 600, 1), Qt::black), 300);
}

TEST_F(TarnevikTest, OpenedSoundShowsSecondsAndTheOutputInBlue)
{
    auto* f = start();
    load(std::vector<std::int16_t>(80000, 0), 11);  // ten seconds
    EXPECT_EQ(f->secondCount, 10);
    const QRect inputPlot(230, 20, 600, 200), outputPlot(230, 250, 600, 200);
    QImage img = grabClient(f);
    EXPECT_GT(countColor(img, inputPlot, Qt::red), 2000);
    EXPECT_EQ(countColor(img, outputPlot, Qt::blue), 0);
    // Ticks at every whole second 1 .. 9 under both plots.
    for (int k = 1; k <= 9; ++k) {
        EXPECT_EQ(img.pixelColor(230 + 60 * k, 20 + 195), QColor(Qt::black)) << k;
        EXPECT_EQ(img.pixelColor(230 + 60 * k, 250 + 195), QColor(Qt::black)) << k;
    }
    // The second numbers stand on the face-coloured frames below each plot.
    const QColor face(240, 240, 240);
    // Counts pixels that differ from the frame colour in a strip 14 rows high across the whole
    // frame. It holds img by reference and so reads whichever picture was grabbed last.
    auto inkBelow = [&](int top) {
        int n = 0;
        for (int y = top; y < top + 14; ++y)
            for (int x = 190; x < 840; ++x)
                n += img.pixelColor(x, y) != face;
        return n;
    };
    EXPECT_GT(inkBelow(10 + 213), 50);
    EXPECT_GT(inkBelow(240 + 213), 50);

    f->Button1->Click();
    EXPECT_GT(countColor(grabClient(f), outputPlot, Qt::blue), 1000);
    f->Refresh();  // the pictures live on the images
    img = grabClient(f);
    EXPECT_GT(countColor(img, outputPlot, Qt::blue), 1000);
    EXPECT_GT(countColor(img, inputPlot, Qt::red), 2000);
    keepPicture(img, "tarnevik.png");
}

TEST_F(TarnevikTest, PlaysBothSignalsInTenBlocks)
{
    auto* f = start();
    // A tenth of 80009 is 8000 in whole numbers, so the last nine samples belong to no block and
    // are not played.
    load(std::vector<std::int16_t>(80009, 0), 5, 11025);
    f->Button1->Click();
    const int keyUps = harness.tabKeyUps();
    f->N9->Click();
    f->N10->Click();
    EXPECT_TRUE(harness.takeMessages().isEmpty());
    ASSERT_EQ(harness.sound().plays().size(), 2u);
    const auto x = samplesOf(f->inputSamples), y = samplesOf(f->outputSamples);
    for (int p = 0; p < 2; ++p) {
        const auto& play = harness.sound().plays()[std::size_t(p)];
        EXPECT_EQ(play.format.nSamplesPerSec, 11025u);
        ASSERT_EQ(play.blocks.size(), 10u);
        const auto& signal = p == 0 ? x : y;
        for (std::size_t b = 0; b < 10; ++b) {
            ASSERT_EQ(play.blocks[b].size(), 8000u);
            EXPECT_TRUE(std::equal(play.blocks[b].begin(), play.blocks[b].end(), signal.begin() + std::ptrdiff_t(b * 8000)));
        }
    }
    // Eleven key-ups for each play, where ten blocks were sent.
    EXPECT_EQ(harness.tabKeyUps() - keyUps, 22);

    // The device has been opened before in this test, so a refusal is reported as a failed
    // reopening. Without an earlier play the message is a different one.
    harness.sound().refuseOutput(true);
    f->N9->Click();
    EXPECT_EQ(harness.takeMessages(), QStringList({"デバイス再オープンエラー"}));
}

TEST_F(TarnevikTest, SavesBothSignalsWithTheLoadedHeader)
{
    auto* f = start();
    std::vector<std::int16_t> x(3000);
    for (std::size_t i = 0; i < x.size(); ++i)
        x[i] = std::int16_t(int(i * 37 % 2000) - 1000);
    load(x, 99, 11025);
    f->Button1->Click();
    const auto in = readBytes(tempPath("in.wav"));
    struct Case { vcl::TMenuItem* item; const char* name; std::vector<std::int16_t> expected; } cases[] = {
        {f->N6, "hidden.dat", samplesOf(f->inputSamples)},
        {f->N7, "clean", samplesOf(f->outputSamples)},
    };
    for (const Case& c : cases) {
        harness.nextFileName(tempPath(c.name));
        c.item->Click();
        EXPECT_TRUE(harness.takeMessages().isEmpty());
        // The program sets the extension itself: hidden.dat is replaced and clean is extended, and
        // both end in .wav.
        const QString written = vcl::ChangeFileExt(tempPath(c.name), ".wav");
        const auto bytes = readBytes(written);
        ASSERT_EQ(bytes.size(), 44u + 6000u) << written.toStdString();
        // The 44 header bytes must be those of the opened file, which keeps its rate of 11025 in
        // both saved files.
        EXPECT_TRUE(std::equal(in.begin(), in.begin() + 44, bytes.begin()));
        // Samples are stored low byte first, and the cast restores the sign: 0x18, 0xFC is 64536,
        // which becomes -1000.
        for (std::size_t i = 0; i < c.expected.size(); ++i)
            ASSERT_EQ(std::int16_t(bytes[44 + 2 * i] | (bytes[45 + 2 * i] << 8)), c.expected[i]);
    }
    // The input saved holds the tone: it is not the file that was opened.
    EXPECT_NE(samplesOf(f->inputSamples), x);
    // A cancelled save right after a save writes nothing.
    harness.nextFileName("");
    f->N7->Click();
    EXPECT_EQ(harness.takeMessages(), QStringList({"WAVファイルを選択またはファイル名を入力して下さい。"}));
}

TEST_F(TarnevikTest, GuardsAnswerWithTheirMessages)
{
    auto* f = start();
    const int keyUps = harness.tabKeyUps();
    f->N6->Click();
    f->N7->Click();
    f->N9->Click();
    f->N10->Click();
    EXPECT_EQ(harness.takeMessages(), QStringList({"音声を入力して下さい。", "音声を入力して下さい。",
                                                   "音声を入力して下さい。", "音声を入力して下さい。"}));
    EXPECT_EQ(harness.tabKeyUps() - keyUps, 2);  // after the play messages only
    load(std::vector<std::int16_t>(1000, 0), 1);
    f->N7->Click();
    f->N10->Click();
    // Saving and playing have separate texts for a missing output, so the order of the two clicks
    // matters here.
    EXPECT_EQ(harness.takeMessages(), QStringList({"フィルタリングして下さい。", "フィルタリングを行なって下さい。"}));
    EXPECT_TRUE(harness.sound().plays().empty());

    // No play has succeeded yet, so this is a first opening and not a reopening.
    harness.sound().refuseOutput(true);
    f->N9->Click();
    EXPECT_EQ(harness.takeMessages(), QStringList({"デバイスオープンエラー"}));
}

TEST_F(TarnevikTest, AFileThatIsNoSoundChangesNothing)
{
    auto* f = start();
    load(std::vector<std::int16_t>(1000, 0), 1);
    f->Button1->Click();
    // Copies taken beforehand, to show that a rejected file replaces neither buffer. The file must
    // therefore be checked before the old sound is given up.
    const auto x = samplesOf(f->inputSamples), y = samplesOf(f->outputSamples);
    const QString path = tempPath("bad.wav");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("not a wave file at all");
    // Closing writes the buffered bytes out, so the program finds the whole text when it opens the
    // file.
    file.close();
    harness.nextFileName(path);
    f->WAV2->Click();
    EXPECT_EQ(harness.takeMessages(), QStringList({"WAVファイルではありません。"}));
    EXPECT_EQ(samplesOf(f->inputSamples), x);
    EXPECT_EQ(samplesOf(f->outputSamples), y);
    EXPECT_TRUE(f->Button1->isEnabled());
}

}  // namespace
