// Recording ten seconds through the in-memory input device.
#include "program_test.h"
#include "ui/recording.h"

#include <cerrno>
#include <chrono>
#include <cstring>

namespace {

class ScopeForm : public vcl::TForm {
public:
    ScopeForm() : TForm(":/sharedtests/Scope.ui") { box = find<vcl::TPaintBox>("PaintBox1"); }
    vcl::TPaintBox* box;
};
ScopeForm* Scope = nullptr;

class RecordingTest : public testsupport::ProgramTest {
protected:
    dsp::RecordOptions options(bool keyUps = true)
    {
        dsp::RecordOptions o;
        o.scope = Scope->box;
        o.scopeWidth = 400;
        o.scopeHeight = 200;
        o.failureText = "入力デバイスが使用できません";
        o.keyUpPerBlock = keyUps;
        return o;
    }
    dsp::WaveHeader header;
    double rate = 0;
};

TEST_F(RecordingTest, RecordsEightyThousandSamplesInHundredSixtyBlocks)
{
    open(Scope);
    std::vector<std::int16_t> fed(80000);
    for (std::size_t i = 0; i < fed.size(); ++i)
        fed[i] = std::int16_t(i * 37);
    fed[79500] = 32767;  // in the last block: drawn at the top edge
    fed[79501] = -32768;
    harness.sound().feedInput(fed);
    const int keyUps = harness.tabKeyUps();
    auto samples = dsp::recordSound(Scope, header, rate, options());
    ASSERT_EQ(samples.size(), 80000u);
    EXPECT_TRUE(std::equal(fed.begin(), fed.end(), samples.data()));
    EXPECT_EQ(rate, 8000);
    EXPECT_EQ(header.dataSize, 160000);
    EXPECT_EQ(header.riffSize, 160036);
    EXPECT_EQ(header.byteRate, 16000);
    EXPECT_EQ(harness.tabKeyUps() - keyUps, 160);
    ASSERT_EQ(harness.sound().recordings().size(), 1u);
    const auto& rec = harness.sound().recordings()[0];
    EXPECT_EQ(rec.format.nSamplesPerSec, 8000u);
    EXPECT_EQ(rec.bufferLengths.size(), 162u);  // two to start, each finished one queued again
    EXPECT_EQ(rec.bufferLengths.front(), 1000u);
    EXPECT_TRUE(rec.closed);
    EXPECT_TRUE(harness.takeMessages().isEmpty());
    // The scope shows the last block over the image: the full-scale samples at
    // the top and bottom edges, at x = 0 and 0.8.
    const QImage img = grabClient(Scope);
    EXPECT_EQ(img.pixelColor(10 + 0, 10 + 0), QColor(Qt::red));
    EXPECT_EQ(img.pixelColor(10 + 200, 10 + 100), QColor(Qt::black));  // the zero line
}

TEST_F(RecordingTest, WithoutAnInputDeviceTheArrayHoldsSilence)
{
    open(Scope);
    harness.sound().refuseInput(true);
    const int keyUps = harness.tabKeyUps();
    bool started = true;
    auto o = options(false);
    o.started = &started;
    auto samples = dsp::recordSound(Scope, header, rate, o);
    EXPECT_FALSE(started);
    EXPECT_EQ(harness.takeMessages(), QStringList({"入力デバイスが使用できません"}));
    ASSERT_EQ(samples.size(), 80000u);
    EXPECT_TRUE(std::all_of(samples.data(), samples.data() + 80000, [](std::int16_t s) { return s == 0; }));
    EXPECT_EQ(harness.tabKeyUps(), keyUps);
    EXPECT_EQ(header.dataSize, 160000);
    // A second recording after the failure works.
    harness.sound().refuseInput(false);
    harness.sound().feedInput(std::vector<std::int16_t>(80000, 5));
    samples = dsp::recordSound(Scope, header, rate, o);
    EXPECT_TRUE(started);
    EXPECT_EQ(samples[79999], 5);
    EXPECT_EQ(harness.tabKeyUps(), keyUps);
}

TEST_F(RecordingTest, ADeviceThatStopsDeliveringIsStopped)
{
    open(Scope);
    harness.setPollMargin(0.05);
    harness.sound().stallInput(true);
    auto samples = dsp::recordSound(Scope, header, rate, options());
    EXPECT_EQ(harness.takeMessages(), QStringList({"録音が終わらないため、サウンドデバイスを停止しました。"}));
    EXPECT_EQ(samples.size(), 80000u);
    EXPECT_TRUE(harness.sound().recordings()[0].closed);
}

TEST_F(RecordingTest, ADeviceThatFailsIsStoppedAtOnceAndWhatWasRecordedStays)
{
    std::vector<std::int16_t> fed(80000);
    for (std::size_t i = 0; i < fed.size(); ++i)
        fed[i] = std::int16_t(1 + i % 1000);
    harness.sound().feedInput(fed);
    dsp::BlockRecording o;
    o.blockLength = 500;
    o.failureText = "入力デバイスが使用できません";
    o.drawBlock = [this](const dsp::LiveBlock& b) {
        if (b.index == 3)
            harness.sound().failInput(-EIO);
    };
    const auto start = std::chrono::steady_clock::now();
    const dsp::RecordedSound r = dsp::recordBlocks(header, o);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(500));
    EXPECT_EQ(harness.takeMessages(),
              QStringList({"サウンドデバイスのエラー: " + QString::fromLocal8Bit(std::strerror(EIO))}));
    EXPECT_TRUE(r.started);
    EXPECT_GE(r.blocks, 4);
    EXPECT_LT(r.blocks, 10);
    ASSERT_EQ(r.samples.size(), 80000u);
    const std::size_t kept = std::size_t(r.blocks) * 500;
    EXPECT_TRUE(std::equal(fed.begin(), fed.begin() + std::ptrdiff_t(kept), r.samples.data()));
    EXPECT_TRUE(std::all_of(r.samples.data() + kept, r.samples.data() + 80000, [](std::int16_t s) { return s == 0; }));
    const auto& calls = harness.sound().calls();
    EXPECT_NE(std::find(calls.begin(), calls.end(), "waveInReset"), calls.end());
    EXPECT_TRUE(harness.sound().recordings()[0].closed);
}

}  // namespace
