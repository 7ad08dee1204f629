// Small drawing and loading steps that several sound programs take in the same
// way: clearing a box to the face colour or to a white plot, the amplitude
// response box of an ideal filter with its cut-off markers, asking for and
// reading a WAV file before anything of the current sound is let go, and
// saving a sound once what it needs is there.
#pragma once

#include "dsp/sample_math.h"  // peakMagnitude, which the windows that draw with these steps scale by
#include "platform/canvas.h"
#include "platform/controls.h"
#include "ui/wav.h"

#include <cstdint>
#include <initializer_list>
#include <optional>

namespace ui {

// Fills the box W × H with the face colour, its outline included. Pen and
// brush are left in the face colour.
void fillFace(vcl::TCanvas* canvas, double W, double H);

// fillFace, then the pen black again for what is drawn next (the brush stays
// in the face colour).
void clearToFace(vcl::TCanvas* canvas, double W, double H);

// A white plot of W × H with a one-pixel black border and, where asked, the
// zero line across the middle (y = H/2) in the given colour. The brush stays
// white and the pen is black afterwards.
void clearWhitePlot(vcl::TCanvas* canvas, double W, double H, bool zeroLine = true,
                    vcl::TColor zeroLineColour = vcl::clBlack);

// One dotted cut-off marker of an amplitude response box: the vertical line at
// the normalised frequency f (0 .. 0.5 spans the axis, so the line stands at
// x = 0.9·W·2f + 0.05·W) and its text, written at x = 0.9·W·2f + labelDx·W and
// y = labelY·H.
struct ResponseMarker {
    double f = 0;
    double labelDx = 0;
    double labelY = 0;
    QString text;
};

// The amplitude response of an ideal filter in a box of W × H: the box in the
// face colour; the black axes, the frequency axis at 0.8·H from 0.05·W to
// 0.95·W and the left axis from 0.8·H up to axisTop·H; the curve in purple
// through amplitude[0 .. points] (point k at x = 0.05·W + 0.9·W·k/points,
// amplitude 1 at 0.3·H); then with a black dotted pen each marker's line from
// 0.2·H down to 0.8·H and the right axis from 0.8·H up to axisTop·H; the marker
// texts in a 10-point font; and, with the pen solid again, the title
// "振幅特性" in a 12-point font at (0.33·W, 0.05·H).
void drawIdealAmplitudeResponse(vcl::TCanvas* canvas, double W, double H, const double* amplitude, int points,
                                double axisTop, std::initializer_list<ResponseMarker> markers);

// The open command's first steps: disables the filter button and asks for a
// file name in the dialog. A cancel shows "WAVファイルを選択して下さい。",
// sends a Tab key-up and leaves the button disabled; a file that cannot be
// used (its own message already shown) gives the button back the enabled
// state it had and sends a Tab key-up. Either way nothing is returned and the
// current sound is untouched. A sound read whole is returned with the button
// still disabled.
std::optional<LoadedWave> askAndLoadWave(vcl::TOpenDialog* dialog, vcl::TButton* filterButton);

// One thing a command needs before it can run, and the message shown when it
// is missing.
struct Need {
    bool present = false;
    QString missing;
};

// What follows the message of a missing need.
enum class AfterMissing {
    Nothing,
    TabKeyUp,
};

// The guards of a command: the needs are checked in order and the first one
// missing has its message shown (then a Tab key-up where asked) and gives
// false. True when all of them are there.
bool allPresent(std::initializer_list<Need> needs, AfterMissing after = AfterMissing::Nothing);

// The save command of one sound: the needs are checked as allPresent checks
// them (no Tab key-up); with all of them there, count samples are saved with
// the header to the WAV file asked for in the dialog (saveWaveFile). True when
// saved.
bool saveWhenReady(vcl::TSaveDialog* dialog, const dsp::WaveHeader& header, const std::int16_t* samples, int count,
                   std::initializer_list<Need> needs);

}  // namespace ui
