/*
 * Tests the waveOut and waveIn calls over an in-memory device, over the real device's thread with
 * a scripted port beneath it, and over whatever sound hardware the machine has. The memory device
 * finishes blocks inside the call that queues or starts them, so those tests check flags right
 * away and then read its logs. The threaded tests get blocks back from another thread, so they
 * wait with a deadline and read the shared FakeSound under its mutex. A block is prepared, queued,
 * marked done and unprepared, and a handle closes only when no block is queued. The device choice
 * and port opener outlive a test, so the fixtures set them before it and put them back afterwards.
 */
#include "platform/forms.h"
#include "platform/waveaudio.h"
#include "platform/waveaudio_backend.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <iostream>
#include <mutex>
#include <thread>

using namespace vcl;
using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

namespace {

// The derived fields have to agree with the rate and channel count, because an open with a wrong
// block align or byte rate is refused. For 44100 Hz stereo the block align is 4 and the byte rate
// 176400.
WAVEFORMATEX pcm16(DWORD rate, std::uint16_t channels = 1)
{
    WAVEFORMATEX f;
    f.wFormatTag = WAVE_FORMAT_PCM;
    f.nChannels = channels;
    f.nSamplesPerSec = rate;
    f.nBlockAlign = std::uint16_t(2 * channels);
    f.nAvgBytesPerSec = rate * f.nBlockAlign;
    f.wBitsPerSample = 16;
    return f;
}

// Looks at the done bit alone, so the answer is the same whether or not the header is still
// prepared.
bool isDone(const WAVEHDR& h) { return (h.dwFlags & WHDR_DONE) != 0; }

// Polls a done flag, with a deadline.
bool waitDone(const WAVEHDR& h, Clock::duration limit = 5s)
{
    auto end = Clock::now() + limit;
    // The flag is tested before the deadline, so a block that finishes during the last sleep still
    // counts as done.
    while (!isDone(h)) {
        if (Clock::now() > end) return false;
        std::this_thread::sleep_for(1ms);
    }
    return true;
}

// The processor time this thread has used.
std::chrono::nanoseconds threadCpuTime()
{
    // This clock counts the calling thread only. Both readings of an interval have to be taken on
    // the thread being measured, and work done by the device thread does not show up in it.
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return std::chrono::seconds(t.tv_sec) + std::chrono::nanoseconds(t.tv_nsec);
}

// Counts the entries under /proc/self/task, where Linux lists one directory per live thread.
// Comparing two counts shows whether a device thread was started or left behind.
std::size_t threadCount()
{
    // Some runtimes (the thread sanitizer) add a helper thread of their own
    // when the first thread starts; start one first so counts compare.
    static bool warmedUp = [] {
        std::thread([] {}).join();
        return true;
    }();
    (void)warmedUp;
    std::size_t n = 0;
    for (auto& entry : std::filesystem::directory_iterator("/proc/self/task")) {
        (void)entry;
        ++n;
    }
    return n;
}

// A test signal that differs from block to block and within a block.
std::vector<std::int16_t> testSignal(std::size_t n)
{
    std::vector<std::int16_t> s(n);
    // The samples step by 37 and wrap within 16 bits: -32768, -32731 and so on. Since 37 is odd,
    // no value repeats within 65536 samples. With blocks of 8000 samples, block 1 starts at 1088
    // and not at -32768, so swapped blocks would be noticed.
    for (std::size_t i = 0; i < n; ++i) s[i] = std::int16_t(int(i * 37 % 65536) - 32768);
    return s;
}

// Plays `signal` in ten blocks the way the sound programs do and returns the
// headers, all done. Fails the test on a block that never finishes.
void playInTenBlocks(HWAVEOUT h, std::vector<std::int16_t>& signal, std::vector<WAVEHDR>& blocks)
{
    // Counted in samples and rounded down, so a remainder is left unplayed: 80009 samples give ten
    // blocks of 8000.
    std::size_t b = signal.size() / 10;
    // All ten headers exist before the first is queued, because the device is handed their
    // addresses and a growing vector would move them. The caller owns the vector, so the headers
    // also outlive this function.
    blocks = std::vector<WAVEHDR>(10);
    for (std::size_t i = 0; i < 10; ++i) {
        blocks[i].lpData = reinterpret_cast<char*>(signal.data() + i * b);
        // Buffer lengths are in bytes, at two bytes a sample.
        blocks[i].dwBufferLength = DWORD(2 * b);
    }
    // An ASSERT in a helper returns from the helper only. The calling test carries on after such a
    // failure, though it is marked as failed.
    ASSERT_EQ(waveOutRestart(h), MMSYSERR_NOERROR);
    for (auto& block : blocks) {
        // The header has not been prepared yet, and unpreparing it must still succeed. The call
        // log in the memory test expects this extra call for each block.
        EXPECT_EQ(waveOutUnprepareHeader(h, &block, sizeof(WAVEHDR)), MMSYSERR_NOERROR);
        EXPECT_EQ(waveOutPrepareHeader(h, &block, sizeof(WAVEHDR)), MMSYSERR_NOERROR);
        EXPECT_EQ(waveOutWrite(h, &block, sizeof(WAVEHDR)), MMSYSERR_NOERROR);
    }
    for (auto& block : blocks) {
        ASSERT_TRUE(waitDone(block));
        EXPECT_FALSE(block.dwFlags & WHDR_INQUEUE);
        EXPECT_EQ(waveOutUnprepareHeader(h, &block, sizeof(WAVEHDR)), MMSYSERR_NOERROR);
        // Unpreparing clears the prepared bit but leaves the done bit, so a header that is used
        // again has to have its flags cleared first.
        EXPECT_EQ(block.dwFlags.load(), WHDR_DONE);
    }
}

// Puts a memory device in place for each test and the real one back afterwards. The pointer refers
// to the device installed last, so a test that installs another must assign it again, or it would
// read the logs of the old one.
class MemoryWave : public ::testing::Test {
protected:
    void SetUp() override { device = &vcl::testing::useMemorySoundDevice(); }
    void TearDown() override { vcl::testing::useRealSoundDevice(); }
    vcl::testing::MemorySoundDevice* device = nullptr;
};

TEST_F(MemoryWave, PlaysTenBlocksInOrderAndLogsThem)
{
    auto signal = testSignal(80009);  // the last 9 samples are not part of any block
    WAVEFORMATEX f = pcm16(8000);
    HWAVEOUT h = 0;
    ASSERT_EQ(waveOutOpen(&h, WAVE_MAPPER, &f, 0, 0, CALLBACK_NULL), MMSYSERR_NOERROR);
    ASSERT_NE(h, 0u);
    std::vector<WAVEHDR> blocks;
    playInTenBlocks(h, signal, blocks);
    EXPECT_EQ(waveOutPause(h), MMSYSERR_NOERROR);
    EXPECT_EQ(waveOutClose(h), MMSYSERR_NOERROR);

    // One successful open makes one entry in the log, which holds the format, the samples of each
    // block and whether the handle was closed.
    ASSERT_EQ(device->plays().size(), 1u);
    const auto& log = device->plays()[0];
    EXPECT_EQ(log.format.nSamplesPerSec, 8000u);
    EXPECT_EQ(log.format.nAvgBytesPerSec, 16000u);
    EXPECT_TRUE(log.closed);
    ASSERT_EQ(log.blocks.size(), 10u);
    for (std::size_t i = 0; i < 10; ++i) {
        ASSERT_EQ(log.blocks[i].size(), 8000u);
        for (std::size_t k = 0; k < 8000; ++k) ASSERT_EQ(log.blocks[i][k], signal[i * 8000 + k]) << i << ' ' << k;
    }

    // The order follows the two loops of playInTenBlocks: ten groups of three calls while
    // queueing, then ten unprepares while collecting. With open, restart, pause and close that
    // makes 44 calls.
    std::vector<std::string> expected{"waveOutOpen", "waveOutRestart"};
    for (int i = 0; i < 10; ++i)
        expected.insert(expected.end(), {"waveOutUnprepareHeader", "waveOutPrepareHeader", "waveOutWrite"});
    for (int i = 0; i < 10; ++i) expected.push_back("waveOutUnprepareHeader");
    expected.insert(expected.end(), {"waveOutPause", "waveOutClose"});
    EXPECT_EQ(device->calls(), expected);
}

TEST_F(MemoryWave, RefusedOpenLeavesNoDevice)
{
    device->refuseOutput(true);
    device->refuseInput(true);
    WAVEFORMATEX f = pcm16(8000);
    // The handles start at a value other than 0, so the checks below prove that a refused open
    // overwrites them.
    HWAVEOUT out = 77;
    HWAVEIN in = 77;
    EXPECT_EQ(waveOutOpen(&out, WAVE_MAPPER, &f, 0, 0, CALLBACK_NULL), MMSYSERR_NODRIVER);
    EXPECT_EQ(waveInOpen(&in, 0, &f, 0, 0, CALLBACK_NULL), MMSYSERR_NODRIVER);
    EXPECT_EQ(out, 0u);
    EXPECT_EQ(in, 0u);
    EXPECT_TRUE(device->plays().empty());
    EXPECT_TRUE(device->recordings().empty());
    // A failed open shows up as a failed start.
    EXPECT_EQ(waveInStart(in), MMSYSERR_INVALHANDLE);
    // The log holds calls, not successes: the two refused opens and the start on an invalid handle
    // are all in it.
    EXPECT_EQ(device->calls(), (std::vector<std::string>{"waveOutOpen", "waveInOpen", "waveInStart"}));
}

TEST_F(MemoryWave, RejectsBadOpenArguments)
{
    struct Case {
        const char* what;
        bool input;
        UINT id;
        WAVEFORMATEX format;
        DWORD flags;
        MMRESULT expected;
    };
    WAVEFORMATEX good = pcm16(8000);
    // Changes a copy of the good format, so one row cannot affect the next.
    auto with = [&](auto change) {
        WAVEFORMATEX f = good;
        change(f);
        return f;
    };
    // Rows that change the sample size, channels or rate also adjust the derived fields, so that
    // only the named property is wrong. Three channels, for example, need a block align of 6 and a
    // byte rate of 48000. The block align and byte rate rows break just that one field.
    // WAVE_MAPPER is refused for input only; other tests open output with it.
    const Case cases[] = {
        {"not PCM", false, 0, with([](auto& f) { f.wFormatTag = 3; }), 0, WAVERR_BADFORMAT},
        {"8 bits", false, 0, with([](auto& f) { f.wBitsPerSample = 8; f.nBlockAlign = 1; f.nAvgBytesPerSec = 8000; }),
         0, WAVERR_BADFORMAT},
        {"3 channels", false, 0, with([](auto& f) { f.nChannels = 3; f.nBlockAlign = 6; f.nAvgBytesPerSec = 48000; }),
         0, WAVERR_BADFORMAT},
        {"rate 0", false, 0, with([](auto& f) { f.nSamplesPerSec = 0; f.nAvgBytesPerSec = 0; }), 0, WAVERR_BADFORMAT},
        {"block align", false, 0, with([](auto& f) { f.nBlockAlign = 4; }), 0, WAVERR_BADFORMAT},
        {"byte rate", false, 0, with([](auto& f) { f.nAvgBytesPerSec = 8000; }), 0, WAVERR_BADFORMAT},
        {"output device 1", false, 1, good, 0, MMSYSERR_BADDEVICEID},
        {"input mapper", true, WAVE_MAPPER, good, 0, MMSYSERR_BADDEVICEID},
        {"callback", false, 0, good, 0x30000, MMSYSERR_INVALPARAM},
    };
    for (const Case& c : cases) {
        // One variable serves both kinds of open, since both handle types are std::uintptr_t. It
        // starts at 5 to show that a rejected open sets it to 0.
        std::uintptr_t h = 5;
        MMRESULT r = c.input ? waveInOpen(&h, c.id, &c.format, 0, 0, c.flags)
                             : waveOutOpen(&h, c.id, &c.format, 0, 0, c.flags);
        EXPECT_EQ(r, c.expected) << c.what;
        EXPECT_EQ(h, 0u) << c.what;
    }
    EXPECT_EQ(waveOutOpen(nullptr, 0, &good, 0, 0, 0), MMSYSERR_INVALPARAM);
    std::uintptr_t h = 0;
    EXPECT_EQ(waveOutOpen(&h, 0, nullptr, 0, 0, 0), MMSYSERR_INVALPARAM);
    EXPECT_EQ(waveInOpen(&h, 0, nullptr, 0, 0, 0), MMSYSERR_INVALPARAM);
    // Arguments are checked before the device is touched, so none of the rejected opens has left a
    // log entry.
    EXPECT_TRUE(device->plays().empty());
    EXPECT_TRUE(device->recordings().empty());

    // A valid stereo format must still open, which shows that the refusals above are not simply
    // refusing everything.
    WAVEFORMATEX stereo = pcm16(44100, 2);
    EXPECT_EQ(waveOutOpen(&h, 0, &stereo, 0, 0, 0), MMSYSERR_NOERROR);
    EXPECT_EQ(waveOutClose(h), MMSYSERR_NOERROR);
}

TEST_F(MemoryWave, StalledBlocksStayQueuedUntilReset)
{
    // Without the stall the memory device would finish each block inside waveOutWrite, and the
    // queued state could not be observed.
    device->stallOutput(true);
    auto signal = testSignal(200);
    WAVEFORMATEX f = pcm16(8000);
    HWAVEOUT h = 0;
    ASSERT_EQ(waveOutOpen(&h, 0, &f, 0, 0, CALLBACK_NULL), MMSYSERR_NOERROR);
    WAVEHDR a, b;
    a.lpData = reinterpret_cast<char*>(signal.data());
    // The offset counts samples and the length counts bytes: 100 samples on is 200 bytes on,
    // exactly where the first block ends.
    b.lpData = reinterpret_cast<char*>(signal.data() + 100);
    a.dwBufferLength = b.dwBufferLength = 200;
    for (WAVEHDR* x : {&a, &b}) {
        ASSERT_EQ(waveOutPrepareHeader(h, x, sizeof(WAVEHDR)), MMSYSERR_NOERROR);
        ASSERT_EQ(waveOutWrite(h, x, sizeof(WAVEHDR)), MMSYSERR_NOERROR);
        // An exact comparison, so a done bit set too early would fail here as well as a missing
        // queue bit.
        EXPECT_EQ(x->dwFlags.load(), WHDR_PREPARED | WHDR_INQUEUE);
    }
    EXPECT_EQ(waveOutWrite(h, &a, sizeof(WAVEHDR)), WAVERR_STILLPLAYING);  // already queued
    EXPECT_EQ(waveOutUnprepareHeader(h, &a, sizeof(WAVEHDR)), WAVERR_STILLPLAYING);
    // A restart ends a pause but not a stall, so the block stays queued.
    EXPECT_EQ(waveOutRestart(h), MMSYSERR_NOERROR);
    EXPECT_FALSE(isDone(a));
    // The refused close leaves the handle valid: the reset and the second close below still use
    // it.
    EXPECT_EQ(waveOutClose(h), WAVERR_STILLPLAYING);

    EXPECT_EQ(waveOutReset(h), MMSYSERR_NOERROR);
    // A reset moves each block from queued to done and leaves it prepared, so the owner can still
    // unprepare it in the usual way.
    EXPECT_EQ(a.dwFlags.load(), WHDR_PREPARED | WHDR_DONE);
    EXPECT_EQ(b.dwFlags.load(), WHDR_PREPARED | WHDR_DONE);
    EXPECT_EQ(waveOutClose(h), MMSYSERR_NOERROR);
    ASSERT_EQ(device->plays().size(), 1u);
    // Stalled blocks are in the log too, so an entry there does not mean that the block was
    // finished normally.
    EXPECT_EQ(device->plays()[0].blocks.size(), 2u);
    EXPECT_TRUE(device->plays()[0].closed);
}

TEST_F(MemoryWave, PausedOutputHoldsBlocksUntilRestart)
{
    std::vector<std::int16_t> samples(50, 1);
    WAVEFORMATEX f = pcm16(8000);
    HWAVEOUT h = 0;
    ASSERT_EQ(waveOutOpen(&h, 0, &f, 0, 0, CALLBACK_NULL), MMSYSERR_NOERROR);
    // The second header keeps its initial fields, with no data and a length of 0.
    WAVEHDR block, empty;
    block.lpData = reinterpret_cast<char*>(samples.data());
    block.dwBufferLength = 100;
    EXPECT_EQ(waveOutPause(h), MMSYSERR_NOERROR);
    // The empty block is written after the held one and yet finishes first: it neither waits its
    // turn nor waits for the restart.
    for (WAVEHDR* x : {&block, &empty}) {
        waveOutPrepareHeader(h, x, sizeof(WAVEHDR));
        ASSERT_EQ(waveOutWrite(h, x, sizeof(WAVEHDR)), MMSYSERR_NOERROR);
    }
    EXPECT_FALSE(isDone(block));
    EXPECT_TRUE(isDone(empty));  // a block of 0 bytes is done at once
    EXPECT_EQ(waveOutRestart(h), MMSYSERR_NOERROR);
    // No polling is needed, because the memory device finishes held blocks before waveOutRestart
    // returns.
    EXPECT_TRUE(isDone(block));
    EXPECT_EQ(waveOutClose(h), MMSYSERR_NOERROR);
}

TEST_F(MemoryWave, RejectsUnpreparedBlocks)
{
    std::vector<std::int16_t> samples(10, 3);
    WAVEFORMATEX f = pcm16(8000);
    HWAVEOUT out = 0;
    HWAVEIN in = 0;
    ASSERT_EQ(waveOutOpen(&out, 0, &f, 0, 0, CALLBACK_NULL), MMSYSERR_NOERROR);
    ASSERT_EQ(waveInOpen(&in, 0, &f, 0, 0, CALLBACK_NULL), MMSYSERR_NOERROR);
    WAVEHDR block;
    block.lpData = reinterpret_cast<char*>(samples.data());
    block.dwBufferLength = 20;
    EXPECT_EQ(waveOutWrite(out, &block, sizeof(WAVEHDR)), WAVERR_UNPREPARED);
    EXPECT_EQ(waveInAddBuffer(in, &block, sizeof(WAVEHDR)), WAVERR_UNPREPARED);
    // A refused block keeps its flags as they were. A queue bit left behind would make it look as
    // if the device still owned the buffer.
    EXPECT_EQ(block.dwFlags.load(), 0u);
    EXPECT_EQ(waveOutWrite(out, nullptr, sizeof(WAVEHDR)), MMSYSERR_INVALPARAM);
    // Unpreparing a header that was never prepared is harmless.
    EXPECT_EQ(waveOutUnprepareHeader(out, &block, sizeof(WAVEHDR)), MMSYSERR_NOERROR);
    // Both opens succeeded, so entry 0 exists in each log, and it must hold no trace of the
    // refused blocks.
    EXPECT_TRUE(device->plays()[0].blocks.empty());
    EXPECT_TRUE(device->recordings()[0].bufferLengths.empty());
    EXPECT_EQ(waveOutClose(out), MMSYSERR_NOERROR);
    EXPECT_EQ(waveInClose(in), MMSYSERR_NOERROR);
}

TEST_F(MemoryWave, RejectsZeroClosedStaleAndForeignHandles)
{
    WAVEFORMATEX f = pcm16(8000);
    // These are two ways for a handle to go stale: one is closed in the normal way, the other is
    // still open when its device is replaced.
    HWAVEOUT closed = 0, replaced = 0, out = 0;
    HWAVEIN in = 0;
    ASSERT_EQ(waveOutOpen(&closed, 0, &f, 0, 0, CALLBACK_NULL), MMSYSERR_NOERROR);
    ASSERT_EQ(waveOutClose(closed), MMSYSERR_NOERROR);
    ASSERT_EQ(waveOutOpen(&replaced, 0, &f, 0, 0, CALLBACK_NULL), MMSYSERR_NOERROR);
    device = &vcl::testing::useMemorySoundDevice();  // the old device's handles die with it
    ASSERT_EQ(waveOutOpen(&out, 0, &f, 0, 0, CALLBACK_NULL), MMSYSERR_NOERROR);
    ASSERT_EQ(waveInOpen(&in, 0, &f, 0, 0, CALLBACK_NULL), MMSYSERR_NOERROR);

    WAVEHDR block;
    // The list covers zero, closed, orphaned, never issued and wrong direction. The loop tries to
    // close each one, so the live output handle would be lost if an old number were issued again
    // or an input handle shared its number.
    for (HWAVEOUT bad : {HWAVEOUT(0), closed, replaced, HWAVEOUT(987654), HWAVEOUT(in)}) {
        SCOPED_TRACE(bad);
        EXPECT_EQ(waveOutPrepareHeader(bad, &block, sizeof(WAVEHDR)), MMSYSERR_INVALHANDLE);
        EXPECT_EQ(waveOutWrite(bad, &block, sizeof(WAVEHDR)), MMSYSERR_INVALHANDLE);
        EXPECT_EQ(waveOutPause(bad), MMSYSERR_INVALHANDLE);
        EXPECT_EQ(waveOutRestart(bad), MMSYSERR_INVALHANDLE);
        EXPECT_EQ(waveOutReset(bad), MMSYSERR_INVALHANDLE);
        EXPECT_EQ(waveOutClose(bad), MMSYSERR_INVALHANDLE);
    }
    for (HWAVEIN bad : {HWAVEIN(0), HWAVEIN(987654), HWAVEIN(out)}) {
        SCOPED_TRACE(bad);
        EXPECT_EQ(waveInAddBuffer(bad, &block, sizeof(WAVEHDR)), MMSYSERR_INVALHANDLE);
        EXPECT_EQ(waveInStart(bad), MMSYSERR_INVALHANDLE);
        EXPECT_EQ(waveInStop(bad), MMSYSERR_INVALHANDLE);
        EXPECT_EQ(waveInReset(bad), MMSYSERR_INVALHANDLE);
        EXPECT_EQ(waveInClose(bad), MMSYSERR_INVALHANDLE);
    }
    // A call with a bad handle must not touch the header either, not even waveOutPrepareHeader,
    // which sets a flag when it succeeds.
    EXPECT_EQ(block.dwFlags.load(), 0u);
    EXPECT_EQ(waveOutClose(out), MMSYSERR_NOERROR);
    EXPECT_EQ(waveInClose(in), MMSYSERR_NOERROR);
}

TEST_F(MemoryWave, SwitchingToRealDeviceKeepsOpenMemoryHandles)
{
    WAVEFORMATEX f = pcm16(8000);
    HWAVEOUT h = 0;
    ASSERT_EQ(waveOutOpen(&h, 0, &f, 0, 0, CALLBACK_NULL), MMSYSERR_NOERROR);
    // Changes where later opens go. The open handle stays bound to the memory device, which must
    // live on because its log is read at the end.
    vcl::testing::useRealSoundDevice();
    std::int16_t s[2] = {5, -5};
    WAVEHDR block;
    block.lpData = reinterpret_cast<char*>(s);
    block.dwBufferLength = 4;
    waveOutPrepareHeader(h, &block, sizeof(WAVEHDR));
    EXPECT_EQ(waveOutWrite(h, &block, sizeof(WAVEHDR)), MMSYSERR_NOERROR);
    // The block is done without any wait, which shows that the memory device handled it and not a
    // device thread.
    EXPECT_TRUE(isDone(block));
    EXPECT_EQ(waveOutClose(h), MMSYSERR_NOERROR);
    EXPECT_EQ(device->plays()[0].blocks, (std::vector<std::vector<std::int16_t>>{{5, -5}}));
}

TEST_F(MemoryWave, RecordsFedInputInOrderThenZeros)
{
    // Four buffers of 500 samples take 2000, but only 1200 are fed. The third buffer therefore
    // holds 200 fed samples and 300 zeros, and the fourth holds zeros alone.
    std::vector<std::int16_t> fed(1200);
    for (std::size_t i = 0; i < fed.size(); ++i) fed[i] = std::int16_t(1000 - 3 * int(i));
    device->feedInput(fed);
    WAVEFORMATEX f = pcm16(8000);
    HWAVEIN h = 0;
    ASSERT_EQ(waveInOpen(&h, 0, &f, 0, 0, CALLBACK_NULL), MMSYSERR_NOERROR);

    // Two buffers alternate; the first two are queued before the start.
    std::vector<std::int16_t> buf[2] = {std::vector<std::int16_t>(500, 7), std::vector<std::int16_t>(500, 7)};
    WAVEHDR hdr[2];
    for (int k = 0; k < 2; ++k) {
        hdr[k].lpData = reinterpret_cast<char*>(buf[k].data());
        hdr[k].dwBufferLength = 1000;
        ASSERT_EQ(waveInPrepareHeader(h, &hdr[k], sizeof(WAVEHDR)), MMSYSERR_NOERROR);
        ASSERT_EQ(waveInAddBuffer(h, &hdr[k], sizeof(WAVEHDR)), MMSYSERR_NOERROR);
    }
    EXPECT_FALSE(isDone(hdr[0]));  // nothing is recorded before the start
    ASSERT_EQ(waveInStart(h), MMSYSERR_NOERROR);

    std::vector<std::int16_t> recorded;
    int awaited = 0;
    for (int block = 0; block < 4; ++block) {
        WAVEHDR& x = hdr[awaited];
        // Nothing is waited for: the first two buffers were filled inside waveInStart, the later
        // ones inside waveInAddBuffer.
        ASSERT_TRUE(isDone(x)) << block;
        EXPECT_EQ(x.dwBytesRecorded, 1000u);
        waveInUnprepareHeader(h, &x, sizeof(WAVEHDR));
        // The samples are copied out before the buffer is queued again, because queueing it
        // refills it at once.
        recorded.insert(recorded.end(), buf[awaited].begin(), buf[awaited].end());
        // Clears the done bit that unpreparing leaves set. Otherwise the next check would see the
        // result of the previous round.
        x.dwFlags = 0;
        waveInPrepareHeader(h, &x, sizeof(WAVEHDR));
        ASSERT_EQ(waveInAddBuffer(h, &x, sizeof(WAVEHDR)), MMSYSERR_NOERROR);
        awaited = 1 - awaited;
    }
    ASSERT_EQ(recorded.size(), 2000u);
    for (std::size_t i = 0; i < recorded.size(); ++i)
        ASSERT_EQ(recorded[i], i < fed.size() ? fed[i] : 0) << i;

    // Buffers added to a started device are filled at once.
    EXPECT_TRUE(isDone(hdr[0]) && isDone(hdr[1]));

    // Stopping keeps empty buffers queued, so closing needs a reset first.
    device->stallInput(true);
    // The header is still prepared from the loop above, so it can be queued again as it is.
    ASSERT_EQ(waveInAddBuffer(h, &hdr[0], sizeof(WAVEHDR)), MMSYSERR_NOERROR);
    ASSERT_EQ(waveInStop(h), MMSYSERR_NOERROR);
    EXPECT_EQ(waveInClose(h), WAVERR_STILLPLAYING);
    ASSERT_EQ(waveInReset(h), MMSYSERR_NOERROR);
    EXPECT_EQ(hdr[0].dwFlags.load(), WHDR_PREPARED | WHDR_DONE);
    // The count of 1000 from its last filling must not survive, or the caller would take old
    // samples for new ones.
    EXPECT_EQ(hdr[0].dwBytesRecorded, 0u);
    EXPECT_EQ(waveInClose(h), MMSYSERR_NOERROR);

    ASSERT_EQ(device->recordings().size(), 1u);
    // Seven buffers were queued in all: two before the start, four in the loop and one during the
    // stall. The last is listed with its full length although it received nothing.
    EXPECT_EQ(device->recordings()[0].bufferLengths, std::vector<DWORD>(7, 1000));
    EXPECT_TRUE(device->recordings()[0].closed);
}

// ---------------------------------------------------------------------------
// The real device's thread, over a port that stands in for the sound card.

struct FakeSound {
    // Guards the plain fields below. The atomic ones are switches that a test sets while the
    // device thread reads them, without taking the lock.
    std::mutex mutex;
    std::vector<std::int16_t> played;
    std::int16_t nextCaptured = 0;
    int drains = 0, stops = 0, starts = 0;
    bool closed = false;
    std::atomic<bool> hang{false};    // never ready
    std::atomic<bool> broken{false};  // every call fails for good
    std::atomic<long> failTransfers{0};  // every write and read fails with this; recovering succeeds
};

// Plays the sound card's part for the device thread. It holds a shared pointer to its FakeSound,
// so the test can still read what was played and counted after the device has destroyed the port.
class FakePort final : public detail::PcmPort {
public:
    FakePort(std::shared_ptr<FakeSound> sound, unsigned channels) : sound_(std::move(sound)), channels_(channels) {}
    ~FakePort() override
    {
        std::lock_guard lock(sound_->mutex);
        // Set on destruction, which lets the fixture check that a closed device has let go of its
        // port.
        sound_->closed = true;
    }
    long waitReady(int timeoutMs) override
    {
        // The three outcomes are an error at once, a timeout after the full wait, and a number of
        // frames that are ready. A broken stream does not sleep, so its error reaches the caller
        // without delay.
        if (sound_->broken) return -EIO;
        if (sound_->hang) {
            std::this_thread::sleep_for(std::chrono::milliseconds(timeoutMs));
            return 0;
        }
        // A caller that moves no more than is ready needs four transfers for a block of 1001
        // frames: 300, 300, 300 and 101.
        return 300;  // fewer frames than a block, so blocks take several transfers
    }
    long write(const std::int16_t* samples, unsigned long frames) override
    {
        if (long error = sound_->failTransfers) return error;
        std::lock_guard lock(sound_->mutex);
        // A frame holds one sample per channel, so 300 stereo frames append 600 samples.
        sound_->played.insert(sound_->played.end(), samples, samples + frames * channels_);
        return long(frames);
    }
    long read(std::int16_t* samples, unsigned long frames) override
    {
        if (long error = sound_->failTransfers) return error;
        std::lock_guard lock(sound_->mutex);
        // The counter goes up by one per sample and lives in FakeSound, so it runs on from one
        // read to the next. A lost or repeated transfer shows up as a jump in the recorded values.
        for (unsigned long i = 0; i < frames * channels_; ++i) samples[i] = sound_->nextCaptured++;
        return long(frames);
    }
    // Recovery fails only on a broken stream. With failTransfers set it succeeds and the next
    // transfer fails again, so a device that retried without a limit would never hand the block
    // back.
    int recover(int error) override { return sound_->broken ? error : 0; }
    void start() override { count(sound_->starts); }
    void stop() override { count(sound_->stops); }
    void drain() override { count(sound_->drains); }

private:
    // Takes the lock itself. The mutex is not recursive, so a caller must not already hold it.
    void count(int& n)
    {
        std::lock_guard lock(sound_->mutex);
        ++n;
    }
    std::shared_ptr<FakeSound> sound_;
    unsigned channels_;
};

// Runs the real device code over a FakePort, and checks after each test that the device thread has
// ended and a port was destroyed. Each test therefore has to close its handles before it returns.
class ThreadedWave : public ::testing::Test {
protected:
    void SetUp() override
    {
        vcl::testing::useRealSoundDevice();
        // Counted before a test opens anything, so it is the number to which the count must
        // return.
        threadsBefore = threadCount();
        // The opener captures the fixture, so it has to be removed in TearDown, before the fixture
        // is destroyed. It also notes the direction that was asked for.
        detail::setPcmPortOpener([this](bool capture, const WAVEFORMATEX& f, MMRESULT&) {
            captureOpened = capture;
            return std::make_unique<FakePort>(sound, f.nChannels);
        });
    }
    void TearDown() override
    {
        detail::setPcmPortOpener(nullptr);
        EXPECT_EQ(threadCount(), threadsBefore);
        std::lock_guard lock(sound->mutex);
        EXPECT_TRUE(sound->closed);
    }
    std::shared_ptr<FakeSound> sound = std::make_shared<FakeSound>();
    bool captureOpened = false;
    std::size_t threadsBefore = 0;
};

TEST_F(ThreadedWave, PlaysBlocksInOrderAfterRestart)
{
    // Ten blocks of 1001 stereo frames make 20020 samples. playInTenBlocks cuts them into blocks
    // of 2002 samples, or 4004 bytes, the same size as the early block below.
    auto signal = testSignal(2 * 10 * 1001);
    WAVEFORMATEX f = pcm16(44100, 2);
    HWAVEOUT h = 0;
    ASSERT_EQ(waveOutOpen(&h, WAVE_MAPPER, &f, 0, 0, CALLBACK_NULL), MMSYSERR_NOERROR);
    // An open device has exactly one thread of its own.
    EXPECT_EQ(threadCount(), threadsBefore + 1);
    EXPECT_FALSE(captureOpened);

    // While paused nothing is fed to the stream.
    WAVEHDR early;
    early.lpData = reinterpret_cast<char*>(signal.data());
    early.dwBufferLength = 4 * 1001;
    ASSERT_EQ(waveOutPause(h), MMSYSERR_NOERROR);
    waveOutPrepareHeader(h, &early, sizeof(WAVEHDR));
    ASSERT_EQ(waveOutWrite(h, &early, sizeof(WAVEHDR)), MMSYSERR_NOERROR);
    std::this_thread::sleep_for(100ms);
    EXPECT_FALSE(isDone(early));
    EXPECT_EQ(waveOutClose(h), WAVERR_STILLPLAYING);
    ASSERT_EQ(waveOutRestart(h), MMSYSERR_NOERROR);
    ASSERT_TRUE(waitDone(early));
    {
        // Drops the early block, so that what remains can be compared with the signal as a whole.
        // The lock must end with this scope: the port needs it to write, and the ten blocks could
        // not finish while it was held.
        std::lock_guard lock(sound->mutex);
        sound->played.clear();
    }

    std::vector<WAVEHDR> blocks;
    playInTenBlocks(h, signal, blocks);
    EXPECT_EQ(waveOutPause(h), MMSYSERR_NOERROR);
    EXPECT_EQ(waveOutClose(h), MMSYSERR_NOERROR);
    std::lock_guard lock(sound->mutex);
    EXPECT_EQ(sound->played, signal);
    // Closing drains the stream once, so sound already handed over can play out even though the
    // output was paused just before.
    EXPECT_EQ(sound->drains, 1);
}

TEST_F(ThreadedWave, ResetFinishesBlocksOfAHungStream)
{
    // The port now reports a timeout on each wait, so no block can finish by playing.
    sound->hang = true;
    std::vector<std::int16_t> samples(4000, 9);
    WAVEFORMATEX f = pcm16(8000);
    HWAVEOUT h = 0;
    ASSERT_EQ(waveOutOpen(&h, 0, &f, 0, 0, CALLBACK_NULL), MMSYSERR_NOERROR);
    WAVEHDR a, b;
    a.lpData = reinterpret_cast<char*>(samples.data());
    b.lpData = reinterpret_cast<char*>(samples.data() + 2000);
    a.dwBufferLength = b.dwBufferLength = 4000;
    for (WAVEHDR* x : {&a, &b}) {
        waveOutPrepareHeader(h, x, sizeof(WAVEHDR));
        ASSERT_EQ(waveOutWrite(h, x, sizeof(WAVEHDR)), MMSYSERR_NOERROR);
    }
    EXPECT_FALSE(waitDone(a, 150ms));
    EXPECT_EQ(waveOutClose(h), WAVERR_STILLPLAYING);

    // A reset must give the blocks back without the stream's help, since the port is still
    // hanging.
    ASSERT_EQ(waveOutReset(h), MMSYSERR_NOERROR);
    EXPECT_EQ(a.dwFlags.load(), WHDR_PREPARED | WHDR_DONE);
    EXPECT_EQ(b.dwFlags.load(), WHDR_PREPARED | WHDR_DONE);
    auto start = Clock::now();
    EXPECT_EQ(waveOutClose(h), MMSYSERR_NOERROR);
    // The port still times out on each wait, so closing must not depend on the stream becoming
    // ready.
    EXPECT_LT(Clock::now() - start, 1s);
    EXPECT_EQ(waveOutClose(h), MMSYSERR_INVALHANDLE);
    std::lock_guard lock(sound->mutex);
    EXPECT_EQ(sound->drains, 0);  // a reset device is dropped, not drained
    EXPECT_GE(sound->stops, 1);
}

// A stream that fails for good, or fails on every transfer however often it
// recovers, hands each block back at once with the error, and the wait for
// the block ends at once with what the error means, in Japanese.
TEST_F(ThreadedWave, AFailingStreamHandsBlocksBackWithItsError)
{
    // The two rows take different paths: in the first the wait itself fails and recovery does too,
    // in the second the wait and recovery succeed but each transfer fails.
    struct Case {
        const char* what;
        bool broken;
        long failTransfers;
        int expected;
        const char* message;
    } cases[] = {
        {"unrecoverable", true, 0, -EIO, "サウンドデバイスのエラー: 入出力エラーが発生しました"},
        {"recovered every time", false, -EPIPE, -EPIPE,
         "サウンドデバイスのエラー: 音声データの受け渡しが間に合いませんでした"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Both switches are set before the opens and belong to the one FakeSound that the output
        // and input ports share, so both directions fail in the same way.
        sound->broken = c.broken;
        sound->failTransfers = c.failTransfers;
        std::vector<std::int16_t> samples(1000, 1);
        WAVEFORMATEX f = pcm16(8000);
        HWAVEOUT out = 0;
        HWAVEIN in = 0;
        ASSERT_EQ(waveOutOpen(&out, 0, &f, 0, 0, CALLBACK_NULL), MMSYSERR_NOERROR);
        ASSERT_EQ(waveInOpen(&in, 0, &f, 0, 0, CALLBACK_NULL), MMSYSERR_NOERROR);
        WAVEHDR a, b;
        a.lpData = reinterpret_cast<char*>(samples.data());
        b.lpData = reinterpret_cast<char*>(samples.data() + 500);
        a.dwBufferLength = b.dwBufferLength = 1000;
        waveOutPrepareHeader(out, &a, sizeof(WAVEHDR));
        waveInPrepareHeader(in, &b, sizeof(WAVEHDR));
        ASSERT_EQ(waveOutWrite(out, &a, sizeof(WAVEHDR)), MMSYSERR_NOERROR);
        ASSERT_EQ(waveInAddBuffer(in, &b, sizeof(WAVEHDR)), MMSYSERR_NOERROR);
        ASSERT_EQ(waveInStart(in), MMSYSERR_NOERROR);
        const auto start = Clock::now();
        EXPECT_FALSE(vcl::waitForDone(a, 10));  // the deadline would be 12 s away
        EXPECT_FALSE(vcl::waitForDone(b, 10));
        // One limit covers both waits, so neither may run on towards its deadline.
        EXPECT_LT(Clock::now() - start, 1s);
        EXPECT_EQ(a.deviceError, c.expected);
        EXPECT_EQ(b.deviceError, c.expected);
        EXPECT_EQ(b.dwBytesRecorded, 0u);
        // The device's error takes precedence over the text passed in: the expected message does
        // not contain it.
        EXPECT_EQ(vcl::blockFailure(a, "stalled"), QString::fromUtf8(c.message));
        EXPECT_EQ(waveOutClose(out), MMSYSERR_NOERROR);
        EXPECT_EQ(waveInClose(in), MMSYSERR_NOERROR);
    }
}

// Waiting on a block that the device thread finishes after a second keeps
// this thread almost idle (it used to spin a whole core).
TEST_F(ThreadedWave, WaitingForABlockLeavesTheProcessorFree)
{
    sound->hang = true;
    std::vector<std::int16_t> samples(100, 4);
    WAVEFORMATEX f = pcm16(8000);
    HWAVEOUT h = 0;
    ASSERT_EQ(waveOutOpen(&h, 0, &f, 0, 0, CALLBACK_NULL), MMSYSERR_NOERROR);
    WAVEHDR block;
    block.lpData = reinterpret_cast<char*>(samples.data());
    block.dwBufferLength = 200;
    waveOutPrepareHeader(h, &block, sizeof(WAVEHDR));
    ASSERT_EQ(waveOutWrite(h, &block, sizeof(WAVEHDR)), MMSYSERR_NOERROR);
    // Ends the hang from a second thread, because this one is busy waiting. No ASSERT stands
    // between here and the join, since leaving the test with a joinable thread would terminate the
    // program.
    std::thread soundCard([this] {
        std::this_thread::sleep_for(1s);
        sound->hang = false;
    });
    const auto wallStart = Clock::now();
    const auto cpuStart = threadCpuTime();
    // The block finishes about a second from now, so the real deadline has to lie somewhat beyond
    // the 1.0 passed in.
    const bool done = vcl::waitForDone(block, 1.0);
    const auto cpu = threadCpuTime() - cpuStart;
    const auto wall = Clock::now() - wallStart;
    soundCard.join();
    EXPECT_TRUE(done);
    EXPECT_EQ(block.deviceError, 0);
    // The other thread's second begins before the clock is read, so the measured wait can come out
    // slightly shorter than 1 s.
    EXPECT_GE(wall, 950ms);
    // The part of one core that the wait used: 5 ms over 1 s gives 0.005, or 0.5 %. A wait that
    // spins would come close to 1.
    const double share = std::chrono::duration<double>(cpu) / std::chrono::duration<double>(wall);
    std::cout << "waiting " << std::chrono::duration<double>(wall).count() << " s used "
              << std::chrono::duration<double>(cpu).count() * 1000 << " ms of processor time ("
              << share * 100 << " % of a core)\n";
    RecordProperty("cpu_share_percent", std::to_string(share * 100));
    EXPECT_LT(share, 0.10);
    EXPECT_EQ(waveOutClose(h), MMSYSERR_NOERROR);
}

TEST_F(ThreadedWave, RecordsIntoAlternatingBuffersInOrder)
{
    WAVEFORMATEX f = pcm16(8000);
    HWAVEIN h = 0;
    ASSERT_EQ(waveInOpen(&h, 0, &f, 0, 0, CALLBACK_NULL), MMSYSERR_NOERROR);
    EXPECT_TRUE(captureOpened);
    std::vector<std::int16_t> buf[2] = {std::vector<std::int16_t>(500), std::vector<std::int16_t>(500)};
    WAVEHDR hdr[2];
    // Started with no buffer queued, unlike the memory test. The device has to cope with that and
    // begin filling once buffers arrive.
    ASSERT_EQ(waveInStart(h), MMSYSERR_NOERROR);
    for (int k = 0; k < 2; ++k) {
        hdr[k].lpData = reinterpret_cast<char*>(buf[k].data());
        hdr[k].dwBufferLength = 1000;
        waveInPrepareHeader(h, &hdr[k], sizeof(WAVEHDR));
        ASSERT_EQ(waveInAddBuffer(h, &hdr[k], sizeof(WAVEHDR)), MMSYSERR_NOERROR);
    }
    std::vector<std::int16_t> recorded;
    int awaited = 0;
    for (int block = 0; block < 8; ++block) {
        WAVEHDR& x = hdr[awaited];
        ASSERT_TRUE(waitDone(x)) << block;
        EXPECT_EQ(x.dwBytesRecorded, 1000u);
        EXPECT_EQ(waveInUnprepareHeader(h, &x, sizeof(WAVEHDR)), MMSYSERR_NOERROR);
        recorded.insert(recorded.end(), buf[awaited].begin(), buf[awaited].end());
        // Unpreparing leaves the done bit set, and waitDone would then return at once on the next
        // round with the samples already read.
        x.dwFlags = 0;
        waveInPrepareHeader(h, &x, sizeof(WAVEHDR));
        ASSERT_EQ(waveInAddBuffer(h, &x, sizeof(WAVEHDR)), MMSYSERR_NOERROR);
        awaited = 1 - awaited;
    }
    // The port counts up from 0, and no frame is lost or repeated between buffers.
    for (std::size_t i = 0; i < recorded.size(); ++i) ASSERT_EQ(recorded[i], std::int16_t(i)) << i;

    ASSERT_EQ(waveInStop(h), MMSYSERR_NOERROR);
    // Both buffers were queued again in the loop and may be unfilled or partly filled, so the
    // reset is what makes sure they are done before the close.
    ASSERT_EQ(waveInReset(h), MMSYSERR_NOERROR);
    EXPECT_TRUE(isDone(hdr[0]) && isDone(hdr[1]));
    EXPECT_EQ(waveInClose(h), MMSYSERR_NOERROR);
    std::lock_guard lock(sound->mutex);
    EXPECT_GE(sound->starts, 1);
}

// This machine (and the build machines) have no sound card: opening the real
// device must fail quickly and leave nothing behind. Where a card exists the
// open succeeds and the device is closed again.
TEST(RealWave, OpenWithoutSoundCardFailsCleanly)
{
    vcl::testing::useRealSoundDevice();
    WAVEFORMATEX f = pcm16(8000);
    for (bool input : {false, true}) {
        SCOPED_TRACE(input ? "input" : "output");
        // Counted again for each direction, so a thread left behind by the output open is not
        // blamed on the input open.
        std::size_t threadsBefore = threadCount();
        // Starts at a value other than 0, so the check below shows that a failed open clears it.
        std::uintptr_t h = 42;
        auto start = Clock::now();
        MMRESULT r = input ? waveInOpen(&h, 0, &f, 0, 0, CALLBACK_NULL)
                           : waveOutOpen(&h, WAVE_MAPPER, &f, 0, 0, CALLBACK_NULL);
        EXPECT_LT(Clock::now() - start, 2s);
        if (r == MMSYSERR_NOERROR) {
            EXPECT_EQ(input ? waveInClose(h) : waveOutClose(h), MMSYSERR_NOERROR);
        } else {
            EXPECT_TRUE(r == MMSYSERR_NODRIVER || r == MMSYSERR_BADDEVICEID) << r;
            EXPECT_EQ(h, 0u);
        }
        EXPECT_EQ(threadCount(), threadsBefore);
    }
}

}  // namespace
