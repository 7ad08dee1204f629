// Morvadel driven as a user would: open or record a sound, analyse it frame by
// frame, play it with live spectra, save it.
#include "morvadel/Unit2.h"

#include "sound_program_test.h"
#include "python_reference.h"


#include <algorithm>
#include <cmath>
#include <numbers>

using morvadel::Form2;
using testsupport::countColor;
using testsupport::inkedPixels;
using testsupport::kFace;
using testsupport::kMaroon;

namespace {

const QRect kWaveFrame(10, 10, 790, 230);
const QRect kWavePlot(20, 20, 760, 200);
const QRect kStrip(20, 245, 760, 20);
const QRect kSpectrumFrame(10, 270, 790, 280);
const QRect kBars(20, 270, 760, 255);

// A sound with some structure in every frame: two tones, a slow swell and a
// deterministic pseudo-random part, scaled to amplitude.
std::vector<std::int16_t> testSound(int count, double amplitude = 12000)
{
    std::vector<std::int16_t> s(static_cast<std::size_t>(count));
    unsigned state = 12345;
    for (int i = 0; i < count; ++i) {
        state = state * 1103515245u + 12345u;
        const double noise = double((state >> 16) & 0x7FFF) / 32767.0 - 0.5;
        const double swell = 0.5 + 0.5 * std::sin(2 * std::numbers::pi * i / 3000.0);
        const double v = amplitude * (0.5 * std::sin(2 * std::numbers::pi * 0.0625 * i) * swell +
                                      0.3 * std::sin(2 * std::numbers::pi * 0.31 * i) + 0.2 * noise);
        s[std::size_t(i)] = std::int16_t(v);
    }
    return s;
}

// numpy's FFT magnitudes of consecutive frames of N samples (no window, no
// overlap), bins 0 .. N/2, frame after frame.
std::vector<double> numpyFrameMagnitudes(const std::vector<std::int16_t>& x, int N, int frames)
{
    std::vector<double> xd(x.begin(), x.end());
    auto py = testsupport::runPython(
        "N, F = int(inputs[1][0]), int(inputs[1][1])\n"
        "frames = inputs[0][:N*F].reshape(F, N)\n"
        "outputs.append(np.abs(np.fft.fft(frames, axis=1))[:, :N//2+1])\n",
        {xd, {double(N), double(frames)}});
    EXPECT_TRUE(py.ok) << py.error;
    return py.ok ? py.outputs[0] : std::vector<double>();
}

// The maximum of a run: full scale at the start, raised by the bins 0 .. bins-1 of every frame.
double runMaximum(const std::vector<double>& mags, int N, int frames, int bins)
{
    double m = 32768.0;
    for (int f = 0; f < frames; ++f)
        for (int k = 0; k < bins; ++k)
            m = std::max(m, mags[std::size_t(f * (N / 2 + 1) + k)]);
    return m;
}

class MorvadelTest : public testsupport::SoundProgramTest {
protected:
    morvadel::TForm2* start() { return open(Form2); }

    void load(const std::vector<std::int16_t>& samples, int rate = 8000) { openWav(Form2->WAV2, samples, rate); }

