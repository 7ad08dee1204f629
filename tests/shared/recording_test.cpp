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
    ui::RecordOptions options(bool keyUps = true)
    {
        ui::RecordOptions o;
        o.scope = Scope->box;
        o.scopeWidth = 400;
        o.scopeHeight = 200;
        o.failureText = "入力デバイスが使用できません";
        o.keyUpPerBlock = keyUps;
        o.prepare = [this] { ++prepared; };
        return o;
    }
    // A header that no recording writes, to see whether one did.
    static dsp::WaveHeader oldHeader() { return dsp::recordingHeader(1234, 11025); }
    dsp::WaveHeader header = oldHeader();
    int prepared = 0;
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
    const ui::RecordedSound r = ui::recordSound(Scope, header, options());
    EXPECT_TRUE(r.started);
    EXPECT_EQ(prepared, 1);
    ASSERT_EQ(r.count, 80000);
    ASSERT_EQ(r.samples.size(), 80000u);
    EXPECT_TRUE(std::equal(fed.begin(), fed.end(), r.samples.data()));
    EXPECT_EQ(r.rate, 8000);
    EXPECT_EQ(r.seconds, 10);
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

// A recording that cannot start, because the device refuses or because it
// delivers nothing, shows its message and changes nothing: the handler's own
// steps do not run, the header and the window stay as they were.
TEST_F(RecordingTest, ARecordingThatCannotStartChangesNothing)
{
    open(Scope);
    harness.setPollMargin(0.05);
    const QImage before = grabClient(Scope);
    const int keyUps = harness.tabKeyUps();
    struct Case {
        const char* name;
        void (vcl::testing::MemorySoundDevice::*fault)(bool);
        const char* message;
    } cases[] = {
        {"refused", &vcl::testing::MemorySoundDevice::refuseInput, "入力デバイスが使用できません"},
        {"silent", &vcl::testing::MemorySoundDevice::stallInput, ui::kRecordingStalledText},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        (harness.sound().*c.fault)(true);
        const ui::RecordedSound r = ui::recordSound(Scope, header, options());
        (harness.sound().*c.fault)(false);
        EXPECT_EQ(harness.takeMessages(), QStringList({QString::fromUtf8(c.message)}));
        EXPECT_FALSE(r.started);
        EXPECT_FALSE(r.samples);
        EXPECT_EQ(prepared, 0);
        EXPECT_EQ(header.dataSize, oldHeader().dataSize);
        EXPECT_EQ(header.sampleRate, 11025);
        EXPECT_EQ(harness.tabKeyUps(), keyUps);
        EXPECT_EQ(grabClient(Scope), before);
        for (const auto& opened : harness.sound().recordings())
            EXPECT_TRUE(opened.closed);
    }
    // A recording after the failures works.
    harness.sound().feedInput(std::vector<std::int16_t>(80000, 5));
    const ui::RecordedSound r = ui::recordSound(Scope, header, options(false));
    EXPECT_TRUE(r.started);
    EXPECT_EQ(prepared, 1);
    EXPECT_EQ(r.samples[79999], 5);
    EXPECT_EQ(harness.tabKeyUps(), keyUps);
}

// A device that stops partway leaves a sound of what it delivered, with a
// header of that length.
TEST_F(RecordingTest, ADeviceThatStopsPartwayLeavesWhatWasRecorded)
{
    open(Scope);
    harness.setPollMargin(0.05);
    std::vector<std::int16_t> fed(80000);
    for (std::size_t i = 0; i < fed.size(); ++i)
        fed[i] = std::int16_t(i * 11 + 1);
    harness.sound().feedInput(fed);
    harness.sound().stallInputAfter(8500);  // 17 blocks of 500: 1.0625 s
    const ui::RecordedSound r = ui::recordSound(Scope, header, options());
    EXPECT_EQ(harness.takeMessages(), QStringList({ui::kRecordingStalledText}));
    EXPECT_TRUE(r.started);
    EXPECT_EQ(prepared, 1);
    EXPECT_EQ(r.blocks, 17);
    ASSERT_EQ(r.count, 8500);
    ASSERT_EQ(r.samples.size(), 8500u);
    EXPECT_TRUE(std::equal(r.samples.data(), r.samples.data() + 8500, fed.begin()));
    EXPECT_EQ(r.seconds, 2);
    EXPECT_EQ(header.dataSize, 17000);
    EXPECT_EQ(header.riffSize, 17036);
    EXPECT_EQ(header.sampleRate, 8000);
    EXPECT_TRUE(harness.sound().recordings()[0].closed);
}

TEST_F(RecordingTest, ADeviceThatFailsIsStoppedAtOnceAndWhatWasRecordedStays)
{
    std::vector<std::int16_t> fed(80000);
    for (std::size_t i = 0; i < fed.size(); ++i)
        fed[i] = std::int16_t(1 + i % 1000);
    harness.sound().feedInput(fed);
    ui::BlockRecording o;
    o.blockLength = 500;
    o.failureText = "入力デバイスが使用できません";
    o.drawBlock = [this](const ui::LiveBlock& b) {
        if (b.index == 3)
            harness.sound().failInput(-EIO);
    };
    const auto start = std::chrono::steady_clock::now();
    const ui::RecordedSound r = ui::recordBlocks(header, o);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(500));
    EXPECT_EQ(harness.takeMessages(),
              QStringList({"サウンドデバイスのエラー: 入出力エラーが発生しました"}));
    EXPECT_TRUE(r.started);
    EXPECT_GE(r.blocks, 4);
    EXPECT_LT(r.blocks, 10);
    // The sound is what was recorded before the failure, no more.
    const std::size_t kept = std::size_t(r.blocks) * 500;
    ASSERT_EQ(r.samples.size(), kept);
    EXPECT_EQ(r.count, int(kept));
    EXPECT_TRUE(std::equal(fed.begin(), fed.begin() + std::ptrdiff_t(kept), r.samples.data()));
    const auto& calls = harness.sound().calls();
    EXPECT_NE(std::find(calls.begin(), calls.end(), "waveInReset"), calls.end());
    EXPECT_TRUE(harness.sound().recordings()[0].closed);
}

}  // namespace
