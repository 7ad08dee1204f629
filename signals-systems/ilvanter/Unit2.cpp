#include "Unit2.h"

#include "ui/plot.h"
#include "ui/box_clearing.h"
#include "ui/update_noise.h"

#include <cmath>

namespace ilvanter {

using namespace vcl;

TForm2* Form2 = nullptr;

dsp::SquarePlusNoiseRecipe testSignalRecipe()
{
    dsp::SquarePlusNoiseRecipe r;
    r.noiseFilter = dsp::IdealFirKind::bandPass;
    r.lowest = 0.15;
    r.spread = 0.15;
    r.halfBand = 0.03;
    r.order = M;
    r.noiseAmplitude = 120000;
    r.length = N;
    r.first = 0;
    r.halfPeriod = 64;
    r.squareAmplitude = 10000;
    return r;
}

double edgeOf(int position) { return (501 - position) / 1000.0; }

TForm2::TForm2()
{
    ui::cachePaintBoxSizes(*this, {{&W1, &H1}, {&W2, &H2}});
    releaseTabKey();
}

// A lower edge at or above the upper one is refused: the bar is put one step
// below the other (which runs this handler again with an edge that passes),
// and the message follows.
void TForm2::ScrollBar1Change(TObject*)
{
    fc1 = edgeOf(ScrollBar1->Position());
    if (fc1 >= fc2) {
        ScrollBar1->setPosition(ScrollBar2->Position() + 1);
        ShowMessage("fc1はfc2より小さい値に設定してください");
        fc1 = edgeOf(ScrollBar1->Position());
    }
    Label1->setCaption("fc1=" + FloatToStr(fc1));
    Form2->Refresh();
}

void TForm2::ScrollBar2Change(TObject*)
{
    fc2 = edgeOf(ScrollBar2->Position());
    if (fc1 >= fc2) {
        ScrollBar2->setPosition(ScrollBar1->Position() - 1);
        ShowMessage("fc2はfc1より大きい値に設定してください");
        fc2 = edgeOf(ScrollBar2->Position());
    }
    Label6->setCaption("fc2=" + FloatToStr(fc2));
    Form2->Refresh();
}

void TForm2::FormPaint(TObject*)
{
    vcl::srand(unsigned(vcl::time(nullptr)));

    TCanvas* before = PaintBox1->Canvas;
    TCanvas* after = PaintBox2->Canvas;
    ui::clearWhitePlot(before, W1, H1);
    ui::clearWhitePlot(after, W2, H2);

    if (signalBuilt == 0) {
        signal = dsp::makeSquarePlusNoise(testSignalRecipe(), vcl::randomGenerator());
        for (double v : signal.s)
            if (std::fabs(v) > m)
                m = std::fabs(v);
        signalBuilt = 1;
    }
    const double* s = signal.s.data();

    // Both plots are 512 wide: one pixel a sample, on the one scale m. m is
    // above 0: the first sample is the square wave's 10000 plus one noise
    // value (at most 60000) through the first tap (under 0.03 in size).
    const ui::GridX x{0, W1, N};
    before->Pen->Color = clRed;
    ui::drawCurve(before, x, {H1 / 2, H1 / 2, m}, s, 1, N - 1);
    before->Pen->Color = clBlack;

    dsp::designIdealFir(dsp::IdealFirKind::bandStop, fc1, fc2, M, taps);
    dsp::firOutputsFrom(s, N, taps, M, 0, y);
    after->Pen->Color = clBlue;
    ui::drawCurve(after, x, {H2 / 2, H2 / 2, m}, y, 1, N - 1);
    after->Pen->Color = clBlack;
}

void TForm2::N1Click(TObject*) { ui::updateNoise(signalBuilt, Form2); }
void TForm2::N2Click(TObject*) { ui::closeForm(this); }
void TForm2::N4Click(TObject*) { ui::showHowToUse(ui::sectionReference("1.3")); }
void TForm2::N5Click(TObject*) { ui::showAbout("Ilvanter"); }

}  // namespace ilvanter
