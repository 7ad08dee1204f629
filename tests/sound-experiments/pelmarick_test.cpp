// Pelmarick driven as a user would: open or record a sound (with white noise
// or without), replace the noise by high-frequency noise, average, play, save.
#include "pelmarick/Unit2.h"

#include "program_test.h"
#include "python_reference.h"
#include "platform/random.h"
#include "signals.h"

#include <cmath>
#include <numbers>

using pelmarick::Form2;
using namespace testsupport;

namespace {

// The default amplitude leaves headroom: white noise shifts a sample by at most 2048, and 20000 +
// 2048 still fits in 16 bits. A case that needs wrap-around has to put in louder samples itself.
std::vector<std::int16_t> testSound(int count, double amplitude = 20000)
{
    return sine(count, 0.003, amplitude);
}

// The white noise of an open or a recording, written out: one draw per sample.
std::vector<std::int16_t> withWhiteNoise(const std::vector<std::int16_t>& x)
{
    std::vector<std::int16_t> y(x.size());
    // The factor is negative, so a draw of 0 gives +2048 and a draw of 32767 gives -2048. The
    // noise is cut toward zero before it is added, and the sum then wraps: 32000 + 2048 = 34048
    // becomes -31488. The draws go on from wherever the generator stands, so the caller seeds it
    // first.
    for (std::size_t i = 0; i < x.size(); ++i)
        y[i] = wrap16(x[i] + static_cast<long long>((vcl::rand() / 32767.0 - 0.5) * (-4096)));
    return y;
}

// Ties the shared program fixture to this form. Each case calls start() first, because load()
// reaches the menu item through the global Form2.
class PelmarickTest : public testsupport::ProgramTest {
protected:
    pelmarick::TForm2* start() { return open(Form2); }

