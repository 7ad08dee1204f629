#include "Unit2.h"

#include "ui/plot.h"
#include "ui/update_noise.h"

#include <tuple>

namespace rendavik {

using namespace vcl;

TForm2* Form2 = nullptr;

TForm2::TForm2()
{
    ui::cachePaintBoxSizes(*this, {{&W1, &H1}, {&W2, &H2}, {&W3, &H3}, {&W4, &H4}});
    releaseTabKey();
}

void TForm2::ScrollBar1Change(TObject*)
{
    coefficients.a1 = -ScrollBar1->Position() / 100.0;
    Label1->setCaption("a1=" + FloatToStr(coefficients.a1));
    Form2->Refresh();
}

void TForm2::ScrollBar2Change(TObject*)
{
    coefficients.a2 = (300 - ScrollBar2->Position()) / 100.0;
    Label2->setCaption("a2=" + FloatToStr(coefficients.a2));
    Form2->Refresh();
}

void TForm2::ScrollBar5Change(TObject*)
{
    coefficients.G = ScrollBar5->Position() / 100.0;
    Label5->setCaption("G=" + FloatToStr(coefficients.G));
    Form2->Refresh();
}

void TForm2::showB1() { Label3->setCaption("b1=" + FloatToStr(coefficients.b1)); }
void TForm2::showB2() { Label4->setCaption("b2=" + FloatToStr(coefficients.b2)); }

// A b1 that makes the poles real is refused and moved one step back toward
// zero; the bar stays where the user left it and the output is not redrawn
// until a later move passes.
void TForm2::ScrollBar3Change(TObject*)
{
    double& b1 = coefficients.b1;
    const int position = ScrollBar3->Position();
    b1 = -position / 100.0;
    showB1();
    refused = 0;
    if (coefficients.realPoles()) {
        ShowMessage("出力信号が正弦波になりません。b1を動かして下さい。");
        // The step back is taken on the bar's whole hundredths, so that the
        // read-out shows the decimal of the neighbouring position.
        b1 = -(b1 > 0 ? position + 1 : position - 1) / 100.0;
        showB1();
        refused = 1;
        return;
    }
    Form2->Refresh();
}

// The bottom of the bar (b2 = 0) is not taken: b2 keeps its value. A b2 that
// makes the poles real is refused and moved one step up.
void TForm2::ScrollBar4Change(TObject*)
{
    if (ScrollBar4->Position() == 100)
        return;
    double& b2 = coefficients.b2;
    const int hundredths = 100 - ScrollBar4->Position();
    b2 = hundredths / 100.0;
    showB2();
    refused = 0;
    if (coefficients.realPoles()) {
        ShowMessage("出力信号が正弦波になりません。b2を動かして下さい。");
        b2 = (hundredths + 1) / 100.0;
        showB2();
        refused = 1;
        return;
    }
    showB2();
    Form2->Refresh();
}

void TForm2::Form2Paint(TObject*)
{
    TCanvas* inputPlot = PaintBox3->Canvas;
    TCanvas* outputPlot = PaintBox4->Canvas;
    for (auto [plot, W, H] : {std::tuple{inputPlot, W3, H3}, {outputPlot, W4, H4}}) {
        plot->Brush->Color = clWhite;
        plot->Pen->Color = clBlack;
        plot->Rectangle(0, 0, W, H);
        ui::drawLine(plot, 0, H / 2, W, H / 2);
    }

    if (inputBuilt == 0) {
        makeNoisySine(input);
        inputBuilt = 1;
    }
    if (refused == 0)
        runRecursion(coefficients, input.x, y, kLength);

    // +100 at the top edge, -100 at the bottom; the curves are not held
    // inside their boxes beyond what the boxes clip.
    inputPlot->Pen->Color = clRed;
    ui::drawCurve(inputPlot, {0, W3, kLength - 1.0}, {H3 / 2, H3 / 2, 100}, input.x, 1, kLength - 1);
    inputPlot->Pen->Color = clBlack;
    outputPlot->Pen->Color = clBlue;
    ui::drawCurve(outputPlot, {0, W4, kLength - 1.0}, {H4 / 2, H4 / 2, 100}, y, 1, kLength - 1);
    outputPlot->Pen->Color = clBlack;

    // The outer boxes are the window's colour; their texts stand on it.
    for (auto [frame, W, H] : {std::tuple{PaintBox2->Canvas, W2, H2}, {PaintBox1->Canvas, W1, H1}}) {
        frame->Brush->Color = clBtnFace;
        ui::drawTexts(frame, W, H, {{0.005, 0.9, "-" + IntToStr(100)}, {0.008, 0.5, "0"}, {0.008, 0.1, "100"}});
    }
}

void TForm2::N3Click(TObject*) { ui::updateNoise(inputBuilt, Form2); }

void TForm2::N2Click(TObject*) { ui::closeForm(this); }
void TForm2::N4Click(TObject*) { ui::showHowToUse(ui::sectionReference("1.6")); }
void TForm2::N5Click(TObject*) { ui::showAbout("Rendavik"); }

}  // namespace rendavik
