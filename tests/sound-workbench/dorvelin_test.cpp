// Dorvelin driven as a user would: open a sound, tune, filter, play, save.
#include "dorvelin/Unit2.h"

#include "program_test.h"
#include "python_reference.h"
#include "signals.h"

#include <cmath>
#include <numbers>

using dorvelin::Form2;
using namespace testsupport;

namespace {

std::vector<std::int16_t> outputOf(const dorvelin::TForm2* f)
{
    // The samples are copied, so a result kept from one run can still be compared after a later
    // click replaces the form's output.
    return std::vector<std::int16_t>(f->outputSamples.data(), f->outputSamples.data() + f->outputSamples.size());
}

// load() reaches the form through the global Form2 rather than through a parameter, so a test
// calls start() first.
class DorvelinTest : public testsupport::ProgramTest {
protected:
    dorvelin::TForm2* start() { return open(Form2); }

    // Opens the samples as a WAV file through the open dialog.
    void load(const std::vector<std::int16_t>& samples, int rate = 8000) { openWav(Form2->WAV1, samples, rate); }
};

TEST_F(DorvelinTest, StartsWithItsControlsAsLaidOut)
{
    auto* f = start();
    EXPECT_EQ(f->Caption(), "Dorvelin");
    EXPECT_EQ(f->ClientWidth(), 850);
    EXPECT_EQ(f->ClientHeight(), 480);
    // The laid-out text has two decimals; once the program writes the label itself, the same r
    // reads "r=0.9".
    EXPECT_EQ(f->Label1->Caption(), "r=0.90");
    EXPECT_EQ(f->Label2->Caption(), "f0=0.25");
    // Position 10 stands for r = 1 - 10/100 = 0.9 and position 250 for f0 = 0.5 - 250/1000 = 0.25,
    // so moving either slider up lowers its value.
    EXPECT_EQ(f->ScrollBar1->Position(), 10);
    EXPECT_EQ(f->ScrollBar2->Position(), 250);
    EXPECT_FALSE(f->Button1->isEnabled());
    EXPECT_EQ(f->PaintBox2->geometry(), QRect(230, 20, 600, 200));
    EXPECT_EQ(f->W1, 650.0);
    EXPECT_EQ(f->H4, 200.0);
    EXPECT_EQ(f->OpenDialog1->Filter, "WAVファイル|*.wav");
    // Opening the window already counts one key-up, so a test that counts later ones takes a
    // baseline first.
    EXPECT_EQ(harness.tabKeyUps(), 1);
    // The initial section: r = 0.9, f0 = 0.25.
    EXPECT_NEAR(f->notch.b2, 0.81, 1e-15);
    // At f0 = 0.25 the cosine c is zero, so (2 - 2c) / (1 - 2rc + r²) shrinks to 2 / (1 + 0.81).
    // The tolerance allows for the cosine not being exactly zero in floating point.
    EXPECT_NEAR(f->notch.dcGain, 2 / 1.81, 1e-15);
}

TEST_F(DorvelinTest, SlidersSetTheSectionAndItsLabels)
{
    auto* f = start();
    struct Case { int r; int f; const char* rLabel; const char* fLabel; } cases[] = {
        {50, 1, "r=0.5", "f0=0.499"},
        {1, 499, "r=0.99", "f0=0.001"},
        {11, 250, "r=0.89", "f0=0.25"},
    };
    for (const Case& c : cases) {
        f->ScrollBar1->setPosition(c.r);
        f->ScrollBar2->setPosition(c.f);
        EXPECT_EQ(f->Label1->Caption(), c.rLabel);
        EXPECT_EQ(f->Label2->Caption(), c.fLabel);
        const double cosine = std::cos(2 * std::numbers::pi * f->notch.f0);
        EXPECT_DOUBLE_EQ(f->notch.b1, -2 * f->notch.r * cosine);
        EXPECT_DOUBLE_EQ(f->notch.a1, -2 * cosine);
    }
}

TEST_F(DorvelinTest, OpeningASoundLabelsInHertzAndEnablesFiltering)
{
    auto* f = start();
    // Moving the slider away first gives the later check for 10 its meaning: opening a sound puts
    // r back to 0.9.
    f->ScrollBar1->setPosition(30);
    load(sine(16000, 0.01, 10000));
    EXPECT_TRUE(harness.takeMessages().isEmpty());
    EXPECT_EQ(f->sampleCount, 16000);
    EXPECT_EQ(f->secondCount, 2);
    // With a sound loaded the label shows f0 times the sampling rate: 0.25 · 8000 = 2000.
    EXPECT_EQ(f->Label2->Caption(), "f0=2000");
    EXPECT_EQ(f->ScrollBar1->Position(), 10);
    EXPECT_EQ(f->Label1->Caption(), "r=0.9");
    EXPECT_TRUE(f->Button1->isEnabled());
}

TEST_F(DorvelinTest, FilterMatchesTheRecursionAndScipy)
{
    auto* f = start();
    std::vector<std::int16_t> x(4000);
    // The subtraction is unsigned, so for i = 0 it wraps, and the cast to 16 bits brings back
    // -10000. The values stay within -10000 to 10010 and are the same on every run.
    for (std::size_t i = 0; i < x.size(); ++i)
        x[i] = std::int16_t((i * 7919 % 20011) - 10000);
    load(x);
    f->ScrollBar1->setPosition(5);    // r = 0.95
    f->ScrollBar2->setPosition(380);  // f0 = 0.12
    f->Button1->Click();
    const auto y = outputOf(f);
    EXPECT_EQ(y, referenceNotch(x, 0.95, 0.12));

    const std::vector<double> xd(x.begin(), x.end());
    // g is the section's gain at zero frequency, the sum of the numerator taps over the sum of the
    // denominator taps, so dividing by it passes a constant unchanged. The last step cuts toward
    // zero and folds into 16 bits: 40000 becomes (40000 + 32768) % 65536 - 32768 = -25536. The
    // script relies on runPython for np, inputs and outputs.
    auto py = testsupport::runPython(
        "from scipy.signal import lfilter\n"
        "r, f0 = 0.95, 0.12\n"
        "c = np.cos(2*np.pi*f0)\n"
        "g = (2-2*c)/(1-2*r*c+r*r)\n"
        "y = np.trunc(lfilter([1, -2*c, 1], [1, -2*r*c, r*r], inputs[0]) / g)\n"
        "outputs.append(((y.astype(np.int64) + 32768) % 65536) - 32768)\n",
        {xd});
    ASSERT_TRUE(py.ok) << py.error;
    ASSERT_EQ(py.outputs[0].size(), y.size());
    for (std::size_t i = 0; i < y.size(); ++i)
        ASSERT_NEAR(py.outputs[0][i], y[i], 1.0) << "sample " << i;  // rounding of the two forms differs

    // Filtering again without moving a slider gives the same output.
    f->Button1->Click();
    // A filter that carried its state over from the first run would differ from y at the start.
    EXPECT_EQ(outputOf(f), y);
}

TEST_F(DorvelinTest, StartSectionRemovesAQuarterRateSineAndPassesAConstant)
{
    auto* f = start();
    load(sine(8000, 0.25, 0) /* zeros */);
    // Four samples make one period, 0, 12000, 0, -12000, so the tone sits exactly at f0 = 0.25,
    // the notch of the start section.
    std::vector<std::int16_t> tone(8000);
    for (int i = 0; i < 8000; ++i)
        tone[std::size_t(i)] = std::int16_t(i % 4 == 1 ? 12000 : i % 4 == 3 ? -12000 : 0);
    load(tone);
    f->Button1->Click();
    auto y = outputOf(f);
    int late = 0;
    // The start-up transient shrinks about as 0.9 to the power n. After 400 samples that factor is
    // near 5e-19, so practically nothing of the 12000 may be left.
    for (std::size_t i = 400; i < y.size(); ++i)
        late = std::max(late, std::abs(int(y[i])));
    EXPECT_LE(late, 1);

    load(std::vector<std::int16_t>(8000, 5000));
    f->Button1->Click();
    y = outputOf(f);
    // The tolerance covers the cut toward zero, which can turn a value just below 5000 into 4999.
    EXPECT_NEAR(y.back(), 5000, 1);
}

TEST_F(DorvelinTest, OutputBeyondSixteenBitsWrapsAround)
{
    auto* f = start();
    // Small r and small f0: the division by the tiny gain at zero frequency
    // lifts a high tone far beyond 16 bits.
    std::vector<std::int16_t> x(2000);
    for (std::size_t i = 0; i < x.size(); ++i)
        x[i] = std::int16_t(i % 2 ? 3000 : -3000);
    load(x);
    f->ScrollBar1->setPosition(50);   // r = 0.5
    f->ScrollBar2->setPosition(499);  // f0 = 0.001
    f->Button1->Click();
    const auto y = outputOf(f);
    EXPECT_EQ(y, referenceNotch(x, 0.5, 0.001));
    // Sample 1 alone: (x1 - 2c x0) / gain is far outside 16 bits, and the
    // stored value is its low 16 bits.
    const double c = std::cos(2 * std::numbers::pi * 0.001);
    const double gain = (2 - 2 * c) / (1 - c + 0.25);
    // With r = 0.5 the feedback 2·r·c·y0 is c·y0, and y0 before the division is just x0 = -3000.
    // The sum is near 6000 and the gain near 0.000158, so the quotient is about 38 million.
    const double y1 = 3000 - 2 * c * -3000 + c * -3000;
    const long long whole = static_cast<long long>(y1 / gain);
    // Without this check the test could pass on a value that needs no wrapping.
    ASSERT_GT(std::llabs(whole), 32768);
    EXPECT_EQ(y[1], std::int16_t(std::uint16_t(whole & 0xFFFF)));
}

TEST_F(DorvelinTest, TracesShowRedInputBlueOutputAndSecondTicks)
{
    auto* f = start();
    load(sine(24000, 0.003, 20000));  // 3 s
    const QImage before = grabClient(f);
    const QRect inputPlot(230, 20, 600, 200), outputPlot(230, 250, 600, 200);
    EXPECT_GT(countColor(before, inputPlot, Qt::red), 1000);
    EXPECT_EQ(countColor(before, outputPlot, Qt::blue), 0);
    // Ticks at 1 s and 2 s: 200 and 400 pixels in, ten pixels up from the bottom of both plots.
    for (int x : {230 + 200, 230 + 400}) {
        EXPECT_EQ(before.pixelColor(x, 20 + 199), QColor(Qt::black)) << x;
        EXPECT_EQ(before.pixelColor(x, 20 + 191), QColor(Qt::black)) << x;
        EXPECT_EQ(before.pixelColor(x, 250 + 195), QColor(Qt::black)) << x;
    }
    f->Button1->Click();
    const QImage after = grabClient(f);
    EXPECT_GT(countColor(after, outputPlot, Qt::blue), 1000);
    // The output survives a repaint of the window: it lies on the image too.
    f->Refresh();
    EXPECT_GT(countColor(grabClient(f), outputPlot, Qt::blue), 1000);
}

TEST_F(DorvelinTest, ASampleOfMinus32768IsDrawnUpright)
{
    auto* f = start();
    std::vector<std::int16_t> x(800, 0);
    // 800 samples on 600 pixels put sample 400 at column 300, inside the ten-pixel window that
    // starts at 295.
    x[400] = -32768;
    load(x);
    // 32768 does not fit in a signed 16-bit value, so the magnitude has to be held in a wider
    // type.
    EXPECT_EQ(f->peakMagnitude, 32768);
    // The lowest point of the trace is at the bottom of the input plot.
    const QImage img = grabClient(f);
    EXPECT_GT(countColor(img, QRect(230 + 295, 20 + 190, 10, 10), Qt::red), 0);
    // A sign lost to overflow would send the spike upward into these rows; the silent samples lie
    // below them, near the middle.
    EXPECT_EQ(countColor(img, QRect(230, 20, 600, 90), Qt::red), 0);
}

TEST_F(DorvelinTest, PlaysBothSignalsInTenBlocks)
{
    auto* f = start();
    // Ten blocks of 8000 use 80000 samples, so the last 9 are left out of the play.
    auto x = sine(80009, 0.01, 8000);
    load(x);
    f->Button1->Click();
    const int keyUps = harness.tabKeyUps();
    f->N5->Click();
    f->N6->Click();
    EXPECT_TRUE(harness.takeMessages().isEmpty());
    ASSERT_EQ(harness.sound().plays().size(), 2u);
    const auto y = outputOf(f);
    for (int p = 0; p < 2; ++p) {
        const auto& play = harness.sound().plays()[std::size_t(p)];
        EXPECT_EQ(play.format.nSamplesPerSec, 8000u);
        EXPECT_EQ(play.format.nAvgBytesPerSec, 16000u);
        EXPECT_EQ(play.format.nChannels, 1);
        EXPECT_TRUE(play.closed);
        ASSERT_EQ(play.blocks.size(), 10u);
        const auto& signal = p == 0 ? x : y;
        for (std::size_t b = 0; b < 10; ++b) {
            ASSERT_EQ(play.blocks[b].size(), 8000u);
            EXPECT_TRUE(std::equal(play.blocks[b].begin(), play.blocks[b].end(), signal.begin() + std::ptrdiff_t(b * 8000)));
        }
    }
    // One key-up per finished block and one at the end of each play.
    EXPECT_EQ(harness.tabKeyUps() - keyUps, 22);
}

TEST_F(DorvelinTest, SavesTheOutputWithTheLoadedHeader)
{
    auto* f = start();
    const auto x = sine(3000, 0.05, 9000);
    load(x, 11025);
    f->Button1->Click();
    // The .txt ending is replaced on saving: the bytes are looked for in out.wav.
    harness.nextFileName(tempPath("out.txt"));
    f->WAV2->Click();
    EXPECT_TRUE(harness.takeMessages().isEmpty());
    EXPECT_TRUE(f->Button1->isEnabled());
    const auto bytes = readBytes(tempPath("out.wav"));
    ASSERT_EQ(bytes.size(), 44u + 6000u);
    const auto in = readBytes(tempPath("in.wav"));
    // Filtering keeps the number of samples, so the 44 header bytes of the loaded file, sizes
    // included, still fit the output.
    EXPECT_TRUE(std::equal(in.begin(), in.begin() + 44, bytes.begin()));
    const auto y = outputOf(f);
    // WAV stores the low byte first: sample i lies at bytes 44 + 2i and 45 + 2i.
    for (std::size_t i = 0; i < y.size(); ++i)
        ASSERT_EQ(std::int16_t(bytes[44 + 2 * i] | (bytes[45 + 2 * i] << 8)), y[i]);
}

TEST_F(DorvelinTest, GuardsAnswerWithTheirMessages)
{
    auto* f = start();
    // Nothing loaded yet.
    f->WAV2->Click();
    f->N5->Click();
    f->N6->Click();
    EXPECT_EQ(harness.takeMessages(), QStringList({"音声を入力して下さい。", "音声を入力して下さい。", "音声を入力して下さい。"}));
    EXPECT_TRUE(f->Button1->isEnabled());  // the save handler enables it on every path

    // A cancelled open keeps what there was and leaves filtering disabled.
    harness.nextFileName("");
    f->WAV1->Click();
    EXPECT_EQ(harness.takeMessages(), QStringList({"WAVファイルを選択して下さい。"}));
    // The button was enabled just above, so this shows that the open handler itself turned it off.
    EXPECT_FALSE(f->Button1->isEnabled());

    load(sine(1000, 0.1, 1000));
    // With a sound but no output, these two items ask for filtering instead of for a sound.
    f->N6->Click();
    f->WAV2->Click();
    EXPECT_EQ(harness.takeMessages(), QStringList({"フィルタリングして下さい。", "フィルタリングして下さい。"}));

    f->Button1->Click();
    harness.nextFileName("");
    f->WAV2->Click();
    EXPECT_EQ(harness.takeMessages(), QStringList({"WAVファイルを選択またはファイル名を入力して下さい。"}));
    EXPECT_TRUE(harness.sound().plays().empty());
}

TEST_F(DorvelinTest, AFileThatIsNoSoundChangesNothing)
{
    auto* f = start();
    load(sine(1000, 0.1, 1000));
    f->Button1->Click();
    const auto y = outputOf(f);

    struct Case { QByteArray bytes; const char* message; } cases[] = {
        {"not a wave file at all", "WAVファイルではありません。"},
        {QByteArray::fromHex("52494646240000005741564566"
                             "6d74201000000001000200401f0000007d000004001000646174610000000000"),
         "16ビットPCMのモノラルのWAVファイルを選択して下さい。"},
    };
    // A filtered sound is already in place, so its count, its output and the enabled button must
    // outlast each refused file.
    for (const Case& c : cases) {
        const QString path = tempPath("bad.wav");
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(c.bytes);
        file.close();
        harness.nextFileName(path);
        f->WAV1->Click();
        EXPECT_EQ(harness.takeMessages(), QStringList({c.message}));
        EXPECT_EQ(f->sampleCount, 1000);
        EXPECT_EQ(outputOf(f), y);
        EXPECT_TRUE(f->Button1->isEnabled());
    }
    harness.nextFileName(tempPath("missing.wav"));
    f->WAV1->Click();
    EXPECT_EQ(harness.takeMessages(), QStringList({"ファイルを開くことができません。"}));
}

TEST_F(DorvelinTest, ADeviceThatDoesNotOpenIsReported)
{
    auto* f = start();
    load(sine(1000, 0.1, 1000));
    // The wording depends on whether a play has worked before: the first refusal is an open error,
    // the one after a good play a reopen error. Refused plays leave no entry, hence the single
    // play at the end.
    harness.sound().refuseOutput(true);
    f->N5->Click();
    harness.sound().refuseOutput(false);
    f->N5->Click();
    harness.sound().refuseOutput(true);
    f->N5->Click();
    EXPECT_EQ(harness.takeMessages(), QStringList({"デバイスオープンエラー", "デバイス再オープンエラー"}));
    EXPECT_EQ(harness.sound().plays().size(), 1u);
}

}  // namespace
