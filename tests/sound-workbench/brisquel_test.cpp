// Brisquel driven as a user would: choose one or two hidden tones, load or
// record a sound, tune the two notch stages until the tones are gone, filter,
// play and save; every rule of the exercise, every guard and the pictures.
#include "brisquel/Unit2.h"

#include "program_test.h"
#include "stage_window_check.h"
#include "python_reference.h"
#include "signals.h"

#include <QFile>

#include <cmath>
#include <complex>
#include <cstdlib>
#include <numbers>

using brisquel::Form2;
using namespace testsupport;

namespace {

// ---- Independent references ------------------------------------------------

// The hidden frequencies as the exercise draws them: trunc(rand()·K/32767) on
// the 0.0025 grid; the second of two tones after a seed of the clock squared.
double referenceOneTone(std::time_t clock)
{
    vcl::srand(unsigned(clock));
    const int k = vcl::rand() * 200 / 32767;
    return k * 0.5 / 200;
}

std::pair<double, double> referenceTwoTones(std::time_t clock)
{
    vcl::srand(unsigned(clock));
    const int k1 = vcl::rand() * 100 / 32767;
    vcl::srand(std::uint32_t(clock) * std::uint32_t(clock));
    const int k2 = vcl::rand() * 100 / 32767;
    return {k1 * 0.25 / 100, k2 * 0.25 / 100 + 0.25};
}

// x plus trunc(4000·(sin(2πf1 n) [+ sin(2πf2 n)])), wrapped to 16 bits,
// written out in numpy: each phase in double, left to right as the formula
// reads, its sine rounded once to double. (numpy's own vectorised sine may be
// an ulp off, which moves the truncation where the tones sum to a whole
// number.)
std::vector<std::int16_t> withTones(const std::vector<std::int16_t>& x, double f1, double f2, bool two)
{
    const auto r = testsupport::runPython(R"(
x, (f1, f2, two) = inputs[0], inputs[1]
n = np.arange(len(x), dtype=np.float64)
def sine(f):
    return np.sin((6.283185307179586 * f * n).astype(np.longdouble)).astype(np.float64)
s = sine(f1) + sine(f2) if two else sine(f1)
v = x.astype(np.int64) + np.trunc(4000 * s).astype(np.int64)
outputs.append(((v + 32768) % 65536 - 32768).astype(np.float64))
)",
                                          {std::vector<double>(x.begin(), x.end()), {f1, f2, two ? 1.0 : 0.0}});
    EXPECT_TRUE(r.ok) << r.error;
    if (!r.ok)
        return {};
    return std::vector<std::int16_t>(r.outputs[0].begin(), r.outputs[0].end());
}

// The magnitude of the spectrum at one frequency (cycles per sample), from a
// plain DFT sum over the samples from `from` on, per sample.
double toneLevel(const std::vector<std::int16_t>& x, double f, std::size_t from = 2000)
{
    std::complex<double> sum = 0;
    for (std::size_t n = from; n < x.size(); ++n)
        sum += double(x[n]) * std::polar(1.0, -2 * std::numbers::pi * f * double(n));
    return std::abs(sum) / double(x.size() - from);
}

// A quiet, noise-like sound for the tones to hide in.
std::vector<std::int16_t> quietSound(int count)
{
    std::vector<std::int16_t> x(static_cast<std::size_t>(count));
    std::uint32_t s = 12345;
    for (auto& v : x) {
        s = s * 1103515245u + 12345u;
        v = std::int16_t(int((s >> 16) % 1001) - 500);
    }
    return x;
}

// The first clock value from `from` on whose tone(s) satisfy the condition.
template <class Condition>
std::time_t findClock(std::time_t from, Condition condition)
{
    for (std::time_t t = from; t < from + 200000; ++t)
        if (condition(t))
            return t;
    ADD_FAILURE() << "no clock value found";
    return from;
}

// The slider position whose notch frequency is f (f on the 0.0025 grid).
int positionFor(double f) { return int(std::lround((0.5 - f) / 0.0025)); }

const QString kM1 = "１段目のノッチフィルタで操作して下さい。";
const QString kM2 = "１段目のノッチフィルタから始めて下さい。";
const QString kM3 = "音声を入力し，先に１段目のノッチフィルタを実行してください。";
const QString kM3b = "音声を入力し，先に１段目のノッチフィルタを実行して下さい。";
const QString kM4 = "１段目のノッチフィルタでフィルタリングして下さい。";
const QString kM5 = "付加正弦波の個数が１個なので，２段目のノッチフィルタの出力信号はありません。";
const QString kM6 = "２段目のノッチフィルタでフィルタリングして下さい。";
const QString kNoSound = "音声を入力して下さい。";

class BrisquelTest : public StageWindowTest<brisquel::TForm2, &brisquel::Form2, &brisquel::TForm2::WAV2> {};

