/*
 * Draws a noisy square wave and its moving average on two panels. The two bar handlers only store
 * a parameter, update its label and ask for a repaint; the computing is done in the paint handler.
 * There the generator is reseeded, input is filled, and output is averaged from it, so a change of
 * either bar also replaces the noise.
 */
#include "Unit2.h"

#include "dsp/ideal_fir.h"
#include "ui/plot.h"

namespace hostavel {

using namespace vcl;

TForm2* Form2 = nullptr;

void noisySquareWave(double P, double* x)
{
    x[0] = 1;
    double sign = 1;
    for (int i = 1; i < kSamples; ++i) {
        // With 680 samples the sign flips at 150, 300, 450 and 600, which leaves a last run of 80
        // samples.
        if (i % kHalfPeriod == 0)
            sign = -sign;
        x[i] = dsp::uniformNoise(randomGenerator(), 2 * P) + sign;
    }
}

void movingAverage(const double* x, int N, double* y)
{
    for (int i = 0; i < kSamples; ++i) {
        double sum = 0;
        // The bound j <= i keeps the index from going below x[0]; with N = 2, y[0] is x[0] / 3, so
        // the output ramps up at the start.
        for (int j = 0; j <= N && j <= i; ++j)
            sum += x[i - j];
        y[i] = sum / (N + 1);
    }
}

// The base loads the form and binds the handlers; the paint reads the box
// sizes itself, and no Tab key-up is sent.
TForm2::TForm2() {}

void TForm2::ScrollBar1Change(TObject*)
{
    // N stays even: position 99 gives 2, position 90 gives 20.
    N = 200 - 2 * ScrollBar1->Position();
    Label1->setCaption("N=" + IntToStr(N));
    Refresh();
}

void TForm2::ScrollBar2Change(TObject*)
{
    P = (100 - ScrollBar2->Position()) / 100.0;
    Label2->setCaption("P=" + FloatToStr(P));
    Refresh();
}

void TForm2::FormPaint(TObject*)
{
    vcl::srand(unsigned(vcl::time(nullptr)));
    noisySquareWave(P, input);

    // The sizes must be read before the panels below are built from them.
    ui::cachePaintBoxSizes(*this, {{&W1, &H1}, {&W2, &H2}, {&W3, &H3}, {&W4, &H4}});
    const ui::PlotPanel panels[] = {
        {PaintBox1->Canvas, W1, H1, PaintBox2->Canvas, W2, H2},
        {PaintBox3->Canvas, W3, H3, PaintBox4->Canvas, W4, H4},
    };
    const QString titles[] = {QStringLiteral("入力信号"), QStringLiteral("出力信号")};

    movingAverage(input, N, output);
    const double* curves[] = {input, output};
    const TColor colours[] = {clRed, clBlue};

    for (int p = 0; p < 2; ++p) {
        const ui::PlotPanel& panel = panels[p];
        TCanvas* frame = panel.frame;
        TCanvas* plot = panel.plot;
        const double Wo = panel.frameWidth, Ho = panel.frameHeight;
        const double W = panel.plotWidth, H = panel.plotHeight;
        ui::clearPlotPanel(panel);

        frame->Font->Size = 12;
        frame->TextOut(0.46 * Wo, 0, titles[p]);
        frame->Font->Size = 9;

        ui::tickIn(plot, H / 2);
        ui::tickUp(plot, W / 2, H);
        ui::drawTexts(frame, Wo, Ho,
                       {{0.04, 0.95, "0"}, {0.5, 0.95, "0.5"}, {0.98, 0.95, "1"},
                        {0.02, 0.08, "2"}, {0.02, 0.49, "0"}, {0.015, 0.9, "-2"}});

        // +2 at the top edge, -2 at the bottom.
        plot->Pen->Color = colours[p];
        plot->Pen->Width = 1;
        ui::drawCurve(plot, {0, W, kSamples}, {H / 2, H, 4}, curves[p], 1, kSamples - 1);
        plot->Pen->Color = clBlack;
    }
}

void TForm2::N1Click(TObject*) { ui::closeForm(this); }
void TForm2::N3Click(TObject*) { ui::showHowToUse(ui::sectionReference("4.3.1")); }
void TForm2::N4Click(TObject*) { ui::showAbout("Hostavel"); }

}  // namespace hostavel
