// Gostrel driven as a user would: open or record a sound, generate noise of a
// set amplitude, band-limit it, add it raw or filtered, play and save.
#include "gostrel/Unit2.h"

#include "program_test.h"
#include "python_reference.h"
#include "platform/random.h"
#include "signals.h"

#include <cmath>
#include <numbers>

using gostrel::Form2;
using namespace testsupport;

namespace {

// Builds a sawtooth that climbs 53 per sample and drops back past 25000: sample 943 is 49979 -
// 25000 = 24979, and sample 944 wraps to 31 - 25000 = -24969. 53 and 50001 share no factor, so the
// values repeat only after 50001 samples, and a shifted or swapped sample shows up in a
// comparison.
std::vector<std::int16_t> testSound(int count)
{
    std::vector<std::int16_t> s(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i)
        s[std::size_t(i)] = std::int16_t((i * 53 % 50001) - 25000);
    return s;
}

// The noise a click makes, written out independently: the generator seeded
// with the clock, then trunc((r/32767 - 0.5)·2·A·F) kept in 16 bits.
std::vector<std::int16_t> expectedNoise(unsigned seed, int count, double A, double F)
{
    // Restarts the shared generator, so a call here also moves the sequence that later vcl::rand()
    // calls see. One number is drawn per sample, in order; an extra draw would shift every value
    // after it.
    vcl::srand(seed);
    std::vector<std::int16_t> v(static_cast<std::size_t>(count));
    for (auto& s : v) {
        const double value = (vcl::rand() / 32767.0 - 0.5) * 2 * A * F;
        // The cast truncates toward zero before the wrap. With A = 0.7 and F = 32768 the largest
        // draw gives 22937.6, kept as 22937; with A = 1 it gives 32768, which wraps to -32768.
        s = wrap16(static_cast<long long>(value));
    }
    return v;
}

// Tests call start() before load(), because load() clicks the menu item of the global Form2.
class GostrelTest : public testsupport::ProgramTest {
protected:
    gostrel::TForm2* start() { return open(Form2); }