// ---- Window ------------------------------------------------------------------

TEST_F(BrisquelTest, StartsWithItsControlsAsLaidOut)
{
    auto* f = start();
    expectStageWindowLaidOut(f, "Brisquel");
    for (auto* bar : {f->ScrollBar1, f->ScrollBar2, f->ScrollBar3, f->ScrollBar4}) {
        EXPECT_EQ(bar->orientation(), Qt::Vertical);
        EXPECT_EQ(bar->cursor().shape(), Qt::PointingHandCursor);
        EXPECT_EQ(bar->Min(), 1);
    }
    EXPECT_EQ(f->ScrollBar1->geometry(), QRect(25, 60, 20, 180));
    EXPECT_EQ(f->ScrollBar2->geometry(), QRect(100, 60, 20, 180));
    EXPECT_EQ(f->ScrollBar3->geometry(), QRect(25, 60, 20, 180));
    EXPECT_EQ(f->ScrollBar4->geometry(), QRect(100, 60, 20, 180));
    EXPECT_EQ(f->ScrollBar1->Max(), 50);
    EXPECT_EQ(f->ScrollBar2->Max(), 199);
    EXPECT_EQ(f->ScrollBar3->Position(), 10);
    EXPECT_EQ(f->ScrollBar4->Position(), 100);
    EXPECT_EQ(f->ListBox1->geometry(), QRect(10, 300, 180, 100));
    EXPECT_EQ(f->ListBox2->geometry(), QRect(200, 300, 180, 100));
    EXPECT_EQ(f->Button1->geometry(), QRect(10, 410, 180, 30));
    EXPECT_EQ(f->Button2->geometry(), QRect(200, 410, 180, 30));
    EXPECT_EQ(f->Button1->Caption(), "１段目フィルタリング");
    EXPECT_EQ(f->Button2->Caption(), "２段目フィルタリング");
    EXPECT_FALSE(f->Button1->isEnabled());
    EXPECT_FALSE(f->Button2->isEnabled());
    EXPECT_EQ(f->RadioGroup1->geometry(), QRect(120, 455, 150, 60));
    EXPECT_EQ(f->RadioGroup1->Caption(), "付加正弦波の個数");
    EXPECT_EQ(f->RadioGroup1->itemList(), QStringList({"１個", "２個"}));
    EXPECT_EQ(f->RadioGroup1->columns(), 2);
    EXPECT_EQ(f->RadioGroup1->ItemIndex(), 0);
    EXPECT_EQ(f->RadioGroup1->cursor().shape(), Qt::PointingHandCursor);
    EXPECT_EQ(f->Label7->pos(), QPoint(90, 530));
    EXPECT_EQ(f->Label8->pos(), QPoint(90, 550));
    EXPECT_EQ(f->Label7->Caption(), "最初に付加正弦波の個数を選択して");
    EXPECT_EQ(f->Label8->Caption(), "音声を入力して下さい");
    EXPECT_EQ(f->Label1->Caption(), "r1=0.90");
    EXPECT_EQ(f->Label2->Caption(), "f01=0.25");
    EXPECT_EQ(f->Label4->Caption(), "r2=0.90");
    EXPECT_EQ(f->Label3->Caption(), "f02=0.25");
    EXPECT_FALSE(f->Label5->Caption().isEmpty());
    EXPECT_FALSE(f->Label6->Caption().isEmpty());
    EXPECT_EQ(f->find<vcl::TImage>("Image9")->geometry(), QRect(10, 575, 100, 50));
    EXPECT_EQ(f->OpenDialog1->Filter, "WAVファイル|*.wav");
    EXPECT_EQ(f->SaveDialog1->Filter, "WAVファイル|*.wav");
    EXPECT_EQ(f->W2, 650.0);
    EXPECT_EQ(f->H7, 15.0);
    EXPECT_EQ(harness.tabKeyUps(), 1);
    EXPECT_EQ(itemsOf(f->ListBox1), QStringList({"G1=0.905", "a10=1", "a11=0", "a12=1", "b11=0", "b12=0.81"}));
    EXPECT_EQ(itemsOf(f->ListBox2), QStringList({"G2=0.905", "a20=1", "a21=0", "a22=1", "b21=0", "b22=0.81"}));
    EXPECT_EQ(f->WAV2->Caption(), "WAVファイル入力");
    EXPECT_EQ(f->N6->Caption(), "録音");
    EXPECT_EQ(f->N1->Caption(), "終了");
    EXPECT_EQ(f->N5->Caption(), "使用方法");
    EXPECT_EQ(f->N14->Caption(), "このソフトウェアについて");
    for (auto* item : {f->N7, f->N12, f->N8, f->N9, f->N10, f->N13})
        EXPECT_FALSE(item->Caption().isEmpty());
}

// ---- Hidden tones ------------------------------------------------------------