    // The top edge of bar k of N/2 on the window's picture: the first blue row
    // from the top in the middle of its slot (H3 when the bar is empty).
    static int barTop(const QImage& img, int N, int k)
    {
        const double slot = 760.0 / (N / 2);
        const int x = 20 + int(slot * k + slot / 2);
        for (int y = 270; y < 270 + 255; ++y)
            if (img.pixelColor(x, y) == QColor(Qt::blue))
                return y - 270;
        return 255;
    }
};

TEST_F(MorvadelTest, StartsWithItsControlsAsLaidOut)
{
    auto* f = start();
    EXPECT_EQ(f->Caption(), "Morvadel");
    EXPECT_EQ(f->ClientWidth(), 800);
    EXPECT_EQ(f->ClientHeight(), 600);
    EXPECT_EQ(f->PaintBox5->geometry(), kWaveFrame);
    EXPECT_EQ(f->Image2->geometry(), kWaveFrame);
    EXPECT_EQ(f->PaintBox1->geometry(), kWavePlot);
    EXPECT_EQ(f->Image3->geometry(), kWavePlot);
    EXPECT_EQ(f->PaintBox4->geometry(), kStrip);
    EXPECT_EQ(f->PaintBox2->geometry(), kSpectrumFrame);
    EXPECT_EQ(f->Image4->geometry(), kSpectrumFrame);
    EXPECT_EQ(f->PaintBox3->geometry(), kBars);
    EXPECT_EQ(f->Image5->geometry(), kBars);
    EXPECT_EQ(f->Image1->geometry(), QRect(10, 545, 100, 50));
    EXPECT_FALSE(f->Image1->picture().isNull());
    EXPECT_EQ(f->RadioGroup1->geometry(), QRect(130, 550, 320, 45));
    EXPECT_EQ(f->RadioGroup1->Caption(), "DFTポイント数");
    ASSERT_EQ(f->RadioGroup1->ItemCount(), 4);
    EXPECT_EQ(f->RadioGroup1->itemList(), QStringList({"256", "512", "1024", "2048"}));
    EXPECT_EQ(f->RadioGroup1->columns(), 4);
    EXPECT_EQ(f->RadioGroup1->ItemIndex(), 0);
    EXPECT_EQ(f->RadioGroup1->font().pixelSize(), 16);
    EXPECT_EQ(f->Button1->geometry(), QRect(470, 565, 130, 25));
    EXPECT_EQ(f->Button1->Caption(), "DFTスタート");
    EXPECT_EQ(f->Button1->font().pixelSize(), 16);
    EXPECT_EQ(f->Button1->cursor().shape(), Qt::PointingHandCursor);
    EXPECT_FALSE(f->Button1->isEnabled());
    EXPECT_EQ(f->ScrollBar1->geometry(), QRect(640, 568, 130, 20));
    EXPECT_EQ(f->ScrollBar1->orientation(), Qt::Horizontal);
    EXPECT_EQ(f->ScrollBar1->Min(), 50);
    EXPECT_EQ(f->ScrollBar1->Max(), 300);
    EXPECT_EQ(f->ScrollBar1->Position(), 150);
    EXPECT_EQ(f->Label1->Caption(), "速");
    EXPECT_EQ(f->Label1->pos(), QPoint(615, 570));
    EXPECT_EQ(f->Label2->Caption(), "遅");
    EXPECT_EQ(f->Label2->pos(), QPoint(775, 570));
    EXPECT_EQ(f->Label1->font().pixelSize(), 16);
    EXPECT_EQ(f->OpenDialog1->Filter, "WAVファイル|*.wav");
    EXPECT_EQ(f->SaveDialog1->Filter, "WAVファイル|*.wav");
    EXPECT_EQ(f->WAV2->Caption(), "WAVファイル入力");
    EXPECT_EQ(f->N1->Caption(), "録音");
    EXPECT_EQ(f->WAV3->Caption(), "WAVファイル出力");
    EXPECT_EQ(f->N5->Caption(), "再生");
    EXPECT_EQ(f->N2->Caption(), "終了");
    EXPECT_EQ(f->N6->Caption(), "使用方法");
    EXPECT_EQ(f->N7->Caption(), "このソフトウェアについて");
    EXPECT_EQ(f->W1, 760.0);
    EXPECT_EQ(f->H1, 200.0);
    EXPECT_EQ(f->W2, 790.0);
    EXPECT_EQ(f->H3, 255.0);
    EXPECT_EQ(f->H4, 20.0);
    EXPECT_EQ(f->W5, 790.0);
    EXPECT_EQ(f->delay, 50);
    EXPECT_EQ(f->secondCount, 10);
    EXPECT_EQ(harness.tabKeyUps(), 1);
}

TEST_F(MorvadelTest, OpeningDrawsTheWaveformAndItsAxes)
{
    auto* f = start();
    struct Case { int count; int rate; int seconds; const char* quarter; const char* half; } cases[] = {
        {80000, 8000, 10, "2000", "4000"},
        {80001, 8000, 11, "2000", "4000"},
        {40000, 16000, 3, "4000", "8000"},
    };
    for (const Case& c : cases) {
        const int keyUps = harness.tabKeyUps();
        load(testSound(c.count), c.rate);
        EXPECT_TRUE(harness.takeMessages().isEmpty());
        EXPECT_EQ(f->sampleCount, c.count);
        EXPECT_EQ(f->samplingRate, c.rate);
        EXPECT_EQ(f->secondCount, c.seconds);
        EXPECT_DOUBLE_EQ(f->pixelsPerSample, 760.0 / c.count);
        EXPECT_TRUE(f->Button1->isEnabled());
        EXPECT_FALSE(f->analysis.has_value());
        EXPECT_EQ(harness.tabKeyUps() - keyUps, 2);

        const QImage img = grabClient(f);
        EXPECT_GT(countColor(img, kWavePlot, Qt::red), 3000);
        // Ticks at the S equal parts of the plot, from the bottom up to 0.96·H1.
        for (int i = 1; i < c.seconds; ++i) {
            const int x = 20 + int(760.0 / c.seconds * i);
            EXPECT_EQ(img.pixelColor(x, 20 + 199), QColor(Qt::black)) << c.count << " tick " << i;
        }
        // "0" and the length at the two ends under the plot.
        EXPECT_GT(inkedPixels(img, QRect(10 + 7, 10 + 213, 10, 14)), 3);
        EXPECT_GT(inkedPixels(img, QRect(10 + 766, 10 + 213, 20, 14)), 3);
        // The rate labels under the bar graph, which is empty and white.
        for (int x : {7, 379, 750})
            EXPECT_GT(inkedPixels(img, QRect(10 + x, 270 + 260, 30, 14)), 3) << x;
        EXPECT_EQ(countColor(img, kBars.adjusted(1, 1, -1, -1), Qt::white), 758 * 253);
    }
}

TEST_F(MorvadelTest, FrameSpectraMatchNumpyForEveryFrameSize)
{
    auto* f = start();
    for (int item = 0; item < 4; ++item) {
        const int N = 256 << item;
        const int F = 3;
        const auto x = testSound(F * N + 100);  // the last 100 samples are not analysed
        load(x);
        f->RadioGroup1->setItemIndex(item);
        const unsigned slept = harness.sleptMs();
        const int keyUps = harness.tabKeyUps();
        f->Button1->Click();
        EXPECT_EQ(f->frameSize, N);
        EXPECT_EQ(harness.sleptMs() - slept, unsigned(F * 50));
        EXPECT_EQ(harness.tabKeyUps() - keyUps, F);
        EXPECT_TRUE(f->Button1->isEnabled());

        const auto ref = numpyFrameMagnitudes(x, N, F);
        ASSERT_EQ(ref.size(), std::size_t(F * (N / 2 + 1)));
        ASSERT_TRUE(f->analysis.has_value());
        // The kept magnitudes are those of the last frame, bins 0 .. N/2.
        for (int k = 0; k <= N / 2; ++k) {
            const double want = ref[std::size_t((F - 1) * (N / 2 + 1) + k)];
            ASSERT_NEAR(f->analysis->mag[std::size_t(k)], want, 1e-9 * N * 32768) << "N " << N << " bin " << k;
        }
        // The maximum scaling the bars: full scale or the largest bin 0 .. N/2 of any frame.
        EXPECT_NEAR(f->spectrumMaximum, runMaximum(ref, N, F, N / 2 + 1), 1e-6 * f->spectrumMaximum) << N;
    }
}

TEST_F(MorvadelTest, BarsStandAtTheirBinsWithHeightsOfTheMagnitudes)
{
    auto* f = start();
    const int N = 256;
    const auto x = testSound(2 * N);
    load(x);
    f->Button1->Click();
    const auto ref = numpyFrameMagnitudes(x, N, 2);
    const double maximum = runMaximum(ref, N, 2, N / 2 + 1);
    const QImage img = grabClient(f);
    int tall = 0;
    for (int k = 0; k < N / 2; ++k) {
        const double mag = ref[std::size_t((N / 2 + 1) + k)];
        const int expectedTop = int(255 - 255 * mag / maximum);
        const int top = barTop(img, N, k);
        if (expectedTop >= 254)
            continue;  // a bar of a pixel or less hides in the frame's bottom row
        EXPECT_NEAR(top, expectedTop, 1) << "bar " << k;
        tall += expectedTop < 200;
    }
    EXPECT_GT(tall, 1);
    // The kept picture survives a repaint of the window (the strip, which has
    // no image, is wiped by it).
    f->Refresh();
    const QImage repainted = grabClient(f);
    EXPECT_EQ(repainted.copy(0, 0, 800, 245), img.copy(0, 0, 800, 245));
    EXPECT_EQ(repainted.copy(0, 265, 800, 335), img.copy(0, 265, 800, 335));
    EXPECT_EQ(countColor(repainted, kStrip, kFace), 760 * 20);
    // The strip marks the last of the two frames.
    EXPECT_GT(countColor(img, QRect(20 + 390, 245, 360, 20), kMaroon), 300);
    EXPECT_EQ(countColor(img, QRect(20, 245, 370, 20), kMaroon), 0);
}

TEST_F(MorvadelTest, FramesAreShownOneAfterTheOtherWithTheirMarker)
{
    auto* f = start();
    const int N = 256, F = 4;
    auto x = testSound(F * N);
    for (int i = 2 * N; i < 3 * N; ++i)
        x[std::size_t(i)] = std::int16_t(3 * x[std::size_t(i)]);  // a loud third frame raises the maximum
    load(x);
    const auto ref = numpyFrameMagnitudes(x, N, F);
    std::vector<QImage> shots;
    vcl::testing::setSleepHook([&](unsigned) { shots.push_back(grabNow(f)); });
    f->Button1->Click();
    ASSERT_EQ(shots.size(), std::size_t(F));
    for (int i = 0; i < F; ++i) {
        const QImage& img = shots[std::size_t(i)];
        // Each frame is scaled by the maximum so far, which never falls.
        const double maximum = runMaximum(ref, N, i + 1, N / 2 + 1);
        int checked = 0;
        for (int k = 0; k < N / 2; ++k) {
            const int expectedTop = int(255 - 255 * ref[std::size_t(i * (N / 2 + 1) + k)] / maximum);
            if (expectedTop < 250) {
                EXPECT_NEAR(barTop(img, N, k), expectedTop, 1) << "frame " << i << " bar " << k;
                ++checked;
            }
        }
        EXPECT_GT(checked, 0) << i;
        // The marker under the waveform stands at the frame's quarter of the strip.
        EXPECT_EQ(countColor(img, QRect(20 + 190 * i, 245, 190, 20), kMaroon), 190 * 20) << i;
        EXPECT_EQ(countColor(img, kStrip, kMaroon), 190 * 20) << i;
        // The rate labels under the bars.
        EXPECT_GT(inkedPixels(img, QRect(10 + 379, 270 + 260, 30, 14)), 3) << i;
    }
}

TEST_F(MorvadelTest, TheNyquistBinRaisesOnlyTheAnalysisMaximum)
{
    auto* f = start();
    const int N = 256;
    std::vector<std::int16_t> x(std::size_t(2 * N));
    for (std::size_t i = 0; i < x.size(); ++i)
        x[i] = std::int16_t(i % 2 ? -10000 : 10000);
    load(x);
    f->Button1->Click();
    EXPECT_DOUBLE_EQ(f->spectrumMaximum, 256.0 * 10000);
    EXPECT_EQ(countColor(grabClient(f), kBars, Qt::blue), 0);  // every drawn bin is 0

    f->N5->Click();
    EXPECT_DOUBLE_EQ(f->spectrumMaximum, 32768.0);
}

TEST_F(MorvadelTest, SilenceAndShortSoundsLeaveTheMaximumAndAWhiteGraph)
{
    auto* f = start();
    load(std::vector<std::int16_t>(1024, 0));
    f->Button1->Click();
    EXPECT_DOUBLE_EQ(f->spectrumMaximum, 32768.0);
    EXPECT_EQ(countColor(grabClient(f), kBars, Qt::blue), 0);

    // Bars first, then a frame size larger than the sound: no frame at all.
    load(testSound(600));
    f->Button1->Click();
    EXPECT_GT(countColor(grabClient(f), kBars, Qt::blue), 100);
    f->RadioGroup1->setItemIndex(2);
    const unsigned slept = harness.sleptMs();
    f->Button1->Click();
    EXPECT_EQ(harness.sleptMs(), slept);
    const QImage img = grabClient(f);
    EXPECT_EQ(countColor(img, kBars, Qt::blue), 0);
    EXPECT_EQ(countColor(img, kBars, Qt::white), 760 * 255);
    EXPECT_GT(inkedPixels(img, QRect(10 + 379, 270 + 260, 30, 14)), 3);  // the labels are drawn
}

TEST_F(MorvadelTest, TheSpeedBarSetsThePauseOnlyOnceMoved)
{
    auto* f = start();
    load(testSound(4 * 256));
    unsigned slept = harness.sleptMs();
    f->Button1->Click();
    EXPECT_EQ(harness.sleptMs() - slept, 4u * 50);
    for (int position : {300, 50, 175}) {
        f->ScrollBar1->setPosition(position);
        EXPECT_EQ(f->delay, position);
        slept = harness.sleptMs();
        f->Button1->Click();
        EXPECT_EQ(harness.sleptMs() - slept, 4u * position);
    }
}

TEST_F(MorvadelTest, RecordingInBlocksOfTheFrameSize)
{
    auto* f = start();
    const auto fed = testSound(80000, 9000);
    for (int item = 0; item < 4; ++item) {
        const int N = 256 << item;
        const int B = 80000 / N;
        harness.sound().feedInput(fed);
        f->RadioGroup1->setItemIndex(item);
        const int keyUps = harness.tabKeyUps();
        f->N1->Click();
        EXPECT_TRUE(harness.takeMessages().isEmpty());
        EXPECT_EQ(f->sampleCount, 79872);
        EXPECT_EQ(f->samplingRate, 8000);
        EXPECT_EQ(f->secondCount, 10);
        EXPECT_EQ(f->header.dataSize, 159744);
        EXPECT_EQ(f->header.riffSize, 159780);
        EXPECT_EQ(f->header.sampleRate, 8000);
        EXPECT_EQ(f->header.channels, 1);
        ASSERT_EQ(f->samples.size(), 79872u);
        EXPECT_TRUE(std::equal(fed.begin(), fed.begin() + 79872, f->samples.data()));
        EXPECT_TRUE(f->Button1->isEnabled());
        EXPECT_EQ(harness.tabKeyUps() - keyUps, 2 + B);
        const auto& rec = harness.sound().recordings().back();
        EXPECT_EQ(rec.format.nSamplesPerSec, 8000u);
        EXPECT_TRUE(rec.closed);
        ASSERT_GE(rec.bufferLengths.size(), 2u);
        EXPECT_EQ(rec.bufferLengths.front(), unsigned(2 * N));

        // Blocks enter the maximum with bins 0 .. N/2 - 1 only.
        const auto ref = numpyFrameMagnitudes(fed, N, B);
        EXPECT_NEAR(f->spectrumMaximum, runMaximum(ref, N, B, N / 2), 1e-6 * f->spectrumMaximum) << N;
        if (N == 256) {
            // The kept bars are those of the last block.
            const QImage img = grabClient(f);
            for (int k = 1; k < N / 2; k += 7) {
                const int expectedTop = int(255 - 255 * ref[std::size_t((B - 1) * (N / 2 + 1) + k)] / f->spectrumMaximum);
                if (expectedTop < 254) {
                    EXPECT_NEAR(barTop(img, N, k), expectedTop, 1) << k;
                }
            }
        }
    }
    // What the window keeps: the whole recording, its 10-second axis and the fixed labels.
    const QImage img = grabClient(f);
    EXPECT_GT(countColor(img, kWavePlot, Qt::red), 3000);
    for (int i = 1; i < 10; ++i)
        EXPECT_EQ(img.pixelColor(20 + 76 * i, 20 + 198), QColor(Qt::black)) << i;
    EXPECT_GT(inkedPixels(img, QRect(10 + 766, 10 + 213, 20, 14)), 3);     // "10"
    EXPECT_GT(inkedPixels(img, QRect(10 + 379, 270 + 260, 30, 14)), 3);    // "2000"
    EXPECT_GT(inkedPixels(img, QRect(10 + 750, 270 + 260, 30, 14)), 3);    // "4000"
}

TEST_F(MorvadelTest, PlaysInBlocksOfTheFrameSizeWithLiveSpectra)
{
    auto* f = start();
    const auto x = testSound(80000);
    load(x, 11025);
    for (int item = 0; item < 4; ++item) {
        const int N = 256 << item;
        const int B = 80000 / N;
        f->RadioGroup1->setItemIndex(item);
        const int keyUps = harness.tabKeyUps();
        f->N5->Click();
        EXPECT_TRUE(harness.takeMessages().isEmpty());
        // One key-up per finished block and none at the end.
        EXPECT_EQ(harness.tabKeyUps() - keyUps, B);
        const auto& play = harness.sound().plays().back();
        EXPECT_EQ(play.format.nSamplesPerSec, 11025u);
        EXPECT_EQ(play.format.nAvgBytesPerSec, 22050u);
        EXPECT_TRUE(play.closed);
        ASSERT_EQ(play.blocks.size(), std::size_t(B));
        for (int b = 0; b < B; ++b) {
            ASSERT_EQ(play.blocks[std::size_t(b)].size(), std::size_t(N));
            ASSERT_TRUE(std::equal(play.blocks[std::size_t(b)].begin(), play.blocks[std::size_t(b)].end(),
                                   x.begin() + std::ptrdiff_t(b) * N));
        }
        const auto ref = numpyFrameMagnitudes(x, N, B);
        EXPECT_NEAR(f->spectrumMaximum, runMaximum(ref, N, B, N / 2), 1e-6 * f->spectrumMaximum) << N;
        EXPECT_EQ(f->sampleCount, 80000);  // the samples after the last block are kept, only not played
    }
    // The device is restarted after opening and never reset.
    const auto& calls = harness.sound().calls();
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "waveOutReset"), 0);
    EXPECT_GT(std::count(calls.begin(), calls.end(), "waveOutRestart"), 0);

    // The last block's bars, the rate labels and the marker of the last block stay.
    f->RadioGroup1->setItemIndex(0);
    f->N5->Click();
    const QImage img = grabClient(f);
    const auto ref = numpyFrameMagnitudes(x, 256, 312);
    for (int k = 1; k < 128; k += 5) {
        const int expectedTop = int(255 - 255 * ref[std::size_t(311 * 129 + k)] / f->spectrumMaximum);
        if (expectedTop < 254) {
            EXPECT_NEAR(barTop(img, 256, k), expectedTop, 1) << k;
        }
    }
    EXPECT_GT(inkedPixels(img, QRect(10 + 379, 270 + 260, 30, 14)), 3);  // 2756
    EXPECT_GT(countColor(img, QRect(20 + 757, 245, 3, 20), kMaroon), 0);
    EXPECT_EQ(countColor(img, QRect(20, 245, 750, 20), kMaroon), 0);
}

