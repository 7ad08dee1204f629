/*
 * Draws sample arrays as line traces, either alone in a box or inside a titled panel. Both
 * drawLiveWave and drawWavePanelTrace set the pen colour and leave the scaling to drawTrace. The
 * panel's frame must come before its trace, since it fills the plot white.
 */
#include "ui/wave_panel.h"

#include "ui/fitted_text.h"

namespace ui {

void drawTrace(vcl::TCanvas* canvas, double W, double H, const std::int16_t* samples, int count, double fullScale)
{
    if (!samples || count < 2)
        return;
    // k·W is computed in double. With count = 4 and W = 400 the samples lie at 0, 100, 200 and
    // 300, so the trace ends one step before the right edge.
    auto x = [&](int k) { return k * W / count; };
    // With H = 200 and full scale 32768, a sample of 16384 lies at y = 50 and -32768 at the bottom
    // edge, 200.
    auto y = [&](int k) { return H / 2 - (H / 2) * samples[k] / fullScale; };
    for (int k = 1; k < count; ++k) {
        canvas->MoveTo(x(k - 1), y(k - 1));
        canvas->LineTo(x(k), y(k));
    }
}

void drawLiveWave(vcl::TCanvas* canvas, double W, double H, const std::int16_t* samples, int n)
{
    canvas->Brush->Color = vcl::clWhite;
    // The border takes the pen colour found on entry; the black set at the end serves the next
    // block.
    canvas->Rectangle(0, 0, W, H);
    canvas->Pen->Color = vcl::clBlack;
    canvas->MoveTo(0, H / 2);
    canvas->LineTo(W, H / 2);
    canvas->Pen->Color = vcl::clRed;
    drawTrace(canvas, W, H, samples, n);
    canvas->Pen->Color = vcl::clBlack;
}

void drawWavePanelFrame(const WavePanel& p, const QString& title, double titleX, double titleY)
{
    vcl::TCanvas* frame = p.frame;
    vcl::TCanvas* plot = p.plot;
    frame->Brush->Color = vcl::clBtnFace;
    frame->Pen->Color = vcl::clBtnFace;
    plot->Brush->Color = vcl::clWhite;
    plot->Pen->Color = vcl::clBlack;
    frame->Rectangle(0, 0, p.frameWidth, p.frameHeight);
    plot->Rectangle(0, 0, p.plotWidth, p.plotHeight);
    plot->MoveTo(0, p.plotHeight / 2);
    plot->LineTo(p.plotWidth, p.plotHeight / 2);
    frame->Font->Size = 12;
    // The title shows whole above the plot, which lies over the frame.
    const double room = p.plotTop > 0 ? p.plotTop : p.frameHeight;
    textOutWithin(frame, titleX * p.frameWidth, titleY * p.frameHeight, title, QRectF(0, 0, p.frameWidth, room));
}

void drawWavePanelTicks(const WavePanel& p)
{
    vcl::TCanvas* plot = p.plot;
    plot->Pen->Color = vcl::clBlack;
    for (int i = 0; i < 20; ++i) {
        const double x = i * p.plotWidth / 20;
        plot->MoveTo(x, p.plotHeight);
        plot->LineTo(x, p.plotHeight - 10);
    }
}

void drawWavePanelTrace(const WavePanel& p, const std::int16_t* samples, int count, vcl::TColor colour)
{
    p.plot->Pen->Color = colour;
    drawTrace(p.plot, p.plotWidth, p.plotHeight, samples, count);
    // Drawn last so that the ticks stay visible over the trace; this also turns the pen black.
    drawWavePanelTicks(p);
}

void drawWavePanel(const WavePanel& p, const QString& title, double titleX, double titleY,
                   const std::int16_t* samples, int count, vcl::TColor colour)
{
    drawWavePanelFrame(p, title, titleX, titleY);
    drawWavePanelTrace(p, samples, count, colour);
}

}  // namespace ui