TEST_F(BrisquelTest, HiddenFrequenciesFollowTheClockSeededGenerator)
{
    for (std::time_t clock : {std::time_t(0), std::time_t(1), std::time_t(77), std::time_t(1700000000),
                              std::time_t(2147483647), std::time_t(4000000123)}) {
        harness.setClock(clock);
        const auto one = brisquel::drawQuizTones(false);
        EXPECT_EQ(one.frequency1, referenceOneTone(clock)) << clock;
        const auto two = brisquel::drawQuizTones(true);
        const auto [f1, f2] = referenceTwoTones(clock);
        EXPECT_EQ(two.frequency1, f1) << clock;
        EXPECT_EQ(two.frequency2, f2) << clock;
    }
    // Over many clocks the tones stay on the slider grid and in their ranges.
    for (std::time_t clock = 5000; clock < 5400; ++clock) {
        harness.setClock(clock);
        const auto one = brisquel::drawQuizTones(false);
        const auto two = brisquel::drawQuizTones(true);
        for (double f : {one.frequency1, two.frequency1, two.frequency2})
            EXPECT_NEAR(f / 0.0025, std::round(f / 0.0025), 1e-9);
        EXPECT_TRUE(one.frequency1 >= 0 && one.frequency1 <= 0.5);
        EXPECT_TRUE(two.frequency1 >= 0 && two.frequency1 <= 0.25);
        EXPECT_TRUE(two.frequency2 >= 0.25 && two.frequency2 <= 0.5);
    }
}

TEST_F(BrisquelTest, OneToneIsHiddenInALoadedSoundAndStageOneRemovesIt)
{
    auto* f = start();
    const std::time_t clock = findClock(1000, [](std::time_t t) {
        const double tone = referenceOneTone(t);
        return tone > 0.05 && tone < 0.45;
    });
    harness.setClock(clock);
    const double tone = referenceOneTone(clock);
    const auto x = quietSound(24000);
    load(x);
    EXPECT_TRUE(harness.takeMessages().isEmpty());
    EXPECT_EQ(f->toneFrequency1, tone);
    const auto input = samplesOf(f->inputSamples);
    EXPECT_EQ(input, withTones(x, tone, 0, false));
    int peak = 0;
    for (auto v : input)
        peak = std::max(peak, std::abs(int(v)));
    EXPECT_EQ(f->plotScale, peak);
    EXPECT_EQ(f->soundToneMode, 0);
    EXPECT_TRUE(f->Button1->isEnabled());
    EXPECT_FALSE(f->Button2->isEnabled());
    EXPECT_EQ(f->secondCount, 3);
    EXPECT_EQ(f->Label2->Caption(), "f01=2000");
    EXPECT_EQ(f->Label3->Caption(), "f02=2000");

    // A notch away from the tone leaves it; a narrow notch on it removes it.
    f->ScrollBar1->setPosition(1);  // r1 = 0.99
    f->ScrollBar2->setPosition(positionFor(tone < 0.25 ? tone + 0.1 : tone - 0.1));
    f->Button1->Click();
    const double before = toneLevel(input, tone);
    EXPECT_GT(before, 1500);  // 4000 / 2 in a plain DFT per sample
    EXPECT_GT(toneLevel(samplesOf(f->stage1Samples), tone), 0.5 * before);

    f->ScrollBar2->setPosition(positionFor(tone));
    EXPECT_EQ(f->Label2->Caption(), "f01=" + vcl::FormatFloat("0.##", 8000 * (0.5 - 0.0025 * positionFor(tone))));
    f->Button1->Click();
    const auto y = samplesOf(f->stage1Samples);
    EXPECT_LT(toneLevel(y, tone), 0.01 * before);
    EXPECT_EQ(y, referenceNotch(input, 0.99, 0.5 - 0.0025 * positionFor(tone)));
    EXPECT_EQ(f->stage1Done, 1);
    // The lists show the section in use once the filtering has repainted.
    settle();
    EXPECT_EQ(f->ListBox1->Items->Strings(5), "b12=" + vcl::FormatFloat("0.########", 0.99 * 0.99));
    EXPECT_EQ(f->ListBox1->Items->Strings(0), "G1=" + vcl::FormatFloat("0.########", 1 / f->stage1.dcGain));
}

