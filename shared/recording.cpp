/*
 * Records a fixed length of sound by cycling two small buffers through the wave input device:
 * while one is copied out and drawn, the other can go on filling. recordSound runs the whole
 * sequence of open, start, queue, wait, copy and requeue, and hands each finished block to
 * drawLiveScope. The result array has its full length from the start, so a recording that stops
 * early keeps its finished blocks and silence after them.
 */
#include "recording.h"

#include "playback.h"
#include "waveaudio.h"

#include <algorithm>
#include <cstring>

namespace dsp {

void drawLiveScope(vcl::TPaintBox* scope, double W, double H, const std::int16_t* block)
{
    vcl::TCanvas* c = scope->Canvas;
    c->Brush->Color = vcl::clWhite;
    c->Rectangle(0, 0, W, H);
    c->Pen->Color = vcl::clBlack;
    c->MoveTo(0, H / 2);
    c->LineTo(W, H / 2);
    c->Pen->Color = vcl::clRed;
    auto x = [&](int i) { return i * W / kRecordBlock; };
    // Full scale maps to half the height, positive values upwards: with H = 200 a sample of 16384
    // lies at 100 - 50 = 50.
    auto y = [&](int i) { return H / 2 - (H / 2) * block[i] / 32768; };
    // Starts at 1 because each segment joins a sample to the one before it.
    for (int i = 1; i < kRecordBlock; ++i) {
        c->MoveTo(x(i - 1), y(i - 1));
        c->LineTo(x(i), y(i));
    }
    c->Pen->Color = vcl::clBlack;
}

SampleArray recordSound(vcl::TForm* window, WaveHeader& header, double& rate, const RecordOptions& options)
{
    vcl::Sleep(2);
    rate = kRecordRate;
    const int count = kRecordCount;
    // 80000 / 500 = 160 blocks with no remainder, so they fill the destination exactly.
    const int blocks = count / kRecordBlock;
    SampleArray destination(static_cast<std::size_t>(count));  // silence until recorded

    if (options.refreshBeforeHeader) {
        window->Refresh();
        vcl::Sleep(1);
    }
    header = recordingHeader(count, static_cast<std::int32_t>(rate));

    const vcl::WAVEFORMATEX format = monoPcmFormat(rate);
    std::vector<std::int16_t> buffers[2] = {std::vector<std::int16_t>(kRecordBlock, 0),
                                            std::vector<std::int16_t>(kRecordBlock, 0)};

    vcl::HWAVEIN handle = 0;
    vcl::waveInOpen(&handle, 0, &format, 0, 0, vcl::CALLBACK_NULL);
    vcl::WAVEHDR headers[2];
    for (int k = 0; k < 2; ++k) {
        headers[k].lpData = reinterpret_cast<char*>(buffers[k].data());
        headers[k].dwBufferLength = 2 * kRecordBlock;
    }
    if (options.extraSleepBeforeStart)
        vcl::Sleep(1);

    // This check decides between the failure text and the recording; both ways lead to the stop
    // and close at the end.
    if (vcl::waveInStart(handle) != vcl::MMSYSERR_NOERROR) {
        vcl::ShowMessage(options.failureText);
    } else {
        for (vcl::WAVEHDR& h : headers) {
            vcl::waveInUnprepareHeader(handle, &h, sizeof h);
            vcl::waveInPrepareHeader(handle, &h, sizeof h);
            vcl::waveInAddBuffer(handle, &h, sizeof h);
        }
        if (!options.refreshBeforeHeader) {
            window->Refresh();
            vcl::Sleep(1);
        }
        // 500 / 8000 = 0.0625 s for each block.
        const double blockSeconds = double(kRecordBlock) / rate;
        int awaited = 0;
        // finished advances only after a block is stored, so it also gives the place of the next
        // one: with two finished, the third goes to sample 1000.
        for (int finished = 0; finished < blocks;) {
            vcl::WAVEHDR& h = headers[awaited];
            if (!vcl::waitForDone(h, blockSeconds)) {
                vcl::waveInReset(handle);
                vcl::ShowMessage(QStringLiteral("録音が終わらないため、サウンドデバイスを停止しました。"));
                break;
            }
            vcl::waveInUnprepareHeader(handle, &h, sizeof h);
            // The copy has to come before the buffer is queued again, because the device then
            // writes over it.
            std::copy_n(buffers[awaited].data(), kRecordBlock, destination.data() + std::size_t(kRecordBlock) * std::size_t(finished));
            drawLiveScope(options.scope, options.scopeWidth, options.scopeHeight, buffers[awaited].data());
            ++finished;
            if (options.keyUpPerBlock)
                vcl::releaseTabKey();
            // Clears the flags of the finished round, the done mark among them, so that the header
            // can be prepared and waited on afresh.
            h.dwFlags = 0;
            vcl::waveInPrepareHeader(handle, &h, sizeof h);
            vcl::waveInAddBuffer(handle, &h, sizeof h);
            // Buffers are filled in the order they were queued, so the wait alternates 0, 1, 0, 1.
            awaited = 1 - awaited;
        }
    }
    // Both buffers are still queued: hand them back before closing, so the
    // device really closes and the buffers are free to go.
    vcl::waveInStop(handle);
    vcl::waveInReset(handle);
    for (vcl::WAVEHDR& h : headers)
        vcl::waveInUnprepareHeader(handle, &h, sizeof h);
    vcl::waveInClose(handle);
    return destination;
}

}  // namespace dsp
