#include "ui/recording.h"

#include "ui/playback.h"
#include "ui/wave_panel.h"
#include "platform/waveaudio.h"

#include <algorithm>
#include <cstring>

namespace dsp {

void drawLiveScope(vcl::TPaintBox* scope, double W, double H, const std::int16_t* block)
{
    drawLiveWave(scope->Canvas, W, H, block, kRecordBlock);
}

RecordedSound recordBlocks(WaveHeader& header, const BlockRecording& o)
{
    const int N = std::max(o.blockLength, 1);
    requireBlockLength(o.spectrum, N);
    RecordedSound r;
    const int blockCount = kRecordRate * kRecordSeconds / N;
    r.count = N * blockCount;
    r.samples = SampleArray(std::size_t(r.count));  // silence until recorded
    r.maximum = o.initialMaximum;
    header = recordingHeader(r.count, kRecordRate);

    const vcl::WAVEFORMATEX format = monoPcmFormat(kRecordRate);
    std::vector<std::int16_t> buffers[2] = {std::vector<std::int16_t>(std::size_t(N), 0),
                                            std::vector<std::int16_t>(std::size_t(N), 0)};
    vcl::HWAVEIN handle = 0;
    vcl::waveInOpen(&handle, 0, &format, 0, 0, vcl::CALLBACK_NULL);
    vcl::WAVEHDR headers[2];
    for (int k = 0; k < 2; ++k) {
        headers[k].lpData = reinterpret_cast<char*>(buffers[k].data());
        headers[k].dwBufferLength = static_cast<vcl::DWORD>(2 * N);
    }
    // Both buffers may still be queued at the end: they are handed back before
    // the device closes, so it really closes and the buffers are free to go.
    auto close = [&] {
        vcl::waveInStop(handle);
        vcl::waveInReset(handle);
        for (vcl::WAVEHDR& h : headers)
            vcl::waveInUnprepareHeader(handle, &h, sizeof h);
        vcl::waveInClose(handle);
    };

    try {
        if (o.beforeStart)
            o.beforeStart();
        if (vcl::waveInStart(handle) != vcl::MMSYSERR_NOERROR) {
            vcl::ShowMessage(o.failureText);
        } else {
            r.started = true;
            for (vcl::WAVEHDR& h : headers) {
                vcl::waveInUnprepareHeader(handle, &h, sizeof h);
                vcl::waveInPrepareHeader(handle, &h, sizeof h);
                vcl::waveInAddBuffer(handle, &h, sizeof h);
            }
            if (o.afterStart)
                o.afterStart();
            const double blockSeconds = double(N) / kRecordRate;
            int awaited = 0;
            while (r.blocks < blockCount) {
                vcl::WAVEHDR& h = headers[awaited];
                if (!vcl::waitForDone(h, blockSeconds)) {
                    vcl::waveInReset(handle);
                    vcl::ShowMessage(vcl::blockFailure(h, QString::fromUtf8(kRecordingStalledText)));
                    break;
                }
                vcl::waveInUnprepareHeader(handle, &h, sizeof h);
                std::int16_t* block = r.samples.data() + std::size_t(N) * std::size_t(r.blocks);
                std::copy_n(buffers[awaited].data(), N, block);
                if (o.spectrum)
                    blockSpectrum(block, *o.spectrum, o.binCount, r.maximum);
                const int index = r.blocks++;
                if (o.drawBlock)
                    o.drawBlock(LiveBlock{index, blockCount, block, N, o.spectrum, r.maximum});
                if (o.keyUpPerBlock)
                    vcl::releaseTabKey();
                h.dwFlags = 0;
                vcl::waveInPrepareHeader(handle, &h, sizeof h);
                vcl::waveInAddBuffer(handle, &h, sizeof h);
                awaited = 1 - awaited;
            }
        }
    } catch (...) {
        close();
        throw;
    }
    close();
    return r;
}

SampleArray recordSound(vcl::TForm* window, WaveHeader& header, double& rate, const RecordOptions& options)
{
    vcl::Sleep(2);
    if (options.repaint == RecordingRepaint::BeforeHeader) {
        window->Refresh();
        vcl::Sleep(1);
    }
    BlockRecording o;
    o.blockLength = kRecordBlock;
    o.failureText = options.failureText;
    o.keyUpPerBlock = options.keyUpPerBlock;
    if (options.repaint == RecordingRepaint::OnceStarted) {
        o.afterStart = [window] {
            window->Refresh();
            vcl::Sleep(1);
        };
    }
    o.drawBlock = [&options](const LiveBlock& b) {
        drawLiveScope(options.scope, options.scopeWidth, options.scopeHeight, b.samples);
    };
    RecordedSound recorded = recordBlocks(header, o);
    rate = recorded.rate;
    if (options.started)
        *options.started = recorded.started;
    return std::move(recorded.samples);
}

}  // namespace dsp
