/*
 * Plays or records 16-bit mono sound block by block, handing each finished block to a drawing
 * callback. The two block loops own the device: they open it, queue buffers, wait for each in
 * turn, compute the spectrum, call back and close, also when a callback throws. The two functions
 * with a spectrum in their names fill in options and callbacks for 512-sample blocks and run one
 * of these loops. Everything runs on the calling thread: playback has all its sound queued
 * beforehand, while in recording a slow callback delays the return of a buffer to the device.
 */
#include "live_spectrum.h"

#include "text.h"
#include "wave_panel.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <stdexcept>

namespace dsp {

namespace {

// Mono 16-bit PCM at the rate (truncated; a rate that is not positive gives 0).
vcl::WAVEFORMATEX monoFormat(double rate)
{
    vcl::WAVEFORMATEX format;
    format.wFormatTag = vcl::WAVE_FORMAT_PCM;
    format.nChannels = 1;
    format.nSamplesPerSec = rate > 0 ? static_cast<vcl::DWORD>(rate) : 0;
    format.nAvgBytesPerSec = rate > 0 ? static_cast<vcl::DWORD>(2 * rate) : 0;
    format.nBlockAlign = 2;
    format.wBitsPerSample = 16;
    format.cbSize = 0;
    return format;
}

// Opens the program's output device the way every play command does: a
// handle left by an earlier play is closed first, and a failed open is
// reported by whether a play has opened the device before.
bool openOutput(SoundOutput& device, const vcl::WAVEFORMATEX& format, bool keyUpAfterFailure)
{
    if (device.openedBefore)
        vcl::waveOutClose(device.handle);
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

// A null spectrum passes, since computing one is optional. Both callers check before they open a
// device, so the exception leaves nothing to close.
void checkSpectrum(const SpectrumWork* spectrum, int blockLength)
{
    if (spectrum && spectrum->length() != blockLength)
        throw std::invalid_argument("live spectrum: the work arrays must have the block length");
}

}  // namespace

LiveRun playBlocks(SoundOutput& device, const std::int16_t* samples, int count, int rate, const BlockPlayback& o)
{
    const int N = std::max(o.blockLength, 0);
    checkSpectrum(o.spectrum, N);
    // Never more blocks than the signal holds (blocks of 0 samples excepted).
    const int whole = N > 0 ? std::max(count, 0) / N : 0;
    // A negative request means all whole blocks, and a larger one is cut to them: 1300 samples
    // with N = 512 give 2 blocks, even if 5 are asked for. Only with N = 0 is a request of 0 or
    // more used as it stands.
    int blockCount = o.blockCount < 0 ? whole : (N > 0 ? std::min(o.blockCount, whole) : o.blockCount);
    if (!samples)
        blockCount = 0;

    LiveRun run;
    run.maximum = o.initialMaximum;
    const vcl::WAVEFORMATEX format = monoFormat(rate);
    if (o.restartBeforeOpen)
        vcl::waveOutRestart(device.handle);
    if (!openOutput(device, format, o.keyUpAtEnd))
        return run;
    run.opened = true;
    const vcl::HWAVEOUT handle = device.handle;
    if (o.resetAfterOpen)
        vcl::waveOutReset(handle);

    // The headers must outlive the device's use of them: on every way out the
    // device is reset and every header handed back before they go.
    auto blocks = std::make_unique<vcl::WAVEHDR[]>(std::size_t(blockCount));
    auto release = [&] {
        for (int i = 0; i < blockCount; ++i)
            vcl::waveOutUnprepareHeader(handle, &blocks[i], sizeof(vcl::WAVEHDR));
    };
    for (int i = 0; i < blockCount; ++i) {
        // The headers point straight into the caller's samples, with no copy, so these must stay
        // in place until the call returns.
        blocks[i].lpData = reinterpret_cast<char*>(const_cast<std::int16_t*>(samples + std::size_t(i) * std::size_t(N)));
        blocks[i].dwBufferLength = static_cast<vcl::DWORD>(2 * N);
    }
    try {
        if (o.restartAfterOpen)
            vcl::waveOutRestart(handle);
        // All blocks are queued before the first wait, so time spent drawing leaves no gap in the
        // sound.
        for (int i = 0; i < blockCount; ++i) {
            vcl::waveOutUnprepareHeader(handle, &blocks[i], sizeof(vcl::WAVEHDR));
            vcl::waveOutPrepareHeader(handle, &blocks[i], sizeof(vcl::WAVEHDR));
            vcl::waveOutWrite(handle, &blocks[i], sizeof(vcl::WAVEHDR));
        }
        if (o.afterQueued)
            o.afterQueued();

        const double blockSeconds = rate > 0 ? double(N) / rate : 0.0;
        for (int i = 0; i < blockCount; ++i) {
            // A stalled device is reset so that it gives up its remaining blocks; the code after
            // the loop then unprepares them and closes. run.blocks keeps the number finished
            // before.
            if (!vcl::waitForDone(blocks[i], blockSeconds)) {
                vcl::waveOutReset(handle);
                vcl::ShowMessage(QString::fromUtf8(kPlaybackStalledText));
                break;
            }
            vcl::waveOutUnprepareHeader(handle, &blocks[i], sizeof(vcl::WAVEHDR));
            const std::int16_t* block = samples + std::size_t(i) * std::size_t(N);
            // The spectrum comes before the drawing because the LiveBlock carries this block's
            // magnitudes and the maximum so far. The work arrays are reused for the next block, so
            // a callback that needs the magnitudes later must copy them.
            if (o.spectrum)
                blockSpectrum(block, *o.spectrum, o.binCount, run.maximum);
            ++run.blocks;
            if (o.drawBlock)
                o.drawBlock(LiveBlock{i, blockCount, block, N, o.spectrum, run.maximum});
            if (o.keyUpPerBlock)
                vcl::releaseTabKey();
        }
    } catch (...) {
        // The order matters: the reset takes back blocks still queued, which cannot be unprepared
        // before that, and the device cannot close while it holds them.
        vcl::waveOutReset(handle);
        release();
        vcl::waveOutClose(handle);
        throw;
    }
    release();
    if (o.resetAtEnd)
        vcl::waveOutReset(handle);
    vcl::waveOutPause(handle);
    vcl::waveOutClose(handle);
    if (o.keyUpAtEnd)
        vcl::releaseTabKey();
    return run;
}

LiveRun playWithSpectrum(SoundOutput& device, const std::int16_t* samples, int count, int rate,
                         const CoveredBox& spectrumBox, const CoveredBox& labelBox, vcl::TColor barColour,
                         double initialMaximum, SpectrumWork& work)
{
    BlockPlayback o;
    o.blockLength = 512;
    o.resetAfterOpen = true;
    o.spectrum = &work;
    o.binCount = 256;
    o.initialMaximum = initialMaximum;
    // The lambdas capture by reference, which holds because playBlocks calls them only before it
    // returns.
    o.afterQueued = [&] {
        vcl::TCanvas* c = labelBox.box->Canvas;
        c->Brush->Color = vcl::clBtnFace;
        c->Pen->Color = vcl::clBtnFace;
        c->Rectangle(0, 0, labelBox.width, labelBox.height);
        SpectrumLabels labels;
        labels.rateText = vcl::IntToStr(rate / 2);
        drawSpectrumLabels(c, labelBox.width, labelBox.height, labels);
    };
    o.drawBlock = [&](const LiveBlock& b) {
        drawSpectrumBars(spectrumBox.box->Canvas, spectrumBox.width, spectrumBox.height, b.spectrum->mag.data(),
                         b.length, b.maximum, barColour, BarsEnd::KeepBarColour);
    };
    return playBlocks(device, samples, count, rate, o);
}

RecordedSound recordBlocks(WaveHeader& header, const BlockRecording& o)
{
    const int N = std::max(o.blockLength, 1);
    checkSpectrum(o.spectrum, N);
    RecordedSound r;
    // N = 3000 gives 26 blocks and 78000 samples; the remaining 2000 of the 80000 are not
    // recorded.
    const int blockCount = kRecordRate * kRecordSeconds / N;
    r.count = N * blockCount;
    r.samples = SampleArray(std::size_t(r.count));  // silence until recorded
    r.maximum = o.initialMaximum;
    // Filled before the device is touched, so header and count describe the full length even if
    // recording fails or stops early.
    header = recordingHeader(r.count, kRecordRate);

    const vcl::WAVEFORMATEX format = monoFormat(kRecordRate);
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
            // The buffers fill in turn, so block i is in buffer i % 2: one is copied and drawn
            // while the other records.
            int awaited = 0;
            while (r.blocks < blockCount) {
                vcl::WAVEHDR& h = headers[awaited];
                // After a stall the samples from this block on stay silent, and r.count is not
                // reduced.
                if (!vcl::waitForDone(h, blockSeconds)) {
                    vcl::waveInReset(handle);
                    vcl::ShowMessage(QString::fromUtf8(kRecordingStalledText));
                    break;
                }
                vcl::waveInUnprepareHeader(handle, &h, sizeof h);
                std::int16_t* block = r.samples.data() + std::size_t(N) * std::size_t(r.blocks);
                // Copied out first, because the buffer is overwritten once queued again; the
                // spectrum and the drawing read the recording, not the buffer.
                std::copy_n(buffers[awaited].data(), N, block);
                if (o.spectrum)
                    blockSpectrum(block, *o.spectrum, o.binCount, r.maximum);
                const int index = r.blocks++;
                if (o.drawBlock)
                    o.drawBlock(LiveBlock{index, blockCount, block, N, o.spectrum, r.maximum});
                if (o.keyUpPerBlock)
                    vcl::releaseTabKey();
                // The old done flag must go, or the next wait on this buffer would end at once.
                // The buffer is queued again only after the drawing, which therefore has about one
                // block's time, 64 ms for N = 512, before the device runs out of buffers and
                // samples are lost.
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

RecordedSound recordWithSpectrum(const SpectrumWindow& w, SpectrumWork& work, WaveHeader& header,
                                 double initialMaximum)
{
    vcl::Sleep(2);
    BlockRecording o;
    o.blockLength = 512;
    o.failureText = QStringLiteral("入力デバイスが使用できません");
    o.spectrum = &work;
    o.binCount = 256;
    o.initialMaximum = initialMaximum;
    // The device is already recording while this runs, and no block is collected until it returns:
    // the two buffers hold 2 * 512 samples, 128 ms at 8000.
    o.afterStart = [&] {
        for (const CoveredBox& b : w.boxes) {
            vcl::TCanvas* c = b.image->Canvas;
            c->Brush->Color = vcl::clBtnFace;
            c->Pen->Color = vcl::clBtnFace;
            c->Rectangle(0, 0, b.width, b.height);
            c->Pen->Color = vcl::clBlack;
        }
        vcl::TCanvas* frame = w[1].box->Canvas;
        frame->Brush->Color = vcl::clBtnFace;
        frame->Pen->Color = vcl::clBtnFace;
        frame->Rectangle(0, 0, w[1].width, w[1].height);
        SpectrumLabels labels;
        labels.rateText = vcl::IntToStr(kRecordRate / 2);
        drawSpectrumLabels(w[5].box->Canvas, w[5].width, w[5].height, labels);
        w.form->Refresh();
        vcl::Sleep(1);
    };
    o.drawBlock = [&](const LiveBlock& b) {
        drawLiveWave(w[3].box->Canvas, w[3].width, w[3].height, b.samples, b.length);
        drawSpectrumBars(w[6].box->Canvas, w[6].width, w[6].height, b.spectrum->mag.data(), b.length, b.maximum,
                         vcl::clMaroon, BarsEnd::KeepBarColour);
    };
    RecordedSound r = recordBlocks(header, o);

    // A stalled recording is drawn as well, with its silent remainder. If the device never
    // started, afterStart did not run either, so the images keep what they showed.
    if (r.started) {
        // The whole recording, kept on the images.
        const CoveredBox& frame = w[1];
        const CoveredBox& plot = w[3];
        vcl::TCanvas* f = frame.image->Canvas;
        vcl::TCanvas* p = plot.image->Canvas;
        f->TextOut(0.02 * frame.width, 0.03 * frame.height, vcl::IntToStr(32768));
        f->TextOut(0.015 * frame.width, 0.88 * frame.height, vcl::IntToStr(-32768));
        p->Brush->Color = vcl::clWhite;
        p->Pen->Color = vcl::clBlack;
        p->Rectangle(0, 0, plot.width, plot.height);
        p->MoveTo(0, plot.height / 2);
        p->LineTo(plot.width, plot.height / 2);
        p->Pen->Color = vcl::clRed;
        drawTrace(p, plot.width, plot.height, r.samples.data(), r.count);
        p->Pen->Color = vcl::clBlack;
        for (int s = 0; s < r.seconds; ++s) {
            // Multiplied before dividing, so a plot 400 wide puts second 3 at 120. The ticks use
            // the plot's own x; the labels are on the frame's canvas, moved right by 0.07 of its
            // width.
            const double x = s * plot.width / r.seconds;
            p->MoveTo(x, plot.height);
            p->LineTo(x, plot.height - 10);
            f->TextOut(x + 0.07 * frame.width, 0.95 * frame.height, vcl::IntToStr(s));
        }
    }
    // Sent even when the device did not start.
    vcl::releaseTabKey();
    return r;
}

}  // namespace dsp
