// Playing a signal in ten blocks through the in-memory device.
#include "ui/playback.h"
#include "program_test.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <numeric>

namespace {

using ui::DeviceRestart;
using ui::PlayKeyUps;

// Sample i holds i narrowed to 16 bits, so beyond 32767 the ramp wraps (40000 becomes -25536). A
// block's first sample therefore shows where in the signal the block was cut.
std::vector<std::int16_t> ramp(int n)
{
    std::vector<std::int16_t> s(std::size_t(n), 0);
    std::iota(s.begin(), s.end(), std::int16_t(0));
    return s;
}

class PlaybackTest : public testsupport::ProgramTest {};

TEST_F(PlaybackTest, TenEqualBlocksAtTheSignalsRateAndTheRestIsNotPlayed)
{
    ui::SoundOutput out;
    // 80009 / 10 gives blocks of 8000 samples, and the remaining 9 belong to no block.
    const auto s = ramp(80009);
    ui::playSamples(out, s.data(), int(s.size()), 44100);
    ASSERT_EQ(harness.sound().plays().size(), 1u);
    const auto& play = harness.sound().plays()[0];
    EXPECT_EQ(play.format.wFormatTag, 1);
    EXPECT_EQ(play.format.nChannels, 1);
    EXPECT_EQ(play.format.nSamplesPerSec, 44100u);
    // Two bytes for each mono 16-bit sample: 44100 · 2 = 88200.
    EXPECT_EQ(play.format.nAvgBytesPerSec, 88200u);
    EXPECT_EQ(play.format.nBlockAlign, 2);
    EXPECT_EQ(play.format.wBitsPerSample, 16);
    ASSERT_EQ(play.blocks.size(), 10u);
    for (std::size_t b = 0; b < 10; ++b) {
        ASSERT_EQ(play.blocks[b].size(), 8000u);
        // The expected start wraps just as the ramp does: block 9 begins at sample 72000, which is
        // stored as 72000 - 65536 = 6464.
        EXPECT_EQ(play.blocks[b].front(), std::int16_t(b * 8000));
    }
    EXPECT_TRUE(play.closed);
    EXPECT_TRUE(harness.takeMessages().isEmpty());
}

// Each case plays twice through one SoundOutput, first with a working device and then with one
// that refuses to open. By default a play sends ten key-ups for its blocks and one at the end, 11
// in all; a refused play has no blocks, so only the one at the end remains.
TEST_F(PlaybackTest, OptionsChooseTheKeyUpsAndTheRestart)
{
    struct Case {
        ui::PlayOptions options;
        int keyUpsPlayed;      // a successful play
        int keyUpsRefused;     // a play whose device does not open
        bool restartsAfterOpen;
        bool restartsBeforeOpen;
    } cases[] = {
        {{}, 11, 1, true, false},
        {{.keyUps = PlayKeyUps::PerBlockOnly}, 10, 0, true, false},
        {{.keyUps = PlayKeyUps::AtEndOnly}, 1, 1, true, false},
        {{.restart = DeviceRestart::None}, 11, 1, false, false},
        {{.restart = DeviceRestart::PreviousHandleBeforeOpen}, 11, 1, false, true},
        {{.keyUps = PlayKeyUps::PerBlockOnly, .restart = DeviceRestart::None}, 10, 0, false, false},
    };
    const auto s = ramp(100);
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "key-ups " << int(c.options.keyUps) << ", restart "
                                          << int(c.options.restart));
        ui::SoundOutput out;
        // The call log must hold this case alone, or the searches below would find an open or
        // restart of an earlier case.
        harness.sound().clearLogs();
        // The key-up counter runs on across plays, so each check takes a difference.
        int before = harness.tabKeyUps();
        ui::playSamples(out, s.data(), 100, 8000, c.options);
        EXPECT_EQ(harness.tabKeyUps() - before, c.keyUpsPlayed);
        const auto& calls = harness.sound().calls();
        const auto open = std::find(calls.begin(), calls.end(), "waveOutOpen");
        const auto restart = std::find(calls.begin(), calls.end(), "waveOutRestart");
        // A missing restart is found as end(), which also lies after the open, so it has to be
        // ruled out before the positions are compared.
        EXPECT_EQ(restart != calls.end() && restart > open, c.restartsAfterOpen);
        EXPECT_EQ(restart != calls.end() && restart < open, c.restartsBeforeOpen);

