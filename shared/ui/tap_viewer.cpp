/*
 * Carries a viewer window's paint from box sizes to finished panels. cacheBoxSizes records the
 * sizes, viewerPanels pairs them with the canvases, and paintTapsAndResponse fills amp, phase and
 * gd. Only after that can drawAmplitudeCurve and paintPhaseDelayAndReadout use those arrays.
 */
#include "ui/tap_viewer.h"

#include "platform/text.h"
#include "ui/frame.h"
#include "ui/tap_response_plots.h"

namespace ui {

TapViewerPanels tapViewerPanels(const vcl::TForm& form, const double (&sizes)[16])
{
    const auto panel = [&](int outer) {
        const auto canvas = [&](int box) {
            return form.find<vcl::TPaintBox>(("PaintBox" + QByteArray::number(box)).constData())->Canvas;
        };
        // Two values per box: outer box 5 starts at sizes + 8, and the four values from there are
        // W5, H5, W6 and H6.
        const double* outerSize = sizes + 2 * (outer - 1);
        return PlotPanel{canvas(outer), outerSize[0], outerSize[1], canvas(outer + 1), outerSize[2], outerSize[3]};
    };
    return {panel(5), panel(1), panel(3), panel(7)};
}

dsp::ResponseMaxima paintTapsAndResponse(const TapViewerPanels& panels, std::span<const double> taps, int points,
                                    double delayLimit, dsp::ResponseArrays out)
{
    for (const PlotPanel* panel : {&panels.impulse, &panels.amplitude, &panels.phase, &panels.delay})
        clearPlotPanel(*panel);
    drawTapStems(panels.impulse, taps.data(), int(taps.size()));
    return dsp::firResponse(taps, points, delayLimit, out);
}

void drawAmplitudeCurve(const PlotPanel& amplitude, const double* amp, int points, double fullScale)
{
    const double W = amplitude.plotWidth, H = amplitude.plotHeight;
    amplitude.plot->Pen->Color = vcl::clRed;
    // With H = 200 and fullScale = 2, an amplitude of 1 lands at y = 100.
    drawCurve(amplitude.plot, {0, W, double(points)}, {H, H, fullScale}, amp, 1, points);
}

void paintPhaseDelayAndReadout(const TapViewerPanels& panels, const dsp::ResponseArrays& response, int points, int G,
                               int marker, double fs, vcl::TLabel* readout)
{
    drawPhasePlot(panels.phase, response.phase, points, fs);
    drawGroupDelayPlot(panels.delay, response.groupDelay, points, G, marker, fs);
    // The marker indexes both arrays directly, so it must lie in 0 .. points.
    readout->setCaption(tapReadout(marker, points, fs, response.amplitude[marker], response.groupDelay[marker]));
}

void updateSamplingFrequency(vcl::TButton* button, const vcl::TEdit* edit, double& fs, vcl::TForm* window)
{
    button->setEnabled(false);
    try {
        // A failed conversion throws before fs is assigned, and the rethrow skips the lines below,
        // so the handler enables the button itself.
        fs = vcl::StrToFloat(edit->Text());
    } catch (const vcl::EConvertError&) {
        button->setEnabled(true);
        throw;
    }
    window->Refresh();
    button->setEnabled(true);
}

// The size fields have no initial values, so this must run before viewerPanels reads them.
void SevenTapWindow::cacheBoxSizes(const vcl::TForm& form)
{
    cachePaintBoxSizes(form, {{&W1, &H1}, {&W2, &H2}, {&W3, &H3}, {&W4, &H4},
                              {&W5, &H5}, {&W6, &H6}, {&W7, &H7}, {&W8, &H8}});
}

TapViewerPanels SevenTapWindow::viewerPanels(const vcl::TForm& form) const
{
    return tapViewerPanels(form, {W1, H1, W2, H2, W3, H3, W4, H4, W5, H5, W6, H6, W7, H7, W8, H8});
}

dsp::ResponseMaxima SevenTapWindow::paintTapsAndResponse(const TapViewerPanels& panels)
{
    // Without ui:: the member of the same name would hide the free function.
    return ui::paintTapsAndResponse(panels, h, kPoints, kDelayLimit, {amp, phase, gd});
}

}  // namespace ui
