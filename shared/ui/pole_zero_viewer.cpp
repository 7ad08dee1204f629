/*
 * Scroll bar positions become the radius and angle of a pole or zero pair, for drawing on the
 * z-plane; other routines prepare response panels and export results. The setters change only the
 * pair and its readout, so drawing is a separate call. Both exports first pass one shared check.
 */
#include "ui/pole_zero_viewer.h"

#include "platform/forms.h"
#include "platform/text.h"

#include <numbers>

namespace ui {

using namespace vcl;

void setPairRadius(dsp::PolarPair& pair, TScrollBar* bar, TLabel* readout, const QString& name)
{
    pair.R = bar->Position() / 100.0;
    readout->setCaption(name + "=" + FloatToStr(pair.R));
}

void setPairAngle(dsp::PolarPair& pair, TScrollBar* bar, TLabel* readout, const QString& name)
{
    // The pair holds radians, the readout whole degrees: position 90 stores pi/2, about 1.571.
    pair.theta = bar->Position() * std::numbers::pi / 180;
    readout->setCaption(name + "=" + IntToStr(bar->Position()) + "°");
}

void drawSectionPlane(TCanvas* canvas, const ZPlane& plane, const dsp::PolarPair& zeros, const dsp::PolarPair& poles)
{
    drawZPlaneAxes(canvas, plane);
    // Poles go before zeros here, the reverse of this function's own parameters.
    drawZPlaneRoots(canvas, plane, {&poles, 1}, {&zeros, 1}, pairLegend(poles, zeros));
}

void clearPanelWithMidTicks(TCanvas* outer, double Wo, double Ho, TCanvas* inner, double W, double H)
{
    // Clearing comes first, as it would paint over the ticks.
    clearPlotPanel(outer, Wo, Ho, inner, W, H);
    tickUp(inner, W / 2, H);
    tickIn(inner, H / 2);
}

BoxTexts startSectionAmplitudePanel(TPaintBox* outer, double Wo, double Ho, TCanvas* inner, double W, double H)
{
    clearPanelWithMidTicks(outer->Canvas, Wo, Ho, inner, W, H);
    // Set before placing the labels, whose fit is measured in this font.
    outer->Canvas->Font->Size = 9;
    BoxTexts labels(outer);
    drawTexts(labels, Wo, Ho, {{0.04, 0.96, "0"}, {0.49, 0.96, "0.25"}, {0.97, 0.96, "0.5"}});
    // Later texts written through the returned object keep clear of these three.
    return labels;
}

// Zero shows the message and refuses; any other value, even a negative one, passes.
bool ResponseExports::allowed(int adjusted) const
{
    if (adjusted == 0)
        ShowMessage(notAdjustedMessage);
    return adjusted != 0;
}

void ResponseExports::saveCoefficients(int adjusted, double G, std::span<const dsp::SecondOrderSection> sections) const
{
    if (allowed(adjusted))
        saveBiquadCascade(coefficientDialog, dsp::biquadCascade(G, sections), coefficientStyle);
}

void ResponseExports::saveAmplitude(int adjusted, const double* amplitude, int points, AmplitudeUnit unit,
                                    double span) const
{
    if (allowed(adjusted))
        saveAmplitudeCsv(amplitudeDialog, amplitude, points, unit, dsp::kZeroOnlyFloor, rowFormat, span);
}

}  // namespace ui
