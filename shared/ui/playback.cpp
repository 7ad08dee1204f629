/*
 * Plays 16-bit mono samples in blocks through the wave output API. playBlocks works out how many
 * whole blocks fit, opens the device, queues the blocks at once, then waits for them in turn,
 * computing a spectrum and calling drawBlock where asked, and closes the device. The headers stay
 * allocated until the device has given them back, which sets the order of reset, unprepare and
 * close. playSamples is the plain form: ten equal blocks with no drawing. SoundOutput carries the
 * handle and openedBefore from one play to the next.
 */
#include "ui/playback.h"

#include "platform/forms.h"

#include <algorithm>
#include <memory>

#include <cmath>

namespace ui {

namespace {
// Opens the program's output device the way every play command does: a
// handle left by an earlier play is closed first, and a failed open is
// reported by whether a play has opened the device before.
bool openOutput(SoundOutput& device, const vcl::WAVEFORMATEX& format, bool keyUpAfterFailure)
{
    if (device.openedBefore)
        vcl::waveOutClose(device.handle);
    // Opened into a local, so a failed open leaves the device's handle and openedBefore untouched.
    vcl::HWAVEOUT opened = 0;
    if (vcl::waveOutOpen(&opened, vcl::WAVE_MAPPER, &format, 0, 0, vcl::CALLBACK_NULL) != vcl::MMSYSERR_NOERROR) {
        vcl::ShowMessage(device.openedBefore ? QStringLiteral("デバイス再オープンエラー")
                                             : QStringLiteral("デバイスオープンエラー"));
        if (keyUpAfterFailure)
            vcl::releaseTabKey();
        return false;
    }
    device.handle = opened;
    device.openedBefore = true;
    return true;
}

bool keyUpPerBlock(PlayKeyUps k) { return k != PlayKeyUps::AtEndOnly; }
bool keyUpAtEnd(PlayKeyUps k) { return k != PlayKeyUps::PerBlockOnly; }
}  // namespace

vcl::WAVEFORMATEX monoPcmFormat(double rate)
{
    vcl::WAVEFORMATEX format;
    format.wFormatTag = vcl::WAVE_FORMAT_PCM;
    format.nChannels = 1;
    // A rate of 0 or less becomes 0, since converting a negative double to an unsigned type is
    // undefined.
    format.nSamplesPerSec = rate > 0 ? static_cast<vcl::DWORD>(rate) : 0;
    format.nAvgBytesPerSec = rate > 0 ? static_cast<vcl::DWORD>(2 * rate) : 0;
    format.nBlockAlign = 2;
    format.wBitsPerSample = 16;
    format.cbSize = 0;
    return format;
}

LiveRun playBlocks(SoundOutput& device, const std::int16_t* samples, int count, int rate, const BlockPlayback& o)
{
    const int N = std::max(o.blockLength, 0);
    requireBlockLength(o.spectrum, N);
    // Never more blocks than the signal holds (blocks of 0 samples excepted).
    const int whole = N > 0 ? std::max(count, 0) / N : 0;
    // With 1300 samples and N = 512, whole is 2: a negative blockCount plays 2, a request for 10
    // is cut to 2, and the last 276 samples are not queued.
    int blockCount = o.blockCount < 0 ? whole : (N > 0 ? std::min(o.blockCount, whole) : o.blockCount);
    if (!samples)
        blockCount = 0;

    LiveRun run;
    run.maximum = o.initialMaximum;
    const vcl::WAVEFORMATEX format = monoPcmFormat(rate);
    // Acts on the old handle, so it has to come before openOutput replaces it.
    if (o.restart == DeviceRestart::PreviousHandleBeforeOpen)
        vcl::waveOutRestart(device.handle);
    if (!openOutput(device, format, keyUpAtEnd(o.keyUps)))
        return run;
    run.opened = true;
    const vcl::HWAVEOUT handle = device.handle;
    if (o.resetOnceOpened)
        vcl::waveOutReset(handle);

    // The headers must outlive the device's use of them: on every way out the
    // device is reset and every header handed back before they go.
    auto blocks = std::make_unique<vcl::WAVEHDR[]>(std::size_t(blockCount));
    auto release = [&] {
        for (int i = 0; i < blockCount; ++i)
            vcl::waveOutUnprepareHeader(handle, &blocks[i], sizeof(vcl::WAVEHDR));
    };
    for (int i = 0; i < blockCount; ++i) {
        blocks[i].lpData = reinterpret_cast<char*>(const_cast<std::int16_t*>(samples + std::size_t(i) * std::size_t(N)));
        blocks[i].dwBufferLength = static_cast<vcl::DWORD>(2 * N);
    }
    try {
        if (o.restart == DeviceRestart::BeforeQueueing)
            vcl::waveOutRestart(handle);
        for (int i = 0; i < blockCount; ++i) {
            vcl::waveOutUnprepareHeader(handle, &blocks[i], sizeof(vcl::WAVEHDR));
            vcl::waveOutPrepareHeader(handle, &blocks[i], sizeof(vcl::WAVEHDR));
            vcl::waveOutWrite(handle, &blocks[i], sizeof(vcl::WAVEHDR));
        }
        if (o.afterQueued)
            o.afterQueued();

        // The base of each block's deadline: 512 samples at 8000 Hz last 0.064 seconds.
        const double blockSeconds = rate > 0 ? double(N) / rate : 0.0;
        for (int i = 0; i < blockCount; ++i) {
            if (!vcl::waitForDone(blocks[i], blockSeconds)) {
                // Makes the device return the remaining queued blocks, so the common cleanup after
                // the loop can unprepare them.
                vcl::waveOutReset(handle);
                vcl::ShowMessage(vcl::blockFailure(blocks[i], QString::fromUtf8(kPlaybackStalledText)));
                break;
            }
            vcl::waveOutUnprepareHeader(handle, &blocks[i], sizeof(vcl::WAVEHDR));
            const std::int16_t* block = samples + std::size_t(i) * std::size_t(N);
            if (o.spectrum)
                blockSpectrum(block, *o.spectrum, o.binCount, run.maximum);
            ++run.blocks;
            if (o.drawBlock)
                o.drawBlock(LiveBlock{i, blockCount, block, N, o.spectrum, run.maximum});
            if (keyUpPerBlock(o.keyUps))
                vcl::releaseTabKey();
        }
    } catch (...) {
        // A callback may have thrown with blocks still queued. Without the reset, unpreparing and
        // closing would fail as still playing, and the headers would be freed while in use.
        vcl::waveOutReset(handle);
        release();
        vcl::waveOutClose(handle);
        throw;
    }
    // Finished blocks were already unprepared in the loop; a second call on them has no effect.
    release();
    if (o.resetBeforeClose)
        vcl::waveOutReset(handle);
    vcl::waveOutPause(handle);
    vcl::waveOutClose(handle);
    if (keyUpAtEnd(o.keyUps))
        vcl::releaseTabKey();
    return run;
}

void playSamples(SoundOutput& device, const std::int16_t* samples, int count, double rate,
                 const PlayOptions& options)
{
    BlockPlayback o;
    // 80005 samples give ten blocks of 8000 and leave five unplayed; fewer than 10 samples give
    // ten blocks of length 0.
    o.blockLength = std::max(count, 0) / 10;
    o.blockCount = 10;
    o.keyUps = options.keyUps;
    o.restart = options.restart;
    playBlocks(device, samples, count, static_cast<int>(rate), o);
}

}  // namespace ui
