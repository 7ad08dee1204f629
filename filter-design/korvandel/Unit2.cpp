#include "Unit2.h"

#include "dsp/frequency_response.h"
#include "ui/plot.h"

#include <vector>

namespace korvandel {

using namespace vcl;

TForm2* Form2 = nullptr;

void movingAverageAmplitude(int N, double* response)
{
    const std::vector<double> ones(std::size_t(N) + 1, 1.0);
    for (int i = 0; i < kPoints; ++i)
        response[i] = dsp::polynomialAt(ones, i, kPoints).magnitude() / (N + 1);
}

// The base loads the form and binds the handlers; the paint reads the box
// sizes itself, and no Tab key-up is sent.
TForm2::TForm2() {}

void TForm2::ScrollBar1Change(TObject*)
{
    N = 100 - 2 * ScrollBar1->Position();
    Label1->setCaption("N=" + IntToStr(N));
    Refresh();
}

// The new frequency shows at the next repaint.
void TForm2::Button1Click(TObject*)
{
    fs = StrToFloat(Edit1->Text());
}

void TForm2::FormPaint(TObject*)
{
    movingAverageAmplitude(N, response);
    ui::cachePaintBoxSizes(*this, {{&W1, &H1}, {&W2, &H2}});
    TCanvas* frame = PaintBox1->Canvas;
    TCanvas* plot = PaintBox2->Canvas;

    ui::clearPlotPanel(frame, W1, H1, plot, W2, H2);
    ui::tickUp(plot, 0.5 * W2, H2);
    ui::drawTexts(frame, W1, H1,
                   {{0.05, 0.96, "0"}, {0.49, 0.96, FloatToStr(fs * 0.25)}, {0.94, 0.96, FloatToStr(fs * 0.5)},
                    {0.03, 0.08, "1"}, {0.03, 0.92, "0"}});

    // An amplitude of 1 stands 0.1·H2 below the top.
    plot->Pen->Color = clRed;
    ui::drawCurve(plot, {0, W2, kPoints}, {H2, 0.9 * H2, 1}, response, 1, kPoints - 1);
    plot->Pen->Color = clBlack;
}

void TForm2::N1Click(TObject*) { ui::closeForm(this); }
void TForm2::N3Click(TObject*) { ui::showHowToUse(ui::sectionReference("4.3.2")); }
void TForm2::N4Click(TObject*) { ui::showAbout("Korvandel"); }

}  // namespace korvandel
