/*
 * Computes block spectra, draws them as bars and plays the animation that follows a filter run.
 * Samples go through blockSpectrum into the magnitudes of a SpectrumWork, which drawSpectrumBars
 * then scales by a maximum that the caller carries from block to block. animateBlockSpectra draws
 * live on the paint boxes and afterwards repeats the end state on the images, taking the bars from
 * the magnitudes still held in the work arrays. Those arrays must therefore match the block size
 * and stay unchanged until it returns.
 */
#include "ui/spectrum_display.h"

#include "ui/fitted_text.h"
#include "ui/wave_panel.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace ui {

namespace {

void fillBox(vcl::TCanvas* canvas, double W, double H, vcl::TColor colour)
{
    canvas->Pen->Color = colour;
    canvas->Brush->Color = colour;
    canvas->Rectangle(0, 0, W, H);
}

}  // namespace

// An order outside 0 .. 20 is clamped, so the arrays can be shorter or longer than was asked for;
// the length checks before use catch that. Order 9 gives 512 elements. m is declared before the
// vectors and so is set before their sizes are computed from it.
SpectrumWork::SpectrumWork(int order)
    : m(std::clamp(order, 0, 20)),
      re(std::size_t(1) << m, 0.0),
      im(std::size_t(1) << m, 0.0),
      mag(std::size_t(1) << m, 0.0)
{
}

// A null pointer passes, since a block loop may run without a spectrum.
void requireBlockLength(const SpectrumWork* work, int blockLength)
{
    if (work && work->length() != blockLength)
        throw std::invalid_argument("spectrum work arrays must have the block length");
}

void blockSpectrum(const std::int16_t* block, SpectrumWork& work, int binCount, double& maximum)
{
    dsp::blockMagnitudes(block, work.m, work.re.data(), work.im.data(), work.mag.data(),
                    std::clamp(binCount, 0, work.length()), maximum);
}

void drawSpectrumBars(vcl::TCanvas* canvas, double W, double H, const double* mag, int N, double maximum,
                      vcl::TColor colour, BarsEnd end)
{
    // Besides zero, an infinite or NaN maximum also falls back to 1.
    const double scale = maximum > 0 && std::isfinite(maximum) ? maximum : 1.0;
    canvas->Brush->Color = vcl::clWhite;
    canvas->Rectangle(0, 0, W, H);
    canvas->Pen->Color = colour;
    canvas->Brush->Color = colour;
    // For N = 512 and W = 512 there are 256 slots of width 2: bar 1 runs from x = 0 to 2 and bar
    // 255 ends at 510. With N below 4 no bar is drawn, and the division by slotCount is not
    // reached.
    const int slotCount = N / 2;
    double previousX = 0;
    for (int k = 1; k < slotCount; ++k) {
        const double x = k * W / slotCount;
        const double y = H - H * mag[k] / scale;
        canvas->Rectangle(previousX, H, x, y);
        previousX = x;
    }
    if (end == BarsEnd::RestorePenAndBrush) {
        canvas->Pen->Color = vcl::clBlack;
        canvas->Brush->Color = vcl::clWhite;
    }
}

// A BlockAnimation keeps its own copy of the delay, so moving the bar affects runs set up
// afterwards.
void setAnimationDelay(const vcl::TScrollBar* speedBar, int& delay) { delay = speedBar->Position(); }

void drawSpectrumLabels(vcl::TCanvas* canvas, double W, double H, const SpectrumLabels& labels)
{
    if (labels.fontSize > 0)
        canvas->Font->Size = labels.fontSize;
    const QRectF box(0, 0, W, H);
    textOutWithin(canvas, labels.left * W, labels.top * H, QStringLiteral("0"), box);
    textOutWithin(canvas, labels.right * W, labels.top * H, labels.rateText, box);
}

