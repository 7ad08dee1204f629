#include "ui/tap_response_plots.h"

#include "platform/text.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace ui {

using namespace vcl;

namespace {

// The inner box of these panels starts 35 px right of the outer box's edge.
constexpr double kInnerLeft = 35;

// A value label at (fx·Wo, fy·Ho) of the outer box, moved left as far as
// needed (never past the edge) so that it ends before the inner box, which
// would otherwise hide its last digits ("-171" read as "-17").
void drawValueLabel(const PlotPanel& p, double fx, double fy, const QString& text)
{
    const double x = std::min(fx * p.frameWidth, kInnerLeft - 1 - p.frame->TextWidth(text));
    p.frame->TextOut(std::max(x, 0.0), fy * p.frameHeight, text);
}

}  // namespace

void drawTapStems(const PlotPanel& p, const double* taps, int count)
{
    TCanvas* plot = p.plot;
    const double W = p.plotWidth, H = p.plotHeight;
    const GridX x{10, W - 20, double(count - 1)};

    plot->Pen->Color = clBlack;
    drawLine(plot, 0, H / 2, W, H / 2);
    for (int n = 0; n < count; ++n)
        drawLine(plot, x.at(n), H / 2 - 5, x.at(n), H / 2 + 5);
    plot->Pen->Color = clTeal;
    plot->Pen->Width = 5;
    drawStems(plot, x, {H / 2, H / 2, 1}, taps, count);
    plot->Pen->Color = clBlack;
    plot->Pen->Width = 1;

    drawTexts(p.frame, p.frameWidth, p.frameHeight,
              {{0.45, 0.01, QStringLiteral("インパルス応答")}, {0.03, 0.9, "-1"}, {0.04, 0.48, "0"},
               {0.04, 0.05, "1"}});

    drawHorizontalLine(plot, H / 2, W, psDot);
}

void drawResponseFrame(const PlotPanel& p, const QString& title, double titleX, double fs, bool leftTick)
{
    const double Wo = p.frameWidth, Ho = p.frameHeight;
    drawTexts(p.frame, Wo, Ho, {{titleX, 0.01, title}});
    p.plot->Pen->Color = clBlack;
    if (leftTick)
        tickIn(p.plot, p.plotHeight / 2);
    tickUp(p.plot, p.plotWidth / 2, p.plotHeight);
    // The frequencies stay by their ticks, in their order, however long the
    // typed rate makes them.
    BoxTexts labels(p.frame);
    labels.tickLabel(0.08 * Wo, 0.95 * Ho, "0");
    labels.tickLabel(0.5 * Wo, 0.95 * Ho, FloatToStr(fs / 4));
    labels.tickLabel(0.93 * Wo, 0.95 * Ho, FloatToStr(fs / 2));
}

void drawPhasePlot(const PlotPanel& p, const double* phase, int points, double fs)
{
    TCanvas* plot = p.plot;
    const double W = p.plotWidth, H = p.plotHeight;
    drawResponseFrame(p, QStringLiteral("位相特性"), 0.48, fs, true);
    drawTexts(p.frame, p.frameWidth, p.frameHeight, {{0.02, 0.05, "180°"}, {0.05, 0.48, "0"}, {0.01, 0.9, "-180°"}});
    drawHorizontalLine(plot, H / 2, W, psDot);
    plot->Pen->Color = clBlue;
    drawCurve(plot, {0, W, double(points)}, {H / 2, H, 2 * std::numbers::pi}, phase, 2, points - 1);
    plot->Pen->Color = clBlack;
}

void drawGroupDelayPlot(const PlotPanel& p, const double* groupDelay, int points, int G, int marker, double fs)
{
    TCanvas* plot = p.plot;
    const double W = p.plotWidth, H = p.plotHeight;
    drawResponseFrame(p, QStringLiteral("群遅延特性"), 0.47, fs, false);
    drawValueLabel(p, 0.04, 0.9, IntToStr(-G));
    drawTexts(p.frame, p.frameWidth, p.frameHeight, {{0.05, 0.48, "0"}});
    drawValueLabel(p, 0.05, 0.05, IntToStr(G));
    drawHorizontalLine(plot, H / 2, W, psDot);
    const GridX x{0, W, double(points)};
    plot->Pen->Color = clMaroon;
    drawCurve(plot, x, {H / 2, H / 2, double(G)}, groupDelay, 1, points);
    drawMarkerLine(plot, x.at(marker), H);
}

QString tapReadout(int marker, int points, double fs, double amplitude, double groupDelay)
{
    double f = marker * (fs / 2) / points;
    if (!std::isfinite(f))  // a typed fs near the largest double
        f = marker * ((fs / 2) / points);
    return "f=" + FloatToStr(f) + ",   |H(f)|=" + FormatFloat("0.#####", amplitude) +
           ",   τ(f)=" + FormatFloat("0.#####", groupDelay);
}

}  // namespace ui
