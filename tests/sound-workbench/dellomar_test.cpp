// Dellomar driven as a user would: open or record a sound (noise is added at
// once), shape the section, remove the noise with the animated cascade, play
// and save the three sounds.
#include "dellomar/Unit2.h"

#include "program_test.h"
#include "python_reference.h"
#include "platform/random.h"
#include "signals.h"

#include <QFile>
#include <QMenu>
#include <QRadioButton>

#include <cmath>
#include <numbers>

using dellomar::Form2;
using namespace testsupport;

namespace {

std::int16_t wrap(double v)
{
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(static_cast<long long>(v) & 0xFFFF));
}

// The noisy sound written out independently: the generator seeded with the
// clock, the cut-off from its first value, the windowless ideal high-pass,
// uniform noise of 25000 peak to peak, the convolution from rest, and the sum
// wrapped to 16 bits.
std::vector<std::int16_t> referenceNoisy(const std::vector<std::int16_t>& source, unsigned seed, int order)
{
    vcl::srand(seed);
    const double fc = vcl::rand() * 0.1 / 32767 + 0.35;
    const int c = order / 2;
    std::vector<double> h(std::size_t(order + 1));
    h[std::size_t(c)] = 1 - 2 * fc;
    for (int n = 1; n <= c; ++n) {
        const double a = 2 * std::numbers::pi * fc * n;
        h[std::size_t(c + n)] = h[std::size_t(c - n)] = -2 * fc * std::sin(a) / a;
    }
    std::vector<double> noise(source.size());
    for (double& v : noise)
        v = (vcl::rand() / 32767.0 - 0.5) * 25000;
    std::vector<std::int16_t> noisy(source.size());
    for (std::size_t k = 0; k < source.size(); ++k) {
        double sum = 0;
        for (int l = 0; l <= order && std::size_t(l) <= k; ++l)
            sum += h[std::size_t(l)] * noise[k - std::size_t(l)];
        noisy[k] = wrap(double(source[k]) + double(wrap(sum)));
    }
    return noisy;
}

class DellomarTest : public testsupport::ProgramTest {
protected:
    dellomar::TForm2* start() { return open(Form2); }

    void load(const std::vector<std::int16_t>& samples, unsigned seed, int rate = 8000)
    {
        harness.setClock(seed);
        openWav(Form2->WAV2, samples, rate);
    }

    // The section set through the sliders (positions are hundredths).
    void setSection(int g, int a1, int a2, int b1, int b2)
    {
        Form2->ScrollBar1->setPosition(g);
        Form2->ScrollBar2->setPosition(a1);
        Form2->ScrollBar4->setPosition(a2);
        Form2->ScrollBar5->setPosition(b1);
        Form2->ScrollBar6->setPosition(b2);
    }

    // The cascade against scipy: K identical sections (G, G·a1, G·a2 over
    // 1, b1, b2), truncated toward zero and wrapped to 16 bits.
    void expectSosfilt(const std::vector<std::int16_t>& x, const dellomar::Section& s, int stages,
                       const std::vector<std::int16_t>& y)
    {
        auto py = testsupport::runPython(
            "from scipy.signal import sosfilt\n"
            "g, a1, a2, b1, b2, k = inputs[1]\n"
            "sos = np.array([[g, g*a1, g*a2, 1.0, b1, b2]] * int(k))\n"
            "y = np.trunc(sosfilt(sos, inputs[0]))\n"
            "outputs.append(((y.astype(np.int64) + 32768) % 65536) - 32768)\n",
            {std::vector<double>(x.begin(), x.end()), {s.gain, s.a1, s.a2, s.b1, s.b2, double(stages)}});
        ASSERT_TRUE(py.ok) << py.error;
        testsupport::expectWithinOneStepWrapped(py.outputs[0], y);
    }
};