        harness.sound().refuseOutput(true);
        before = harness.tabKeyUps();
        ui::playSamples(out, s.data(), 100, 8000, c.options);
        harness.sound().refuseOutput(false);
        EXPECT_EQ(harness.tabKeyUps() - before, c.keyUpsRefused);
        // The messages are read once for both plays, so this also shows that the successful one
        // gave none. The text is the one for reopening because this SoundOutput has already opened
        // once.
        EXPECT_EQ(harness.takeMessages(), QStringList({"デバイス再オープンエラー"}));
    }
}

TEST_F(PlaybackTest, TheFirstFailedOpenAndALaterOneSayDifferentThings)
{
    // All three plays share this object: refused, played, refused. The successful play between the
    // failures is what changes the second message.
    ui::SoundOutput out;
    const auto s = ramp(50);
    harness.sound().refuseOutput(true);
    ui::playSamples(out, s.data(), 50, 8000);
    harness.sound().refuseOutput(false);
    ui::playSamples(out, s.data(), 50, 8000);
    harness.sound().refuseOutput(true);
    ui::playSamples(out, s.data(), 50, 8000);
    EXPECT_EQ(harness.takeMessages(), QStringList({"デバイスオープンエラー", "デバイス再オープンエラー"}));
}

TEST_F(PlaybackTest, ASignalShorterThanTenSamplesPlaysEmptyBlocks)
{
    ui::SoundOutput out;
    // 7 / 10 is 0 in whole numbers, so a block has no samples and all seven are left over.
    const auto s = ramp(7);
    ui::playSamples(out, s.data(), 7, 8000);
    ASSERT_EQ(harness.sound().plays().size(), 1u);
    for (const auto& block : harness.sound().plays()[0].blocks)
        EXPECT_TRUE(block.empty());
    EXPECT_TRUE(harness.takeMessages().isEmpty());
}

TEST_F(PlaybackTest, ADeviceThatNeverFinishesIsStoppedWithAMessage)
{
    ui::SoundOutput out;
    const auto s = ramp(800);
    // The wait for a stalled device lasts for the block and this margin, so a small margin keeps
    // the test short.
    harness.setPollMargin(0.05);
    harness.sound().stallOutput(true);
    ui::playSamples(out, s.data(), 800, 8000);  // blocks of 10 ms
    EXPECT_EQ(harness.takeMessages(), QStringList({"再生が終わらないため、サウンドデバイスを停止しました。"}));
    const auto& calls = harness.sound().calls();
    // A wave device cannot be closed while buffers are still queued; the reset hands them back, so
    // that the close checked next can succeed.
    EXPECT_NE(std::find(calls.begin(), calls.end(), "waveOutReset"), calls.end());
    EXPECT_TRUE(harness.sound().plays()[0].closed);
    // The device is usable again afterwards.
    harness.sound().stallOutput(false);
    ui::playSamples(out, s.data(), 800, 8000);
    EXPECT_TRUE(harness.takeMessages().isEmpty());
}

TEST_F(PlaybackTest, ADeviceThatFailsIsStoppedAtOnceWithItsOwnError)
{
    ui::SoundOutput out;
    // 80000 / 10 samples at 8000 per second make each block last one second, well above the 500 ms
    // limit below. Waiting out even one block would fail the test.
    const auto s = ramp(80000);  // blocks of a second
    harness.sound().failOutput(-EIO);
    const auto start = std::chrono::steady_clock::now();
    ui::playSamples(out, s.data(), 80000, 8000);
    // No wait for the block's second and the margin after it.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(500));
    // The failure is reported with the text for its error code, not with the message for a device
    // that never finishes.
    EXPECT_EQ(harness.takeMessages(),
              QStringList({"サウンドデバイスのエラー: 入出力エラーが発生しました"}));
    const auto& calls = harness.sound().calls();
    EXPECT_NE(std::find(calls.begin(), calls.end(), "waveOutReset"), calls.end());
    EXPECT_TRUE(harness.sound().plays()[0].closed);
    // Zero clears the fault, and the same SoundOutput must then play without a message.
    harness.sound().failOutput(0);
    ui::playSamples(out, s.data(), 80000, 8000);
    EXPECT_TRUE(harness.takeMessages().isEmpty());
}

}  // namespace
