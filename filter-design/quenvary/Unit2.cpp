/*
 * Lets the user shape a symmetric seven-tap filter against a random tolerance scheme. A tap bar
 * writes a mirrored pair into h and refreshes; the paint then derives the scales from the response
 * maxima, overlays the scheme on the amplitude and gives the verdict. The taps and scheme persist
 * between repaints, whereas S and G are rebuilt in each.
 */
#include "Unit2.h"

#include "ui/answer_marks.h"
#include "ui/plot.h"
#include "ui/tap_response_plots.h"
#include "ui/tap_viewer.h"

#include <cstdint>

namespace quenvary {

using namespace vcl;

TForm2* Form2 = nullptr;

TForm2::TForm2()
{
    cacheBoxSizes(*this);
    // Seeding comes before the first scheme is drawn, since newToleranceScheme takes its values
    // from this generator.
    vcl::srand(unsigned(vcl::time(nullptr)));
    scheme = newToleranceScheme();
}

void TForm2::setMirroredTaps(int n)
{
    TScrollBar* bars[] = {ScrollBar1, ScrollBar2, ScrollBar3, ScrollBar4, ScrollBar5, ScrollBar6, ScrollBar7};
    TLabel* labels[] = {Label8, Label9, Label10, Label11, Label12, Label13, Label14};
    // Tap 1 pairs with tap 5, while the centre tap 3 is its own mirror and is simply written
    // twice.
    const int mirror = kTaps - 1 - n;
    // Bar positions are hundredths, so 37 becomes a tap of 0.37.
    h[n] = bars[n]->Position() / 100.0;
    // The mirror bar's own handler runs when its position changes; it finds
    // this bar already in place.
    bars[mirror]->setPosition(bars[n]->Position());
    h[mirror] = h[n];
    for (int k : {n, mirror})
        labels[k]->setCaption("h" + IntToStr(k) + "=" + FloatToStr(h[k]));
    Form2->Refresh();
}

void TForm2::ScrollBar1Change(TObject*) { setMirroredTaps(0); }
void TForm2::ScrollBar2Change(TObject*) { setMirroredTaps(1); }
void TForm2::ScrollBar3Change(TObject*) { setMirroredTaps(2); }
void TForm2::ScrollBar4Change(TObject*) { setMirroredTaps(3); }
void TForm2::ScrollBar5Change(TObject*) { setMirroredTaps(4); }
void TForm2::ScrollBar6Change(TObject*) { setMirroredTaps(5); }
void TForm2::ScrollBar7Change(TObject*) { setMirroredTaps(6); }

void TForm2::ScrollBar8Change(TObject*)
{
    // The marker is an index into the response points, not a frequency; the paint uses it for both
    // the line and the readout.
    marker = ScrollBar8->Position();
    Form2->Refresh();
}

void TForm2::Button1Click(TObject*) { ui::updateSamplingFrequency(Button1, Edit1, fs, Form2); }

void TForm2::FormPaint(TObject*)
{
    const ui::TapViewerPanels panels = viewerPanels(*this);
    const dsp::ResponseMaxima maxima = paintTapsAndResponse(panels);
    // A maximum of 1.3 gives S = 3. S is at least 2, so the upper passband limit, at most 1.40,
    // stays inside the plot.
    S = dsp::unitScale(maxima.amplitude) + 1;  // trunc(max) + 2
    G = dsp::unitScale(maxima.groupDelay);

    // The amplitude on 0 .. S, the scheme over it in dotted grey, the marker.
    ui::drawResponseFrame(panels.amplitude, "振幅特性", 0.48, fs, true);
    ui::drawTexts(PaintBox1->Canvas, W1, H1,
                   {{0.03, 0.05, IntToStr(S)}, {0.03, 0.48, FloatToStr(S / 2.0)}, {0.03, 0.9, "0"}});
    ui::drawAmplitudeCurve(panels.amplitude, amp, kPoints, S);
    TCanvas* plot = PaintBox2->Canvas;
    const auto x = [&](double f) { return f * W2 / 0.5; };
    // Pixel rows grow downwards, hence the subtraction: with S = 2, an amplitude of 1 lands at H2
    // / 2.
    const auto y = [&](double v) { return H2 - v * H2 / S; };
    plot->Pen->Color = clGrayText;
    plot->Pen->Style = psDot;
    ui::drawLine(plot, x(scheme.fp), H2, x(scheme.fp), 0);
    ui::drawLine(plot, x(scheme.fstop), H2, x(scheme.fstop), 0);
    ui::drawLine(plot, 0, y(1 + scheme.dp), x(scheme.fp), y(1 + scheme.dp));
    ui::drawLine(plot, 0, y(1 - scheme.dp), x(scheme.fp), y(1 - scheme.dp));
    ui::drawLine(plot, x(scheme.fstop), y(scheme.ds), W2, y(scheme.ds));
    plot->Pen->Color = clBlack;
    plot->Pen->Style = psSolid;
    ui::drawMarkerLine(plot, ui::GridX{0, W2, kPoints}.at(marker), H2);

    ui::paintPhaseDelayAndReadout(panels, {amp, phase, gd}, kPoints, G, marker, fs, Label30);

    // The scheme and the point indices are in normalised frequency, so changing fs relabels the
    // axis without altering the verdict.
    ui::showVerdict(Label31, meetsScheme(amp, kPoints, scheme), "正解　○", "間違い　×");
}

void TForm2::N7Click(TObject*)
{
    // The seed is the product of the time and one value of the generator,
    // wrapping around in 32 bits.
    const std::uint32_t seconds = std::uint32_t(vcl::time(nullptr));
    // The generator is read before it is reseeded, so two new problems within the same second can
    // still differ.
    vcl::srand(unsigned(seconds * std::uint32_t(vcl::rand())));
    scheme = newToleranceScheme();
    Form2->Refresh();
}

void TForm2::N1Click(TObject*) { ui::closeForm(this); }
void TForm2::N3Click(TObject*) { ui::showHowToUse(ui::sectionReference("4.2")); }
void TForm2::N4Click(TObject*) { ui::showAbout("Quenvary"); }

}  // namespace quenvary