TEST_F(DellomarTest, StartsWithItsControlsAndMenusAsLaidOut)
{
    auto* f = start();
    EXPECT_EQ(f->Caption(), "Dellomar");
    EXPECT_EQ(f->ClientWidth(), 1200);
    EXPECT_EQ(f->ClientHeight(), 630);
    EXPECT_FALSE(f->Button1->isEnabled());
    EXPECT_EQ(f->Button1->Caption(), "ノイズ除去");
    EXPECT_EQ(f->RadioGroup1->Caption(), "2次フィルタの段数");
    EXPECT_EQ(f->RadioGroup1->itemList(), QStringList({"1段", "2段", "3段"}));
    EXPECT_EQ(f->RadioGroup1->columns(), 3);
    EXPECT_EQ(f->RadioGroup1->ItemIndex(), 0);
    struct Bar { vcl::TScrollBar* bar; int min, max, position; QRect r; } bars[] = {
        {f->ScrollBar1, 0, 100, 20, {30, 35, 190, 20}},
        {f->ScrollBar2, -200, 200, 0, {30, 90, 190, 20}},
        {f->ScrollBar4, 0, 200, 0, {30, 150, 190, 20}},
        {f->ScrollBar5, -200, 200, 0, {30, 210, 190, 20}},
        {f->ScrollBar6, 0, 99, 0, {30, 270, 190, 20}},
        {f->ScrollBar3, 0, 100, 50, {145, 585, 110, 20}},
    };
    for (const Bar& b : bars) {
        EXPECT_EQ(b.bar->Min(), b.min) << b.bar->objectName().toStdString();
        EXPECT_EQ(b.bar->Max(), b.max);
        EXPECT_EQ(b.bar->Position(), b.position);
        EXPECT_EQ(b.bar->geometry(), b.r);
        EXPECT_EQ(b.bar->orientation(), Qt::Horizontal);
    }
    struct Label { vcl::TLabel* label; const char* text; QPoint at; } labels[] = {
        {f->Label1, "G=0.2", {100, 10}}, {f->Label2, "a1=0.0", {100, 60}}, {f->Label3, "a2=0.0", {100, 120}},
        {f->Label4, "b1=0.0", {100, 180}}, {f->Label5, "b2=0.0", {100, 240}},
        {f->find<vcl::TLabel>("Label7"), "速", {120, 585}}, {f->find<vcl::TLabel>("Label8"), "遅", {260, 585}},
    };
    for (const Label& l : labels) {
        EXPECT_EQ(l.label->Caption(), QString::fromUtf8(l.text));
        EXPECT_EQ(l.label->pos(), l.at);
    }
    struct Box { QWidget* w; QRect r; } boxes[] = {
        {f->PaintBox5, {280, 0, 520, 200}}, {f->Image5, {280, 0, 520, 200}},
        {f->PaintBox6, {300, 30, 480, 160}}, {f->Image6, {300, 30, 480, 160}},
        {f->PaintBox1, {280, 200, 520, 200}}, {f->Image1, {280, 200, 520, 200}},
        {f->PaintBox2, {300, 230, 480, 160}}, {f->Image2, {300, 230, 480, 160}},
        {f->PaintBox12, {300, 400, 480, 20}},
        {f->PaintBox3, {280, 420, 520, 200}}, {f->Image3, {280, 420, 520, 200}},
        {f->PaintBox4, {300, 450, 480, 160}}, {f->Image4, {300, 450, 480, 160}},
        {f->PaintBox7, {15, 40, 260, 200}},
        {f->PaintBox8, {800, 10, 400, 300}}, {f->Image8, {800, 10, 400, 300}},
        {f->PaintBox10, {820, 40, 360, 250}}, {f->Image10, {820, 40, 360, 250}},
        {f->PaintBox9, {800, 310, 400, 300}}, {f->Image9, {800, 310, 400, 300}},
        {f->PaintBox11, {820, 340, 360, 250}}, {f->Image11, {820, 340, 360, 250}},
        {f->RadioGroup1, {55, 5, 180, 40}}, {f->find<vcl::TPanel>("Panel1"), {20, 230, 250, 300}},
        {f->Button1, {20, 535, 250, 30}}, {f->find<vcl::TImage>("Image13"), {10, 570, 100, 50}},
    };
    for (const Box& b : boxes)
        EXPECT_EQ(b.w->geometry(), b.r) << b.w->objectName().toStdString();
    EXPECT_EQ(f->W7, 260.0);
    EXPECT_EQ(f->H12, 20.0);
    EXPECT_EQ(f->noiseTaps.size(), 211u);
    EXPECT_EQ(f->OpenDialog1->Filter, "WAVファイル|*.wav");
    EXPECT_EQ(f->SaveDialog1->Filter, "WAVファイル|*.wav");
    expectMenuPaths({
        {f->WAV2, "音声入力/WAVファイル入力"}, {f->N5, "音声入力/録音"},
        {f->N6, "音声出力/WAVファイル出力/源信号音声"}, {f->N7, "音声出力/WAVファイル出力/ノイズ混入音声"},
        {f->N8, "音声出力/WAVファイル出力/ノイズ除去音声"},
        {f->N9, "音声出力/再生/原信号音声"}, {f->N10, "音声出力/再生/ノイズ混入音声"},
        {f->N11, "音声出力/再生/ノイズ除去音声"},
        {f->N2, "終了"}, {f->N12, "ヘルプ/使用方法"}, {f->N13, "ヘルプ/このソフトウェアについて"},
    });
}

