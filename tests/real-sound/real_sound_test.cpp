// The real sound path end to end, through ALSA's default device, which
// reaches the virtual output of the sound server that the test command starts:
// what a program plays comes out of the output, what plays into the output a
// program records. Where there is no such server the tests say why and are
// skipped.
#include "dorvelin/Unit2.h"
#include "halvenor/Unit2.h"
#include "xelbrun/Unit2.h"

#include "program_test.h"
#include "python_reference.h"
#include "signals.h"
#include "sound_server.h"

#include <QThread>

using namespace testsupport;

namespace {

// Where a tone stands in a sound, from numpy: its first and last samples above
// half its amplitude, the strongest frequency between them and the RMS level
// of their middle half.
struct ToneFound {
    int first = -1;
    int last = -1;
    double frequency = 0;
    double rms = 0;
};

ToneFound findTone(const std::vector<std::int16_t>& sound, double amplitude, int rate)
{
    const auto r = runPython(R"(
x, (half, rate) = inputs[0], inputs[1]
above = np.nonzero(np.abs(x) > half)[0]
if len(above) < 2:
    outputs.append(np.array([-1, -1, 0, 0]))
else:
    first, last = above[0], above[-1]
    tone = x[first:last + 1]
    spectrum = np.abs(np.fft.rfft(tone * np.hanning(len(tone))))
    middle = tone[len(tone) // 4: 3 * len(tone) // 4]
    outputs.append(np.array([first, last, np.argmax(spectrum) * rate / len(tone), np.sqrt(np.mean(middle ** 2))]))
)",
                             {std::vector<double>(sound.begin(), sound.end()), {amplitude / 2, double(rate)}});
    EXPECT_TRUE(r.ok) << r.error;
    if (!r.ok)
        return {};
    const auto& v = r.outputs[0];
    return {int(v[0]), int(v[1]), v[2], v[3]};
}

class RealSoundTest : public ProgramTest {
protected:
    void SetUp() override
    {
        const QString missing = soundServerMissing();
        if (!missing.isEmpty())
            GTEST_SKIP() << missing.toStdString();
        vcl::testing::useRealSoundDevice();
    }
};

TEST_F(RealSoundTest, APlayedToneComesOutOfTheOutput)
{
    auto* f = open(dorvelin::Form2);
    const std::vector<std::int16_t> tone = sine(16000, 1000.0 / 8000, 10000);  // 2 s, blocks of 1600
    openWav(f->WAV1, tone, 8000);
    MonitorCapture capture;
    QString error;
    ASSERT_TRUE(capture.start(error)) << error.toStdString();
    f->N5->Click();
    QThread::msleep(500);  // what the server still holds
    const std::vector<std::int16_t> heard = capture.stop();
    EXPECT_TRUE(harness.takeMessages().isEmpty());
    EXPECT_TRUE(harness.sound().plays().empty());  // not the in-memory device

    const ToneFound found = findTone(heard, 10000, 8000);
    ASSERT_GE(found.first, 0) << "no tone in " << heard.size() << " captured samples";
    EXPECT_NEAR(found.frequency, 1000, 2);
    EXPECT_NEAR(found.rms, 10000 / std::sqrt(2.0), 0.05 * 10000 / std::sqrt(2.0));
    EXPECT_NEAR(found.last + 1 - found.first, 16000, 1600);  // within a block
}

TEST_F(RealSoundTest, ARecordingHoldsTheToneThatPlaysIntoTheOutput)
{
    auto* f = open(xelbrun::Form2);
    SinkPlayer player(sine(8000 * 13, 700.0 / 8000, 8000), 8000);  // longer than the recording
    QString error;
    ASSERT_TRUE(player.started(error)) << error.toStdString();
    QThread::msleep(500);
    f->N4->Click();  // ten seconds from the default input: the output's monitor
    EXPECT_TRUE(harness.takeMessages().isEmpty());
    EXPECT_TRUE(harness.sound().recordings().empty());
    ASSERT_EQ(f->inputSamples.size(), 80000u);
    const std::vector<std::int16_t> recorded = samplesOf(f->inputSamples);

    const ToneFound found = findTone(recorded, 8000, 8000);
    ASSERT_GE(found.first, 0) << "no tone in the recording";
    EXPECT_LT(found.first, 8000);    // from the first second
    EXPECT_GT(found.last, 72000);    // to the last
    EXPECT_NEAR(found.frequency, 700, 2);
    EXPECT_NEAR(found.rms, 8000 / std::sqrt(2.0), 0.1 * 8000 / std::sqrt(2.0));
}

TEST_F(RealSoundTest, ALiveSpectrumDuringARealPlayShowsTheTonesBar)
{
    auto* f = open(halvenor::Form2);
    const std::vector<std::int16_t> tone = sine(8192, 1000.0 / 8000, 10000);  // 16 blocks of 512, bin 64
    openWav(f->WAV3, tone, 8000);
    MonitorCapture capture;
    QString error;
    ASSERT_TRUE(capture.start(error)) << error.toStdString();
    f->N8->Click();
    const QImage shown = grabNow(f);  // the last block's bars, drawn live
    QThread::msleep(500);
    const std::vector<std::int16_t> heard = capture.stop();
    EXPECT_TRUE(harness.takeMessages().isEmpty());

    // The bars within the box's frame (drawn in the bar colour too): the
    // tallest is the tone's (bin 64 of 256, between 63 and 64 256ths of the
    // box), the others stay at the bottom.
    const QRect box(f->PaintBox6->mapTo(f->clientArea(), QPoint(0, 0)), f->PaintBox6->size());
    auto barTop = [&](int x) {
        for (int y = box.top() + 1; y < box.bottom(); ++y)
            if (shown.pixelColor(x, y) == kMaroon)
                return y - box.top();
        return box.height();
    };
    const int W = box.width(), H = box.height();
    int tallest = box.left() + 1;
    for (int x = box.left() + 2; x < box.right(); ++x)
        if (barTop(x) < barTop(tallest))
            tallest = x;
    EXPECT_GE(tallest - box.left(), 63 * W / 256 - 1);
    EXPECT_LE(tallest - box.left(), 64 * W / 256 + 1);
    EXPECT_LT(barTop(tallest), H / 10);
    for (int x : {box.left() + W / 8, box.left() + W / 2, box.left() + 7 * W / 8})
        EXPECT_GT(barTop(x), 9 * H / 10) << x - box.left();

    const ToneFound found = findTone(heard, 10000, 8000);
    ASSERT_GE(found.first, 0) << "no tone in " << heard.size() << " captured samples";
    EXPECT_NEAR(found.frequency, 1000, 2);
    EXPECT_NEAR(found.last + 1 - found.first, 8192, 512);
}

}  // namespace
