/*
 * Plays or records sound in blocks of 512 samples while a bar spectrum of each finished block is
 * drawn on the window. Both functions fill an options object with the block length, bin count and
 * drawing callbacks and hand it to playBlocks or recordBlocks, which call back as the run goes on.
 * The caller's SpectrumWork is shared by the whole run, so after a recording it still holds the
 * last block's magnitudes, which the final picture can reuse. The callbacks capture locals by
 * reference, which works because the run ends before the function returns.
 */
#include "ui/live_spectrum.h"

#include "platform/text.h"
#include "ui/box_clearing.h"
#include "ui/wave_panel.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <stdexcept>

namespace ui {

LiveRun playWithSpectrum(SoundOutput& device, const std::int16_t* samples, int count, int rate,
                         const CoveredBox& spectrumBox, const CoveredBox& labelBox, vcl::TColor barColour,
                         double initialMaximum, SpectrumWork& work)
{
    BlockPlayback o;
    o.blockLength = 512;
    o.resetOnceOpened = true;
    o.spectrum = &work;
    o.binCount = 256;
    o.initialMaximum = initialMaximum;
    o.afterQueued = [&] {
        vcl::TCanvas* c = labelBox.box->Canvas;
        c->Brush->Color = vcl::clBtnFace;
        c->Pen->Color = vcl::clBtnFace;
        c->Rectangle(0, 0, labelBox.width, labelBox.height);
        SpectrumLabels labels;
        // Integer division gives the top of the frequency axis: a rate of 11025 is labelled 5512.
        labels.rateText = vcl::IntToStr(rate / 2);
        drawSpectrumLabels(c, labelBox.width, labelBox.height, labels);
    };
    o.drawBlock = [&](const LiveBlock& b) {
        // b.maximum already takes this block's bins into account, since playBlocks computes the
        // block's spectrum before it calls drawBlock.
        drawSpectrumBars(spectrumBox.box->Canvas, spectrumBox.width, spectrumBox.height, b.spectrum->mag.data(),
                         b.length, b.maximum, barColour, BarsEnd::KeepBarColour);
    };
    return playBlocks(device, samples, count, rate, o);
}

RecordedSound recordWithSpectrum(const SpectrumWindow& w, SpectrumWork& work, dsp::WaveHeader& header,
                                 double initialMaximum, std::function<void()> prepare,
                                 const SpectrumRecording& options)
{
    vcl::Sleep(2);
    SpectrumLabels frequencyLabels;
    frequencyLabels.rateText = vcl::IntToStr(kRecordRate / 2);
    auto amplitudeLabels = [](vcl::TCanvas* c, const CoveredBox& frame) {
        c->TextOut(0.02 * frame.width, 0.03 * frame.height, vcl::IntToStr(32768));
        c->TextOut(0.015 * frame.width, 0.88 * frame.height, vcl::IntToStr(-32768));
    };

    BlockRecording o;
    o.blockLength = 512;
    o.failureText = QStringLiteral("入力デバイスが使用できません");
    o.spectrum = &work;
    o.binCount = 256;
    o.initialMaximum = initialMaximum;
    o.prepare = std::move(prepare);
    o.afterStart = [&] {
        if (options.clearImagesOnceStarted) {
            for (const CoveredBox& b : w.boxes)
                clearToFace(b.image->Canvas, b.width, b.height);
        }
        clearToFace(w[1].box->Canvas, w[1].width, w[1].height);
        if (options.amplitudeLabelsWhileRecording)
            amplitudeLabels(w[1].box->Canvas, w[1]);
        drawSpectrumLabels(w[5].box->Canvas, w[5].width, w[5].height, frequencyLabels);
        w.form->Refresh();
        if (options.keyUpOnceStarted)
            vcl::releaseTabKey();
        vcl::Sleep(1);
    };
    o.drawBlock = [&](const LiveBlock& b) {
        drawLiveWave(w[3].box->Canvas, w[3].width, w[3].height, b.samples, b.length);
        drawSpectrumBars(w[6].box->Canvas, w[6].width, w[6].height, b.spectrum->mag.data(), b.length, b.maximum,
                         vcl::clMaroon, BarsEnd::KeepBarColour);
        if (options.secondKeyUpPerBlock)
            vcl::releaseTabKey();
    };
    RecordedSound r = recordBlocks(header, o);

    // When the recording did not start, this final picture is skipped and the images are not drawn
    // on.
    if (r.started) {
        // The whole recording, kept on the images.
        const CoveredBox& frame = w[1];
        const CoveredBox& plot = w[3];
        vcl::TCanvas* f = frame.image->Canvas;
        vcl::TCanvas* p = plot.image->Canvas;
        clearToFace(f, frame.width, frame.height);
        amplitudeLabels(f, frame);
        if (options.keepLastSpectrum)
            drawSpectrumLabels(w[5].image->Canvas, w[5].width, w[5].height, frequencyLabels);
        clearWhitePlot(p, plot.width, plot.height, true);
        p->Pen->Color = vcl::clRed;
        drawTrace(p, plot.width, plot.height, r.samples.data(), r.count);
        p->Pen->Color = vcl::clBlack;
        for (int s = 0; s < r.seconds; ++s) {
            // Second s sits at its share of the plot width: with 10 seconds on 500 pixels, second
            // 3 is at x = 150. The loop does not run for 0 seconds, so the divisor is never zero.
            const double x = s * plot.width / r.seconds;
            p->MoveTo(x, plot.height);
            p->LineTo(x, plot.height - 10);
            // The number goes on the frame's canvas, not the plot's, so x is shifted by 7 % of the
            // frame width.
            f->TextOut(x + 0.07 * frame.width, 0.95 * frame.height, vcl::IntToStr(s));
        }
        if (options.keepLastSpectrum) {
            const CoveredBox& bars = w[6];
            bars.image->Canvas->Brush->Color = vcl::clWhite;
            bars.image->Canvas->Pen->Color = vcl::clBlack;
            // The 512 must stay equal to o.blockLength, as the magnitudes in work come from blocks
            // of that length.
            drawSpectrumBars(bars.image->Canvas, bars.width, bars.height, work.mag.data(), 512, r.maximum,
                             vcl::clMaroon);
        }
    }
    // Outside the branch, so the key-up is posted after a failed start too.
    vcl::releaseTabKey();
    return r;
}

}  // namespace ui