TEST_F(DellomarTest, SlidersSetTheSectionButDoNotRepaint)
{
    auto* f = start();
    f->Refresh();
    const QImage before = grabClient(f);
    EXPECT_EQ(f->Label2->Caption(), "a1=0.0");
    setSection(45, 10, 100, -150, 99);
    EXPECT_EQ(f->Label2->Caption(), "a1=0.1");
    f->ScrollBar2->setPosition(0);
    EXPECT_EQ(f->Label1->Caption(), "G=0.45");
    EXPECT_EQ(f->Label2->Caption(), "a1=0");
    EXPECT_EQ(f->Label3->Caption(), "a2=1");
    EXPECT_EQ(f->Label4->Caption(), "b1=-1.5");
    EXPECT_EQ(f->Label5->Caption(), "b2=0.99");
    EXPECT_DOUBLE_EQ(f->section.gain, 0.45);
    EXPECT_DOUBLE_EQ(f->section.b1, -1.5);
    f->RadioGroup1->button(2)->click();
    EXPECT_EQ(f->stageCount, 3);
    // The response plot shows the old section until the window repaints.
    const QRect plot(15, 46, 260, 194);  // below the radio group, which overlaps the box
    EXPECT_EQ(grabClient(f).copy(plot), before.copy(plot));
    f->Refresh();
    EXPECT_NE(grabClient(f).copy(plot), before.copy(plot));
}

