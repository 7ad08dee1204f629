/*
 * Records 16-bit samples from an input device into one array, block by block. Two buffers take
 * turns: while the device fills one, the loop waits for the other, copies it out, runs the
 * optional spectrum and drawing steps on the copy and queues the buffer again. recordSound is a
 * thin layer that turns a window's options into the callbacks of recordBlocks. Once the device has
 * been opened, the normal end, a stall and an exception all pass through the same closing step
 * before the buffers are freed.
 */
#include "ui/recording.h"

#include "ui/playback.h"
#include "ui/wave_panel.h"
#include "platform/waveaudio.h"
#include "dsp/sample_math.h"

#include <algorithm>
#include <cstring>

namespace ui {

// Reads kRecordBlock samples whatever the recording's block length is, so the pointer must have
// 500 samples behind it. recordSound meets this by using the same constant as its block length.
void drawLiveScope(vcl::TPaintBox* scope, double W, double H, const std::int16_t* block)
{
    drawLiveWave(scope->Canvas, W, H, block, kRecordBlock);
}

RecordedSound recordBlocks(dsp::WaveHeader& header, const BlockRecording& o)
{
    // A length of zero or less becomes 1, which keeps the divisions by N defined. The work arrays
    // are checked before the device is opened, so a mismatch throws with nothing to close.
    const int N = std::max(o.blockLength, 1);
    requireBlockLength(o.spectrum, N);
    RecordedSound r;
    // Integer division drops a partial block: 80000 / 500 is 160 and 80000 / 512 is 156. A block
    // longer than 80000 samples gives 0, and the loop below does not run.
    const int blockCount = kRecordRate * kRecordSeconds / N;
    r.maximum = o.initialMaximum;

    const vcl::WAVEFORMATEX format = monoPcmFormat(kRecordRate);
    std::vector<std::int16_t> buffers[2] = {std::vector<std::int16_t>(std::size_t(N), 0),
                                            std::vector<std::int16_t>(std::size_t(N), 0)};
    vcl::HWAVEIN handle = 0;
    vcl::waveInOpen(&handle, 0, &format, 0, 0, vcl::CALLBACK_NULL);
    vcl::WAVEHDR headers[2];
    for (int k = 0; k < 2; ++k) {
        headers[k].lpData = reinterpret_cast<char*>(buffers[k].data());
        // The length is in bytes, two per sample: 1000 for a block of 500.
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
            for (vcl::WAVEHDR& h : headers) {
                vcl::waveInUnprepareHeader(handle, &h, sizeof h);
                vcl::waveInPrepareHeader(handle, &h, sizeof h);
                vcl::waveInAddBuffer(handle, &h, sizeof h);
            }
            const double blockSeconds = double(N) / kRecordRate;
            int awaited = 0;
            while (r.blocks < blockCount) {
                vcl::WAVEHDR& h = headers[awaited];
                if (!vcl::waitForDone(h, blockSeconds)) {
                    vcl::waveInReset(handle);
                    vcl::ShowMessage(vcl::blockFailure(h, QString::fromUtf8(kRecordingStalledText)));
                    break;
                }
                if (!r.started) {
                    // The device delivers: only now does the program give up
                    // its old sound for the new one.
                    r.started = true;
                    if (o.prepare)
                        o.prepare();
                    // Allocated at full length once, so the block pointers handed to drawBlock
                    // stay valid while later blocks arrive.
                    r.samples = SampleArray(std::size_t(N) * std::size_t(blockCount));
                    header = dsp::recordingHeader(N * blockCount, kRecordRate);
                    if (o.afterStart)
                        o.afterStart();
                }
                vcl::waveInUnprepareHeader(handle, &h, sizeof h);
                std::int16_t* block = r.samples.data() + std::size_t(N) * std::size_t(r.blocks);
                // The copy comes before the buffer is queued again, because from then on the
                // device may overwrite it.
                std::copy_n(buffers[awaited].data(), N, block);
                if (o.spectrum)
                    blockSpectrum(block, *o.spectrum, o.binCount, r.maximum);
                const int index = r.blocks++;
                if (o.drawBlock)
                    o.drawBlock(LiveBlock{index, blockCount, block, N, o.spectrum, r.maximum});
                if (o.keyUpPerBlock)
                    vcl::releaseTabKey();
                // Clears the done mark of the finished round; otherwise the header could pass for
                // finished when its turn comes again.
                h.dwFlags = 0;
                vcl::waveInPrepareHeader(handle, &h, sizeof h);
                vcl::waveInAddBuffer(handle, &h, sizeof h);
                // Buffers come back in the order they were queued, so the wait alternates 0, 1, 0,
                // 1 and the blocks stay in time order.
                awaited = 1 - awaited;
            }
        }
    } catch (...) {
        close();
        throw;
    }
    close();

    if (!r.started)
        return r;
    r.count = N * r.blocks;
    // After 40 blocks of 500, for example, 20000 samples are kept and the header written for 80000
    // is replaced to match.
    if (r.blocks < blockCount) {
        // Stopped partway: the sound is what was recorded, no more.
        r.samples = SampleArray(std::vector<std::int16_t>(r.samples.data(), r.samples.data() + r.count));
        header = dsp::recordingHeader(r.count, kRecordRate);
        r.seconds = dsp::wholeSeconds(r.count, kRecordRate);
    }
    return r;
}

RecordedSound recordSound(vcl::TForm* window, dsp::WaveHeader& header, const RecordOptions& options)
{
    vcl::Sleep(2);
    if (options.keyUpAfterPause)
        vcl::releaseTabKey();
    BlockRecording o;
    o.blockLength = kRecordBlock;
    o.failureText = options.failureText;
    o.keyUpPerBlock = options.keyUpPerBlock;
    const auto repaint = [window] {
        window->Refresh();
        vcl::Sleep(1);
    };
    // The callbacks hold options by reference, which works because recordBlocks calls them only
    // before it returns.
    o.prepare = [&options, repaint] {
        if (options.prepare)
            options.prepare();
        if (options.repaint == RecordingRepaint::BeforeHeader)
            repaint();
    };
    o.afterStart = [&options, repaint] {
        if (options.repaint == RecordingRepaint::OnceStarted)
            repaint();
        if (options.onceStarted)
            options.onceStarted();
    };
    o.drawBlock = [&options](const LiveBlock& b) {
        drawLiveScope(options.scope, options.scopeWidth, options.scopeHeight, b.samples);
    };
    return recordBlocks(header, o);
}

RecordOptions scopeRecording(vcl::TPaintBox* scope, double W, double H)
{
    RecordOptions options;
    options.scope = scope;
    options.scopeWidth = W;
    options.scopeHeight = H;
    options.failureText = QStringLiteral("入力デバイスが使用できません");
    return options;
}

}  // namespace ui
