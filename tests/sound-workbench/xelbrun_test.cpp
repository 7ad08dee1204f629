// Xelbrun driven as a user would: open or record a sound, choose the order,
// average, play and save; every guard and the pictures.
#include "xelbrun/Unit2.h"

#include "program_test.h"
#include "python_reference.h"
#include "signals.h"

#include <QFile>

#include <cmath>
#include <cstdlib>
#include <numbers>

using xelbrun::Form2;
using namespace testsupport;

namespace {

// The average written out plainly: the sum of the last L samples (silence
// before the start) divided by L and truncated.
std::vector<std::int16_t> referenceAverage(const std::vector<std::int16_t>& x, int L)
{
    std::vector<std::int16_t> y(x.size());
    for (std::size_t n = 0; n < x.size(); ++n) {
        long long sum = 0;
        // The index is compared as a signed number, because n - j would wrap around in an unsigned
        // type. Near the start fewer than L samples are added, yet the divisor stays L, which
        // makes the output fade in.
        for (int j = 0; j < L && int(n) - j >= 0; ++j)
            sum += x[n - std::size_t(j)];
        y[n] = std::int16_t(sum / L);  // C++ division truncates toward zero
    }
    return y;
}

// Drives the window through its menu items, with file names handed to the dialogs beforehand.
// load() needs the Form2 that start() has opened.
class XelbrunTest : public testsupport::ProgramTest {
protected:
    xelbrun::TForm2* start() { return open(Form2); }

    void load(const std::vector<std::int16_t>& samples, int rate = 8000, const QString& name = "in.wav")
    {
        // The name has to be queued before the click, because the dialog asks for it while the
        // click is being handled.
        harness.nextFileName(writeMonoWav(name, samples, rate));
        Form2->WAV2->Click();
    }