TEST_F(DellomarTest, AmplitudeMatchesFreqzAtThe501Frequencies)
{
    auto* f = start();
    struct Case { int g, a1, a2, b1, b2, stages; } cases[] = {
        {20, 0, 0, 0, 0, 1},
        {25, 200, 100, 0, 0, 3},         // (cos²(ω/2))³
        {70, -120, 81, 90, 50, 2},
        {100, 0, 100, -140, 98, 1},      // a sharp resonance
    };
    for (const Case& c : cases) {
        setSection(c.g, c.a1, c.a2, c.b1, c.b2);
        f->RadioGroup1->setItemIndex(c.stages - 1);
        f->Refresh();
        auto py = testsupport::runPython(
            "from scipy.signal import freqz\n"
            "g, a1, a2, b1, b2, k = inputs[0]\n"
            "w = np.arange(501) * 0.006283185307179587\n"
            "_, h = freqz([1, a1, a2], [1, b1, b2], worN=w)\n"
            "outputs.append((g * np.abs(h)) ** int(k))\n",
            {{c.g / 100.0, c.a1 / 100.0, c.a2 / 100.0, c.b1 / 100.0, c.b2 / 100.0, double(c.stages)}});
        ASSERT_TRUE(py.ok) << py.error;
        ASSERT_EQ(py.outputs[0].size(), 501u);
        for (std::size_t i = 0; i <= 500; ++i)
            ASSERT_NEAR(f->amplitude[i], py.outputs[0][i], 1e-9 * std::max(1.0, py.outputs[0][i])) << i;
        // The curve passes through (0.05·W7 + 0.9·i·W7/500, 0.9·H7 - 0.5·H7·A) where it lies in the box.
        const QImage img = grabClient(f);
        for (int i = 10; i < 500; i += 49) {
            const double y = 0.9 * 200 - 0.5 * 200 * py.outputs[0][std::size_t(i)];
            if (y < 8)
                continue;
            const int x = int(0.05 * 260 + 0.9 * i * 260 / 500);
            EXPECT_GT(countColor(img, QRect(15 + x - 1, 40 + int(y) - 2, 3, 5), kPurple), 0) << "point " << i;
        }
    }
    // The last case as drawn: a resonance leaves the top of the box, clipped there.
    const QImage img = grabClient(f);
    EXPECT_GT(countColor(img, QRect(15, 40, 260, 2), kPurple), 0);
}

TEST_F(DellomarTest, TheResponsePlotAsDrawn)
{
    auto* f = start();
    f->Refresh();
    QImage img = grabClient(f);
    // Start values: the flat line 0.2 at 0.8·H7, from 0.05·W7 to 0.95·W7.
    EXPECT_GT(countColor(img, QRect(15 + 13, 40 + 160, 234, 1), kPurple), 220);
    EXPECT_EQ(countColor(img, QRect(15, 40, 260, 159), kPurple), 0);
    // The axes and the "1" beside amplitude 1.
    EXPECT_EQ(img.pixelColor(15 + 200, 40 + 180), QColor(Qt::black));
    EXPECT_EQ(img.pixelColor(15 + 13, 40 + 100), QColor(Qt::black));
    EXPECT_TRUE(hasNonFacePixel(img, QRect(15 + 2, 40 + 70, 10, 16)));

    // A double zero at z = -1 with G = 0.25: 1 at ω = 0 (0.4·H7), 0 at ω = π (on the axis).
    setSection(25, 200, 100, 0, 0);
    f->Refresh();
    img = grabClient(f);
    EXPECT_EQ(img.pixelColor(15 + 13, 40 + 80), kPurple);
    EXPECT_NEAR(f->amplitude[0], 1.0, 1e-12);
    EXPECT_NEAR(f->amplitude[500], 0.0, 1e-12);
    keepPicture(img, "dellomar-response.png");
}

TEST_F(DellomarTest, APoleOnTheUnitCircleIsDrawnClippedAtTheTop)
{
    auto* f = start();
    // b1 = -1.5, b2 = 0.5: the denominator is exactly 0 at ω = 0.
    setSection(20, 0, 0, -150, 50);
    f->Refresh();
    EXPECT_TRUE(std::isinf(f->amplitude[0]));
    for (std::size_t i = 1; i <= 500; ++i)
        ASSERT_TRUE(std::isfinite(f->amplitude[i])) << i;
    const QImage img = grabClient(f);
    // The curve starts at the top edge of the box above ω = 0 and comes down.
    EXPECT_EQ(img.pixelColor(15 + 13, 40), kPurple);
    EXPECT_GT(countColor(img, QRect(15 + 13, 40 + 150, 234, 30), kPurple), 100);
    EXPECT_TRUE(harness.takeMessages().isEmpty());

    // The same with three stages and at ω = π (b1 = 1.5).
    setSection(20, 0, 0, 150, 50);
    f->RadioGroup1->setItemIndex(2);
    f->Refresh();
    EXPECT_GT(f->amplitude[500], 1e30);  // sin(π) is not exactly 0 in doubles
    EXPECT_EQ(grabClient(f).pixelColor(15 + 247 - 1, 40), kPurple);
    EXPECT_TRUE(harness.takeMessages().isEmpty());
}

