#include "Unit1.h"

#include <algorithm>

namespace quillomar {

using namespace vcl;

TForm1* Form1 = nullptr;

// The sum before delay is built once here and never changes. No Tab key-up
// is sent.
TForm1::TForm1()
{
    ui::cachePaintBoxSizes(*this, {{&W1, &H1}, {&W2, &H2}, {&W3, &H3}, {&W4, &H4}, {&W5, &H5}, {&W6, &H6},
                                    {&W7, &H7}, {&W8, &H8}, {&W9, &H9}, {&W10, &H10}, {&W11, &H11}, {&W12, &H12}});
    for (int k = 1; k <= kComponents; ++k)
        delayedComponent(k, 0, x[k - 1]);
    for (int n = 0; n <= kLast; ++n)
        s0[n] = x[0][n] + x[1][n] + x[2][n] + x[3][n];
}

std::array<ui::PlotPanel, 6> TForm1::panels() const
{
    return {{
        {PaintBox1->Canvas, W1, H1, PaintBox6->Canvas, W6, H6},
        {PaintBox2->Canvas, W2, H2, PaintBox7->Canvas, W7, H7},
        {PaintBox3->Canvas, W3, H3, PaintBox8->Canvas, W8, H8},
        {PaintBox4->Canvas, W4, H4, PaintBox9->Canvas, W9, H9},
        {PaintBox5->Canvas, W5, H5, PaintBox10->Canvas, W10, H10},
        {PaintBox11->Canvas, W11, H11, PaintBox12->Canvas, W12, H12},
    }};
}

void TForm1::delayChanged(int k, TScrollBar* bar, TLabel* readOut)
{
    tau[k - 1] = bar->Position() / 10.0;
    readOut->setCaption("τ" + IntToStr(k) + "=" + FloatToStr(tau[k - 1]));
    delayedComponent(k, tau[k - 1], x[k - 1]);
    Form1->Refresh();
}

void TForm1::ScrollBar1Change(TObject*) { delayChanged(1, ScrollBar1, Label1); }
void TForm1::ScrollBar2Change(TObject*) { delayChanged(2, ScrollBar2, Label2); }
void TForm1::ScrollBar3Change(TObject*) { delayChanged(3, ScrollBar3, Label3); }
void TForm1::ScrollBar4Change(TObject*) { delayChanged(4, ScrollBar4, Label4); }

namespace {

// A curve through points n = 1 .. 600 and stems at the ticks i·a, i = 1 ..
// 19, to the samples 30·i, in the colour: the curve one pixel wide, the
// stems three. Pen black and one pixel wide afterwards.
void drawSignal(TCanvas* canvas, double W, const ui::ValueY& y, const double* v, double a, TColor colour)
{
    canvas->Pen->Color = colour;
    canvas->Pen->Width = 1;
    ui::drawCurve(canvas, {0, W, kPeriod}, y, v, 2, kLast - 1);
    canvas->Pen->Width = 3;
    double stems[19];
    for (int i = 1; i <= 19; ++i)
        stems[i - 1] = v[kDelayStep * i];
    ui::drawStems(canvas, {a, a, 1}, y, stems, 19);
    canvas->Pen->Width = 1;
    canvas->Pen->Color = clBlack;
}

}  // namespace

void TForm1::Form1Paint(TObject*)
{
    const auto all = panels();
    for (const ui::PlotPanel& p : all) {
        ui::clearPlotPanel(p);
        ui::drawLine(p.plot, 0, p.plotHeight / 2, p.plotWidth, p.plotHeight / 2);
    }

    // Ticks at twentieths of the inner width, numbered on the outer boxes,
    // the numbers raised where the font's line would run past the box's
    // bottom edge.
    const double a = W6 / 20;
    for (std::size_t j = 0; j < all.size(); ++j) {
        const ui::PlotPanel& p = all[j];
        const double labelY = std::min((j < kComponents ? 0.85 : 0.9) * p.frameHeight,
                                       p.frameHeight - p.frame->TextHeight("0"));
        for (int i = 1; i <= 19; ++i) {
            ui::drawLine(p.plot, i * a, p.plotHeight / 2 - 5, i * a, p.plotHeight / 2 + 5);
            p.frame->TextOut(i * a + 0.02 * p.frameWidth, labelY, IntToStr(i));
        }
    }

    // Components one unit to half the height, sums half a unit.
    for (int k = 0; k < kComponents; ++k) {
        const ui::PlotPanel& p = all[k];
        drawSignal(p.plot, p.plotWidth, {p.plotHeight / 2, p.plotHeight / 2, 1}, x[k], a, clGray);
    }

    TCanvas* before = PaintBox10->Canvas;
    before->TextOut(0.02 * W10, 0.08 * H10, "遅延前");
    drawSignal(before, W10, {H10 / 2, H10 / 2, 2}, s0, a, clRed);

    for (int n = 0; n <= kLast; ++n)
        s1[n] = x[0][n] + x[1][n] + x[2][n] + x[3][n];

    TCanvas* after = PaintBox12->Canvas;
    after->TextOut(0.02 * W12, 0.08 * H12, "遅延後");
    drawSignal(after, W12, {H12 / 2, H12 / 2, 2}, s1, a, clBlue);
}

void TForm1::N2Click(TObject*) { ui::closeForm(this); }
void TForm1::N3Click(TObject*) { ui::showHowToUse(ui::sectionReference("4.2")); }
void TForm1::N4Click(TObject*) { ui::showAbout("Quillomar"); }

}  // namespace quillomar
