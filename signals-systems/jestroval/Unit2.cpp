/*
 * Turns eighteen scroll bars into the nine whole-number samples of x and the nine real taps of h,
 * and draws both as stem plots. Each change handler passes an index to one of two shared routines,
 * which store the value, rewrite its read-out, raise a flag and repaint. The start button tests
 * both flags, then resets and shows the computation window. Painting depends on the stored
 * sequences and on box sizes registered in the constructor.
 */
#include "Unit2.h"

#include "Unit1.h"
#include "ui/plot.h"

namespace jestroval {

using namespace vcl;

TForm2* Form2 = nullptr;

namespace {
double W1, H1, W2, H2;
// Set once any bar of x (of h) has moved; never cleared.
int inputSet = 0;
int responseSet = 0;
}  // namespace

TForm2::TForm2()
{
    ui::cachePaintBoxSizes(*this, {{&W1, &H1}, {&W2, &H2}});
    // The base constructor has already run here, so a flag raised while the form was loading would
    // be dropped.
    inputSet = 0;
    responseSet = 0;
    PaintBox1->Canvas->Font->Style = fsBold;
    PaintBox2->Canvas->Font->Style = fsBold;
}

void TForm2::inputBarMoved(int k)
{
    TScrollBar* bars[] = {ScrollBar1, ScrollBar2, ScrollBar3, ScrollBar4, ScrollBar5,
                          ScrollBar6, ScrollBar7, ScrollBar8, ScrollBar9};
    TLabel* readouts[] = {Label37, Label38, Label39, Label40, Label41, Label42, Label43, Label44, Label45};
    // Negated so that negative positions stand for positive samples: position -40 gives x = 40.
    x[k] = -bars[k]->Position();
    readouts[k]->setCaption("x" + IntToStr(k) + "=" + IntToStr(x[k]));
    inputSet = 1;
    Refresh();
}

void TForm2::responseBarMoved(int k)
{
    TScrollBar* bars[] = {ScrollBar10, ScrollBar11, ScrollBar12, ScrollBar13, ScrollBar14,
                          ScrollBar15, ScrollBar16, ScrollBar17, ScrollBar18};
    TLabel* readouts[] = {Label46, Label47, Label48, Label49, Label50, Label51, Label52, Label53, Label54};
    // The floating divisor keeps the hundredths that integer division would lose: position -25
    // gives 0.25.
    h[k] = bars[k]->Position() / -100.0;
    readouts[k]->setCaption("h" + IntToStr(k) + "=" + FloatToStr(h[k]));
    responseSet = 1;
    Refresh();
}

void TForm2::ScrollBar1Change(TObject*) { inputBarMoved(0); }
void TForm2::ScrollBar2Change(TObject*) { inputBarMoved(1); }
void TForm2::ScrollBar3Change(TObject*) { inputBarMoved(2); }
void TForm2::ScrollBar4Change(TObject*) { inputBarMoved(3); }
void TForm2::ScrollBar5Change(TObject*) { inputBarMoved(4); }
void TForm2::ScrollBar6Change(TObject*) { inputBarMoved(5); }
void TForm2::ScrollBar7Change(TObject*) { inputBarMoved(6); }
void TForm2::ScrollBar8Change(TObject*) { inputBarMoved(7); }
void TForm2::ScrollBar9Change(TObject*) { inputBarMoved(8); }
void TForm2::ScrollBar10Change(TObject*) { responseBarMoved(0); }
void TForm2::ScrollBar11Change(TObject*) { responseBarMoved(1); }
void TForm2::ScrollBar12Change(TObject*) { responseBarMoved(2); }
void TForm2::ScrollBar13Change(TObject*) { responseBarMoved(3); }
void TForm2::ScrollBar14Change(TObject*) { responseBarMoved(4); }
void TForm2::ScrollBar15Change(TObject*) { responseBarMoved(5); }
void TForm2::ScrollBar16Change(TObject*) { responseBarMoved(6); }
void TForm2::ScrollBar17Change(TObject*) { responseBarMoved(7); }
void TForm2::ScrollBar18Change(TObject*) { responseBarMoved(8); }

void TForm2::Button1Click(TObject*)
{
    // One moved bar in each group is enough, even if it went back to 0; untouched samples keep
    // their initial 0.
    if (inputSet != 1 || responseSet != 1) {
        ShowMessage("入力信号とインパルス応答を設定して下さい。");
        return;
    }
    // Reset before the window is shown, so that each start begins at y(0) even if the window is
    // already open.
    Form1->step = 0;
    Form1->Show();
    Form1->Refresh();
}

void TForm2::Form2Paint(TObject*)
{
    // The first box sets the tick spacing and stem scale for both plots.
    const StemFrame frame(W1, H1);
    const double xs[kLength] = {double(x[0]), double(x[1]), double(x[2]), double(x[3]), double(x[4]),
                                double(x[5]), double(x[6]), double(x[7]), double(x[8])};
    drawStemPlot(PaintBox1->Canvas, W1, H1, frame, "入力信号", 100, xs, kLength, 100, clBlue);
    drawStemPlot(PaintBox2->Canvas, W2, H2, frame, "インパルス応答", 140, h, kLength, 1, clRed);
}

void TForm2::N2Click(TObject*) { ui::closeForm(this); }
void TForm2::N3Click(TObject*) { ui::showHowToUse(ui::sectionReference("2.5.1")); }
void TForm2::N4Click(TObject*) { ui::showAbout("Jestroval"); }

}  // namespace jestroval