    void load(const std::vector<std::int16_t>& samples, int rate = 8000) { openWav(Form2->WAV2, samples, rate); }
};

TEST_F(GostrelTest, StartsWithItsControlsAsLaidOut)
{
    auto* f = start();
    EXPECT_EQ(f->Caption(), "Gostrel");
    EXPECT_EQ(f->ClientWidth(), 800);
    EXPECT_EQ(f->ClientHeight(), 610);
    // Four panels are stacked 150 pixels apart. In each, a paint box and an image share the 600 by
    // 150 outer box, and a second pair shares the 560 by 120 plot set 20 pixels in and 10 down.
    struct Place { QWidget* w; QRect r; } places[] = {
        {f->PaintBox1, {200, 0, 600, 150}}, {f->Image2, {200, 0, 600, 150}},
        {f->PaintBox2, {220, 10, 560, 120}}, {f->Image3, {220, 10, 560, 120}},
        {f->PaintBox3, {200, 150, 600, 150}}, {f->Image4, {200, 150, 600, 150}},
        {f->PaintBox4, {220, 160, 560, 120}}, {f->Image5, {220, 160, 560, 120}},
        {f->PaintBox5, {200, 300, 600, 150}}, {f->Image6, {200, 300, 600, 150}},
        {f->PaintBox6, {220, 310, 560, 120}}, {f->Image7, {220, 310, 560, 120}},
        {f->PaintBox7, {200, 450, 600, 150}}, {f->Image8, {200, 450, 600, 150}},
        {f->PaintBox8, {220, 460, 560, 120}}, {f->Image9, {220, 460, 560, 120}},
        {f->PaintBox9, {0, 20, 200, 180}}, {f->Panel1, {10, 210, 180, 200}},
        {f->ScrollBar1, {20, 50, 20, 140}}, {f->ScrollBar2, {75, 50, 20, 140}},
        {f->ScrollBar3, {130, 50, 20, 140}},
        {f->Button1, {10, 420, 180, 25}}, {f->Button2, {10, 450, 180, 25}},
        {f->Button3, {10, 480, 180, 25}}, {f->Button4, {10, 510, 180, 25}},
        {f->Image1, {10, 550, 100, 50}},
    };
    for (const Place& p : places)
        EXPECT_EQ(p.w->geometry(), p.r) << p.w->objectName().toStdString();
    EXPECT_EQ(f->Label1->pos(), QPoint(10, 15));
    EXPECT_EQ(f->Label2->pos(), QPoint(60, 15));
    EXPECT_EQ(f->Label3->pos(), QPoint(118, 15));
    EXPECT_EQ(f->Label1->Caption(), "A=0");
    EXPECT_EQ(f->Label2->Caption(), "fc1=0");
    EXPECT_EQ(f->Label3->Caption(), "fc2=0.5");
    EXPECT_EQ(f->Label1->font().pixelSize(), 13);
    // The bars run backwards: A = (100 - position) / 100, and both edges are (50 - position) /
    // 100. The limits therefore keep fc1 within 0 to 0.49 and fc2 within 0.01 to 0.5, and the
    // start positions 100, 50 and 0 match the labels A=0, fc1=0 and fc2=0.5.
    struct Bar { vcl::TScrollBar* b; int min, max, pos; } bars[] = {
        {f->ScrollBar1, 0, 100, 100}, {f->ScrollBar2, 1, 50, 50}, {f->ScrollBar3, 0, 49, 0}};
    for (const Bar& b : bars) {
        EXPECT_EQ(b.b->Min(), b.min);
        EXPECT_EQ(b.b->Max(), b.max);
        EXPECT_EQ(b.b->Position(), b.pos);
        EXPECT_EQ(b.b->PageSize(), 0);
        EXPECT_EQ(b.b->cursor().shape(), Qt::PointingHandCursor);
    }
    const char* captions[] = {"ノイズ生成", "ノイズフィルタリング", "ノイズ付加", "フィルタリングノイズ付加"};
    int i = 0;
    // The buttons start disabled; an open or a recording enables the first one, and generated
    // noise the rest.
    for (vcl::TButton* b : {f->Button1, f->Button2, f->Button3, f->Button4}) {
        EXPECT_EQ(b->Caption(), QString::fromUtf8(captions[i++]));
        EXPECT_FALSE(b->isEnabled());
        EXPECT_EQ(b->font().pixelSize(), 13);
        EXPECT_TRUE(b->font().bold());
    }
    struct Item { vcl::TMenuItem* item; const char* caption; } items[] = {
        {f->WAV2, "WAVファイル入力"}, {f->N5, "録音"}, {f->N8, "源信号音声"}, {f->N9, "ノイズ"},
        {f->N10, "フィルタリングノイズ"}, {f->N11, "ノイズ付加音声"}, {f->N7, "源信号音声"}, {f->N12, "ノイズ"},
        {f->N13, "フィルタリングノイズ"}, {f->N14, "ノイズ付加音声"}, {f->N1, "終了"}, {f->N15, "使用方法"},
        {f->N16, "このソフトウェアについて"},
    };
    for (const Item& it : items)
        EXPECT_EQ(it.item->Caption(), QString::fromUtf8(it.caption));
    EXPECT_EQ(f->OpenDialog1->Filter, "WAVファイル|*.wav");
    EXPECT_EQ(f->SaveDialog1->Filter, "WAVファイル|*.wav");
    EXPECT_EQ(f->W9, 200.0);
    EXPECT_EQ(f->H8, 120.0);

    // The first repaint drew the low-pass of cut-off 0.5: a flat line at
    // amplitude 1 (0.3H), with its key-up after the constructor's.
    EXPECT_EQ(harness.tabKeyUps(), 2);
    // amp[k] is the response at k/600 of the sampling rate, so index 0 is zero frequency, 150 is
    // 0.25 and 300 is 0.5.
    EXPECT_NEAR(f->amp[0], 1, 1e-12);
    EXPECT_NEAR(f->amp[150], 1, 1e-12);
    const QImage img = grabClient(f);
    // The box is 200 by 180 and begins at y = 20, so the line lies near 20 + 0.3 * 180 = 74 and
    // spans 0.8 * 200 = 160 pixels from x = 20. Three rows are searched to allow for rounding.
    EXPECT_GE(countColor(img, QRect(20, 20 + 53, 160, 3), kPurple), 150);
    // "振幅特性" at the top of the box; the panels are blank.
    EXPECT_GT(darkPixels(img, QRect(66, 29, 70, 18)), 20);
    EXPECT_EQ(countColor(img, QRect(200, 0, 600, 600), kFace), 600 * 600);
    keepPicture(img, "gostrel_start.png");
}

// The rows run in sequence on one window, so each starts from the edges the row before left
// behind. Reordering them changes the expected labels and decides which moves collide.
TEST_F(GostrelTest, BarsSetAmplitudeAndEdgesAndRefuseEqualEdges)
{
    auto* f = start();
    // endPos differs from pos only where the edges would become equal. Moving fc2 to 0.3 while fc1
    // is 0.3 pushes the bar from 20 to 19, giving 0.31; moving fc1 to 0.1 while fc2 is 0.1 pushes
    // it from 40 to 41, giving 0.09. The bar that was moved gives way, and the other edge stays.
    struct Case { vcl::TScrollBar* bar; int pos; const char* message; int endPos; double A, fc1, fc2;
                  const char* l1; const char* l2; const char* l3; } cases[] = {
        {f->ScrollBar1, 0, nullptr, 0, 1, 0, 0.5, "A=1", "fc1=0", "fc2=0.5"},
        {f->ScrollBar1, 93, nullptr, 93, 0.07, 0, 0.5, "A=0.07", "fc1=0", "fc2=0.5"},
        {f->ScrollBar2, 1, nullptr, 1, 0.07, 0.49, 0.5, "A=0.07", "fc1=0.49", "fc2=0.5"},
        {f->ScrollBar2, 20, nullptr, 20, 0.07, 0.3, 0.5, "A=0.07", "fc1=0.3", "fc2=0.5"},
        {f->ScrollBar3, 20, "fc2 > fc1に設定して下さい", 19, 0.07, 0.3, 0.31, "A=0.07", "fc1=0.3", "fc2=0.31"},
        {f->ScrollBar3, 40, nullptr, 40, 0.07, 0.3, 0.1, "A=0.07", "fc1=0.3", "fc2=0.1"},  // fc1 > fc2 is accepted
        {f->ScrollBar2, 40, "fc1 < fc2に設定して下さい", 41, 0.07, 0.09, 0.1, "A=0.07", "fc1=0.09", "fc2=0.1"},
        {f->ScrollBar3, 49, nullptr, 49, 0.07, 0.09, 0.01, "A=0.07", "fc1=0.09", "fc2=0.01"},
        {f->ScrollBar2, 50, nullptr, 50, 0.07, 0, 0.01, "A=0.07", "fc1=0", "fc2=0.01"},
    };
    for (const Case& c : cases) {
        c.bar->setPosition(c.pos);
        const QStringList m = harness.takeMessages();
        EXPECT_EQ(m, c.message ? QStringList({c.message}) : QStringList()) << c.pos;
        EXPECT_EQ(c.bar->Position(), c.endPos);
        EXPECT_NEAR(f->A, c.A, 1e-15);
        EXPECT_NEAR(f->fc1, c.fc1, 1e-15);
        EXPECT_NEAR(f->fc2, c.fc2, 1e-15);
        EXPECT_EQ(f->Label1->Caption(), c.l1);
        EXPECT_EQ(f->Label2->Caption(), c.l2);
        EXPECT_EQ(f->Label3->Caption(), c.l3);
    }
    EXPECT_EQ(harness.tabKeyUps(), 2);  // the bars send none and repaint nothing
}

// Moving a bar changes only the parameters and labels; the amp array is recalculated by the
// repaint, so Refresh() has to come between a bar move and a look at amp.
TEST_F(GostrelTest, AmplitudeDisplayFollowsTheEdgesAtTheNextRepaint)
{
    auto* f = start();
    f->ScrollBar3->setPosition(25);  // fc2 = 0.25
    EXPECT_NEAR(f->amp[150], 1, 1e-12);  // not yet redrawn
    f->Refresh();
    // With 101 taps cut off by a rectangular window the response ripples, hence 1.006 and 0.006
    // rather than 1 and 0. Index 150 is the cut-off 0.25 itself, where the response is half.
    EXPECT_NEAR(f->amp[0], 1.006, 0.001);
    EXPECT_NEAR(f->amp[150], 0.5, 0.001);
    EXPECT_NEAR(f->amp[300], 0.006, 0.001);
    // The fc2 marker stands at x = 0.8W·(0.25/0.5) + 0.1W = 100, dotted.
    QImage img = grabClient(f);
    // The column covers 0.2 to 0.8 of the box height, 108 pixels. More than 20 dark pixels prove
    // the marker is there, and fewer than 100 prove it has gaps.
    EXPECT_GT(darkPixels(img, QRect(100, 20 + 36, 1, 108)), 20);
    EXPECT_LT(darkPixels(img, QRect(100, 20 + 36, 1, 108)), 100);
    keepPicture(img, "gostrel_amp.png");

    struct Case { int p2, p3; } cases[] = {{40, 20}, {15, 40}, {50, 30}, {45, 5}};  // fc1 0.1..0.3, reversed, low-pass, band
    for (const Case& c : cases) {
        // The bars move one after the other, so the new fc1 briefly meets the old fc2. These pairs
        // never coincide on the way, for example 0.35 against the old 0.3; an equal pair would
        // raise a message and shift the bar.
        f->ScrollBar2->setPosition(c.p2);
        f->ScrollBar3->setPosition(c.p3);
        f->Refresh();
        const std::vector<double> h = idealBandTaps(f->fc1, f->fc2, false);
        // firwin wants ascending edges, so a reversed pair is sorted and its taps negated, as
        // swapping the edges changes the sign of a difference of two low-passes. The magnitude
        // hides that sign, so the taps are returned as well. The frequency grid k * pi / 300
        // matches the 301 entries of amp.
        auto py = testsupport::runPython(
            "from scipy.signal import firwin, freqz\n"
            "fc1, fc2 = inputs[0]\n"
            "if fc1 == 0:\n"
            "    h = firwin(101, fc2, window='boxcar', scale=False, fs=1.0)\n"
            "else:\n"
            "    lo, hi = min(fc1, fc2), max(fc1, fc2)\n"
            "    h = firwin(101, [lo, hi], pass_zero=False, window='boxcar', scale=False, fs=1.0)\n"
            "    if fc1 > fc2: h = -h\n"
            "w, H = freqz(h, worN=np.arange(301)*np.pi/300)\n"
            "outputs.append(np.abs(H))\n"
            "outputs.append(h)\n",
            {{f->fc1, f->fc2}});
        ASSERT_TRUE(py.ok) << py.error;
        for (int k = 0; k <= 300; ++k)
            ASSERT_NEAR(f->amp[k], py.outputs[0][std::size_t(k)], 1e-9) << k;
        // Checking the helper's taps against scipy here lets the noise test use the same helper as
        // its own reference.
        for (int n = 0; n <= 100; ++n)
            ASSERT_NEAR(h[std::size_t(n)], py.outputs[1][std::size_t(n)], 1e-12) << n;
    }
    // fc1 = 0.1, fc2 = 0.3: about 0.5 on both markers and 0.98 in the band.
    f->ScrollBar2->setPosition(40);
    f->ScrollBar3->setPosition(20);
    f->Refresh();
    // Indices 60 and 180 are the edges 0.1 and 0.3, and 120 is the middle of the band, 0.2.
    EXPECT_NEAR(f->amp[60], 0.5, 0.01);
    EXPECT_NEAR(f->amp[180], 0.5, 0.01);
    EXPECT_NEAR(f->amp[120], 0.98, 0.01);
}

TEST_F(GostrelTest, OpeningDrawsTheSoundAndResetsTheParameters)
{
    auto* f = start();
    // Moves the three bars off their start positions first; otherwise the reset made by the open
    // could not be told from no change.
    f->ScrollBar1->setPosition(40);
    f->ScrollBar2->setPosition(30);
    f->ScrollBar3->setPosition(10);
    const int keyUps = harness.tabKeyUps();
    load(testSound(100000), 44100);
    EXPECT_TRUE(harness.takeMessages().isEmpty());
    EXPECT_EQ(f->sampleCount, 100000);
    EXPECT_EQ(f->samplingRate, 44100);
    // 100000 / 44100 is about 2.27 seconds, rounded up to 3, which is also the number drawn at the
    // right end of the axis.
    EXPECT_EQ(f->secondCount, 3);
    // The scale is the full 16-bit range and not the peak of the sound, which is 25000 here. The
    // noise amplitude is built on this value too.
    EXPECT_EQ(f->fullScale, 32768);
    EXPECT_EQ(f->A, 0);
    EXPECT_EQ(f->fc1, 0);
    EXPECT_EQ(f->fc2, 0.5);
    EXPECT_EQ(f->Label1->Caption(), "A=0");
    EXPECT_EQ(f->Label2->Caption(), "fc1=0");
    EXPECT_EQ(f->Label3->Caption(), "fc2=0.5");
    EXPECT_EQ(f->ScrollBar1->Position(), 100);
    EXPECT_EQ(f->ScrollBar2->Position(), 50);
    EXPECT_EQ(f->ScrollBar3->Position(), 0);
    EXPECT_TRUE(f->Button1->isEnabled());
    EXPECT_FALSE(f->Button2->isEnabled());
    EXPECT_EQ(harness.tabKeyUps() - keyUps, 2);  // the repaint's and the handler's
    const QImage img = grabClient(f);
    EXPECT_GT(countColor(img, QRect(220, 10, 560, 120), Qt::red), 3000);
    // "0" and "3" at (0.03, 0.9) and (0.96, 0.9) of the outer box.
    EXPECT_GT(darkPixels(img, QRect(218, 135, 10, 14)), 3);
    EXPECT_GT(darkPixels(img, QRect(776, 135, 10, 14)), 3);
    EXPECT_EQ(countColor(img, QRect(200, 150, 600, 450), kFace), 600 * 450);

    // A name with another extension opens the ".wav" file of that name.
    harness.nextFileName(tempPath("in.txt"));
    f->WAV2->Click();
    EXPECT_TRUE(harness.takeMessages().isEmpty());
    EXPECT_EQ(f->sampleCount, 100000);
}

TEST_F(GostrelTest, NoiseFilterAndAdditionMatchIndependentReferences)
{
    auto* f = start();
    const auto x = testSound(3000);
    load(x);
    // The click seeds the generator from the clock, so the clock is fixed before it to make the
    // noise repeatable.
    harness.setClock(1234567);
    f->ScrollBar1->setPosition(30);  // A = 0.7
    f->Button1->Click();
    EXPECT_TRUE(harness.takeMessages().isEmpty());
    // The noise is 101 samples longer than the sound. Filtering reads up to noise[2999 + 100] =
    // noise[3099], and the raw addition up to noise[2999 + 101] = noise[3100], the last one.
    const auto noise = expectedNoise(1234567, 3101, 0.7, 32768);
    ASSERT_EQ(samplesOf(f->noiseSamples), noise);
    for (vcl::TButton* b : {f->Button1, f->Button2, f->Button3, f->Button4})
        EXPECT_TRUE(b->isEnabled());

    struct Case { int p2, p3; } cases[] = {{50, 25}, {40, 20}, {15, 40}};  // low-pass 0.25, band 0.1..0.3, reversed 0.1..0.35
    for (const Case& c : cases) {
        f->ScrollBar2->setPosition(c.p2);
        f->ScrollBar3->setPosition(c.p3);
        f->Button2->Click();
        const auto y = samplesOf(f->filteredNoise);
        ASSERT_EQ(y.size(), 3000u);
        // A plain loop: output i from noise[i] .. noise[i + 100].
        const auto h = idealBandTaps(f->fc1, f->fc2, false);
        // For output 0, tap 0 meets noise[100] and tap 100 meets noise[0], so even the first
        // output has a full set of inputs and no padding is needed. The sum is truncated and then
        // wrapped, and the match must be exact.
        for (int i = 0; i < 3000; ++i) {
            double sum = 0;
            for (int k = 0; k <= 100; ++k)
                sum += h[std::size_t(k)] * noise[std::size_t(i + 100 - k)];
            ASSERT_EQ(y[std::size_t(i)], wrap16(static_cast<long long>(sum))) << i;
        }
        // scipy: firwin taps with a rectangular window, unscaled, and numpy's convolution.
        const std::vector<double> nd(noise.begin(), noise.end());
        // The slice starts at 100 to skip the outputs where the taps only partly overlap the
        // noise, which lines numpy's result up with the loop above. The modulo step repeats the
        // 16-bit wrap, turning 32768 into -32768.
        auto py = testsupport::runPython(
            "from scipy.signal import firwin\n"
            "fc1, fc2 = inputs[1]\n"
            "if fc1 == 0:\n"
            "    h = firwin(101, fc2, window='boxcar', scale=False, fs=1.0)\n"
            "else:\n"
            "    h = firwin(101, [min(fc1, fc2), max(fc1, fc2)], pass_zero=False, window='boxcar', scale=False, fs=1.0)\n"
            "    if fc1 > fc2: h = -h\n"
            "n = len(inputs[0]) - 101\n"
            "y = np.trunc(np.convolve(inputs[0], h)[100:100 + n]).astype(np.int64)\n"
            "outputs.append(((y + 32768) % 65536) - 32768)\n",
            {nd, {f->fc1, f->fc2}});
        ASSERT_TRUE(py.ok) << py.error;
        // numpy may add the products in another order, and a sum that lands just across a whole
        // number truncates to a neighbour. A difference of 1 is therefore allowed, but more than
        // 2990 of the 3000 samples must agree exactly.
        int exact = 0;
        for (std::size_t i = 0; i < y.size(); ++i) {
            ASSERT_NEAR(y[i], py.outputs[0][i], 1) << i;
            exact += y[i] == py.outputs[0][i];
        }
        EXPECT_GT(exact, 2990);
    }

    // The raw noise is added from noise[101] on, the filtered noise sample by sample.
    f->Button3->Click();
    auto noisy = samplesOf(f->noisySamples);
    for (std::size_t i = 0; i < x.size(); ++i)
        ASSERT_EQ(noisy[i], wrap16(x[i] + noise[i + 101])) << i;
    // The filtered addition starts again from the source sound: the expected value holds x and the
    // filtered noise but not the raw noise added just before.
    f->Button4->Click();
    noisy = samplesOf(f->noisySamples);
    const auto filtered = samplesOf(f->filteredNoise);
    for (std::size_t i = 0; i < x.size(); ++i)
        ASSERT_EQ(noisy[i], wrap16(x[i] + filtered[i])) << i;
    EXPECT_TRUE(harness.takeMessages().isEmpty());

    // Sums wrap instead of being clipped: 40000 - 65536 = -25536, and -40000 + 65536 = 25536.
    EXPECT_EQ(gostrel::addSamples(30000, 10000), -25536);
    EXPECT_EQ(gostrel::addSamples(-30000, -10000), 25536);

    const QImage img = grabClient(f);
    // Each signal has its own colour, so these counts also show that no panel was filled with
    // another's trace: navy for raw noise, maroon for filtered noise, olive for the noisy sound.
    EXPECT_GT(countColor(img, QRect(220, 160, 560, 120), kNavy), 2000);
    EXPECT_GT(countColor(img, QRect(220, 310, 560, 120), kMaroon), 2000);
    EXPECT_GT(countColor(img, QRect(220, 460, 560, 120), kOlive), 2000);
    for (int top : {150, 300, 450})
        EXPECT_GT(darkPixels(img, QRect(218, top + 135, 10, 14)), 3) << top;
    keepPicture(img, "gostrel.png");
}

TEST_F(GostrelTest, FullAmplitudeNoiseWrapsPlus32768)
{
    auto* f = start();
    load(testSound(40000));
    harness.setClock(99);
    f->ScrollBar1->setPosition(0);  // A = 1
    f->Button1->Click();
    const auto noise = expectedNoise(99, 40101, 1, 32768);
    EXPECT_EQ(samplesOf(f->noiseSamples), noise);
    // A raw value of +32768 (rand() = 32767) is kept as -32768.
    vcl::srand(99);
    // Reseeding replays the draws of the click, so draw k belongs to noise[k] as long as the loop
    // draws once per sample. The flag makes the test fail if this seed and length never produce
    // 32767, since the check inside would then not run at all.
    bool sawTop = false;
    for (std::size_t k = 0; k < noise.size(); ++k)
        if (vcl::rand() == 32767) {
            EXPECT_EQ(noise[k], -32768);
            sawTop = true;
        }
    EXPECT_TRUE(sawTop);
}

TEST_F(GostrelTest, NoisePanelStartsAtSample100)
{
    auto* f = start();
    // A silent source of 1000 samples gives 1101 noise samples.
    load(std::vector<std::int16_t>(1000, 0));
    harness.setClock(5);
    f->ScrollBar1->setPosition(50);
    f->Button1->Click();
    // A first segment from x = 0 to 101/1000 of the width, then one point per
    // sample; the last 100 points lie beyond the right edge.
    const QImage img = grabClient(f);
    // The first segment ends at 0.101 * 560, about 57 pixels, so ink in these first 20 columns can
    // only come from that segment. The next check looks at the last 19 columns, which the trace
    // must still reach.
    EXPECT_GT(countColor(img, QRect(220 + 1, 160, 20, 120), kNavy), 10);
    EXPECT_GT(countColor(img, QRect(220 + 540, 160, 19, 120), kNavy), 10);
    EXPECT_EQ(f->noiseSamples.size(), 1101u);
}

TEST_F(GostrelTest, GuardsAnswerWithTheirMessages)
{
    auto* f = start();
    // Without a sound.
    for (vcl::TMenuItem* item : {f->N8, f->N9, f->N10, f->N11, f->N7, f->N12, f->N13, f->N14})
        item->Click();
    EXPECT_EQ(harness.takeMessages(), QStringList(8, "音声を入力して下さい。"));
    harness.nextFileName("");
    f->WAV2->Click();
    EXPECT_EQ(harness.takeMessages(), QStringList({"WAVファイルを選択して下さい。"}));
    // Even a cancelled open enables the first button, so its own check for a missing sound can be
    // reached. Its message lacks the full stop that the menu items use.
    EXPECT_TRUE(f->Button1->isEnabled());
    f->Button1->Click();
    EXPECT_EQ(harness.takeMessages(), QStringList({"音声を入力して下さい"}));

    load(testSound(2000));
    // Loading has put A back to 0, so the click is refused and no noise is stored, which leaves
    // the six items below to ask for noise.
    f->Button1->Click();
    EXPECT_EQ(harness.takeMessages(), QStringList({"Aを0より大きく設定して下さい"}));
    EXPECT_FALSE(f->noiseSamples);
    for (vcl::TMenuItem* item : {f->N9, f->N10, f->N11, f->N12, f->N13, f->N14})
        item->Click();
    EXPECT_EQ(harness.takeMessages(), QStringList(6, "ノイズを生成して下さい。"));

    f->ScrollBar1->setPosition(50);
    f->Button1->Click();
    const int keyUps = harness.tabKeyUps();
    // The first two items save and the last two play. Saving, playing and the button each word the
    // request for filtering differently, so the order of the clicks fixes the order of the
    // expected texts.
    for (vcl::TMenuItem* item : {f->N10, f->N11, f->N13, f->N14})
        item->Click();
    f->Button4->Click();
    EXPECT_EQ(harness.takeMessages(),
              QStringList({"ノイズをフィルタリングして下さい。", "ノイズをフィルタリングして下さい。",
                           "ノイズフィルタリングを行なって下さい。", "ノイズフィルタリングを行なって下さい。",
                           "ノイズフィルタリングを実行してください"}));
    EXPECT_EQ(harness.tabKeyUps() - keyUps, 1);  // only the button's own key-up
    EXPECT_TRUE(f->Button4->isEnabled());

    // A noisy sound made from the raw noise cannot be saved or played before
    // a filtering.
    f->Button3->Click();
    f->N11->Click();
    f->N14->Click();
    EXPECT_EQ(harness.takeMessages(), QStringList({"ノイズをフィルタリングして下さい。", "ノイズフィルタリングを行なって下さい。"}));
    // Filtering leaves the noisy sound made earlier in place, so it can now be played although it
    // holds raw noise.
    f->Button2->Click();
    f->N14->Click();
    EXPECT_TRUE(harness.takeMessages().isEmpty());  // made from the raw noise, played now

    // A fresh open drops every signal; the noisy-sound guard of save and play.
    load(testSound(2000));
    // The load reset A to 0, so it is raised again before new noise can be made. Noise and
    // filtered noise then exist, and only the noisy sound is lacking.
    f->ScrollBar1->setPosition(50);
    f->Button1->Click();
    f->Button2->Click();
    f->N11->Click();
    f->N14->Click();
    EXPECT_EQ(harness.takeMessages(), QStringList(2, "音声にノイズを付加して下さい。"));

    // Filtering after A went back to 0, even with noise present.
    f->ScrollBar1->setPosition(100);
    f->Button2->Click();
    EXPECT_EQ(harness.takeMessages(), QStringList({"Aを0より大きく設定して下さい"}));

    // A cancelled open keeps the signals but leaves only the first button enabled.
    harness.nextFileName("");
    f->WAV2->Click();
    // Takes the message of the cancelled open, so that the last check sees only the one from the
    // cancelled save.
    harness.takeMessages();
    EXPECT_TRUE(f->noiseSamples);
    EXPECT_TRUE(f->Button1->isEnabled());
    EXPECT_FALSE(f->Button2->isEnabled());
    EXPECT_FALSE(f->Button3->isEnabled());
    EXPECT_FALSE(f->Button4->isEnabled());

    harness.nextFileName("");
    f->N8->Click();
    EXPECT_EQ(harness.takeMessages(), QStringList({"WAVファイルを選択またはファイル名を入力して下さい。"}));
}

TEST_F(GostrelTest, SavesAndPlaysEachSignal)
{
    auto* f = start();
    const auto x = testSound(4005);
    load(x, 11025);
    harness.setClock(42);
    f->ScrollBar1->setPosition(20);
    f->Button1->Click();
    f->Button2->Click();
    f->Button4->Click();
    const auto noise = samplesOf(f->noiseSamples);
    // The raw noise is saved and played from noise[101] on, the same part that the raw addition
    // uses, which makes it exactly as long as the source: 4106 - 101 = 4005.
    const std::vector<std::int16_t> raw(noise.begin() + 101, noise.end());
    ASSERT_EQ(raw.size(), x.size());
    // The names have no extension or a different one; in both cases the file is expected under the
    // base name with ".wav".
    struct Case { vcl::TMenuItem* save; vcl::TMenuItem* play; const char* name; std::vector<std::int16_t> samples; } cases[] = {
        {f->N8, f->N7, "source", x},
        {f->N9, f->N12, "noise.dat", raw},
        {f->N10, f->N13, "filtered", samplesOf(f->filteredNoise)},
        {f->N11, f->N14, "noisy", samplesOf(f->noisySamples)},
    };
    const auto in = readBytes(tempPath("in.wav"));
    const int keyUps = harness.tabKeyUps();
    for (const Case& c : cases) {
        harness.nextFileName(tempPath(c.name));
        c.save->Click();
        const auto bytes = readBytes(tempPath(QString(c.name).section('.', 0, 0) + ".wav"));
        ASSERT_EQ(bytes.size(), 44u + 2 * x.size()) << c.name;
        // The saved signals have the length and rate of the opened file, so their 44 header bytes
        // must equal its own.
        EXPECT_TRUE(std::equal(in.begin(), in.begin() + 44, bytes.begin()));
        EXPECT_EQ(samplesOfWav(bytes), c.samples) << c.name;

        c.play->Click();
        const auto& play = harness.sound().plays().back();
        EXPECT_EQ(play.format.nSamplesPerSec, 11025u);
        ASSERT_EQ(play.blocks.size(), 10u);
        // Block b must begin at sample b * 400, so the tenth starts at 3600.
        for (std::size_t b = 0; b < 10; ++b)
            EXPECT_TRUE(std::equal(play.blocks[b].begin(), play.blocks[b].end(), c.samples.begin() + std::ptrdiff_t(b * 400)));
    }
    EXPECT_TRUE(harness.takeMessages().isEmpty());
    // Four signals of ten blocks give the 40 key-ups. The refused output below adds none.
    EXPECT_EQ(harness.tabKeyUps() - keyUps, 40);  // one per block, none at the end
    harness.sound().refuseOutput(true);
    f->N7->Click();
    EXPECT_EQ(harness.takeMessages(), QStringList({"デバイス再オープンエラー"}));
    EXPECT_EQ(harness.tabKeyUps() - keyUps, 40);
}

TEST_F(GostrelTest, RecordsTenSecondsAndMakesLongerNoise)
{
    auto* f = start();
    // A short sound and moved bars come first, so the recording has to replace the samples and
    // reset the parameters.
    load(testSound(500));
    f->ScrollBar1->setPosition(10);
    f->ScrollBar3->setPosition(30);
    std::vector<std::int16_t> fed(80000);
    for (std::size_t i = 0; i < fed.size(); ++i)
        fed[i] = std::int16_t(9000 * std::sin(2 * std::numbers::pi * 200 * double(i) / 8000));
    // The input is supplied before the click, since the click itself does the recording. 80000
    // samples are ten seconds at 8000 per second.
    harness.sound().feedInput(fed);
    const int keyUps = harness.tabKeyUps();
    f->N5->Click();
    settle();  // the window repaints the pictures drawn on its images
    EXPECT_TRUE(harness.takeMessages().isEmpty());
    // One key-up after the sleep, one per block, the repaints' two and the end's.
    EXPECT_EQ(harness.tabKeyUps() - keyUps, 1 + 160 + 2 + 1);
    EXPECT_EQ(samplesOf(f->sourceSamples), fed);
    EXPECT_EQ(f->sampleCount, 80000);
    EXPECT_EQ(f->samplingRate, 8000);
    EXPECT_EQ(f->secondCount, 10);
    EXPECT_EQ(f->header.dataSize, 160000);
    EXPECT_EQ(f->A, 0);
    EXPECT_EQ(f->fc2, 0.5);
    EXPECT_EQ(f->ScrollBar3->Position(), 0);
    EXPECT_TRUE(f->Button1->isEnabled());
    EXPECT_FALSE(f->Button2->isEnabled());
    const QImage img = grabClient(f);
    EXPECT_GT(countColor(img, QRect(220, 10, 560, 120), Qt::red), 5000);
    // 560 pixels for ten seconds put a tick every 28 pixels, or half a second. Only the 19 inner
    // ones are checked, 5 pixels above the bottom of the plot.
    for (int i = 1; i < 20; ++i)
        EXPECT_EQ(img.pixelColor(220 + i * 28, 10 + 115), QColor(Qt::black)) << i;
    EXPECT_GT(darkPixels(img, QRect(776, 135, 20, 14)), 5);  // "10"
    EXPECT_EQ(countColor(img, QRect(200, 150, 600, 450), kFace), 600 * 450);

    harness.setClock(7);
    f->ScrollBar1->setPosition(50);
    f->Button1->Click();
    EXPECT_EQ(f->noiseSamples.size(), 80101u);
    EXPECT_EQ(samplesOf(f->noiseSamples), expectedNoise(7, 80101, 0.5, 32768));
}

}  // namespace
