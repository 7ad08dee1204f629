// Waveform pictures of the sound programs: a trace of samples across a plot
// box, the live picture of one recorded or played block, and the waveform
// panel of the noise experiments (a face-coloured frame with a title around a
// white plot with a centre line, the trace and twenty time ticks).
#pragma once

#include "platform/canvas.h"
#include "ui/plot.h"

#include <cstdint>

namespace ui {

// The segments from sample k - 1 to sample k, k = 1 .. count - 1, in the
// canvas's current pen, where sample k lies at x = k·W/count and value v at
// y = H/2 - (H/2)·v/fullScale (positive values go up). Nothing for fewer than
// two samples.
void drawTrace(vcl::TCanvas* canvas, double W, double H, const std::int16_t* samples, int count,
               double fullScale = 32768.0);

// One block of n samples as a live picture: the box cleared white and framed
// with the canvas's pen, a black zero line, the samples in red across the
// whole width at full scale 32768, and the pen black again.
void drawLiveWave(vcl::TCanvas* canvas, double W, double H, const std::int16_t* samples, int n);

// The two pictures of a waveform panel with the recorded sizes of the boxes
// they lie over: the frame (outer box, Wo × Ho) and the plot (inner box, W × H).
using WavePanel = PlotPanel;

// The empty panel: the frame filled with the face colour, the plot white with
// a one-pixel black border and a black centre line, and the title in a
// 12-point font at (titleX·Wo, titleY·Ho) of the frame, raised (or made
// smaller) as far as it must to show whole above the plot where plotTop is
// given.
void drawWavePanelFrame(const WavePanel& panel, const QString& title, double titleX, double titleY);

// The twenty time ticks of the plot, 10 pixels high from its bottom edge at
// i·W/20, i = 0 .. 19, in black.
void drawWavePanelTicks(const WavePanel& panel);

// The signal on a panel drawn by drawWavePanelFrame: the trace of all count
// samples in the colour (full scale ±32768 spans the plot height), then the
// ticks; the pen is black afterwards.
void drawWavePanelTrace(const WavePanel& panel, const std::int16_t* samples, int count, vcl::TColor colour);

// The whole panel: drawWavePanelFrame, then drawWavePanelTrace. The horizontal
// scale always spans the whole signal, so the ticks mark twentieths of it.
void drawWavePanel(const WavePanel& panel, const QString& title, double titleX, double titleY,
                   const std::int16_t* samples, int count, vcl::TColor colour);

}  // namespace ui