TEST_F(BrisquelTest, TwoTonesInARecordingAreRemovedByTheTwoStagesLikeLfilterTwice)
{
    auto* f = start();
    const std::time_t clock = findClock(3000, [](std::time_t t) {
        const auto [f1, f2] = referenceTwoTones(t);
        return f1 > 0.03 && f2 < 0.47 && f2 - f1 > 0.05;
    });
    harness.setClock(clock);
    const auto [tone1, tone2] = referenceTwoTones(clock);
    f->RadioGroup1->setItemIndex(1);
    const auto x = quietSound(80000);
    harness.sound().feedInput(x);
    const int keyUps = harness.tabKeyUps();
    f->N6->Click();
    EXPECT_TRUE(harness.takeMessages().isEmpty());
    EXPECT_EQ(harness.tabKeyUps() - keyUps, 161);  // one per recorded block, one at the end
    EXPECT_EQ(f->toneFrequency1, tone1);
    EXPECT_EQ(f->toneFrequency2, tone2);
    const auto input = samplesOf(f->inputSamples);
    EXPECT_EQ(input, withTones(x, tone1, tone2, true));
    EXPECT_EQ(f->sampleCount, 80000);
    EXPECT_EQ(f->samplingRate, 8000);
    EXPECT_EQ(f->secondCount, 10);
    EXPECT_DOUBLE_EQ(f->pixelsPerSecond, 65);
    EXPECT_EQ(f->soundToneMode, 1);
    EXPECT_TRUE(f->Button1->isEnabled());
    EXPECT_TRUE(f->Button2->isEnabled());
    EXPECT_EQ(f->Label2->Caption(), "f01=2000");

    const int p1 = positionFor(tone1), p2 = positionFor(tone2);
    f->ScrollBar1->setPosition(2);  // r1 = 0.98
    f->ScrollBar2->setPosition(p1);
    f->ScrollBar3->setPosition(1);  // r2 = 0.99
    f->ScrollBar4->setPosition(p2);
    EXPECT_TRUE(harness.takeMessages().isEmpty());
    f->Button1->Click();
    f->Button2->Click();
    EXPECT_TRUE(harness.takeMessages().isEmpty());
    const auto y1 = samplesOf(f->stage1Samples), y2 = samplesOf(f->stage2Samples);
    const double f01 = 0.5 - 0.0025 * p1, f02 = 0.5 - 0.0025 * p2;
    EXPECT_EQ(y1, referenceNotch(input, 0.98, f01));
    EXPECT_EQ(y2, referenceNotch(y1, 0.99, f02));

    // Each stage takes its own tone away; the second keeps the first one's work.
    const double level1 = toneLevel(input, tone1), level2 = toneLevel(input, tone2);
    EXPECT_GT(level1, 1500);
    EXPECT_GT(level2, 1500);
    EXPECT_LT(toneLevel(y1, tone1), 0.01 * level1);
    EXPECT_GT(toneLevel(y1, tone2), 0.5 * level2);
    EXPECT_LT(toneLevel(y2, tone1), 0.01 * level1);
    EXPECT_LT(toneLevel(y2, tone2), 0.01 * level2);

    const std::vector<double> in(input.begin(), input.end());
    auto py = testsupport::runPython(
        "from scipy.signal import lfilter\n"
        "def stage(x, r, f0):\n"
        "    c = np.cos(2*np.pi*f0)\n"
        "    g = (2-2*c)/(1-2*r*c+r*r)\n"
        "    y = np.trunc(lfilter([1, -2*c, 1], [1, -2*r*c, r*r], x) / g).astype(np.int64)\n"
        "    return (((y + 32768) % 65536) - 32768).astype(float)\n"
        "s1 = stage(inputs[0], 0.98, " + std::to_string(f01) + ")\n"
        "outputs.append(s1)\n"
        "outputs.append(stage(s1, 0.99, " + std::to_string(f02) + "))\n",
        {in});
    ASSERT_TRUE(py.ok) << py.error;
    ASSERT_EQ(py.outputs[1].size(), y2.size());
    double worst1 = 0, worst2 = 0;
    for (std::size_t n = 0; n < y2.size(); ++n) {
        worst1 = std::max(worst1, std::abs(py.outputs[0][n] - y1[n]));
        worst2 = std::max(worst2, std::abs(py.outputs[1][n] - y2[n]));
    }
    // The two forms round differently; a truncation may land one apart, and
    // such a difference passes through the narrow second notch as a few units.
    EXPECT_LE(worst1, 1);
    EXPECT_LE(worst2, 4);

    // Play all three and save all three with the recording's header.
    const int beforePlay = harness.tabKeyUps();
    f->N9->Click();
    f->N10->Click();
    f->N13->Click();
    EXPECT_TRUE(harness.takeMessages().isEmpty());
    EXPECT_EQ(harness.tabKeyUps() - beforePlay, 33);
    ASSERT_EQ(harness.sound().plays().size(), 3u);
    const std::vector<std::int16_t>* played[] = {&input, &y1, &y2};
    for (std::size_t p = 0; p < 3; ++p) {
        const auto& play = harness.sound().plays()[p];
        EXPECT_EQ(play.format.nSamplesPerSec, 8000u);
        ASSERT_EQ(play.blocks.size(), 10u);
        for (std::size_t b = 0; b < 10; ++b)
            EXPECT_TRUE(std::equal(play.blocks[b].begin(), play.blocks[b].end(), played[p]->begin() + std::ptrdiff_t(b * 8000)));
    }
    const int beforeSave = harness.tabKeyUps();
    harness.nextFileName(tempPath("tones"));
    f->N7->Click();
    harness.nextFileName(tempPath("first.wav"));
    f->N12->Click();
    harness.nextFileName(tempPath("second.txt"));
    f->N8->Click();
    EXPECT_TRUE(harness.takeMessages().isEmpty());
    EXPECT_EQ(harness.tabKeyUps(), beforeSave);
    EXPECT_EQ(wavSamples(tempPath("tones.wav")), input);
    EXPECT_EQ(wavSamples(tempPath("first.wav")), y1);
    EXPECT_EQ(wavSamples(tempPath("second.wav")), y2);
    const auto bytes = readBytes(tempPath("second.wav"));
    ASSERT_GE(bytes.size(), 44u);
    EXPECT_EQ(bytes[40] | (bytes[41] << 8) | (bytes[42] << 16), 160000);
}

