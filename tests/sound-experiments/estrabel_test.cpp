// Estrabel driven as a user would: open or record a sound, add high-frequency
// noise, set the low-pass, remove the noise with the animated spectra, play
// and save the three signals.
#include "estrabel/Unit2.h"

#include "sound_program_test.h"
#include "python_reference.h"
#include "platform/random.h"
#include "signals.h"

#include <cmath>
#include <numbers>

using estrabel::Form2;
using namespace testsupport;

namespace {

// The default amplitude of 20000 leaves some headroom in 16 bits. The noise test asks for 30000
// instead, so that adding the loud noise overflows some samples.
std::vector<std::int16_t> testSound(int count, double amplitude = 20000)
{
    return sine(count, 0.02, amplitude);
}

// Each test opens the form with start() first. load() then works through the global Form2, so it
// cannot come before it.
class EstrabelTest : public testsupport::SoundProgramTest {
protected:
    estrabel::TForm2* start() { return open(Form2); }

    void load(const std::vector<std::int16_t>& samples, int rate = 8000) { openWav(Form2->WAV2, samples, rate); }
};

TEST_F(EstrabelTest, StartsWithItsControlsAsLaidOut)
{
    auto* f = start();
    EXPECT_EQ(f->Caption(), "Estrabel");
    EXPECT_EQ(f->ClientWidth(), 1160);
    EXPECT_EQ(f->ClientHeight(), 620);
    // Apart from PaintBox7, the response plot, each paint box is paired with an image on exactly
    // the same rectangle. The pixel counts in the later tests use these same rectangles, so a
    // change of layout has to be carried over to them as well.
    struct Place { QWidget* w; QRect r; } places[] = {
        {f->PaintBox5, {200, 0, 560, 200}}, {f->Image2, {200, 0, 560, 200}},
        {f->PaintBox6, {220, 30, 520, 160}}, {f->Image3, {220, 30, 520, 160}},
        {f->PaintBox1, {200, 200, 560, 200}}, {f->Image4, {200, 200, 560, 200}},
        {f->PaintBox2, {220, 230, 520, 160}}, {f->Image5, {220, 230, 520, 160}},
        {f->PaintBox3, {200, 400, 560, 200}}, {f->Image6, {200, 400, 560, 200}},
        {f->PaintBox4, {220, 430, 520, 160}}, {f->Image7, {220, 430, 520, 160}},
        {f->PaintBox7, {0, 20, 200, 180}},
        {f->PaintBox8, {760, 0, 400, 300}}, {f->Image8, {760, 0, 400, 300}},
        {f->PaintBox10, {780, 30, 360, 250}}, {f->Image10, {780, 30, 360, 250}},
        {f->PaintBox9, {760, 300, 400, 300}}, {f->Image9, {760, 300, 400, 300}},
        {f->PaintBox11, {780, 330, 360, 250}}, {f->Image11, {780, 330, 360, 250}},
        {f->Panel1, {10, 220, 180, 210}}, {f->ScrollBar3, {35, 500, 130, 20}},
        {f->Button1, {10, 450, 180, 25}}, {f->Image1, {10, 560, 100, 50}},
    };
    for (const Place& p : places)
        EXPECT_EQ(p.w->geometry(), p.r) << p.w->objectName().toStdString();
    struct Text { vcl::TLabel* l; const char* text; int px; } texts[] = {
        {f->Label1, "100", 15}, {f->Label2, "2", 15}, {f->Label3, "0.5", 15}, {f->Label4, "0.01", 15},
        {f->Label5, "N=20", 15}, {f->Label6, "fc=0.4", 15}, {f->Label7, "速", 16}, {f->Label8, "遅", 16}};
    for (const Text& t : texts) {
        EXPECT_EQ(t.l->Caption(), QString::fromUtf8(t.text));
        EXPECT_EQ(t.l->font().pixelSize(), t.px) << t.text;
    }
    // "速" at the left end of the speed bar, "遅" at its right end.
    EXPECT_LT(f->Label7->geometry().right(), 35);
    EXPECT_GE(f->Label8->x(), 165);
    // Both vertical bars run upside down, with the largest value at the top. The tests rely on N =
    // 2·(50 - position) and fc = (50 - position)/100, so position 40 gives N=20 and position 10
    // gives fc=0.4. Neither bar reaches 50, which keeps the order at 2 or more and the cut-off at
    // 0.01 or more.
    struct Bar { vcl::TScrollBar* b; int min, max, pos; Qt::Orientation o; } bars[] = {
        {f->ScrollBar1, 0, 49, 40, Qt::Vertical}, {f->ScrollBar2, 1, 49, 10, Qt::Vertical},
        {f->ScrollBar3, 0, 100, 50, Qt::Horizontal}};
    for (const Bar& b : bars) {
        EXPECT_EQ(b.b->Min(), b.min);
        EXPECT_EQ(b.b->Max(), b.max);
        EXPECT_EQ(b.b->Position(), b.pos);
        EXPECT_EQ(b.b->orientation(), b.o);
        EXPECT_EQ(b.b->PageSize(), 0);
        EXPECT_EQ(b.b->cursor().shape(), Qt::PointingHandCursor);
    }
    EXPECT_EQ(f->ScrollBar1->parentWidget(), f->Panel1);
    EXPECT_EQ(f->Button1->Caption(), "ノイズ除去");
    EXPECT_TRUE(f->Button1->font().bold());
    EXPECT_FALSE(f->Button1->isEnabled());
    struct Item { vcl::TMenuItem* item; const char* caption; } items[] = {
        {f->WAV2, "WAVファイル入力"}, {f->N6, "録音"}, {f->N11, "原信号音声"}, {f->WAV1, "ノイズ付加音声"},
        {f->RAW1, "ノイズ除去音声"}, {f->N12, "原信号音声"}, {f->N13, "ノイズ付加音声"}, {f->N14, "ノイズ除去音声"},
        {f->N7, "パワー大"}, {f->N8, "パワー小"}, {f->N2, "終了"}, {f->N15, "使用方法"},
        {f->N16, "このソフトウェアについて"}};
    for (const Item& i : items)
        EXPECT_EQ(i.item->Caption(), QString::fromUtf8(i.caption));
    EXPECT_EQ(f->OpenDialog1->Filter, "WAVファイル|*.wav");
    EXPECT_EQ(f->SaveDialog1->Filter, "WAVファイル|*.wav");
    EXPECT_EQ(f->W11, 360.0);
    EXPECT_EQ(f->H8, 300.0);
    EXPECT_EQ(f->delay, 50);
    // An order of 210 gives 211 taps, one more than the order. The noise filter has its length
    // before any noise is added.
    EXPECT_EQ(f->noiseTaps.size(), 211u);
    EXPECT_EQ(harness.tabKeyUps(), 2);

    // The first paint: the low-pass of order 20 at 0.4, about 0.99 at 0, 0.52
    // at k = 400 (on the marker) and 0.09 at k = 500; the same as scipy's.
    EXPECT_NEAR(f->amplitude[0], 0.99, 0.01);
    // Index k stands for the frequency k/1000 in cycles per sample, so 0 .. 500 covers 0 to half
    // the rate and k = 400 falls on the cut-off 0.4.
    EXPECT_NEAR(f->amplitude[400], 0.52, 0.01);
    EXPECT_NEAR(f->amplitude[500], 0.09, 0.01);
    // The boxcar window with scale=False leaves the ideal low-pass simply cut off at 21 taps. With
    // scipy's default scaling the gain at 0 would be exactly 1 and the comparison would fail.
    // fs=1.0 makes the cut-off a fraction of the sampling rate.
    auto py = testsupport::runPython(
        "from scipy.signal import firwin, freqz\n"
        "h = firwin(21, 0.4, window='boxcar', scale=False, fs=1.0)\n"
        "w, H = freqz(h, worN=np.arange(501)*np.pi/500)\n"
        "outputs.append(np.abs(H))\n", {});
    ASSERT_TRUE(py.ok) << py.error;
    for (int k = 0; k <= 500; ++k)
        ASSERT_NEAR(f->amplitude[k], py.outputs[0][std::size_t(k)], 1e-9) << k;
    const QImage img = grabClient(f);
    EXPECT_GT(countColor(img, QRect(0, 20, 200, 180), kPurple), 150);
    // The dotted marker at x = 0.9W·0.8 + 0.05W = 154 from 0.2H to 0.8H.
    const int dots = darkPixels(img, QRect(154, 20 + 36, 1, 108));
    // The strip is 108 pixels high. The lower bound fails if the marker is missing, the upper one
    // if it is drawn as a solid line.
    EXPECT_GT(dots, 20);
    EXPECT_LT(dots, 100);
    EXPECT_GT(darkPixels(img, QRect(150, 20 + 153, 20, 16)), 5);  // "fc"
    EXPECT_GT(darkPixels(img, QRect(66, 29, 70, 18)), 20);        // "振幅特性"
    // An exact count: until a sound is loaded, not one pixel of the wave and spectrum area may be
    // drawn on.
    EXPECT_EQ(countColor(img, QRect(200, 0, 960, 600), kFace), 960 * 600);
}

TEST_F(EstrabelTest, BarsSetOrderCutOffAndDelay)
{
    auto* f = start();
    int keyUps = harness.tabKeyUps();
    f->ScrollBar1->setPosition(0);
    EXPECT_EQ(f->N, 100);
    EXPECT_EQ(f->Label5->Caption(), "N=100");
    f->ScrollBar1->setPosition(49);
    EXPECT_EQ(f->N, 2);
    EXPECT_EQ(f->Label5->Caption(), "N=2");
    f->ScrollBar2->setPosition(30);
    EXPECT_DOUBLE_EQ(f->fc, 0.2);
    EXPECT_EQ(f->Label6->Caption(), "fc=0");  // no sound, no rate yet
    // One key-up for each of the three bar moves above.
    EXPECT_EQ(harness.tabKeyUps() - keyUps, 3);
    // The response follows at once: the three-tap low-pass at 0.2.
    const auto h = idealTaps(0.2, 2, false);
    // k = 250 is the angle π/2, a quarter of the sampling rate. The three taps are symmetric, so
    // the response reduces to the centre tap plus twice the outer tap times the cosine; the cosine
    // is practically 0 here, which leaves the centre tap.
    EXPECT_NEAR(f->amplitude[250], std::abs(h[1] + 2 * h[2] * std::cos(std::numbers::pi / 2)), 1e-12);
    EXPECT_NEAR(f->amplitude[0], h[0] + h[1] + h[2], 1e-12);
    f->ScrollBar3->setPosition(7);
    EXPECT_EQ(f->delay, 7);

    // Position 20 means N=60. Moving the bar away from its starting place makes it visible that
    // loading a sound puts order and cut-off back to 20 and 0.4.
    f->ScrollBar1->setPosition(20);
    load(testSound(1000));
    EXPECT_EQ(f->ScrollBar1->Position(), 40);
    EXPECT_EQ(f->N, 20);
    EXPECT_EQ(f->ScrollBar2->Position(), 10);
    // With a rate known the captions are in hertz: 0.4·8000 = 3200, and the end labels are
    // 0.5·8000 = 4000 and 0.01·8000 = 80.
    EXPECT_EQ(f->Label6->Caption(), "fc=3200");
    EXPECT_EQ(f->Label3->Caption(), "4000");
    EXPECT_EQ(f->Label4->Caption(), "80");
    f->ScrollBar2->setPosition(25);
    EXPECT_EQ(f->Label6->Caption(), "fc=2000");
    EXPECT_EQ(f->delay, 7);  // never reset
}

TEST_F(EstrabelTest, NoiseAndRemovalMatchIndependentReferences)
{
    auto* f = start();
    auto x = testSound(4000, 30000);
    load(x);
    // The clock supplies the seed of the random numbers, so fixing it lets the test draw the same
    // sequence again below.
    harness.setClock(2024);
    f->N7->Click();  // パワー大, A = 20000
    EXPECT_TRUE(harness.takeMessages().isEmpty());
    EXPECT_TRUE(f->Button1->isEnabled());

    // Replays the draws in the program's order: first one for the cut-off, between 0.2 and 0.45,
    // then one per sample. A single draw more or less would shift the whole noise, and the exact
    // comparison below would fail.
    vcl::srand(2024);
    const double cutoff = vcl::rand() * 0.25 / 32767 + 0.2;
    std::vector<double> noise(x.size());
    // Uniform noise centred on 0: a draw of 0 gives -10000 and a draw of 32767 gives +10000, so A
    // is the full width and not the peak.
    for (double& v : noise)
        v = (vcl::rand() / 32767.0 - 0.5) * 20000;
    EXPECT_DOUBLE_EQ(f->noiseCutoff, cutoff);
    ASSERT_EQ(f->noise, noise);
    const auto filtered = plainFir(noise, idealTaps(cutoff, 210, true));
    ASSERT_EQ(samplesOf(f->filteredNoise), filtered);
    const auto noisy = samplesOf(f->noisy);
    int wrapped = 0;
    for (std::size_t i = 0; i < x.size(); ++i) {
        const int sum = x[i] + filtered[i];
        // The sum wraps as a 16-bit integer does and is not clipped: 30000 + 5000 = 35000 becomes
        // 35000 - 65536 = -30536.
        ASSERT_EQ(noisy[i], sum > 32767 ? sum - 65536 : sum < -32768 ? sum + 65536 : sum) << i;
        wrapped += sum > 32767 || sum < -32768;
    }
    // Makes sure that the loop above really met overflowing sums; with a quieter sound the
    // wrapping would go untested.
    EXPECT_GT(wrapped, 0);
    auto py = testsupport::runPython(
        "from scipy.signal import firwin, lfilter\n"
        "h = firwin(211, inputs[1][0], pass_zero=False, window='boxcar', scale=False, fs=1.0)\n"
        "y = np.trunc(lfilter(h, [1.0], inputs[0])).astype(np.int64)\n"
        "outputs.append(((y + 32768) % 65536) - 32768)\n",
        {noise, {cutoff}});
    ASSERT_TRUE(py.ok) << py.error;
    // One step of tolerance, because both sides truncate towards zero: a value just under 13 on
    // one side and just over it on the other becomes 12 and 13.
    for (std::size_t i = 0; i < filtered.size(); ++i)
        ASSERT_NEAR(filtered[i], py.outputs[0][i], 1) << i;

    // The removal at N = 30, fc = 0.15, with a delay of 9 ms per block.
    f->ScrollBar1->setPosition(35);
    f->ScrollBar2->setPosition(35);
    f->ScrollBar3->setPosition(9);
    const unsigned slept = harness.sleptMs();
    const int keyUps = harness.tabKeyUps();
    f->Button1->Click();
    // Seven blocks cover 3584 samples. The remaining 416 are filtered too, but they get no
    // spectrum and no delay.
    EXPECT_EQ(harness.sleptMs() - slept, 7u * 9u);  // 4000 samples: seven blocks of 512
    EXPECT_EQ(harness.tabKeyUps() - keyUps, 1);    // only at the end
    EXPECT_TRUE(f->Button1->isEnabled());
    const auto removed = samplesOf(f->removed);
    // The reference filters the stored noisy samples, already truncated and wrapped, since these
    // are the removal's input.
    ASSERT_EQ(removed, plainFir(noisy, idealTaps(0.15, 30, false)));
    const std::vector<double> nd(noisy.begin(), noisy.end());
    py = testsupport::runPython(
        "from scipy.signal import firwin\n"
        "h = firwin(31, 0.15, window='boxcar', scale=False, fs=1.0)\n"
        "y = np.trunc(np.convolve(inputs[0], h)[:len(inputs[0])]).astype(np.int64)\n"
        "y = ((y + 32768) % 65536) - 32768\n"
        "outputs.append(y)\n"
        "# the spectra of the last complete block (samples 3072 .. 3583) and the run's maximum\n"
        "a = np.abs(np.fft.fft(inputs[0][3072:3584]))\n"
        "b = np.abs(np.fft.fft(y[3072:3584].astype(float)))\n"
        "m = 1000.0\n"
        "for s in range(7):\n"
        "    m = max(m, np.abs(np.fft.fft(inputs[0][512*s:512*s+512])).max(), np.abs(np.fft.fft(y[512*s:512*s+512].astype(float))).max())\n"
        "outputs.append(a)\n"
        "outputs.append(b)\n"
        "outputs.append([m])\n",
        {nd});
    ASSERT_TRUE(py.ok) << py.error;
    for (std::size_t i = 0; i < removed.size(); ++i)
        ASSERT_NEAR(removed[i], py.outputs[0][i], 1) << i;
    // The maximum starts at 1000 and grows to the largest magnitude of both spectra over all seven
    // blocks, not only of the last one shown. The Python above does the same with m.
    EXPECT_NEAR(f->maximum, py.outputs[3][0], 1e-6 * py.outputs[3][0]);
    for (int k = 0; k < 512; ++k) {
        ASSERT_NEAR(f->inputWork.mag[std::size_t(k)], py.outputs[1][std::size_t(k)], 1e-6) << k;
        ASSERT_NEAR(f->outputWork.mag[std::size_t(k)], py.outputs[2][std::size_t(k)], 1e-6) << k;
    }

    // The final picture: the bars of the last block filled up to H·mag/maximum,
    // in maroon and navy, survive a repaint.
    f->Refresh();
    const QImage img = grabClient(f);
    // The expected number of coloured pixels. Bar k spans the columns from floor((k-1)·360/256) to
    // floor(k·360/256), so it is one or two pixels wide: bar 1 covers column 0, bar 5 columns 5
    // and 6. Bin 0 is left out, and a magnitude equal to the maximum fills all 250 rows.
    auto barArea = [&](const std::vector<double>& mag) {
        double area = 0;
        for (int k = 1; k < 256; ++k)
            area += (std::floor(k * 360.0 / 256) - std::floor((k - 1) * 360.0 / 256)) * 250 * mag[std::size_t(k)] / f->maximum;
        return area;
    };
    // Both spectra are scaled by the same maximum, so their heights can be compared. The fixed 300
    // pixels are a little less than one row across the box, which leaves room for rounding of the
    // bar heights.
    EXPECT_NEAR(countColor(img, QRect(780, 30, 360, 250), kMaroon), barArea(py.outputs[1]), 0.05 * barArea(py.outputs[1]) + 300);
    EXPECT_NEAR(countColor(img, QRect(780, 330, 360, 250), kNavy), barArea(py.outputs[2]), 0.05 * barArea(py.outputs[2]) + 300);
    EXPECT_GT(countColor(img, QRect(220, 430, 520, 160), Qt::blue), 1000);
    EXPECT_GT(countColor(img, QRect(220, 230, 520, 160), Qt::red), 1000);
    EXPECT_GT(countColor(img, QRect(220, 30, 520, 160), kTeal), 1000);
    // Titles of the panels and the spectra, and the frequency labels 0 and 4000.
    for (QRect r : {QRect(424, 4, 100, 18), QRect(424, 204, 100, 18), QRect(424, 404, 100, 18),
                    QRect(860, 6, 200, 18), QRect(860, 306, 200, 18), QRect(780, 285, 12, 14),
                    QRect(1120, 285, 30, 14), QRect(780, 585, 12, 14), QRect(1120, 585, 30, 14)})
        EXPECT_GT(darkPixels(img, r), 5) << r.x() << "," << r.y();
    keepPicture(img, "estrabel.png");
}

TEST_F(EstrabelTest, SoundsShorterThanABlockOrNotAWholeNumberOfBlocks)
{
    auto* f = start();
    load(testSound(1000));
    harness.setClock(3);
    f->N8->Click();  // パワー小, A = 5000
    // With A = 5000 the centred draws reach at most half of it, 2500, on either side.
    for (double v : f->noise)
        ASSERT_LE(std::abs(v), 2500);
    const unsigned slept = harness.sleptMs();
    f->Button1->Click();
    // The result has the full length although only 512 of the 1000 samples make a complete block.
    EXPECT_EQ(f->removed.size(), 1000u);
    EXPECT_EQ(harness.sleptMs() - slept, 50u);  // one block: samples 0 .. 511
    const std::vector<double> lastMagnitudes = f->outputWork.mag;

    // Under 512 samples: no spectrum during the run; the final picture keeps
    // the magnitudes of the previous run, scaled by this run's maximum of 1000.
    load(testSound(300));
    f->N8->Click();
    const unsigned slept2 = harness.sleptMs();
    f->Button1->Click();
    EXPECT_EQ(harness.sleptMs() - slept2, 0u);
    EXPECT_EQ(f->maximum, 1000);
    EXPECT_EQ(f->outputWork.mag, lastMagnitudes);
    EXPECT_EQ(f->removed.size(), 300u);
}

TEST_F(EstrabelTest, AddingNoiseAgainKeepsTheEarlierRemovalResult)
{
    auto* f = start();
    load(testSound(2000));
    // Clock values 10 and 11 give the two runs different seeds, hence different cut-offs; with the
    // same seed the second noise would not differ.
    harness.setClock(10);
    f->N7->Click();
    f->Button1->Click();
    const auto removed = samplesOf(f->removed);
    const double firstCutoff = f->noiseCutoff;
    harness.setClock(11);
    f->N7->Click();
    EXPECT_NE(f->noiseCutoff, firstCutoff);
    EXPECT_EQ(samplesOf(f->removed), removed);
    // Playing and saving are still allowed after the second noise: no message appears, and the
    // file holds the result of the first removal.
    f->N14->Click();
    harness.nextFileName(tempPath("kept"));
    f->RAW1->Click();
    EXPECT_TRUE(harness.takeMessages().isEmpty());
    EXPECT_EQ(samplesOfWav(readBytes(tempPath("kept.wav"))), removed);
}

TEST_F(EstrabelTest, GuardsAnswerWithTheirMessages)
{
    auto* f = start();
    int keyUps = harness.tabKeyUps();
    // The guards are met in stages: first no sound at all, then a sound without noise, then noise
    // without removal, and at last everything present but an empty file name.
    for (vcl::TMenuItem* item : {f->N7, f->N8, f->N11, f->WAV1, f->RAW1, f->N12, f->N13, f->N14})
        item->Click();
    EXPECT_EQ(harness.takeMessages(), QStringList(8, "音声を入力して下さい。"));
    EXPECT_EQ(harness.tabKeyUps() - keyUps, 2);  // the noise commands only
    keyUps = harness.tabKeyUps();
    harness.nextFileName("");
    f->WAV2->Click();
    EXPECT_EQ(harness.takeMessages(), QStringList({"WAVファイルを選択して下さい。"}));
    EXPECT_EQ(harness.tabKeyUps() - keyUps, 1);

    load(testSound(1000));
    for (vcl::TMenuItem* item : {f->WAV1, f->RAW1, f->N13, f->N14})
        item->Click();
    EXPECT_EQ(harness.takeMessages(), QStringList(4, "ノイズを付加して下さい。"));
    f->N8->Click();
    f->RAW1->Click();
    f->N14->Click();
    EXPECT_EQ(harness.takeMessages(), QStringList(2, "フィルタリングして下さい。"));
    f->Button1->Click();
    // All three signals exist now, so only the empty name stops the export. The message for the
    // original signal is worded differently from the other two.
    for (vcl::TMenuItem* item : {f->N11, f->WAV1, f->RAW1}) {
        harness.nextFileName("");
        item->Click();
    }
    EXPECT_EQ(harness.takeMessages(),
              QStringList({"WAVファイル名を選択または入力して下さい。", "WAVファイルを選択またはファイル名を入力して下さい。",
                           "WAVファイルを選択またはファイル名を入力して下さい。"}));
    EXPECT_TRUE(harness.sound().plays().empty());
}

TEST_F(EstrabelTest, SavesAndPlaysTheThreeSignals)
{
    auto* f = start();
    // 80005 is not a multiple of ten, so the ten blocks cannot all be equal without leaving
    // samples over.
    const auto x = testSound(80005);
    load(x);
    f->N8->Click();
    f->ScrollBar3->setPosition(0);
    f->Button1->Click();
    const int keyUps = harness.tabKeyUps();
    expectSavedAndPlayedInTenBlocks({
        {f->N11, f->N12, "source.txt", x},
        {f->WAV1, f->N13, "noisy", samplesOf(f->noisy)},
        {f->RAW1, f->N14, "removed", samplesOf(f->removed)},
    });
    EXPECT_TRUE(harness.takeMessages().isEmpty());
    // Three signals of ten blocks each; saving adds no key-up.
    EXPECT_EQ(harness.tabKeyUps() - keyUps, 30);  // one per block, none at the end
    const auto& calls = harness.sound().calls();
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "waveOutRestart"), 0);
    harness.sound().refuseOutput(true);
    f->N12->Click();
    EXPECT_EQ(harness.takeMessages(), QStringList({"デバイス再オープンエラー"}));
    // The refused playback sends no key-up, so the count stays at 30.
    EXPECT_EQ(harness.tabKeyUps() - keyUps, 30);
}