TEST_F(MorvadelTest, ASoundShorterThanABlockPlaysNothing)
{
    auto* f = start();
    load(testSound(200));
    f->N5->Click();
    EXPECT_TRUE(harness.takeMessages().isEmpty());
    ASSERT_EQ(harness.sound().plays().size(), 1u);
    EXPECT_TRUE(harness.sound().plays()[0].blocks.empty());
    EXPECT_TRUE(harness.sound().plays()[0].closed);
    const QImage img = grabClient(f);
    EXPECT_EQ(countColor(img, kBars, Qt::white), 760 * 255);
}

TEST_F(MorvadelTest, GuardsAnswerWithTheirMessages)
{
    auto* f = start();
    const int keyUps = harness.tabKeyUps();
    f->N5->Click();
    f->WAV3->Click();
    EXPECT_EQ(harness.takeMessages(), QStringList({"音声を入力して下さい。", "音声を入力して下さい。"}));
    EXPECT_EQ(harness.tabKeyUps(), keyUps);  // no key-up after these messages
    EXPECT_TRUE(harness.sound().plays().empty());

    // A cancelled first open enables the analysis, which then runs no frame.
    harness.nextFileName("");
    f->WAV2->Click();
    EXPECT_EQ(harness.takeMessages(), QStringList({"WAVファイルを選択して下さい。"}));
    EXPECT_TRUE(f->Button1->isEnabled());
    f->Button1->Click();
    EXPECT_TRUE(harness.takeMessages().isEmpty());
    EXPECT_EQ(countColor(grabClient(f), kBars, Qt::blue), 0);

    load(testSound(3000));
    harness.nextFileName("");
    f->WAV3->Click();
    EXPECT_EQ(harness.takeMessages(), QStringList({"WAVファイルを選択またはファイル名を入力して下さい。"}));

    // A cancelled open keeps the sound.
    harness.nextFileName("");
    f->WAV2->Click();
    harness.takeMessages();
    EXPECT_EQ(f->sampleCount, 3000);
    EXPECT_TRUE(f->samples);
}