TEST_F(DellomarTest, OpenAddsTheNoiseOfTheFormula)
{
    auto* f = start();
    std::vector<std::int16_t> x(4000);
    for (std::size_t i = 0; i < x.size(); ++i)
        x[i] = std::int16_t(i % 2 ? 30000 : -30000);  // loud enough for sums to wrap
    const unsigned seed = 1700000000u;
    load(x, seed);
    EXPECT_TRUE(harness.takeMessages().isEmpty());
    EXPECT_EQ(samplesOf(f->sourceSamples), x);
    const auto expected = referenceNoisy(x, seed, 210);
    EXPECT_EQ(samplesOf(f->noisySamples), expected);
    vcl::srand(seed);
    EXPECT_DOUBLE_EQ(f->noiseCutoff, vcl::rand() * 0.1 / 32767 + 0.35);
    EXPECT_TRUE(f->Button1->isEnabled());
    EXPECT_FALSE(f->outputSamples);

    // Another open of the same file draws new noise and drops the output.
    f->Button1->Click();
    load(x, seed + 1);
    EXPECT_EQ(samplesOf(f->noisySamples), referenceNoisy(x, seed + 1, 210));
    EXPECT_NE(samplesOf(f->noisySamples), expected);
    EXPECT_FALSE(f->outputSamples);
    f->N8->Click();
    EXPECT_EQ(harness.takeMessages(), QStringList({"フィルタリングして下さい。"}));
}

TEST_F(DellomarTest, TheOpenForcesTheWavExtension)
{
    auto* f = start();
    const QString wav = writeMonoWav("voice.wav", sine(1000, 0.01, 5000), 8000);
    harness.setClock(5);
    harness.nextFileName(tempPath("voice.dat"));
    f->WAV2->Click();
    EXPECT_TRUE(harness.takeMessages().isEmpty());
    EXPECT_EQ(f->sampleCount, 1000);
    (void)wav;
}

TEST_F(DellomarTest, NoiseRemovalMatchesSosfilt)
{
    auto* f = start();
    load(sine(6000, 0.02, 8000), 99);
    const auto noisy = samplesOf(f->noisySamples);

    // Start values: the noisy sound times 0.2, truncated.
    f->Button1->Click();
    std::vector<std::int16_t> scaled(noisy.size());
    for (std::size_t i = 0; i < noisy.size(); ++i)
        scaled[i] = std::int16_t(std::trunc(0.2 * noisy[i]));
    EXPECT_EQ(samplesOf(f->outputSamples), scaled);

    struct Case { int g, a1, a2, b1, b2, stages; } cases[] = {
        {25, 200, 100, 0, 0, 3},
        {60, 70, 40, -110, 45, 2},
        {100, 0, 0, -180, 90, 1},  // resonant and loud: the samples wrap
    };
    for (const Case& c : cases) {
        setSection(c.g, c.a1, c.a2, c.b1, c.b2);
        f->RadioGroup1->setItemIndex(c.stages - 1);
        f->Button1->Click();
        const auto y = samplesOf(f->outputSamples);
        expectSosfilt(noisy, f->section, c.stages, y);
        // Every press starts from zero state: a second press gives the same.
        f->Button1->Click();
        EXPECT_EQ(samplesOf(f->outputSamples), y);
    }
}

