#include "Unit2.h"

#include "Unit1.h"
#include "ui/plot.h"

#include <vector>

namespace jovantis {

using namespace vcl;

TForm2* Form2 = nullptr;

TForm2::TForm2()
{
    ui::cachePaintBoxSizes(*this, {{&W1, &H1}, {&W2, &H2}});
}

// The taps of the last design; before any design, N + 1 stems of height 0
// for the order the bar shows.
void TForm2::Form2Paint(TObject*)
{
    TCanvas* plot = PaintBox2->Canvas;
    ui::clearPlotPanel(PaintBox1->Canvas, W1, H1, plot, W2, H2);

    const bool designed = Form1->designed != 0;
    const int N = designed ? Form1->design.order() : Form1->N;
    const std::vector<double> taps = designed ? Form1->design.taps : std::vector<double>(std::size_t(N) + 1, 0.0);

    plot->Pen->Color = clBlack;
    plot->Pen->Width = 1;
    ui::drawLine(plot, 50, H2 / 2, W2 - 50, H2 / 2);
    ui::drawLine(plot, 50, 0.95 * H2, 50, 0.05 * H2);
    const ui::GridX x{50, W2 - 100, double(N)};
    for (int i = 1; i <= N; ++i)
        ui::drawLine(plot, x.at(i), H2 / 2 - 2, x.at(i), H2 / 2 + 2);

    // A tap of 1 reaches 80 % of the half height.
    const double a = 0.8 * H2 / 2;
    plot->Pen->Color = clGreen;
    plot->Pen->Width = 3;
    ui::drawStems(plot, x, {H2 / 2, a, 1}, taps.data(), N + 1);

    plot->Pen->Color = clBlack;
    plot->Pen->Width = 1;
    ui::drawLine(plot, 50, H2 / 2 - a, 60, H2 / 2 - a);
    ui::drawTexts(plot, W2, H2, {{0.03, 0.07, "1"}});
    ui::drawLine(plot, 50, H2 / 2 + a, 60, H2 / 2 + a);
    ui::drawTexts(plot, W2, H2, {{0.025, 0.87, "-1"}});
}

void TForm2::N1Click(TObject*) { ui::closeForm(this); }

}  // namespace jovantis