TEST_F(MorvadelTest, ADeviceThatDoesNotOpenIsReported)
{
    auto* f = start();
    load(testSound(3000));
    expectPlayDeviceFailuresReported(f->N5);
    EXPECT_EQ(f->sampleCount, 3000);
}

TEST_F(MorvadelTest, AStalledDeviceEndsThePlayWithAMessage)
{
    auto* f = start();
    harness.setPollMargin(0.05);
    load(testSound(3000));
    harness.sound().stallOutput(true);
    f->N5->Click();
    EXPECT_EQ(harness.takeMessages(), QStringList({QString::fromUtf8(ui::kPlaybackStalledText)}));
    EXPECT_TRUE(harness.sound().plays().back().closed);
}

TEST_F(MorvadelTest, SavesTheSoundWithItsHeader)
{
    auto* f = start();
    const auto x = testSound(3001);
    load(x, 22050);
    harness.nextFileName(tempPath("saved"));
    f->WAV3->Click();
    EXPECT_TRUE(harness.takeMessages().isEmpty());
    EXPECT_EQ(readBytes(tempPath("saved.wav")), readBytes(tempPath("in.wav")));

    // A recording is saved as 79872 samples at 8000 per second.
    harness.sound().feedInput(testSound(80000));
    f->N1->Click();
    harness.nextFileName(tempPath("rec.wav"));
    f->WAV3->Click();
    EXPECT_EQ(readBytes(tempPath("rec.wav")).size(), 159788u);
}

TEST_F(MorvadelTest, AFileThatIsNoSoundChangesNothing)
{
    auto* f = start();
    load(testSound(3000));
    f->Button1->Click();
    const QImage before = grabClient(f);
    openFileThatIsNoSound(f->WAV2);
    EXPECT_EQ(f->sampleCount, 3000);
    EXPECT_TRUE(f->analysis.has_value());
    EXPECT_TRUE(f->Button1->isEnabled());
    EXPECT_EQ(grabClient(f), before);
}

}  // namespace