TEST_F(BrisquelTest, ToneOfFrequencyZeroAddsNothingAndMinus32768KeepsAnUprightScale)
{
    auto* f = start();
    // rand() below 164 gives the frequency 0: nothing is added.
    const std::time_t clock = findClock(100, [](std::time_t t) {
        vcl::srand(unsigned(t));
        return vcl::rand() < 164;
    });
    harness.setClock(clock);
    std::vector<std::int16_t> x(8000, 0);
    x[2000] = -32768;
    x[6000] = 1000;  // a later, smaller sample does not replace the scale
    load(x);
    EXPECT_EQ(f->toneFrequency1, 0.0);
    EXPECT_EQ(samplesOf(f->inputSamples), x);
    EXPECT_EQ(f->plotScale, 32768);
    // Drawn upright: the negative spike reaches down to the bottom of the
    // input plot and nothing rises above the centre but the small sample.
    const QImage img = grabClient(f);
    EXPECT_GT(countColor(img, QRect(410 + 161, 20 + 150, 5, 10), Qt::red), 0);
    EXPECT_EQ(countColor(img, QRect(410, 20, 650, 75), Qt::red), 0);

    // Two tones: the first is 0 for rand() below 328.
    f->RadioGroup1->setItemIndex(1);
    const std::time_t clock2 = findClock(100, [](std::time_t t) {
        vcl::srand(unsigned(t));
        return vcl::rand() < 328;
    });
    harness.setClock(clock2);
    load(x);
    const double f2 = referenceTwoTones(clock2).second;
    EXPECT_EQ(f->toneFrequency1, 0.0);
    EXPECT_EQ(f->toneFrequency2, f2);
    EXPECT_EQ(samplesOf(f->inputSamples), withTones(x, 0, f2, true));
}

TEST_F(BrisquelTest, ASilentToneAddedSoundIsDrawnOnTheCentreLine)
{
    auto* f = start();
    harness.setClock(findClock(100, [](std::time_t t) {
        vcl::srand(unsigned(t));
        return vcl::rand() < 164;
    }));
    load(std::vector<std::int16_t>(4000, 0));
    EXPECT_EQ(f->plotScale, 0);
    f->Button1->Click();
    const QImage img = grabClient(f);
    EXPECT_GT(countColor(img, QRect(410, 20 + 80, 650, 1), Qt::red), 600);
    EXPECT_GT(countColor(img, QRect(410, 230 + 80, 650, 1), Qt::blue), 600);
}

// ---- Rules of the exercise -------------------------------------------------

