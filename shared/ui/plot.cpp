#include "ui/plot.h"

#include "ui/sound_panels.h"

#include <algorithm>

namespace dsp {

using namespace vcl;

void clearPlotPanel(TCanvas* outer, double Wo, double Ho, TCanvas* inner, double W, double H)
{
    fillFace(outer, Wo, Ho);
    clearWhitePlot(inner, W, H, false);
}

void clearPlotPanel(const PlotPanel& panel)
{
    clearPlotPanel(panel.frame, panel.frameWidth, panel.frameHeight, panel.plot, panel.plotWidth, panel.plotHeight);
}

void drawLine(TCanvas* canvas, double x1, double y1, double x2, double y2)
{
    canvas->MoveTo(x1, y1);
    canvas->LineTo(x2, y2);
}

void tickUp(TCanvas* canvas, double x, double H, double length)
{
    drawLine(canvas, x, H, x, H - length);
}

void tickIn(TCanvas* canvas, double y, double length)
{
    drawLine(canvas, 0, y, length, y);
}

void drawHorizontalLine(TCanvas* canvas, double y, double W, TPenStyle style)
{
    canvas->Pen->Style = style;
    drawLine(canvas, 0, y, W, y);
    canvas->Pen->Style = psSolid;
}

void drawTexts(TCanvas* canvas, double W, double H, std::initializer_list<PlotText> texts)
{
    for (const PlotText& t : texts)
        canvas->TextOut(t.fx * W, t.fy * H, t.text);
}

void drawCurve(TCanvas* canvas, const GridX& x, const ValueY& y, const double* values, int from, int to)
{
    for (int k = std::max(from, 1); k <= to; ++k)
        drawLine(canvas, x.at(k - 1), y.at(values[k - 1]), x.at(k), y.at(values[k]));
}

void drawStems(TCanvas* canvas, const GridX& x, const ValueY& y, const double* values, int count,
               std::optional<StemClamp> clamp)
{
    for (int n = 0; n < count; ++n) {
        double end = y.at(values[n]);
        if (clamp) {
            end = std::max(end, clamp->top);
            end = std::min(end, clamp->bottom);
        }
        drawLine(canvas, x.at(n), y.zeroY, x.at(n), end);
    }
}

void drawMarkerLine(TCanvas* canvas, double x, double H, TColor colour)
{
    canvas->Pen->Width = 1;
    canvas->Pen->Color = colour;
    canvas->Pen->Style = psDash;
    drawLine(canvas, x, 0, x, H);
    canvas->Pen->Style = psSolid;
}

}  // namespace dsp
