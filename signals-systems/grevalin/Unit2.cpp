#include "Unit2.h"

#include "ui/plot.h"
#include "ui/box_clearing.h"
#include "ui/update_noise.h"

#include <cmath>
#include <numbers>

namespace grevalin {

using namespace vcl;

TForm2* Form2 = nullptr;

namespace {

constexpr int kDftLength = 256;
constexpr double kFullScale = 32000;  // ±32000 fills a time plot
constexpr double fs = 1;              // only the spectrum axis texts use it

}  // namespace

dsp::SquarePlusNoiseRecipe testSignalRecipe()
{
    dsp::SquarePlusNoiseRecipe r;
    r.noiseFilter = dsp::IdealFirKind::highPass;
    r.lowest = 0.1;
    r.spread = 0.3;
    r.order = kOrder;
    r.noiseAmplitude = 30000;
    r.length = kSamples;
    r.first = kDelay;
    r.halfPeriod = 32;
    r.squareAmplitude = 10000;
    return r;
}

void dftMagnitude256(const double* x, double* re, double* im, double* mag, double& maximum)
{
    for (int k = 0; k < kBins; ++k) {
        double r = 0, i = 0;
        for (int j = 0; j < kDftLength; ++j) {
            const double angle = 2 * std::numbers::pi * k * j / kDftLength;
            r += x[j] * std::cos(angle);
            i -= x[j] * std::sin(angle);
        }
        re[k] = r;
        im[k] = i;
        mag[k] = std::sqrt(r * r + i * i);
        if (mag[k] > maximum)
            maximum = mag[k];
    }
}

TForm2::TForm2()
{
    ui::cachePaintBoxSizes(*this, {{&W1, &H1}, {&W2, &H2}, {&W3, &H3}, {&W4, &H4}, {&W5, &H5}, {&W6, &H6}});
    releaseTabKey();
}

void TForm2::ScrollBar1Change(TObject*)
{
    fc = ScrollBar1->Position() / 1000.0;
    Label1->setCaption("fc=" + FloatToStr(fc));
    Form2->Refresh();
}

// Bars of bins 0 .. 127 of the last spectrum, the tallest possible reaching
// 0.8 of the box; bin 128 counts toward the maximum but has no bar. The
// square wave keeps the maximum above zero; should it not be, the bars are
// drawn unscaled rather than from a division by zero.
void TForm2::drawBars(TCanvas* bars, double W, double H) const
{
    const double scale = m > 0 ? m : 1;
    bars->Pen->Color = clBlack;
    bars->Brush->Color = clWhite;
    bars->Rectangle(0, 0, W, H);
    bars->Brush->Color = clBlue;
    bars->Pen->Color = clBlue;
    for (int k = 0; k < 128; ++k)
        bars->Rectangle(k * W / 128, H, (k + 1) * W / 128, H - 0.8 * H * mag[k] / scale);
    bars->Pen->Color = clBlack;
    bars->Brush->Color = clWhite;
}

void TForm2::FormPaint(TObject*)
{
    vcl::srand(unsigned(vcl::time(nullptr)));

    TCanvas* before = PaintBox1->Canvas;
    TCanvas* beforeAxis = PaintBox2->Canvas;
    TCanvas* beforeBars = PaintBox3->Canvas;
    TCanvas* after = PaintBox4->Canvas;
    TCanvas* afterAxis = PaintBox5->Canvas;
    TCanvas* afterBars = PaintBox6->Canvas;
    ui::clearWhitePlot(before, W1, H1);
    ui::clearWhitePlot(beforeBars, W3, H3, false);
    ui::clearWhitePlot(after, W4, H4);
    ui::clearWhitePlot(afterBars, W6, H6, false);

    if (signalBuilt == 0) {
        signal = dsp::makeSquarePlusNoise(testSignalRecipe(), vcl::randomGenerator());
        signalBuilt = 1;
    }
    const double* s = signal.s.data();

    // Both time plots are 512 wide: one pixel a sample.
    const ui::GridX x{0, W1, kSamples};
    before->Pen->Color = clRed;
    ui::drawCurve(before, x, {H1 / 2, H1 / 2, kFullScale}, s, 1, kSamples - 1);
    before->Pen->Color = clBlack;

    const auto axisTexts = [](TCanvas* canvas, double W, double H) {
        canvas->Brush->Color = clBtnFace;
        ui::drawTexts(canvas, W, H,
                       {{0.02, 0.95, "0"}, {0.95, 0.95, FloatToStr(fs / 2)}, {0.48, 0.95, FloatToStr(fs / 4)}});
    };

    m = 0;
    dftMagnitude256(s, re, im, mag, m);
    drawBars(beforeBars, W3, H3);
    axisTexts(beforeAxis, W2, H2);

    dsp::designIdealFir(dsp::IdealFirKind::lowPass, fc, 0, kOrder, lowPass);
    dsp::firOutputsFrom(s, kSamples, lowPass, kOrder, kDelay, y);
    after->Pen->Color = clRed;
    ui::drawCurve(after, x, {H4 / 2, H4 / 2, kFullScale}, y, 1, kOutputs - 1);
    after->Pen->Color = clBlack;

    // Outputs at times 100 .. 355, where every tap has input.
    dftMagnitude256(y + kDelay, re, im, mag, m);
    drawBars(afterBars, W6, H6);
    axisTexts(afterAxis, W5, H5);
}

void TForm2::N1Click(TObject*) { ui::updateNoise(signalBuilt, Form2); }
void TForm2::N2Click(TObject*) { ui::closeForm(this); }
void TForm2::N4Click(TObject*) { ui::showHowToUse(ui::sectionReference("1.1")); }
void TForm2::N5Click(TObject*) { ui::showAbout("Grevalin"); }

}  // namespace grevalin