TEST_F(BrisquelTest, SlidersNeedASoundAndTheNextInputSetsTheStageOneThumbsBack)
{
    auto* f = start();
    f->ScrollBar1->setPosition(30);
    f->ScrollBar2->setPosition(40);
    f->ScrollBar3->setPosition(20);
    EXPECT_EQ(harness.takeMessages(), QStringList(3, kNoSound));
    EXPECT_EQ(f->ScrollBar1->Position(), 30);  // the thumb stays where it was put
    EXPECT_DOUBLE_EQ(f->stage1.r, 0.9);
    EXPECT_DOUBLE_EQ(f->stage1.f0, 0.25);
    EXPECT_DOUBLE_EQ(f->stage2.r, 0.9);
    EXPECT_EQ(f->Label1->Caption(), "r1=0.90");

    harness.setClock(42);
    load(quietSound(8000));
    EXPECT_TRUE(harness.takeMessages().isEmpty());
    EXPECT_EQ(f->ScrollBar1->Position(), 10);
    EXPECT_EQ(f->ScrollBar2->Position(), 100);
    EXPECT_EQ(f->Label1->Caption(), "r1=0.9");  // written by the slider handler now
    EXPECT_EQ(f->Label2->Caption(), "f01=2000");
    EXPECT_EQ(f->ScrollBar3->Position(), 20);   // the previous sound had one tone
    EXPECT_DOUBLE_EQ(f->stage2.r, 0.9);

    // With a sound the stage-1 sliders are free; the labels show Hz.
    struct Case { vcl::TScrollBar* bar; int position; vcl::TLabel* label; const char* text; } cases[] = {
        {f->ScrollBar1, 1, f->Label1, "r1=0.99"},   {f->ScrollBar1, 50, f->Label1, "r1=0.5"},
        {f->ScrollBar2, 1, f->Label2, "f01=3980"},  {f->ScrollBar2, 199, f->Label2, "f01=20"},
        {f->ScrollBar2, 57, f->Label2, "f01=2860"},
    };
    for (const Case& c : cases) {
        c.bar->setPosition(c.position);
        EXPECT_EQ(c.label->Caption(), c.text);
    }
    const double c = std::cos(2 * std::numbers::pi * f->stage1.f0);
    EXPECT_DOUBLE_EQ(f->stage1.a1, -2 * c);
    EXPECT_DOUBLE_EQ(f->stage1.b1, -2 * 0.5 * c);
    EXPECT_DOUBLE_EQ(f->stage1.b2, 0.25);
    EXPECT_DOUBLE_EQ(f->stage1.dcGain, (2 - 2 * c) / (1 - 2 * 0.5 * c + 0.25));
    // The sliders do not repaint: the list shows the values of the last repaint.
    EXPECT_EQ(f->ListBox1->Items->Strings(5), "b12=0.81");
    EXPECT_TRUE(harness.takeMessages().isEmpty());
}

TEST_F(BrisquelTest, StageTwoFollowsTheToneCount)
{
    auto* f = start();
    harness.setClock(7);
    load(quietSound(8000));  // one tone
    // One tone chosen and one tone in the sound: a stage-2 slider is refused.
    f->ScrollBar3->setPosition(30);
    f->ScrollBar4->setPosition(30);
    EXPECT_EQ(harness.takeMessages(), QStringList(2, kM1));
    EXPECT_DOUBLE_EQ(f->stage2.r, 0.9);
    EXPECT_EQ(f->Label4->Caption(), "r2=0.90");

    // Two tones: stage 2 before stage 1 asks to start with stage 1.
    f->RadioGroup1->setItemIndex(1);
    load(quietSound(8000));
    EXPECT_EQ(f->ScrollBar3->Position(), 30);  // the previous sound had one tone: not set back
    f->ScrollBar3->setPosition(5);
    EXPECT_TRUE(harness.takeMessages().isEmpty());
    EXPECT_DOUBLE_EQ(f->stage2.r, 0.95);
    EXPECT_EQ(f->Label4->Caption(), "r2=0.95");
    const int keyUps = harness.tabKeyUps();
    f->Button2->Click();
    EXPECT_EQ(harness.takeMessages(), QStringList({kM2}));
    EXPECT_EQ(harness.tabKeyUps() - keyUps, 1);
    EXPECT_TRUE(f->Button2->isEnabled());
    EXPECT_FALSE(f->stage2Samples);
    f->Button1->Click();
    f->Button2->Click();
    f->Button2->Click();
    EXPECT_TRUE(harness.takeMessages().isEmpty());
    EXPECT_TRUE(f->stage2Samples);

    // The radio group switched to one tone afterwards: stage-2 sliders are
    // ignored silently, the stage-2 button and outputs answer with messages.
    f->RadioGroup1->setItemIndex(0);
    f->ScrollBar3->setPosition(40);
    EXPECT_TRUE(harness.takeMessages().isEmpty());
    EXPECT_DOUBLE_EQ(f->stage2.r, 0.95);
    const auto y2 = samplesOf(f->stage2Samples);
    f->Button2->Click();
    f->N8->Click();
    f->N13->Click();
    EXPECT_EQ(harness.takeMessages(), QStringList({"１段目フィルタリングボタンで操作してください。", kM5, kM5}));
    EXPECT_EQ(samplesOf(f->stage2Samples), y2);
    EXPECT_TRUE(f->Button2->isEnabled());
}