TEST_F(EstrabelTest, RecordsTenSecondsAndAnimates156Blocks)
{
    auto* f = start();
    // A file at 11025 comes first, so that its end labels, 11025/2 = 5512.5 and 0.01·11025 =
    // 110.25, can be told apart from those of a recording at 8000.
    load(testSound(500), 11025);
    EXPECT_EQ(f->Label3->Caption(), "5512.5");
    EXPECT_EQ(f->Label4->Caption(), "110.25");
    // Moves order and cut-off to 80 and 0.2, so that the defaults found after the recording must
    // come from a reset.
    f->ScrollBar1->setPosition(10);
    f->ScrollBar2->setPosition(30);
    // Ten seconds at 8000 samples per second, filled with a 500 Hz tone.
    std::vector<std::int16_t> fed(80000);
    for (std::size_t i = 0; i < fed.size(); ++i)
        fed[i] = std::int16_t(12000 * std::sin(2 * std::numbers::pi * 500 * double(i) / 8000));
    harness.sound().feedInput(fed);
    f->N6->Click();
    EXPECT_TRUE(harness.takeMessages().isEmpty());
    EXPECT_EQ(samplesOf(f->source), fed);
    EXPECT_EQ(f->count, 80000);
    EXPECT_EQ(f->rate, 8000);
    EXPECT_EQ(f->N, 20);
    EXPECT_DOUBLE_EQ(f->fc, 0.4);
    EXPECT_EQ(f->Label5->Caption(), "N=20");
    EXPECT_EQ(f->Label6->Caption(), "fc=3200");
    // The end labels keep the values of the last file opened.
    EXPECT_EQ(f->Label3->Caption(), "5512.5");
    EXPECT_EQ(f->Label4->Caption(), "110.25");
    EXPECT_FALSE(f->Button1->isEnabled());
    EXPECT_GT(countColor(grabClient(f), QRect(220, 30, 520, 160), kTeal), 10000);

    harness.setClock(8);
    f->N7->Click();
    const unsigned slept = harness.sleptMs();
    f->Button1->Click();
    // 80000/512 = 156.25, so 156 blocks are animated at the starting delay of 50 ms, and the last
    // 128 samples get no spectrum.
    EXPECT_EQ(harness.sleptMs() - slept, 156u * 50u);
    EXPECT_EQ(f->removed.size(), 80000u);
    const QImage img = grabClient(f);
    EXPECT_GT(countColor(img, QRect(780, 30, 360, 250), kMaroon), 100);
    EXPECT_GT(countColor(img, QRect(780, 330, 360, 250), kNavy), 100);
    keepPicture(img, "estrabel_record.png");
}

}  // namespace