TEST_F(DellomarTest, TheRemovalAnimatesBlocksWithAProgressStrip)
{
    auto* f = start();
    struct Case { int count; int delay; unsigned blocks; } cases[] = {
        {1000, 50, 1},   // the last 488 samples are traced only
        {3000, 0, 5},
        {1024, 20, 2},   // the strip keeps the mark of the last block
        {300, 100, 0},   // no complete block: empty spectra, no pause
    };
    for (const Case& c : cases) {
        load(sine(c.count, 0.05, 8000), 3);
        f->ScrollBar3->setPosition(c.delay);
        EXPECT_EQ(f->delay, c.delay);
        const unsigned slept = harness.sleptMs();
        const int keyUps = harness.tabKeyUps();
        f->Button1->Click();
        EXPECT_TRUE(f->Button1->isEnabled());
        EXPECT_EQ(harness.sleptMs() - slept, c.blocks * unsigned(c.delay)) << c.count;
        EXPECT_EQ(harness.tabKeyUps() - keyUps, int(c.blocks) + 2) << c.count;
        // The progress strip is cleared at every sample and marks each block
        // as it completes: after a run it shows the last block only when the
        // run ends with one (samples 511 .. 1023 of 1024: x 239 .. 479).
        const QImage strip = grabClient(f);
        const int marked = countColor(strip, QRect(300, 400, 480, 20), QColor(153, 180, 209));
        if (c.count == 1024) {
            EXPECT_EQ(countColor(strip, QRect(300, 410, 480, 1), QColor(153, 180, 209)), 240);
            EXPECT_EQ(countColor(strip, QRect(539, 400, 240, 20), QColor(153, 180, 209)), marked);
        } else {
            EXPECT_EQ(marked, 0) << c.count;
        }
    }
    // The 300-sample run leaves empty spectrum boxes.
    f->Refresh();
    const QImage img = grabClient(f);
    EXPECT_EQ(countColor(img, QRect(820, 40, 360, 250), kMaroon), 0);
    EXPECT_EQ(countColor(img, QRect(820, 340, 360, 250), kNavy), 0);
}

TEST_F(DellomarTest, ChoosingThreeStagesTakesEffectAtTheNextRemoval)
{
    auto* f = start();
    load(sine(2000, 0.05, 8000), 4);
    setSection(50, 0, 0, 0, 0);
    f->Button1->Click();
    const auto one = samplesOf(f->outputSamples);
    const QImage shown = grabClient(f);
    f->RadioGroup1->button(2)->click();
    EXPECT_EQ(grabClient(f).copy(15, 46, 260, 194), shown.copy(15, 46, 260, 194));
    EXPECT_EQ(samplesOf(f->outputSamples), one);
    f->Button1->Click();
    const auto three = samplesOf(f->outputSamples);
    const auto noisy = samplesOf(f->noisySamples);
    for (std::size_t i = 0; i < noisy.size(); ++i)
        ASSERT_EQ(three[i], std::int16_t(std::trunc(0.125 * noisy[i]))) << i;
}