double animateBlockSpectra(const BlockAnimation& a)
{
    // Both arrays are checked before anything is drawn, so a mismatch leaves the pictures as they
    // were.
    const int N = 1 << a.m;
    if (!a.inputWork || !a.outputWork || a.inputWork->length() != N || a.outputWork->length() != N)
        throw std::invalid_argument("animateBlockSpectra: work arrays of the block size are needed");
    SpectrumWork& in = *a.inputWork;
    SpectrumWork& out = *a.outputWork;
    double maximum = a.initialMaximum;
    // A missing input or output counts as no samples: the live part is skipped, and the images get
    // the bars of whatever magnitudes the work arrays already hold.
    const int count = a.input && a.output ? std::max(a.count, 0) : 0;

    auto labels = [&](bool onImages) {
        for (const CoveredBox* b : {&a.inputLabelBox, &a.outputLabelBox})
            drawSpectrumLabels(onImages ? b->image->Canvas : b->box->Canvas, b->width, b->height, a.labels);
    };

    if (count > 0) {
        vcl::TCanvas* trace = a.trace.box->Canvas;
        const double W = a.trace.width;
        const double H = a.trace.height;
        auto x = [&](int i) { return i * W / count; };
        // With a full scale of 32768, a sample of 16384 lies at H/4 and 0 lies on the middle line.
        auto y = [&](int i) { return H / 2 - (H / 2) * a.output[i] / a.fullScale; };
        vcl::TCanvas* strip = a.progress ? a.progress->Canvas : nullptr;
        // The strip is cleared before every sample; clearing it again while
        // nothing has been marked since would change no pixel, so it is
        // cleared at the first sample and after each mark only.
        bool stripMarked = true;
        double previousX = x(0);
        double previousY = y(0);
        trace->Pen->Color = a.traceColour;
        int filled = 1;  // sample 0 is already in both blocks
        for (int i = 1; i < count; ++i) {
            trace->MoveTo(previousX, previousY);
            previousX = x(i);
            previousY = y(i);
            trace->LineTo(previousX, previousY);
            ++filled;
            if (strip && stripMarked) {
                fillBox(strip, a.progressWidth, a.progressHeight, vcl::clBtnFace);
                strip->Pen->Color = vcl::clActiveCaption;
                strip->Brush->Color = vcl::clActiveCaption;
                stripMarked = false;
            }
            if (filled == N) {
                // The block holds samples i - N + 1 .. i.
                if (strip) {
                    strip->Rectangle((i - N) * a.progressWidth / count, 0, i * a.progressWidth / count,
                                     a.progressHeight);
                    stripMarked = true;
                }
                // With N = 512 the first block completes at i = 511 and starts at sample 0; the
                // next completes at i = 1023 and starts at 512.
                const int first = i - N + 1;
                // If the maximum is 100 and this block peaks at 80 in the input and 200 in the
                // output, the input bars are scaled by 100 and the output bars by 200.
                blockSpectrum(a.input + first, in, a.binCount, maximum);
                drawSpectrumBars(a.inputSpectrum.box->Canvas, a.inputSpectrum.width, a.inputSpectrum.height,
                                 in.mag.data(), N, maximum, a.inputColour);
                blockSpectrum(a.output + first, out, a.binCount, maximum);
                drawSpectrumBars(a.outputSpectrum.box->Canvas, a.outputSpectrum.width, a.outputSpectrum.height,
                                 out.mag.data(), N, maximum, a.outputColour);
                labels(false);
                // A negative delay is raised to 0, because converted to unsigned it would become a
                // very long pause.
                vcl::Sleep(unsigned(std::max(a.delay, 0)));
                filled = 0;
                if (a.keyUpPerBlock)
                    vcl::releaseTabKey();
            }
        }
    }

    // The final picture, on the images, so that it survives repaints.
    if (a.prepareImages)
        a.prepareImages();
    // The colour is set after prepareImages, which may leave the pen in another one.
    vcl::TCanvas* kept = a.trace.image->Canvas;
    kept->Pen->Color = a.traceColour;
    drawTrace(kept, a.trace.width, a.trace.height, count > 0 ? a.output : nullptr, count, a.fullScale);
    kept->Pen->Color = vcl::clBlack;
    // Both spectra now share the final maximum, so the input bars can be lower than they last were
    // on the paint box.
    drawSpectrumBars(a.inputSpectrum.image->Canvas, a.inputSpectrum.width, a.inputSpectrum.height, in.mag.data(), N,
                     maximum, a.inputColour);
    drawSpectrumBars(a.outputSpectrum.image->Canvas, a.outputSpectrum.width, a.outputSpectrum.height,
                     out.mag.data(), N, maximum, a.outputColour);
    labels(true);
    return maximum;
}

}  // namespace ui
