/*
 * Turns tap bar moves into new filter coefficients and redraws everything that depends on them.
 * The tap handlers go through setTap, which stores the value and refreshes the form; the paint
 * then derives the response, its scales and the read-out again. The marker and the sampling
 * frequency also end in a repaint but leave the taps alone. The four CSV commands share one gate,
 * exportAllowed, and write the same member arrays that the window works with.
 */
#include "Unit2.h"

#include "dsp/frequency_response.h"
#include "dsp/text_exports.h"
#include "ui/plot.h"
#include "ui/tap_response_plots.h"
#include "ui/tap_viewer.h"
#include "ui/text_exports.h"

#include <numbers>
#include <vector>

namespace rostaval {

using namespace vcl;

TForm2* Form2 = nullptr;

TForm2::TForm2()
{
    cacheBoxSizes(*this);
    releaseTabKey();
}

// A bar position of 37 becomes a tap of 0.37. The paint does not read adjusted, so it can be set
// after the refresh; it is never cleared here, and one move counts for the life of the form.
void TForm2::setTap(int n, TScrollBar* bar, TLabel* label)
{
    h[n] = bar->Position() / 100.0;
    label->setCaption("h" + IntToStr(n) + "=" + FloatToStr(h[n]));
    Form2->Refresh();
    adjusted = 1;
}

void TForm2::ScrollBar1Change(TObject*) { setTap(0, ScrollBar1, Label8); }
void TForm2::ScrollBar2Change(TObject*) { setTap(1, ScrollBar2, Label9); }
void TForm2::ScrollBar3Change(TObject*) { setTap(2, ScrollBar3, Label10); }
void TForm2::ScrollBar4Change(TObject*) { setTap(3, ScrollBar4, Label11); }
void TForm2::ScrollBar5Change(TObject*) { setTap(4, ScrollBar5, Label12); }
void TForm2::ScrollBar6Change(TObject*) { setTap(5, ScrollBar6, Label13); }
void TForm2::ScrollBar7Change(TObject*) { setTap(6, ScrollBar7, Label14); }

void TForm2::ScrollBar8Change(TObject*)
{
    // Kept as an index on the response grid, not as a frequency: the paint passes it unscaled to
    // GridX and the read-out. No tap changes, so adjusted is left alone.
    marker = ScrollBar8->Position();
    Form2->Refresh();
}

void TForm2::Button1Click(TObject*) { ui::updateSamplingFrequency(Button1, Edit1, fs, Form2); }

void TForm2::FormPaint(TObject*)
{
    const ui::TapViewerPanels panels = viewerPanels(*this);
    const dsp::ResponseMaxima maxima = paintTapsAndResponse(panels);
    // Both scales follow the maxima of the current taps, so they must be set before the labels and
    // curves that use them.
    M = dsp::halfEvenScale(maxima.amplitude);
    G = dsp::unitScale(maxima.groupDelay);

    // The amplitude on 0 .. 2M, with the marker.
    ui::drawResponseFrame(panels.amplitude, "振幅特性", 0.48, fs, true);
    ui::BoxTexts amplitudeLabels(PaintBox1);
    ui::drawTexts(amplitudeLabels, W1, H1,
                   {{0.05, 0.05, IntToStr(2 * M)}, {0.05, 0.48, IntToStr(M)}, {0.05, 0.9, "0"}});
    ui::drawAmplitudeCurve(panels.amplitude, amp, kPoints, 2 * M);
    ui::drawMarkerLine(PaintBox2->Canvas, ui::GridX{0, W2, kPoints}.at(marker), H2);

    ui::paintPhaseDelayAndReadout(panels, {amp, phase, gd}, kPoints, G, marker, fs, Label30);
}

// Both conditions are needed: bars moved and then all returned to 0 leave adjusted at 1 but no tap
// to export. A refusal shows its message here, so callers just stop.
bool TForm2::exportAllowed()
{
    bool anyTap = false;
    for (double tap : h)
        anyTap = anyTap || tap != 0;
    if (adjusted == 1 && anyTap)
        return true;
    ShowMessage("インパルス応答を動かして，周波数特性を調整して下さい。");
    return false;
}

void TForm2::N3Click(TObject*)
{
    if (exportAllowed())
        ui::saveResponseCsv(SaveDialog1, dsp::responseCsv(amp, 0, kPoints, kPoints), ui::kNoCsvNameMessage);
}

void TForm2::N4Click(TObject*)
{
    if (!exportAllowed())
        return;
    // One more than kPoints, because both ends of the grid are included. The conversion works on a
    // copy, as the paint needs phase in radians; π/2 is saved as 90.
    std::vector<double> degrees(kPoints + 1);
    for (int k = 0; k <= kPoints; ++k)
        degrees[std::size_t(k)] = 180 * phase[k] / std::numbers::pi;
    ui::saveResponseCsv(SaveDialog1, dsp::responseCsv(degrees.data(), 1, kPoints, kPoints), ui::kNoCsvNameMessage);
}

void TForm2::N5Click(TObject*)
{
    if (exportAllowed())
        ui::saveResponseCsv(SaveDialog1, dsp::responseCsv(gd, 1, kPoints, kPoints), ui::kNoCsvNameMessage);
}

void TForm2::N6Click(TObject*)
{
    if (exportAllowed())
        ui::saveSequenceCsv(SaveDialog1, dsp::sequenceCsv(h, kTaps), ui::kNoCsvNameMessage);
}

void TForm2::N1Click(TObject*) { ui::closeForm(this); }
void TForm2::N7Click(TObject*) { ui::showHowToUse(ui::sectionReference("2.6")); }
void TForm2::N8Click(TObject*) { ui::showAbout("Rostaval"); }

}  // namespace rostaval