TEST_F(DellomarTest, FinalPictureShowsThePanelsSpectraAndTitles)
{
    auto* f = start();
    load(sine(24000, 0.05, 12000), 8, 11025);
    setSection(25, 200, 100, 0, 0);
    f->Button1->Click();
    f->Refresh();
    const QImage img = grabClient(f);
    keepPicture(img, "dellomar.png");
    EXPECT_GT(countColor(img, QRect(300, 30, 480, 160), kTeal), 1000);
    EXPECT_GT(countColor(img, QRect(300, 230, 480, 160), Qt::red), 1000);
    EXPECT_GT(countColor(img, QRect(300, 450, 480, 160), Qt::blue), 1000);
    EXPECT_GT(countColor(img, QRect(820, 40, 360, 250), kMaroon), 50);
    EXPECT_GT(countColor(img, QRect(820, 340, 360, 250), kNavy), 20);
    // Twenty ticks on each plot: every 24 pixels.
    for (int t : {1, 10, 19}) {
        EXPECT_EQ(img.pixelColor(300 + 24 * t, 30 + 155), QColor(Qt::black)) << t;
        EXPECT_EQ(img.pixelColor(300 + 24 * t, 450 + 155), QColor(Qt::black)) << t;
    }
    // Titles near the top of each frame, labels near the bottom of the spectrum frames.
    EXPECT_TRUE(hasNonFacePixel(img, QRect(280 + 208, 4, 60, 18)));
    EXPECT_TRUE(hasNonFacePixel(img, QRect(280 + 208, 204, 60, 18)));
    EXPECT_TRUE(hasNonFacePixel(img, QRect(280 + 208, 424, 60, 18)));
    EXPECT_TRUE(hasNonFacePixel(img, QRect(800 + 100, 10 + 6, 200, 18)));
    EXPECT_TRUE(hasNonFacePixel(img, QRect(800 + 100, 310 + 6, 200, 18)));
    EXPECT_TRUE(hasNonFacePixel(img, QRect(800 + 20, 10 + 285, 10, 13)));    // "0"
    EXPECT_TRUE(hasNonFacePixel(img, QRect(800 + 360, 310 + 285, 40, 13)));  // "5512.5"
}

TEST_F(DellomarTest, RecordingAddsTheShorterNoiseFilter)
{
    auto* f = start();
    const auto fed = sine(80000, 0.01, 6000);
    harness.sound().feedInput(fed);
    const unsigned seed = 77;
    harness.setClock(seed);
    const int keyUps = harness.tabKeyUps();
    f->N5->Click();
    EXPECT_TRUE(harness.takeMessages().isEmpty());
    EXPECT_EQ(f->sampleCount, 80000);
    EXPECT_EQ(f->samplingRate, 8000);
    EXPECT_EQ(f->header.dataSize, 160000);
    EXPECT_EQ(samplesOf(f->sourceSamples), fed);
    EXPECT_EQ(samplesOf(f->noisySamples), referenceNoisy(fed, seed, 100));
    EXPECT_TRUE(f->Button1->isEnabled());
    // The start, the repaint before the device starts (the paint handler
    // ends with one), 160 blocks, the end.
    EXPECT_EQ(harness.tabKeyUps() - keyUps, 163);
    f->Refresh();
    const QImage img = grabClient(f);
    EXPECT_GT(countColor(img, QRect(300, 30, 480, 160), kTeal), 1000);
    EXPECT_GT(countColor(img, QRect(300, 230, 480, 160), Qt::red), 1000);

}

TEST_F(DellomarTest, PlaysTheThreeSounds)
{
    auto* f = start();
    load(sine(80000, 0.01, 6000), 12);
    f->Button1->Click();
    const int keyUps = harness.tabKeyUps();
    f->N9->Click();
    f->N10->Click();
    f->N11->Click();
    EXPECT_TRUE(harness.takeMessages().isEmpty());
    // Ten blocks and the end of each play; the noise-removed play starts with one more.
    EXPECT_EQ(harness.tabKeyUps() - keyUps, 34);
    ASSERT_EQ(harness.sound().plays().size(), 3u);
    const std::vector<std::int16_t> sounds[] = {samplesOf(f->sourceSamples), samplesOf(f->noisySamples),
                                                 samplesOf(f->outputSamples)};
    for (std::size_t p = 0; p < 3; ++p) {
        const auto& play = harness.sound().plays()[p];
        EXPECT_EQ(play.format.nSamplesPerSec, 8000u);
        ASSERT_EQ(play.blocks.size(), 10u);
        for (std::size_t b = 0; b < 10; ++b)
            EXPECT_TRUE(std::equal(play.blocks[b].begin(), play.blocks[b].end(), sounds[p].begin() + std::ptrdiff_t(8000 * b)));
    }
    // The noise-removed play restarts the previous handle before it opens.
    const auto& calls = harness.sound().calls();
    auto lastOpen = std::find(calls.rbegin(), calls.rend(), "waveOutOpen");
    ASSERT_NE(lastOpen, calls.rend());
    EXPECT_NE(std::find(lastOpen + 1, calls.rend(), "waveOutRestart"), calls.rend());
    EXPECT_EQ(*(lastOpen + 2), "waveOutRestart");  // restart, close, then the open
}

