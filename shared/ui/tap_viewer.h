// The paint of a seven-tap viewer window, which every such window shares but
// for its amplitude panel: the four panels cleared and the taps drawn, the
// response computed, and, after the window's own amplitude panel, the phase
// and group-delay panels and the read-out at the marker.
#pragma once

#include "dsp/frequency_response.h"
#include "platform/controls.h"
#include "platform/forms.h"
#include "ui/plot.h"

#include <span>

namespace ui {

struct TapViewerPanels {
    PlotPanel impulse;
    PlotPanel amplitude;
    PlotPanel phase;
    PlotPanel delay;
};

// The panels of a viewer window: the impulse response on PaintBox5/6, the
// amplitude on PaintBox1/2, the phase on PaintBox3/4 and the group delay on
// PaintBox7/8, with the widths and heights the window recorded for
// PaintBox1 .. PaintBox8 in that order (W1, H1, W2, H2, ..).
TapViewerPanels tapViewerPanels(const vcl::TForm& form, const double (&sizes)[16]);

// Every panel cleared and the taps drawn as stems (drawTapStems), then the
// response of the taps on k = 0 .. points computed into out (firResponse,
// group delays held within ±delayLimit). Returns its maxima.
dsp::ResponseMaxima paintTapsAndResponse(const TapViewerPanels& panels, std::span<const double> taps, int points,
                                    double delayLimit, dsp::ResponseArrays out);

// The amplitude in red on the inner box: for k = 1 .. points a segment from
// point k - 1 to point k, the value fullScale at the top edge and 0 at the
// bottom edge (y = H - amp·H/fullScale).
void drawAmplitudeCurve(const PlotPanel& amplitude, const double* amp, int points, double fullScale);

// The phase and group-delay panels (drawPhasePlot, drawGroupDelayPlot with
// the scale ±G and the marker) and the read-out at the marker (tapReadout)
// as the label's caption.
void paintPhaseDelayAndReadout(const TapViewerPanels& panels, const dsp::ResponseArrays& response, int points, int G,
                               int marker, double fs, vcl::TLabel* readout);

// The viewer's update button: the button disabled, fs read from the edit, the
// window repainted, the button enabled again. A text that is no number ends
// it with the conversion error, fs unchanged and the button enabled.
void updateSamplingFrequency(vcl::TButton* button, const vcl::TEdit* edit, double& fs, vcl::TForm* window);

// What a seven-tap viewer window keeps: its taps, sampling frequency and
// marker, the responses its paint rebuilds and the sizes of its eight boxes.
// The window takes it as a base beside its form.
struct SevenTapWindow {
    static constexpr int kTaps = 7;
    // The responses are computed on k = 0 .. kPoints.
    static constexpr int kPoints = 400;
    // Group delays beyond ±kDelayLimit samples repeat the previous point's.
    static constexpr double kDelayLimit = 200;

    double h[kTaps] = {};
    double fs = 1.0;
    int marker = 0;
    // Rebuilt by every paint.
    double amp[kPoints + 1] = {};
    double phase[kPoints + 1] = {};
    double gd[kPoints + 1] = {};
    int G = 1;  // the group delay's scale

    double W1, H1, W2, H2, W3, H3, W4, H4, W5, H5, W6, H6, W7, H7, W8, H8;

    // The sizes of PaintBox1 .. PaintBox8 as the form lays them out.
    void cacheBoxSizes(const vcl::TForm& form);
    // The four panels of the boxes, and the taps drawn and the response
    // computed into amp, phase and gd (paintTapsAndResponse).
    TapViewerPanels viewerPanels(const vcl::TForm& form) const;
    dsp::ResponseMaxima paintTapsAndResponse(const TapViewerPanels& panels);
};

}  // namespace ui