TEST_F(BrisquelTest, ThreeInputsTwoOneTwoLeaveTheStageTwoValuesOfTheFirst)
{
    auto* f = start();
    harness.setClock(11);
    f->RadioGroup1->setItemIndex(1);
    load(quietSound(4000));
    f->ScrollBar3->setPosition(20);  // r2 = 0.8
    f->ScrollBar4->setPosition(40);  // f02 = 0.4
    EXPECT_EQ(f->Label3->Caption(), "f02=3200");

    f->RadioGroup1->setItemIndex(0);
    load(quietSound(4000));
    EXPECT_TRUE(harness.takeMessages().isEmpty());  // the reset of stage 2 is ignored silently
    EXPECT_FALSE(f->Button2->isEnabled());
    f->RadioGroup1->setItemIndex(1);
    load(quietSound(4000));
    EXPECT_TRUE(harness.takeMessages().isEmpty());
    EXPECT_EQ(f->ScrollBar3->Position(), 10);
    EXPECT_EQ(f->ScrollBar4->Position(), 100);
    EXPECT_DOUBLE_EQ(f->stage2.r, 0.8);
    EXPECT_DOUBLE_EQ(f->stage2.f0, 0.4);
    EXPECT_EQ(f->Label4->Caption(), "r2=0.8");
    EXPECT_EQ(f->Label3->Caption(), "f02=3200");
    EXPECT_TRUE(f->Button2->isEnabled());
    EXPECT_EQ(f->stage1Done, 0);

    // Two inputs with one tone after a two-tone input each add only one tone.
    f->RadioGroup1->setItemIndex(0);
    const auto x = quietSound(4000);
    for (std::time_t clock : {std::time_t(500), std::time_t(501)}) {
        harness.setClock(clock);
        load(x);
        EXPECT_EQ(samplesOf(f->inputSamples), withTones(x, referenceOneTone(clock), 0, false));
    }
}

TEST_F(BrisquelTest, GuardsAnswerWithTheirMessages)
{
    auto* f = start();
    int keyUps = harness.tabKeyUps();
    f->N7->Click();
    f->N12->Click();
    f->N8->Click();
    EXPECT_EQ(harness.tabKeyUps(), keyUps);  // the saves send no key-up
    f->N9->Click();
    f->N10->Click();
    f->N13->Click();
    EXPECT_EQ(harness.tabKeyUps(), keyUps + 3);
    EXPECT_EQ(harness.takeMessages(), QStringList({kM3, kM3b, kM3, kNoSound, kNoSound, kM3}));

    harness.nextFileName("");
    f->WAV2->Click();
    EXPECT_EQ(harness.takeMessages(), QStringList({"WAVファイルを選択して下さい。"}));
    EXPECT_FALSE(f->Button1->isEnabled());

    harness.setClock(99);
    f->RadioGroup1->setItemIndex(1);
    load(quietSound(4000));
    f->N12->Click();
    f->N8->Click();
    f->N10->Click();
    f->N13->Click();
    EXPECT_EQ(harness.takeMessages(), QStringList({kM4, kM4, "１段目フィルタリングを実行して下さい。", kM4}));
    f->Button1->Click();
    f->N8->Click();
    f->N13->Click();
    EXPECT_EQ(harness.takeMessages(), QStringList({kM6, kM6}));

    // One tone chosen: the stage-2 output answers with the one-tone message
    // once stage 1 has run, and with the stage-1 message before.
    f->RadioGroup1->setItemIndex(0);
    f->N8->Click();
    load(quietSound(4000));
    f->N8->Click();
    EXPECT_EQ(harness.takeMessages(), QStringList({kM5, kM4}));

    harness.nextFileName("");
    f->N7->Click();
    EXPECT_EQ(harness.takeMessages(), QStringList({"WAVファイルを選択またはファイル名を入力して下さい。"}));

    harness.sound().refuseOutput(true);
    f->N9->Click();
    harness.sound().refuseOutput(false);
    f->N9->Click();
    harness.sound().refuseOutput(true);
    f->N9->Click();
    EXPECT_EQ(harness.takeMessages(), QStringList({"デバイスオープンエラー", "デバイス再オープンエラー"}));
    EXPECT_EQ(harness.sound().plays().size(), 1u);
}

TEST_F(BrisquelTest, AFileThatIsNoSoundChangesNothing)
{
    auto* f = start();
    harness.setClock(8);
    f->RadioGroup1->setItemIndex(1);
    load(quietSound(3000));
    f->Button1->Click();
    const auto input = samplesOf(f->inputSamples);
    const auto y1 = samplesOf(f->stage1Samples);
    const QString path = tempPath("bad.wav");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("no sound in here");
    file.close();
    harness.nextFileName(path);
    f->WAV2->Click();
    EXPECT_EQ(harness.takeMessages().size(), 1);
    EXPECT_EQ(samplesOf(f->inputSamples), input);
    EXPECT_EQ(samplesOf(f->stage1Samples), y1);
    EXPECT_EQ(f->stage1Done, 1);  // stage 2 may still run
    f->Button2->Click();
    EXPECT_TRUE(harness.takeMessages().isEmpty());
    EXPECT_TRUE(f->stage2Samples);
}

