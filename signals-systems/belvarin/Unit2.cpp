/*
 * Lets the user shape a section's amplitude response until it fits a random mask. The handlers of
 * the bars and of the mask commands only store a setting, or nothing for the cursor bar, and call
 * Refresh through the global Form2, which must therefore be set by then. FormPaint does the rest
 * from that state: it draws a mask if one is due, fills amp, and takes the curve, the verdict and
 * the cursor's read-out from that one array.
 */
#include "Unit2.h"

#include "dsp/frequency_response.h"
#include "ui/plot.h"
#include "ui/pole_zero_viewer.h"

namespace belvarin {

using namespace vcl;

TForm2* Form2 = nullptr;

// The base loads the form and binds the handlers; the paint reads the box
// sizes itself.
TForm2::TForm2() { releaseTabKey(); }

void TForm2::ScrollBar1Change(TObject*)
{
    ui::setPairRadius(zeros, ScrollBar1, Label3, "Rz");
    Form2->Refresh();
}

void TForm2::ScrollBar2Change(TObject*)
{
    ui::setPairAngle(zeros, ScrollBar2, Label8, "θz");
    Form2->Refresh();
}

void TForm2::ScrollBar3Change(TObject*)
{
    ui::setPairRadius(poles, ScrollBar3, Label15, "Rp");
    Form2->Refresh();
}

void TForm2::ScrollBar4Change(TObject*)
{
    ui::setPairAngle(poles, ScrollBar4, Label17, "θp");
    Form2->Refresh();
}

void TForm2::ScrollBar6Change(TObject*)
{
    G = ScrollBar6->Position() / 100.0;
    Label23->setCaption("G=" + FloatToStr(G));
    Form2->Refresh();
}

void TForm2::ScrollBar5Change(TObject*) { Form2->Refresh(); }

void TForm2::FormPaint(TObject*)
{
    // This has to come first: W1 to H3 have no initial value, and the drawing below is scaled by
    // them.
    ui::cachePaintBoxSizes(*this, {{&W1, &H1}, {&W2, &H2}, {&W3, &H3}});
    TCanvas* plane = PaintBox1->Canvas;
    TCanvas* plot = PaintBox3->Canvas;

    // Drawing only on this flag keeps the mask unchanged while the bars move; a fresh form starts
    // at 0 and so gets one at its first paint.
    if (mask.drawn == 0)
        drawMask(mask);

    ui::drawSectionPlane(plane, {W1, H1, 0.3, 5}, zeros, poles);
    ui::BoxTexts labels = ui::startSectionAmplitudePanel(PaintBox2, W2, H2, plot, W3, H3);

    // Rp stops at 0.99, so the amplitude is always finite. The scale looks
    // at k >= 1 only: 2 up to a largest value of 2, above it the smallest
    // even integer above its integer part.
    dsp::pairAmplitude(zeros, poles, G, kPoints, amp);
    const double m = dsp::largestMagnitude(amp + 1, kPoints);
    // S is even so that the middle label S / 2 is exact: a largest value of 3.5 gives S = 4 and
    // the labels 0, 2 and 4.
    const int S = m <= 2 ? 2 : 2 * dsp::halfEvenScale(m);
    ui::drawTexts(labels, W2, H2, {{0.01, 0.92, "0"}, {0.01, 0.47, IntToStr(S / 2)}, {0.01, 0.01, IntToStr(S)}});

    const ui::GridX x{0, W3, kPoints};
    const ui::ValueY y{H3, H3, double(S)};
    plot->Pen->Color = clMaroon;
    plot->Pen->Width = 2;
    ui::drawCurve(plot, x, y, amp, 1, kPoints);
    plot->Pen->Color = clBlack;
    plot->Pen->Width = 1;

    // The mask in dashes: the two edges across the whole height, the
    // passband's bounds and the stopband's bound over their bands.
    const double xp = W3 * mask.fp / 0.5;
    // The axis ends at f = 0.5, so an edge of 0.3 in a box 400 wide lies at 240.
    const double xs = W3 * mask.fs / 0.5;
    plot->Pen->Style = psDash;
    ui::drawLine(plot, xp, 0, xp, H3);
    ui::drawLine(plot, xs, 0, xs, H3);
    const bool lowPass = mask.type == ToleranceMask::lowPass;
    // A high-pass swaps the sides: its stopband runs from 0 to xs and its passband from xp to the
    // right edge.
    const double passFrom = lowPass ? 0 : xp;
    const double passTo = lowPass ? xp : W3;
    const double stopFrom = lowPass ? xs : 0;
    const double stopTo = lowPass ? W3 : xs;
    for (double v : {1 + mask.dp, 1 - mask.dp})
        ui::drawLine(plot, passFrom, y.at(v), passTo, y.at(v));
    ui::drawLine(plot, stopFrom, y.at(mask.ds), stopTo, y.at(mask.ds));
    plot->Pen->Style = psSolid;

    // The verdict also counts k = 0, which the scale above leaves out.
    if (meetsMask(mask, amp)) {
        Label12->setFontColor(clRed);
        Label12->setCaption("正解　○");
    } else {
        Label12->setFontColor(clBlue);
        Label12->setCaption("間違い　×");
    }

    // The position is used as an index into amp, so the bar's range must stay within 0 .. kPoints;
    // position 190 reads f = 0.25.
    const int cursor = ScrollBar5->Position();
    plot->Pen->Color = clFuchsia;
    plot->Pen->Style = psDashDot;
    ui::drawLine(plot, x.at(cursor), 0, x.at(cursor), H3);
    plot->Pen->Color = clBlack;
    plot->Pen->Style = psSolid;

    Label16->setCaption("f=" + FormatFloat("0.###", cursor * 0.5 / kPoints));
    Label18->setCaption("|H(f)|=" + FormatFloat("0.####", amp[cursor]));
}

void TForm2::N2Click(TObject*)
{
    mask.type = ToleranceMask::lowPass;
    // Clearing the flag gives a new mask even when the type was low-pass already.
    mask.drawn = 0;
    Form2->Refresh();
}

void TForm2::N21Click(TObject*)
{
    mask.type = ToleranceMask::highPass;
    mask.drawn = 0;
    Form2->Refresh();
}

void TForm2::N1Click(TObject*) { ui::closeForm(this); }
void TForm2::N3Click(TObject*) { ui::showHowToUse(ui::sectionReference("1.7")); }
void TForm2::N5Click(TObject*) { ui::showAbout("Belvarin"); }

}  // namespace belvarin
