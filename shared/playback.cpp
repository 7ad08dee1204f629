/*
 * Plays a sample array by queueing it on the wave output device as ten consecutive blocks that
 * point straight into the caller's memory, then waiting for them in order. playSamples opens the
 * device on each call, keeps the handle and the opened flag in the shared SoundOutput, and closes
 * the device at the end. The small predicates turn a PlayVariant into the points where key-ups and
 * the restart happen.
 */
#include "playback.h"

#include "forms.h"

#include <cmath>

namespace dsp {

namespace {
bool keyUpPerBlock(PlayVariant v) { return v != PlayVariant::B2; }
bool restartsNewDevice(PlayVariant v) { return v == PlayVariant::A || v == PlayVariant::B || v == PlayVariant::B2; }
}  // namespace

vcl::WAVEFORMATEX monoPcmFormat(double rate)
{
    vcl::WAVEFORMATEX format;
    format.wFormatTag = vcl::WAVE_FORMAT_PCM;
    format.nChannels = 1;
    format.nSamplesPerSec = static_cast<vcl::DWORD>(rate);
    format.nAvgBytesPerSec = static_cast<vcl::DWORD>(2 * rate);
    format.nBlockAlign = 2;
    format.wBitsPerSample = 16;
    format.cbSize = 0;
    return format;
}

bool keyUpAfterMessages(PlayVariant v) { return v != PlayVariant::B && v != PlayVariant::BC; }

void playSamples(SoundOutput& device, const std::int16_t* samples, int count, double rate, PlayVariant variant)
{
    // Integer division: 1005 samples give blocks of 100, and a count below 10 gives ten empty
    // blocks.
    const int blockLength = count / 10;

    const vcl::WAVEFORMATEX format = monoPcmFormat(rate);

    if (variant == PlayVariant::C2)
        vcl::waveOutRestart(device.handle);

    if (device.openedBefore)
        vcl::waveOutClose(device.handle);
    vcl::HWAVEOUT opened = 0;
    if (vcl::waveOutOpen(&opened, vcl::WAVE_MAPPER, &format, 0, 0, vcl::CALLBACK_NULL) != vcl::MMSYSERR_NOERROR) {
        vcl::ShowMessage(device.openedBefore ? QStringLiteral("デバイス再オープンエラー")
                                             : QStringLiteral("デバイスオープンエラー"));
        if (keyUpAfterMessages(variant))
            vcl::releaseTabKey();
        return;
    }
    device.handle = opened;
    device.openedBefore = true;

    vcl::WAVEHDR blocks[10];
    for (int i = 0; i < 10; ++i) {
        // Block i starts at sample i * blockLength. Nothing is copied here, so the samples must
        // stay in place until playback ends; the const is cast away only because lpData is a plain
        // char pointer.
        blocks[i].lpData = reinterpret_cast<char*>(const_cast<std::int16_t*>(samples + std::size_t(i) * std::size_t(blockLength)));
        blocks[i].dwBufferLength = static_cast<vcl::DWORD>(2 * blockLength);
    }
    if (restartsNewDevice(variant))
        vcl::waveOutRestart(device.handle);
    for (vcl::WAVEHDR& block : blocks) {
        vcl::waveOutUnprepareHeader(device.handle, &block, sizeof block);
        vcl::waveOutPrepareHeader(device.handle, &block, sizeof block);
        vcl::waveOutWrite(device.handle, &block, sizeof block);
    }

    // A block of 800 samples at 8000 per second lasts 0.1 s; the test keeps a zero rate out of the
    // division.
    const double blockSeconds = rate > 0 ? blockLength / rate : 0.0;
    for (vcl::WAVEHDR& block : blocks) {
        if (!vcl::waitForDone(block, blockSeconds)) {
            // The reset makes the device give back the blocks still queued, so they can be
            // unprepared below before this stack array goes away.
            vcl::waveOutReset(device.handle);
            vcl::ShowMessage(QStringLiteral("再生が終わらないため、サウンドデバイスを停止しました。"));
            break;
        }
        vcl::waveOutUnprepareHeader(device.handle, &block, sizeof block);
        if (keyUpPerBlock(variant))
            vcl::releaseTabKey();
    }
    // Reaches the blocks that an early break left prepared.
    for (vcl::WAVEHDR& block : blocks)
        vcl::waveOutUnprepareHeader(device.handle, &block, sizeof block);

    vcl::waveOutPause(device.handle);
    vcl::waveOutClose(device.handle);
    if (keyUpAfterMessages(variant))
        vcl::releaseTabKey();
}

}  // namespace dsp
