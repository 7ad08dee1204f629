#include "ui/live_spectrum.h"

#include "platform/text.h"
#include "ui/wave_panel.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <stdexcept>

namespace dsp {

namespace {

}  // namespace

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

RecordedSound recordWithSpectrum(const SpectrumWindow& w, SpectrumWork& work, WaveHeader& header,
                                 double initialMaximum, std::function<void()> prepare)
{
    vcl::Sleep(2);
    BlockRecording o;
    o.blockLength = 512;
    o.failureText = QStringLiteral("入力デバイスが使用できません");
    o.spectrum = &work;
    o.binCount = 256;
    o.initialMaximum = initialMaximum;
    o.prepare = std::move(prepare);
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
            const double x = s * plot.width / r.seconds;
            p->MoveTo(x, plot.height);
            p->LineTo(x, plot.height - 10);
            f->TextOut(x + 0.07 * frame.width, 0.95 * frame.height, vcl::IntToStr(s));
        }
    }
    vcl::releaseTabKey();
    return r;
}

}  // namespace dsp