TEST_F(BrisquelTest, StageOutputsBeyondSixteenBitsWrap)
{
    auto* f = start();
    harness.setClock(findClock(100, [](std::time_t t) {
        vcl::srand(unsigned(t));
        return vcl::rand() < 164;
    }));
    std::vector<std::int16_t> x(2000);
    for (std::size_t i = 0; i < x.size(); ++i)
        x[i] = std::int16_t(i % 2 ? 3000 : -3000);
    load(x);
    f->ScrollBar1->setPosition(50);
    f->ScrollBar2->setPosition(199);
    f->Button1->Click();
    const auto y = samplesOf(f->stage1Samples);
    EXPECT_EQ(y, referenceNotch(x, 0.5, 0.0025));
    const double c = std::cos(2 * std::numbers::pi * 0.0025);
    const double gain = (2 - 2 * c) / (1 - c + 0.25);
    const long long whole = static_cast<long long>((3000 - 2 * c * -3000 + c * -3000) / gain);
    ASSERT_GT(std::llabs(whole), 32768);
    EXPECT_EQ(y[1], std::int16_t(std::uint16_t(whole & 0xFFFF)));
}

// ---- Pictures ----------------------------------------------------------------

TEST_F(BrisquelTest, PanelsShowTheSoundTimeAxesAndProgressStrips)
{
    auto* f = start();
    harness.setClock(1234);
    f->RadioGroup1->setItemIndex(1);
    load(quietSound(80000));
    QImage img = grabClient(f);
    EXPECT_GT(countColor(img, QRect(410, 20, 650, 160), Qt::red), 3000);
    // Seconds 1 .. 9 every 65 pixels on all three plots, numbers on the frames.
    for (int k = 1; k <= 9; ++k)
        for (int top : {20, 230, 440})
            EXPECT_EQ(img.pixelColor(410 + 65 * k, top + 155), QColor(Qt::black)) << k << " " << top;
    for (int frameTop : {0, 210, 420}) {
        EXPECT_TRUE(hasInk(img, QRect(390 + 20, frameTop + 184, 8, 14)));           // "0"
        EXPECT_TRUE(hasInk(img, QRect(390 + 17 + 65 * 9, frameTop + 184, 9, 14)));  // "9"
    }
    // The output plots wait, white and framed.
    EXPECT_EQ(img.pixelColor(410, 230 + 50), QColor(Qt::black));
    EXPECT_EQ(img.pixelColor(600, 230 + 50), QColor(Qt::white));
    EXPECT_EQ(img.pixelColor(600, 440 + 50), QColor(Qt::white));

    int keyUps = harness.tabKeyUps();
    f->Button1->Click();
    EXPECT_EQ(harness.tabKeyUps() - keyUps, 2);
    f->Button2->Click();
    img = grabClient(f);
    EXPECT_GT(countColor(img, QRect(410, 230, 650, 160), Qt::blue), 3000);
    EXPECT_GT(countColor(img, QRect(410, 440, 650, 160), kTeal), 3000);
    // 80000 samples: exactly 20 segments, darkening by 5 per channel and step.
    for (int p : {0, 10, 19}) {
        const int x = 410 + int(p * 32.5) + 10;
        EXPECT_EQ(img.pixelColor(x, 205 + 7), QColor(150 - 5 * p, 180 - 5 * p, 220 - 5 * p)) << p;
        EXPECT_EQ(img.pixelColor(x, 415 + 7), QColor(160 - 5 * p, 220 - 5 * p, 180 - 5 * p)) << p;
    }
    EXPECT_EQ(img.pixelColor(1059, 212), QColor(55, 85, 125));
    // Everything lies on the images and survives a repaint.
    f->Refresh();
    EXPECT_EQ(grabClient(f), img);
    if (const char* dir = std::getenv("DSP_SCREENSHOTS"))
        img.save(QString::fromLocal8Bit(dir) + "/brisquel.png");

    // One tone: the stage-2 panel stays in the face colour.
    f->RadioGroup1->setItemIndex(0);
    load(quietSound(80000));
    img = grabClient(f);
    EXPECT_EQ(countColor(img, QRect(390, 420, 680, 210), kFace), 680 * 210);
    EXPECT_EQ(img.pixelColor(600, 230 + 50), QColor(Qt::white));
}

TEST_F(BrisquelTest, AShortSoundFillsOneStripSegmentPerSample)
{
    auto* f = start();
    harness.setClock(findClock(100, [](std::time_t t) {
        vcl::srand(unsigned(t));
        return vcl::rand() < 164;
    }));
    load({0, 100, -100, 200, -200, 300});  // six samples: chunk 0, five segments
    f->Button1->Click();
    const QImage img = grabClient(f);
    for (int p = 0; p < 5; ++p)
        EXPECT_EQ(img.pixelColor(410 + int(p * 32.5) + 10, 212), QColor(150 - 5 * p, 180 - 5 * p, 220 - 5 * p)) << p;
    EXPECT_EQ(img.pixelColor(410 + int(5 * 32.5) + 10, 212), kFace);
}

}  // namespace