    void load(const std::vector<std::int16_t>& samples, int rate = 8000) { openWav(Form2->WAV2, samples, rate); }
};

TEST_F(PelmarickTest, StartsWithItsControlsAsLaidOut)
{
    auto* f = start();
    EXPECT_EQ(f->Caption(), "Pelmarick");
    EXPECT_EQ(f->ClientWidth(), 770);
    EXPECT_EQ(f->ClientHeight(), 480);
    // Each paint box shares its rectangle with an image, so a layout change has to move both. The
    // plots lie 40 pixels in and 10 down from their frames, which leaves room at the left and
    // below for the axis labels that later cases look for.
    struct Place { QWidget* w; QRect r; } places[] = {
        {f->PaintBox1, {120, 10, 650, 230}}, {f->Image2, {120, 10, 650, 230}},
        {f->PaintBox2, {160, 20, 600, 200}}, {f->Image3, {160, 20, 600, 200}},
        {f->PaintBox3, {120, 240, 650, 230}}, {f->Image4, {120, 240, 650, 230}},
        {f->PaintBox4, {160, 250, 600, 200}}, {f->Image5, {160, 250, 600, 200}},
        {f->Panel1, {10, 8, 100, 230}}, {f->ScrollBar1, {60, 40, 20, 180}},
        {f->Button1, {10, 250, 100, 30}}, {f->Image1, {10, 420, 100, 50}},
    };
    for (const Place& p : places)
        EXPECT_EQ(p.w->geometry(), p.r) << p.w->objectName().toStdString();
    EXPECT_EQ(f->Label1->pos(), QPoint(5, 5));
    EXPECT_EQ(f->Label2->pos(), QPoint(24, 48));
    EXPECT_EQ(f->Label3->pos(), QPoint(30, 176));
    EXPECT_EQ(f->Label1->Caption(), "平均化長：2");
    EXPECT_EQ(f->Label2->Caption(), "40");
    EXPECT_EQ(f->Label3->Caption(), "2");
    EXPECT_EQ(f->Label1->font().pixelSize(), 13);
    EXPECT_TRUE(f->Label1->font().bold());
    EXPECT_EQ(f->ScrollBar1->parentWidget(), f->Panel1);
    EXPECT_EQ(f->ScrollBar1->Min(), 0);
    EXPECT_EQ(f->ScrollBar1->Max(), 19);
    // The bar runs backwards: its highest position, 19, stands for the shortest averaging length,
    // 2. That is why the labels read 40 at the top and 2 at the bottom.
    EXPECT_EQ(f->ScrollBar1->Position(), 19);
    EXPECT_EQ(f->Button1->Caption(), "フィルタリング");
    EXPECT_FALSE(f->Button1->isEnabled());
    struct Item { vcl::TMenuItem* item; const char* caption; } items[] = {
        {f->WAV2, "WAVファイル入力"}, {f->N5, "録音（ノイズ付加）"}, {f->N12, "録音（ノイズ無し）"},
        {f->N7, "入力音声"}, {f->N8, "出力音声"}, {f->N10, "入力音声"}, {f->N11, "出力音声"},
        {f->N4, "高周波ノイズ付加"}, {f->N1, "終了"}, {f->N13, "使用方法"}, {f->N14, "このソフトウェアについて"}};
    for (const Item& i : items)
        EXPECT_EQ(i.item->Caption(), QString::fromUtf8(i.caption));
    EXPECT_EQ(f->OpenDialog1->Filter, "WAVファイル|*.wav");
    EXPECT_EQ(f->SaveDialog1->Filter, "WAVファイル|*.wav");
    EXPECT_EQ(f->averagingLength, 2);
    // Starting the program already counts one key-up, so later cases take the count before an
    // action and compare differences.
    EXPECT_EQ(harness.tabKeyUps(), 1);
}

TEST_F(PelmarickTest, TheBarSetsTheLengthOnly)
{
    auto* f = start();
    // The length is 40 - 2 * position: both ends of the bar give 40 and 2, and position 7 gives 40
    // - 14 = 26.
    struct Case { int pos; int L; const char* label; } cases[] = {
        {0, 40, "平均化長：40"}, {19, 2, "平均化長：2"}, {7, 26, "平均化長：26"}};
    for (const Case& c : cases) {
        f->ScrollBar1->setPosition(c.pos);
        EXPECT_EQ(f->averagingLength, c.L);
        EXPECT_EQ(f->Label1->Caption(), c.label);
    }
    // The count is still the one from the start, so moving the bar adds none.
    EXPECT_EQ(harness.tabKeyUps(), 1);
}

TEST_F(PelmarickTest, OpeningAddsWhiteNoiseFromTheSeededGenerator)
{
    auto* f = start();
    // Moves the bar off its starting position, so that the reset to 19 checked after the open is a
    // real change.
    f->ScrollBar1->setPosition(3);
    std::vector<std::int16_t> x = testSound(80000);
    for (std::size_t i = 0; i < 100; ++i)
        x[i] = 32000;  // sums beyond 16 bits wrap around
    // The clock has to be set before the open, since its value seeds the noise that the open adds.
    harness.setClock(424242);
    const int keyUps = harness.tabKeyUps();
    load(x);
    EXPECT_TRUE(harness.takeMessages().isEmpty());
    EXPECT_EQ(harness.tabKeyUps() - keyUps, 2);
    // Seeding with the clock's value replays the draws of the open from the first one.
    vcl::srand(424242);
    // This takes one draw for each of the 80000 samples, so the generator ends where the open left
    // it. The noise command clicked further down goes on from that point; an extra draw in between
    // would shift its cut-off and all its noise.
    const auto noisy = withWhiteNoise(x);
    ASSERT_EQ(samplesOf(f->noisySamples), noisy);
    EXPECT_EQ(samplesOf(f->sourceSamples), x);
    int wrapped = 0;
    // The first 100 inputs are 32000, so a negative result can only come from a sum that passed
    // 32767. That takes noise above 767, which roughly 31 draws in 100 give, well over the 10
    // asked for.
    for (std::size_t i = 0; i < 100; ++i)
        wrapped += noisy[i] < 0;
    EXPECT_GT(wrapped, 10);
    EXPECT_EQ(f->sampleCount, 80000);
    EXPECT_EQ(f->samplingRate, 8000);
    EXPECT_EQ(f->secondCount, 10);
    // The whole sound is spread over the 600 pixels of the plot, which makes 60 pixels per second
    // for these ten seconds.
    EXPECT_DOUBLE_EQ(f->pixelsPerSample, 600.0 / 80000);
    EXPECT_TRUE(f->Button1->isEnabled());
    EXPECT_EQ(f->ScrollBar1->Position(), 19);
    EXPECT_EQ(f->Label1->Caption(), "平均化長：2");
    EXPECT_TRUE(f->noiseValues.empty());

    // Second labels 0, 2, 4, 6, 8 on the frames, ticks on both plots.
    QImage img = grabClient(f);
    for (int p = 0; p < 10; ++p) {
        // The label boxes start one pixel left of the second's place on the plot: 120 + 39 = 159,
        // with the plot's left edge at 160.
        const int x0 = 120 + 39 + 60 * p;
        const int inputLabel = darkPixels(img, QRect(x0, 10 + 211, 10, 16));
        const int outputLabel = darkPixels(img, QRect(x0, 240 + 211, 10, 16));
        if (p % 2 == 0) {
            EXPECT_GT(inputLabel, 3) << p;
            EXPECT_GT(outputLabel, 3) << p;
            if (p > 0) {
                EXPECT_EQ(img.pixelColor(160 + 60 * p, 20 + 195), QColor(Qt::black)) << p;
                EXPECT_EQ(img.pixelColor(160 + 60 * p, 250 + 195), QColor(Qt::black)) << p;
            }
        } else {
            EXPECT_EQ(inputLabel, 0) << p;
        }
    }
    EXPECT_GT(countColor(img, QRect(160, 20, 600, 200), Qt::red), 3000);
    // The rectangle leaves out the one-pixel edge at the top and sides and the lowest 19 rows,
    // where the ticks are.
    EXPECT_EQ(countColor(img, QRect(161, 251, 598, 180), Qt::white), 598 * 180);  // the empty output plot

    // The high-frequency noise replaces the white noise: the sequence goes on
    // with the cut-off and then one value per sample.
    const int keyUps2 = harness.tabKeyUps();
    f->N4->Click();
    EXPECT_EQ(harness.tabKeyUps() - keyUps2, 1);
    // Replays the sequence from the seed and throws away the 80000 white-noise draws, so that the
    // next draw is the one the cut-off was made from.
    vcl::srand(424242);
    for (std::size_t i = 0; i < x.size(); ++i)
        vcl::rand();
    // One draw is mapped to a cut-off between 0.4 and 0.45 of the sampling rate.
    const double fc = vcl::rand() * 0.05 / 32767 + 0.4;
    EXPECT_DOUBLE_EQ(f->noiseCutoff, fc);
    std::vector<double> noise(x.size());
    // One draw per sample in sample order, scaled to +4096 .. -4096, twice the reach of the white
    // noise.
    for (double& v : noise)
        v = (vcl::rand() / 32767.0 - 0.5) * (-8192);
    ASSERT_EQ(f->noiseValues, noise);
    // The high-pass taps as the formula writes them, and the sum in a plain loop.
    double h[101];
    // The middle tap is set apart because the formula for the others would divide by zero at s =
    // 0. With fc = 0.4 it is 0.2.
    h[50] = 1 - 2 * fc;
    // The taps are symmetric about index 50, so each sine is used for both sides.
    for (int s = 1; s <= 50; ++s)
        h[50 + s] = h[50 - s] = std::sin(6.283185307179586 * fc * s) * (-2 * fc) / (6.283185307179586 * fc * s);
    const auto hf = samplesOf(f->noisySamples);
    int exact = 0;
    for (std::size_t i = 0; i < x.size(); ++i) {
        double acc = 0;
        // The bound k <= i treats everything before the first sample as zero, so the first 100
        // outputs use fewer taps.
        for (std::size_t k = 0; k <= 100 && k <= i; ++k)
            acc += h[k] * noise[i - k];
        const std::int16_t expected = wrap16(x[i] + static_cast<long long>(acc));
        // The two sums may round differently, and when a sum lies next to an integer the
        // truncation can then land one step apart. Wrapping the difference keeps 32767 and -32768
        // one step apart instead of 65535.
        ASSERT_LE(std::abs(int(wrap16(hf[i] - expected))), 1) << i;
        exact += hf[i] == expected;
    }
    // The one-step allowance is for rare cases: at most 99 of the 80000 samples may use it.
    EXPECT_GT(exact, 79900);
    // scipy's firwin high-pass (rectangular window, unscaled) and lfilter.
    const std::vector<double> xd(x.begin(), x.end());
    // The inputs are the clean sound, the noise and the cut-off. The last line wraps to 16 bits by
    // hand: 33000 + 32768 = 65768, modulo 65536 is 232, less 32768 is -32536.
    auto py = testsupport::runPython(
        "from scipy.signal import firwin, lfilter\n"
        "h = firwin(101, inputs[2][0], pass_zero=False, window='boxcar', scale=False, fs=1.0)\n"
        "y = np.trunc(lfilter(h, [1.0], inputs[1])).astype(np.int64)\n"
        "outputs.append(((inputs[0].astype(np.int64) + y + 32768) % 65536) - 32768)\n",
        {xd, noise, {fc}});
    ASSERT_TRUE(py.ok) << py.error;
    for (std::size_t i = 0; i < hf.size(); ++i)
        ASSERT_LE(std::abs(int(wrap16(hf[i] - static_cast<long long>(py.outputs[0][i])))), 1) << i;

    EXPECT_TRUE(f->Button1->isEnabled());
    EXPECT_EQ(f->averagingLength, 2);
    img = grabClient(f);
    // After the noise is replaced, the input frame carries a label at every second, the odd ones
    // included, which the open left blank.
    for (int p = 0; p < 10; ++p)
        EXPECT_GT(darkPixels(img, QRect(120 + 39 + 60 * p, 10 + 211, 10, 16)), 3) << p;
}

TEST_F(PelmarickTest, MovingAverageMatchesNumpyAndTheEdgeCases)
{
    auto* f = start();
    harness.setClock(5);
    load(testSound(20000, 30000));
    // These positions give L = 2, 40 and 20. The filter runs three times on the same noisy input,
    // so a run must not depend on the output of the one before.
    for (int pos : {19, 0, 10}) {
        f->ScrollBar1->setPosition(pos);
        const int keyUps = harness.tabKeyUps();
        f->Button1->Click();
        EXPECT_EQ(harness.tabKeyUps() - keyUps, 1);
        EXPECT_TRUE(f->Button1->isEnabled());
        const auto x = samplesOf(f->noisySamples);
        const std::vector<double> xd(x.begin(), x.end());
        // The full convolution with ones, cut to the input's length, gives at each place the sum
        // of that sample and up to L - 1 earlier ones. The divisor is L even at the start, where
        // fewer samples exist, and np.trunc rounds toward zero.
        auto py = testsupport::runPython(
            "L = int(inputs[1][0])\n"
            "s = np.convolve(inputs[0], np.ones(L))[:len(inputs[0])]\n"
            "outputs.append(np.trunc(s / L))\n",
            {xd, {double(f->averagingLength)}});
        ASSERT_TRUE(py.ok) << py.error;
        const auto y = samplesOf(f->outputSamples);
        for (std::size_t i = 0; i < y.size(); ++i)
            ASSERT_EQ(y[i], py.outputs[0][i]) << i;
    }

    keepPicture(grabClient(f), "pelmarick.png");

    // L = 2: the mean of two samples, truncated toward zero. A recording
    // without noise feeds the samples unchanged.
    std::vector<std::int16_t> fed(80000, 4000);
    // Small negative values tell truncation from rounding down: -3/2 gives -1 when truncated and
    // would give -2 when floored.
    fed[0] = -2;
    fed[1] = -1;
    harness.sound().feedInput(fed);
    f->N12->Click();
    ASSERT_EQ(samplesOf(f->noisySamples), fed);
    f->Button1->Click();
    EXPECT_EQ(f->outputSamples[0], -1);  // trunc(-2/2)
    EXPECT_EQ(f->outputSamples[1], -1);  // trunc(-3/2)
    EXPECT_EQ(f->outputSamples[2], 1999);  // trunc((4000 - 1)/2)
    EXPECT_EQ(f->outputSamples[3], 4000);
    f->ScrollBar1->setPosition(0);  // L = 40
    f->Button1->Click();
    // From i = 2 on, the window holds -2, -1 and i - 1 samples of 4000. At i = 2 that is (4000 -
    // 3) / 40 = 99.9, cut to 99 by the integer division.
    for (int i = 2; i < 39; ++i)
        ASSERT_EQ(f->outputSamples[std::size_t(i)], (4000 * (i - 1) - 3) / 40) << i;
    EXPECT_EQ(f->outputSamples[39], (4000 * 38 - 3) / 40);
    // Index 41 is the first whose 40 samples, 2 .. 41, contain neither negative value, so it
    // reaches the full 4000.
    EXPECT_EQ(f->outputSamples[41], 4000);
    const QImage img = grabClient(f);
    EXPECT_GT(countColor(img, QRect(160, 250, 600, 200), Qt::blue), 500);
    // Blue ticks every two seconds on the output plot.
    for (int p = 2; p < 10; p += 2)
        EXPECT_EQ(img.pixelColor(160 + 60 * p, 250 + 195), QColor(Qt::blue)) << p;
}

TEST_F(PelmarickTest, ConstantInputRisesOverTheFirstLSamples)
{
    auto* f = start();
    harness.sound().feedInput(std::vector<std::int16_t>(80000, 4000));
    f->N12->Click();
    // A recording sets the length back to 2, so the bar has to be moved after it and before the
    // filter runs.
    f->ScrollBar1->setPosition(0);  // L = 40
    f->Button1->Click();
    // Each sample of 4000 adds 4000 / 40 = 100 while the window fills, so the ramp is exact and
    // reaches 4000 at i = 39.
    for (int i = 0; i < 40; ++i)
        ASSERT_EQ(f->outputSamples[std::size_t(i)], 100 * (i + 1)) << i;
    EXPECT_EQ(f->outputSamples[79999], 4000);
}

TEST_F(PelmarickTest, RecordingsWithAndWithoutNoise)
{
    auto* f = start();
    std::vector<std::int16_t> fed(80000);
    // The silent first 2000 samples give the trace a flat stretch, which is checked for its row at
    // the end.
    for (std::size_t i = 0; i < fed.size(); ++i)
        fed[i] = i < 2000 ? 0 : std::int16_t(10000 * std::sin(2 * std::numbers::pi * 0.05 * double(i)));
    harness.setClock(900);
    harness.sound().feedInput(fed);
    f->ScrollBar1->setPosition(4);
    int keyUps = harness.tabKeyUps();
    f->N5->Click();
    EXPECT_TRUE(harness.takeMessages().isEmpty());
    // The 80000 samples arrive in 160 buffers of 500, each counted once, with one key-up before
    // them and one after.
    EXPECT_EQ(harness.tabKeyUps() - keyUps, 1 + 160 + 1);
    EXPECT_EQ(samplesOf(f->sourceSamples), fed);
    vcl::srand(900);
    EXPECT_EQ(samplesOf(f->noisySamples), withWhiteNoise(fed));
    EXPECT_EQ(f->header.dataSize, 160000);
    EXPECT_EQ(f->sampleCount, 80000);
    EXPECT_EQ(f->averagingLength, 2);
    EXPECT_TRUE(f->Button1->isEnabled());
    QImage img = grabClient(f);
    EXPECT_GT(countColor(img, QRect(160, 20, 600, 200), Qt::red), 5000);

    harness.sound().feedInput(fed);
    keyUps = harness.tabKeyUps();
    f->N12->Click();
    EXPECT_EQ(harness.tabKeyUps() - keyUps, 1 + 160 + 1);
    EXPECT_EQ(samplesOf(f->noisySamples), fed);
    // A new input leaves no filtered output behind from an earlier sound.
    EXPECT_FALSE(f->outputSamples);
    // Where the recording is silent its trace lies on the centre line.
    img = grabClient(f);
    // One pixel column stands for about 133 samples, so column 5 lies well inside the silence. The
    // rows above and below must stay white, which the recording without noise makes possible.
    EXPECT_EQ(img.pixelColor(160 + 5, 20 + 99), QColor(Qt::white));
    EXPECT_EQ(img.pixelColor(160 + 5, 20 + 100), QColor(Qt::red));
    EXPECT_EQ(img.pixelColor(160 + 5, 20 + 101), QColor(Qt::white));
    ASSERT_EQ(harness.sound().recordings().size(), 2u);
    // Buffer lengths are in bytes: 1000 bytes are 500 samples of 16 bits.
    EXPECT_EQ(harness.sound().recordings()[1].bufferLengths.front(), 1000u);
}

TEST_F(PelmarickTest, GuardsAnswerWithTheirMessages)
{
    auto* f = start();
    const int keyUps = harness.tabKeyUps();
    for (vcl::TMenuItem* item : {f->N4, f->N7, f->N8, f->N10, f->N11})
        item->Click();
    // All five commands answer with the same text, once each, while there is no sound.
    EXPECT_EQ(harness.takeMessages(), QStringList(5, "音声を入力して下さい。"));
    EXPECT_EQ(harness.tabKeyUps() - keyUps, 1);  // only the noise command's
    harness.nextFileName("");
    f->WAV2->Click();
    EXPECT_EQ(harness.takeMessages(), QStringList({"WAVファイルを選択して下さい。"}));
    EXPECT_FALSE(f->Button1->isEnabled());

    load(testSound(3000));
    // With a sound loaded but not yet filtered, the output commands ask for the filter instead of
    // for a sound.
    f->N8->Click();
    f->N11->Click();
    EXPECT_EQ(harness.takeMessages(), QStringList(2, "フィルタリングを行なって下さい。"));
    f->Button1->Click();
    f->N4->Click();  // a new noisy input drops the output
    f->N8->Click();
    EXPECT_EQ(harness.takeMessages(), QStringList({"フィルタリングを行なって下さい。"}));
    // An empty file name stands for a cancelled dialog. Saving has its own text for it, different
    // from that of opening.
    harness.nextFileName("");
    f->N7->Click();
    EXPECT_EQ(harness.takeMessages(), QStringList({"WAVファイルを選択またはファイル名を入力して下さい。"}));
    // A cancelled open keeps everything.
    harness.nextFileName("");
    f->WAV2->Click();
    harness.takeMessages();
    EXPECT_TRUE(f->noisySamples);
    EXPECT_TRUE(f->Button1->isEnabled());
    EXPECT_TRUE(harness.sound().plays().empty());
}

TEST_F(PelmarickTest, SavesAndPlaysInputAndOutput)
{
    auto* f = start();
    // The length is deliberately no multiple of the block size: playback sends 10 blocks of 500
    // and leaves out the last 3 samples, while the save has to write all 5003.
    load(testSound(5003), 22050);
    f->ScrollBar1->setPosition(15);
    f->Button1->Click();
    // One name has no extension and the other a foreign one; both files must end up with .wav. The
    // samples are copied here, before any save or play, so a command that altered them would be
    // noticed.
    struct Case { vcl::TMenuItem* save; vcl::TMenuItem* play; const char* name; std::vector<std::int16_t> samples; } cases[] = {
        {f->N7, f->N10, "input", samplesOf(f->noisySamples)},
        {f->N8, f->N11, "output.raw", samplesOf(f->outputSamples)},
    };
    const auto in = readBytes(tempPath("in.wav"));
    const int keyUps = harness.tabKeyUps();
    for (const Case& c : cases) {
        harness.nextFileName(tempPath(c.name));
        c.save->Click();
        const auto bytes = readBytes(tempPath(QString(c.name).section('.', 0, 0) + ".wav"));
        // The first 44 bytes, the header, are those of the opened file, so saving carries the
        // format over unchanged.
        EXPECT_TRUE(std::equal(in.begin(), in.begin() + 44, bytes.begin()));
        EXPECT_EQ(samplesOfWav(bytes), c.samples);
        c.play->Click();
        const auto& play = harness.sound().plays().back();
        EXPECT_EQ(play.format.nSamplesPerSec, 22050u);
        ASSERT_EQ(play.blocks.size(), 10u);
        for (std::size_t b = 0; b < 10; ++b)
            EXPECT_TRUE(std::equal(play.blocks[b].begin(), play.blocks[b].end(), c.samples.begin() + std::ptrdiff_t(b * 500)));
    }
    EXPECT_TRUE(harness.takeMessages().isEmpty());
    // Ten blocks for each of the two plays; the saves add nothing.
    EXPECT_EQ(harness.tabKeyUps() - keyUps, 20);
    harness.sound().refuseOutput(true);
    f->N10->Click();
    EXPECT_EQ(harness.takeMessages(), QStringList({"デバイス再オープンエラー"}));
    // A refused device stops the play before any block is counted.
    EXPECT_EQ(harness.tabKeyUps() - keyUps, 20);
}

}  // namespace