    static std::vector<std::int16_t> wavSamples(const QString& path) { return samplesOfWav(readBytes(path)); }
};

TEST_F(XelbrunTest, StartsWithItsControlsAsLaidOut)
{
    auto* f = start();
    EXPECT_EQ(f->Caption(), "Xelbrun");
    EXPECT_EQ(f->ClientWidth(), 1020);
    EXPECT_EQ(f->ClientHeight(), 610);
    EXPECT_EQ(f->PaintBox1->geometry(), QRect(120, 0, 900, 300));
    EXPECT_EQ(f->PaintBox2->geometry(), QRect(130, 20, 880, 260));
    EXPECT_EQ(f->PaintBox3->geometry(), QRect(120, 300, 900, 300));
    EXPECT_EQ(f->PaintBox4->geometry(), QRect(130, 320, 880, 260));
    for (int k = 1; k <= 4; ++k) {
        const QByteArray box = "PaintBox" + QByteArray::number(k), image = "Image" + QByteArray::number(k);
        EXPECT_EQ(f->find<vcl::TImage>(image.constData())->geometry(), f->find<vcl::TPaintBox>(box.constData())->geometry());
    }
    EXPECT_EQ(f->find<vcl::TPanel>("Panel1")->geometry(), QRect(10, 20, 100, 380));
    EXPECT_EQ(f->ScrollBar1->geometry(), QRect(40, 50, 20, 300));
    EXPECT_EQ(f->ScrollBar1->orientation(), Qt::Vertical);
    EXPECT_EQ(f->ScrollBar1->Min(), 0);
    EXPECT_EQ(f->ScrollBar1->Max(), 49);
    // The order is 100 - 2 · position, so the top of the vertical bar is 100 and the bottom, where
    // it starts, is 2. Label2 and Label3 mark these two ends.
    EXPECT_EQ(f->ScrollBar1->Position(), 49);
    EXPECT_EQ(f->Label1->Caption(), "次数：2");
    EXPECT_EQ(f->Label1->pos(), QPoint(15, 20));
    EXPECT_EQ(f->Label2->Caption(), "100");
    EXPECT_EQ(f->Label2->pos(), QPoint(10, 65));
    EXPECT_EQ(f->Label3->Caption(), "2");
    EXPECT_EQ(f->Label3->pos(), QPoint(25, 315));
    EXPECT_EQ(f->Button1->geometry(), QRect(10, 410, 100, 30));
    EXPECT_EQ(f->Button1->Caption(), "フィルタリング");
    EXPECT_FALSE(f->Button1->isEnabled());
    EXPECT_EQ(f->find<vcl::TImage>("Image5")->geometry(), QRect(10, 550, 100, 50));
    EXPECT_FALSE(f->find<vcl::TImage>("Image5")->picture().isNull());
    EXPECT_EQ(f->OpenDialog1->Filter, "WAVファイル|*.wav");
    EXPECT_EQ(f->SaveDialog1->Filter, "WAVファイル|*.wav");
    EXPECT_EQ(f->W1, 900.0);
    EXPECT_EQ(f->H2, 260.0);
    EXPECT_EQ(f->averagingOrder, 2);
    EXPECT_EQ(harness.tabKeyUps(), 1);
    struct Item { vcl::TMenuItem* item; const char* caption; } items[] = {
        {f->WAV2, "WAVファイル入力"}, {f->N4, "録音"}, {f->N5, "入力信号"}, {f->N6, "出力信号"},
        {f->N8, "入力信号"}, {f->N9, "出力信号"}, {f->N1, "終了"}, {f->N10, "使用方法"},
        {f->N11, "このソフトウェアについて"},
    };
    for (const Item& i : items)
        EXPECT_EQ(i.item->Caption(), i.caption);
}

// The slider stores the order and rewrites its label at once, with or without a sound, but the
// averaging itself waits for the button.
TEST_F(XelbrunTest, SliderSetsTheOrderOfTheNextRunOnly)
{
    auto* f = start();
    struct Case { int position; int order; const char* label; } cases[] = {
        {0, 100, "次数：100"}, {49, 2, "次数：2"}, {25, 50, "次数：50"}, {48, 4, "次数：4"},
    };
    for (const Case& c : cases) {
        // Position 25 gives 100 - 50 = 50 and position 48 gives 4, so the order is always even.
        f->ScrollBar1->setPosition(c.position);
        EXPECT_EQ(f->averagingOrder, c.order);
        EXPECT_EQ(f->Label1->Caption(), c.label);
    }
    // Moving the slider after filtering leaves the output as it was.
    load(sine(4000, 0.1, 9000));
    f->Button1->Click();
    const auto y = samplesOf(f->outputSamples);
    // Opening the sound had put the bar back to order 2, so this is a real change to order 80, and
    // the output must still be the one of order 2.
    f->ScrollBar1->setPosition(10);
    EXPECT_EQ(samplesOf(f->outputSamples), y);
    EXPECT_TRUE(harness.takeMessages().isEmpty());
}

TEST_F(XelbrunTest, OpenedSoundIsAveragedLikeLfilterWithEqualTaps)
{
    auto* f = start();
    std::vector<std::int16_t> x(12000);
    // Spreads the samples over the whole 16-bit range with large jumps between neighbours.
    for (std::size_t i = 0; i < x.size(); ++i)
        x[i] = std::int16_t((i * 7919 % 65536) - 32768);
    // Three hundred samples at the lowest value are longer than the widest window of 101. The sum
    // then reaches 101 · -32768 = -3309568, far outside 16 bits, while the average must still be
    // -32768.
    for (std::size_t i = 3000; i < 3300; ++i)
        x[i] = -32768;
    f->ScrollBar1->setPosition(3);  // moved before the open: the open sets it back
    load(x);
    EXPECT_TRUE(harness.takeMessages().isEmpty());
    EXPECT_EQ(f->ScrollBar1->Position(), 49);
    EXPECT_EQ(f->averagingOrder, 2);
    EXPECT_TRUE(f->Button1->isEnabled());

    const std::vector<double> xd(x.begin(), x.end());
    for (int position : {49, 20, 0}) {
        f->ScrollBar1->setPosition(position);
        // An order of M averages M + 1 samples, so the three positions give windows of 3, 61 and
        // 101.
        const int L = 100 - 2 * position + 1;
        f->Button1->Click();
        const auto y = samplesOf(f->outputSamples);
        // The taps are ones and the division comes last. The sums are then whole numbers, exact in
        // double, whereas taps of 1/L would gather rounding errors that truncation could turn into
        // a difference of one.
        auto py = testsupport::runPython(
            "from scipy.signal import lfilter\n"
            "L = " + std::to_string(L) + "\n"
            "outputs.append(np.trunc(lfilter(np.ones(L), 1, inputs[0]) / L))\n",
            {xd});
        ASSERT_TRUE(py.ok) << py.error;
        ASSERT_EQ(py.outputs[0].size(), y.size());
        for (std::size_t n = 0; n < y.size(); ++n)
            ASSERT_EQ(py.outputs[0][n], double(y[n])) << "L=" << L << " sample " << n;
        // A second check by plain loops, which shares no code with scipy.
        EXPECT_EQ(y, referenceAverage(x, L));
        // Filtering again with the same order gives the same output.
        f->Button1->Click();
        // Each run must start from the input with empty history. Averaging the previous output or
        // keeping its last samples would show here.
        EXPECT_EQ(samplesOf(f->outputSamples), y);
    }
    EXPECT_TRUE(f->Button1->isEnabled());
}

// With order 2 the window holds one, two and then three samples of the level: 1000 / 3 = 333, 2000
// / 3 = 666 and 3000 / 3 = 1000. The negative level shows truncation toward zero, since rounding
// down would give -334.
TEST_F(XelbrunTest, ConstantSoundsFadeInWithTheThreePointAverage)
{
    auto* f = start();
    for (std::int16_t level : {std::int16_t(1000), std::int16_t(-1000)}) {
        load(std::vector<std::int16_t>(800, level));
        f->Button1->Click();
        const auto y = samplesOf(f->outputSamples);
        const int sign = level > 0 ? 1 : -1;
        EXPECT_EQ(y[0], sign * 333);
        EXPECT_EQ(y[1], sign * 666);
        EXPECT_EQ(y[2], level);
        EXPECT_EQ(y.back(), level);
    }
}

TEST_F(XelbrunTest, RecordingFillsTheInputAndThenFiltersPlaysAndSaves)
{
    auto* f = start();
    // A raised level with a small peak every 50 samples keeps the curve on one side of the centre,
    // so the picture shows both its scale and its direction.
    std::vector<std::int16_t> fed(80000);
    for (std::size_t i = 0; i < fed.size(); ++i)
        fed[i] = std::int16_t(16384 + (i % 50 == 0 ? 1000 : 0));
    harness.sound().feedInput(fed);
    // Moved on purpose, so that position 49 further down proves that recording sets the bar back.
    f->ScrollBar1->setPosition(30);
    const int keyUps = harness.tabKeyUps();
    f->N4->Click();
    EXPECT_TRUE(harness.takeMessages().isEmpty());
    // No key-up per block: only the one at the end.
    EXPECT_EQ(harness.tabKeyUps() - keyUps, 1);
    EXPECT_EQ(samplesOf(f->inputSamples), fed);
    EXPECT_EQ(f->sampleCount, 80000);
    EXPECT_EQ(f->samplingRate, 8000);
    EXPECT_EQ(f->secondCount, 10);
    // The loudest sample fed is 17384, so this is not a measured peak: a recording is drawn at
    // full scale, while an opened file is scaled to its own peak.
    EXPECT_EQ(f->peakMagnitude, 32768);
    EXPECT_EQ(f->header.dataSize, 160000);
    EXPECT_TRUE(f->Button1->isEnabled());
    EXPECT_EQ(f->ScrollBar1->Position(), 49);
    ASSERT_EQ(harness.sound().recordings().size(), 1u);
    EXPECT_EQ(harness.sound().recordings()[0].format.nSamplesPerSec, 8000u);

    // Drawn with the scale 32768: 16384 lies a quarter of the height above the centre.
    QImage img = grabClient(f);
    // Half of full scale is 65 of the 130 rows above the centre, which is row 65 of the plot and
    // the middle of these three.
    EXPECT_GT(countColor(img, QRect(130, 20 + 64, 880, 3), Qt::red), 800);
    // The signal never goes negative, so red well below the centre would mean a plot drawn upside
    // down.
    EXPECT_EQ(countColor(img, QRect(130, 20 + 140, 880, 100), Qt::red), 0);
    // Ticks at 0, 2, .., 8 seconds (88 pixels a second), none at the odd seconds.
    for (int s : {2, 4, 8})
        EXPECT_EQ(img.pixelColor(130 + 88 * s, 20 + 255), QColor(Qt::black)) << s;
    EXPECT_NE(img.pixelColor(130 + 88 * 3, 20 + 255), QColor(Qt::black));
    EXPECT_TRUE(hasInk(img, QRect(120 + 9 + 88 * 4, 285, 9, 14)));   // "4"
    EXPECT_FALSE(hasInk(img, QRect(120 + 9 + 88 * 3, 285, 9, 14)));  // no "3"

    f->Button1->Click();
    const auto y = samplesOf(f->outputSamples);
    EXPECT_EQ(y, referenceAverage(fed, 3));
    img = grabClient(f);
    // The output is drawn by the click itself and needs no further action.
    EXPECT_GT(countColor(img, QRect(130, 320, 880, 260), Qt::blue), 800);

    const int beforePlay = harness.tabKeyUps();
    f->N8->Click();
    f->N9->Click();
    EXPECT_TRUE(harness.takeMessages().isEmpty());
    // Variant without a key-up per block: one at the end of each play.
    EXPECT_EQ(harness.tabKeyUps() - beforePlay, 2);
    ASSERT_EQ(harness.sound().plays().size(), 2u);
    for (int p = 0; p < 2; ++p) {
        const auto& play = harness.sound().plays()[std::size_t(p)];
        const auto& signal = p == 0 ? fed : y;
        EXPECT_EQ(play.format.nSamplesPerSec, 8000u);
        ASSERT_EQ(play.blocks.size(), 10u);
        // Ten blocks of 8000 samples make up the whole recording of 80000.
        for (std::size_t b = 0; b < 10; ++b)
            EXPECT_TRUE(std::equal(play.blocks[b].begin(), play.blocks[b].end(), signal.begin() + std::ptrdiff_t(b * 8000)));
    }

    const int beforeSave = harness.tabKeyUps();
    // One name has no extension and the other a different one, and both files must end up as .wav.
    harness.nextFileName(tempPath("input"));
    f->N5->Click();
    harness.nextFileName(tempPath("output.txt"));
    f->N6->Click();
    EXPECT_TRUE(harness.takeMessages().isEmpty());
    EXPECT_EQ(harness.tabKeyUps(), beforeSave);  // saves send no key-up
    EXPECT_EQ(wavSamples(tempPath("input.wav")), fed);
    EXPECT_EQ(wavSamples(tempPath("output.wav")), y);
    const auto bytes = readBytes(tempPath("output.wav"));
    ASSERT_GE(bytes.size(), 44u);
    // Bytes 24 and 25 are the low half of the sampling rate in a WAV header, low byte first. No
    // file was opened here, so the header must have been built for the recording.
    EXPECT_EQ(bytes[24] | (bytes[25] << 8), 8000);  // the recording's header
}

TEST_F(XelbrunTest, GuardsAnswerWithTheirMessages)
{
    auto* f = start();
    int keyUps = harness.tabKeyUps();
    f->N5->Click();
    f->N6->Click();
    EXPECT_EQ(harness.tabKeyUps(), keyUps);  // the saves send no key-up
    f->N8->Click();
    f->N9->Click();
    EXPECT_EQ(harness.tabKeyUps(), keyUps + 2);  // the plays do, after their messages
    // With no sound at all, saving the output asks for both the sound and the averaging, while
    // playing it asks for the sound alone.
    EXPECT_EQ(harness.takeMessages(), QStringList({"音声を入力して下さい。", "音声を入力し，平均化を行なって下さい。",
                                                   "音声を入力して下さい。", "音声を入力して下さい。"}));

    harness.nextFileName("");
    f->WAV2->Click();
    EXPECT_EQ(harness.takeMessages(), QStringList({"WAVファイルを選択して下さい。"}));
    // No sound was loaded, so there is still nothing to filter.
    EXPECT_FALSE(f->Button1->isEnabled());

    load(sine(2000, 0.1, 1000));
    f->N6->Click();
    f->N9->Click();
    // Once a sound is there, saving and playing the output give the same message.
    EXPECT_EQ(harness.takeMessages(), QStringList({"平均化を行なって下さい。", "平均化を行なって下さい。"}));

    // A cancelled open disables filtering but keeps the sound.
    harness.nextFileName("");
    f->WAV2->Click();
    EXPECT_FALSE(f->Button1->isEnabled());
    EXPECT_EQ(f->sampleCount, 2000);
    EXPECT_TRUE(f->inputSamples);
    // Drops the message of the cancelled open, so that the next check sees just the one from the
    // save.
    harness.takeMessages();

    harness.nextFileName("");
    f->N5->Click();
    EXPECT_EQ(harness.takeMessages(), QStringList({"WAVファイルを選択またはファイル名を入力して下さい。"}));

    // Refused, allowed, refused: the first failure is an opening error, and after one successful
    // play the same refusal is a reopening error.
    harness.sound().refuseOutput(true);
    f->N8->Click();
    harness.sound().refuseOutput(false);
    f->N8->Click();
    harness.sound().refuseOutput(true);
    f->N8->Click();
    EXPECT_EQ(harness.takeMessages(), QStringList({"デバイスオープンエラー", "デバイス再オープンエラー"}));
    // Just the click in the middle reached the device.
    EXPECT_EQ(harness.sound().plays().size(), 1u);
}

// A rejected file must leave the samples, the output, its picture and the button as they were.
// This differs from a cancelled open, which disables the button.
TEST_F(XelbrunTest, AFileThatIsNoSoundChangesNothing)
{
    auto* f = start();
    load(sine(3000, 0.05, 5000));
    f->Button1->Click();
    const auto y = samplesOf(f->outputSamples);
    const QString path = tempPath("bad.wav");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("this is not a sound");
    file.close();
    harness.nextFileName(path);
    f->WAV2->Click();
    // Only the number of messages is checked here, not the wording.
    EXPECT_EQ(harness.takeMessages().size(), 1);
    EXPECT_EQ(f->sampleCount, 3000);
    EXPECT_EQ(samplesOf(f->outputSamples), y);
    EXPECT_TRUE(f->Button1->isEnabled());
    EXPECT_GT(countColor(grabClient(f), QRect(130, 320, 880, 260), Qt::blue), 100);
}

TEST_F(XelbrunTest, OpenedSoundIsScaledToItsPeakWithEvenSecondTicks)
{
    auto* f = start();
    // 2.5 seconds, silent but for one negative full-scale sample.
    std::vector<std::int16_t> x(20000, 0);
    x[10000] = -32768;
    load(x);
    // The magnitude of -32768 does not fit into 16 bits, so the peak has to be kept in a wider
    // type.
    EXPECT_EQ(f->peakMagnitude, 32768);
    // The 2.5 seconds are rounded up to whole ones.
    EXPECT_EQ(f->secondCount, 3);
    QImage img = grabClient(f);
    // Drawn upright: the spike reaches the bottom of the input plot, nothing above the centre.
    const int spikeX = 130 + 440;
    EXPECT_GT(countColor(img, QRect(spikeX - 1, 20 + 250, 3, 10), Qt::red), 0);
    // The 129 rows end just above the centre line, where the silent part is drawn.
    EXPECT_EQ(countColor(img, QRect(130, 20, 880, 129), Qt::red), 0);
    // Ticks at 0 and 2 s (352 pixels a second) on both plots, none at 1 s.
    EXPECT_EQ(img.pixelColor(130 + 704, 20 + 255), QColor(Qt::black));
    // The time axis uses the true length, 880 / 2.5 = 352 pixels a second, and not the rounded
    // three seconds. The tick at 2 s therefore stands at 704.
    EXPECT_EQ(img.pixelColor(130 + 704, 320 + 255), QColor(Qt::black));
    EXPECT_EQ(img.pixelColor(130 + 352, 20 + 255), QColor(Qt::white));
    // Labels "0" and "2" on both frames, at 0.008 of the frame width.
    EXPECT_TRUE(hasInk(img, QRect(120 + 7, 285, 9, 14)));
    EXPECT_TRUE(hasInk(img, QRect(120 + 711, 285, 9, 14)));
    EXPECT_TRUE(hasInk(img, QRect(120 + 711, 300 + 285, 9, 14)));
    // 359 is 352 pixels after the label of 0, the place where a 1 would stand.
    EXPECT_FALSE(hasInk(img, QRect(120 + 359, 285, 9, 14)));

    // The output shares the input's scale: averaging over three samples
    // leaves a third of the spike, a sixth of the half height below the centre.
    f->Button1->Click();
    img = grabClient(f);
    // The average is -32768 / 3 = -10922, and 130 / 3 puts it about 43 rows below the centre,
    // inside the band of rows 40 to 45. Scaling the output to its own peak would send it to the
    // bottom instead.
    EXPECT_GT(countColor(img, QRect(spikeX - 1, 320 + 130 + 40, 4, 6), Qt::blue), 0);
    EXPECT_EQ(countColor(img, QRect(130, 320 + 130 + 50, 880, 80), Qt::blue), 0);
    // The output survives a repaint: it lies on the image.
    f->Refresh();
    EXPECT_GT(countColor(grabClient(f), QRect(130, 320, 880, 260), Qt::blue), 800);
    // A picture is saved only when the variable names a folder, so an ordinary run leaves nothing
    // behind.
    if (const char* dir = std::getenv("DSP_SCREENSHOTS"))
        grabClient(f).save(QString::fromLocal8Bit(dir) + "/xelbrun.png");
}

// The scale comes from the peak, and a peak of 0 gives nothing to divide by. Both curves must
// still appear, as a flat line on the middle row of their 260.
TEST_F(XelbrunTest, ASilentSoundIsDrawnOnTheCentreLine)
{
    auto* f = start();
    load(std::vector<std::int16_t>(4000, 0));
    EXPECT_TRUE(harness.takeMessages().isEmpty());
    EXPECT_EQ(f->peakMagnitude, 0);
    f->Button1->Click();
    const QImage img = grabClient(f);
    EXPECT_GT(countColor(img, QRect(130, 20 + 130, 880, 1), Qt::red), 800);
    EXPECT_GT(countColor(img, QRect(130, 320 + 130, 880, 1), Qt::blue), 800);
}

}  // namespace