TEST_F(DellomarTest, SavesTheThreeSoundsWithTheHeader)
{
    auto* f = start();
    load(sine(3000, 0.02, 7000), 21, 11025);
    f->Button1->Click();
    const auto in = readBytes(tempPath("in.wav"));
    struct Case { vcl::TMenuItem* item; const char* name; std::vector<std::int16_t> expected; } cases[] = {
        {f->N6, "source", samplesOf(f->sourceSamples)},
        {f->N7, "noisy.txt", samplesOf(f->noisySamples)},
        {f->N8, "clean.wav", samplesOf(f->outputSamples)},
    };
    for (const Case& c : cases) {
        harness.nextFileName(tempPath(c.name));
        c.item->Click();
        EXPECT_TRUE(harness.takeMessages().isEmpty());
        const auto bytes = readBytes(vcl::ChangeFileExt(tempPath(c.name), ".wav"));
        ASSERT_EQ(bytes.size(), 44u + 6000u) << c.name;
        EXPECT_TRUE(std::equal(in.begin(), in.begin() + 44, bytes.begin()));
        for (std::size_t i = 0; i < c.expected.size(); ++i)
            ASSERT_EQ(std::int16_t(bytes[44 + 2 * i] | (bytes[45 + 2 * i] << 8)), c.expected[i]);
    }
    harness.nextFileName("");
    f->N6->Click();
    EXPECT_EQ(harness.takeMessages(), QStringList({"WAVファイルを選択またはファイル名を入力して下さい。"}));
}

TEST_F(DellomarTest, GuardsAnswerWithTheirMessages)
{
    auto* f = start();
    harness.nextFileName("");
    f->WAV2->Click();
    EXPECT_EQ(harness.takeMessages(), QStringList({"ファイルを選択して下さい。"}));
    EXPECT_FALSE(f->Button1->isEnabled());
    const int keyUps = harness.tabKeyUps();
    f->N6->Click();
    f->N7->Click();
    f->N8->Click();
    f->N9->Click();
    f->N10->Click();
    f->N11->Click();
    EXPECT_EQ(harness.takeMessages(), QStringList(6, "音声を入力して下さい。"));
    EXPECT_EQ(harness.tabKeyUps() - keyUps, 4);  // after the play messages; one more before the last
    load(sine(1000, 0.1, 1000), 2);
    f->N8->Click();
    f->N11->Click();
    EXPECT_EQ(harness.takeMessages(), QStringList({"フィルタリングして下さい。", "フィルタリングして下さい。"}));
    // A cancelled open changes nothing.
    harness.nextFileName("");
    f->WAV2->Click();
    EXPECT_EQ(harness.takeMessages(), QStringList({"ファイルを選択して下さい。"}));
    EXPECT_TRUE(f->Button1->isEnabled());
    EXPECT_EQ(f->sampleCount, 1000);
    // A file that is no sound changes nothing either.
    const QString bad = tempPath("bad.wav");
    QFile file(bad);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("RIFF and nothing else");
    file.close();
    const auto noisy = samplesOf(f->noisySamples);
    harness.nextFileName(bad);
    f->WAV2->Click();
    EXPECT_EQ(harness.takeMessages().size(), 1);
    EXPECT_EQ(samplesOf(f->noisySamples), noisy);
    EXPECT_TRUE(f->Button1->isEnabled());

    harness.sound().refuseOutput(true);
    f->N9->Click();
    EXPECT_EQ(harness.takeMessages(), QStringList({"デバイスオープンエラー"}));
    EXPECT_TRUE(harness.sound().plays().empty());
}

}  // namespace
