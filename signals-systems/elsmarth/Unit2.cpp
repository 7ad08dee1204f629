#include "Unit2.h"

#include "ui/plot.h"
#include "ui/text_exports.h"

#include <QFontMetrics>

namespace elsmarth {

using namespace vcl;

TForm2* Form2 = nullptr;

// The base loads the form and binds the handlers; the paint reads the box
// sizes itself, and no Tab key-up is sent.
TForm2::TForm2() {}

double TForm2::valueOf(const TScrollBar* bar) const
{
    return -bar->Position() / 100.0;
}

// Every bar's handler ends here: the read-outs are set by the paint.
void TForm2::changed()
{
    Form2->Refresh();
    moved = 1;
}

void TForm2::ScrollBar1Change(TObject*)
{
    coefficients.b1 = valueOf(ScrollBar1);
    changed();
}

void TForm2::ScrollBar2Change(TObject*)
{
    coefficients.b2 = valueOf(ScrollBar2);
    changed();
}

void TForm2::ScrollBar3Change(TObject*)
{
    coefficients.a0 = valueOf(ScrollBar3);
    changed();
}

void TForm2::ScrollBar4Change(TObject*)
{
    coefficients.a1 = valueOf(ScrollBar4);
    changed();
}

void TForm2::ScrollBar5Change(TObject*)
{
    coefficients.a2 = valueOf(ScrollBar5);
    changed();
}

void TForm2::FormPaint(TObject*)
{
    W1 = PaintBox1->Width();
    H1 = PaintBox1->Height();
    W2 = PaintBox2->Width();
    H2 = PaintBox2->Height();
    dsp::impulseResponse(coefficients, kLength, h);

    TCanvas* frame = PaintBox1->Canvas;
    TCanvas* plot = PaintBox2->Canvas;
    plot->Pen->Width = 1;
    ui::clearPlotPanel(frame, W1, H1, plot, W2, H2);
    ui::drawHorizontalLine(plot, H2 / 2, W2);

    // The sample indices from 2 % to 98 % of the width, each with a tick
    // across the zero line and its number below it; the values at 0.2·H2 a
    // unit, with ticks at ±1 and ±2 on the left edge.
    const ui::GridX x{0.02 * W2, W2 - 0.04 * W2, kStems - 1};
    const ui::ValueY y{H2 / 2, 0.2 * H2, 1.0};
    for (int i = 0; i < kStems; ++i) {
        ui::drawLine(plot, x.at(i), H2 / 2 + 5, x.at(i), H2 / 2 - 5);
        plot->TextOut(x.at(i) - 5, H2 / 2 + 10, IntToStr(i));
    }
    for (double v : {1.0, 2.0, -1.0, -2.0})
        ui::drawLine(plot, 0, y.at(v), 5, y.at(v));
    ui::BoxTexts labels(PaintBox1);
    ui::drawTexts(labels, W1, H1,
                   {{0.02, 0.1, "2"}, {0.02, 0.28, "1"}, {0.02, 0.48, "0"}, {0.015, 0.67, "-1"}, {0.015, 0.86, "-2"}});

    Label26->setCaption("b1=" + FloatToStr(coefficients.b1));
    Label27->setCaption("b2=" + FloatToStr(coefficients.b2));
    Label28->setCaption("a0=" + FloatToStr(coefficients.a0));
    Label29->setCaption("a1=" + FloatToStr(coefficients.a1));
    Label30->setCaption("a2=" + FloatToStr(coefficients.a2));

    // The stems stop 10 pixels short of the top and bottom edges.
    plot->Pen->Color = clRed;
    plot->Pen->Width = 5;
    ui::drawStems(plot, x, y, h, kStems, ui::StemClamp{10, H2 - 10});

    ListBox1->Items->Clear();
    ListBox1->setFontSize(12);
    ListBox1->Items->Add("インパルス応答");
    for (int n = 0; n < kListed; ++n)
        ListBox1->Items->Add(listedValue(n, h[n]));
}

// A line of the value list, "h3 = 0.25": up to eight decimals, fewer where
// the line would be wider than the list (the values of an unstable
// recursion grow without bound), and the general short form where even no
// decimals leave it too wide, so that no line is cut.
QString TForm2::listedValue(int n, double value) const
{
    const QFontMetrics fm(ListBox1->font());
    const int room = ListBox1->viewport()->width() - 8;  // the item's own margins
    const QString name = "h" + IntToStr(n) + " = ";
    QString pattern = QStringLiteral("0.########");
    QString line = name + FormatFloat(pattern, value);
    while (fm.horizontalAdvance(line) > room && pattern.size() > 1) {
        pattern.chop(pattern.size() > 3 ? 1 : 2);  // "0.#" becomes "0"
        line = name + FormatFloat(pattern, value);
    }
    for (int digits = 15; fm.horizontalAdvance(line) > room && digits >= 1; --digits)
        line = name + ui::shortNumber(value, digits);
    return line;
}

void TForm2::N2Click(TObject*)
{
    if (moved == 0) {
        ShowMessage("係数を動かして，インパルス応答を作って下さい。");
        return;
    }
    ui::saveSequenceCsv(SaveDialog1, dsp::sequenceCsv(h, kLength, dsp::SequenceRowFormat::exponent),
                         ui::kNoCsvNameMessage);
}

void TForm2::N4Click(TObject*)
{
    const std::pair<double*, TScrollBar*> bars[] = {
        {&coefficients.b1, ScrollBar1}, {&coefficients.b2, ScrollBar2}, {&coefficients.a0, ScrollBar3},
        {&coefficients.a1, ScrollBar4}, {&coefficients.a2, ScrollBar5},
    };
    for (const auto& [value, bar] : bars) {
        *value = 0;
        bar->setPosition(0);
    }
    Form2->Refresh();
    moved = 0;
}

void TForm2::N1Click(TObject*) { ui::closeForm(this); }
void TForm2::N5Click(TObject*) { ui::showHowToUse(ui::sectionReference("2.4")); }
void TForm2::N6Click(TObject*) { ui::showAbout("Elsmarth"); }

}  // namespace elsmarth
