#include "Unit1.h"

#include "Unit2.h"
#include "dsp/text_exports.h"
#include "ui/plot.h"
#include "ui/text_exports.h"

#include <algorithm>
#include <cmath>

namespace jovantis {

using namespace vcl;

TForm1* Form1 = nullptr;

namespace {

constexpr double pi = std::numbers::pi;

// The pass-band plots spread the largest error over the half height; an
// error of 0 (a flat curve) is drawn on this scale instead of dividing by it.
constexpr double kMinimalScale = 1e-12;

double scaleOf(double error)
{
    return std::max(error, kMinimalScale);
}

// The values minus a reference, which the pass-band plots centre.
std::array<double, kPoints + 1> offsetFrom(const std::array<double, kPoints + 1>& values, double reference)
{
    std::array<double, kPoints + 1> out{};
    for (std::size_t k = 0; k < out.size(); ++k)
        out[k] = values[k] - reference;
    return out;
}

void dottedLine(TCanvas* canvas, double x1, double y1, double x2, double y2)
{
    canvas->Pen->Color = clBlack;
    canvas->Pen->Style = psDot;
    ui::drawLine(canvas, x1, y1, x2, y2);
    canvas->Pen->Style = psSolid;
}

// The dotted guides of the two full-band plots: the band edges of the
// design and the full-scale line at 0.1·H.
void bandGuides(TCanvas* plot, double W, double H, const DesignParameters& p)
{
    dottedLine(plot, W * p.fp / 0.5, 0, W * p.fp / 0.5, H);
    dottedLine(plot, W * p.fs / 0.5, 0, W * p.fs / 0.5, H);
    dottedLine(plot, 0, 0.1 * H, W, 0.1 * H);
}

}  // namespace

TForm1::TForm1()
{
    ui::cachePaintBoxSizes(*this, {{&W1, &H1}, {&W2, &H2}, {&W3, &H3}, {&W4, &H4},
                                    {&W5, &H5}, {&W6, &H6}, {&W7, &H7}, {&W8, &H8}});
    N = 10;
    releaseTabKey();
}

void TForm1::ScrollBar1Change(TObject*)
{
    N = 100 - 2 * ScrollBar1->Position();
    M = N / 2;
    Label1->setCaption("N=" + IntToStr(N));
}

void TForm1::ScrollBar2Change(TObject*)
{
    alpha = 10 - ScrollBar2->Position();
    Label2->setCaption("α=" + IntToStr(alpha));
}

void TForm1::ScrollBar3Change(TObject*)
{
    beta = 10 - ScrollBar3->Position();
    Label3->setCaption("β=" + IntToStr(beta));
}

void TForm1::ScrollBar4Change(TObject*)
{
    tau = 60 - ScrollBar4->Position();
    Label4->setCaption("τ=" + IntToStr(tau));
}

// The pass band stays below the stop band: a pass-band edge moved onto or
// above the stop-band edge is put back one step below it (the position
// assigned runs this handler again with a valid edge).
void TForm1::ScrollBar5Change(TObject*)
{
    fp = (50 - ScrollBar5->Position()) / 100.0;
    if (fp >= fs) {
        ShowMessage("fpはfsより小さく設定してください");
        ScrollBar5->setPosition(ScrollBar6->Position() + 1);
    } else {
        wp = 2 * pi * fp;
    }
    Label5->setCaption("fp=" + FloatToStr(fp));
}

void TForm1::ScrollBar6Change(TObject*)
{
    fs = (50 - ScrollBar6->Position()) / 100.0;
    if (fp >= fs) {
        ShowMessage("fsはfpより大きく設定してください");
        ScrollBar6->setPosition(ScrollBar5->Position() - 1);
    } else {
        ws = 2 * pi * fs;
    }
    Label6->setCaption("fs=" + FloatToStr(fs));
}

DesignParameters TForm1::parameters() const
{
    return {N, alpha, beta, tau, fp, fs};
}

// A design that ran replaces the record, the list and the plots; one that
// could not run leaves them all as they were.
void TForm1::keep(const DesignResult& result)
{
    switch (result.outcome) {
    case DesignOutcome::designed:
        design = result.design;
        designed = 1;
        fillCoefficientList();
        Refresh();
        break;
    case DesignOutcome::linearPhaseCondition:
        ShowMessage(kLinearPhaseConditionMessage);
        break;
    case DesignOutcome::singular:
        ShowMessage(kSingularMessage);
        break;
    }
}

void TForm1::Button1Click(TObject*)
{
    Button1->setEnabled(false);
    const DesignResult result = designLinearPhase(parameters());
    Button1->setEnabled(true);
    keep(result);
}

void TForm1::Button2Click(TObject*)
{
    Button2->setEnabled(false);
    const DesignResult result = designArbitraryDelay(parameters());
    Button2->setEnabled(true);
    keep(result);
}

void TForm1::Button3Click(TObject*)
{
    Button3->setEnabled(false);
    Form2->Refresh();
    Form2->Show();
    Button3->setEnabled(true);
}

void TForm1::fillCoefficientList()
{
    ListBox1->Items->Clear();
    for (int n = 0; n <= design.order(); ++n)
        ListBox1->Items->Add("h(" + IntToStr(n) + ")=" + FormatFloat("0.##########", design.taps[std::size_t(n)]));
}

// The plots show the last design; before the first one the boxes show the
// window colour alone.
void TForm1::Form1Paint(TObject*)
{
    if (designed == 0)
        return;
    drawMagnitude();
    drawLevel();
    drawPassMagnitude();
    drawGroupDelay();
}

void TForm1::drawMagnitude()
{
    TCanvas* frame = PaintBox1->Canvas;
    TCanvas* plot = PaintBox2->Canvas;
    ui::clearPlotPanel(frame, W1, H1, plot, W2, H2);
    bandGuides(plot, W2, H2, design.parameters);
    plot->Pen->Color = clRed;
    ui::drawCurve(plot, {0, W2, kPoints}, {H2, 0.9 * H2, 1}, design.magnitude.data(), 1, kPoints);
    plot->Pen->Color = clBlack;
    ui::drawTexts(frame, W1, H1,
                   {{0.07, 0.92, "0"}, {0.95, 0.92, "0.5"}, {0.04, 0.87, "0"}, {0.04, 0.13, "1"},
                    {0.4, 0.01, "振幅特性（リニア）"}});
}

void TForm1::drawLevel()
{
    TCanvas* frame = PaintBox5->Canvas;
    TCanvas* plot = PaintBox6->Canvas;
    ui::clearPlotPanel(frame, W5, H5, plot, W6, H6);
    bandGuides(plot, W6, H6, design.parameters);
    // 0 dB at 0.1·H6 from the top, -100 dB on the bottom edge; lower levels
    // fall below the box.
    const auto raised = offsetFrom(design.level, -100.0);
    plot->Pen->Color = clBlue;
    ui::drawCurve(plot, {0, W6, kPoints}, {H6, 0.9 * H6, 100}, raised.data(), 1, kPoints);
    ui::drawTexts(frame, W5, H5, {{0.07, 0.92, "0"}, {0.95, 0.92, "0.5"}, {0.01, 0.87, "-100"}, {0.05, 0.13, "0"}});
    plot->Pen->Color = clBlack;
    ui::tickIn(plot, H6 - 0.45 * H6);
    ui::drawTexts(frame, W5, H5, {{0.4, 0.01, "振幅特性（デシベル）"}});
}

void TForm1::drawPassMagnitude()
{
    TCanvas* frame = PaintBox3->Canvas;
    TCanvas* plot = PaintBox4->Canvas;
    const DesignParameters& p = design.parameters;
    ui::clearPlotPanel(frame, W3, H3, plot, W4, H4);
    // 1 at mid-height, 1 ± the largest error at the edges.
    const auto error = offsetFrom(design.passMagnitude, 1.0);
    plot->Pen->Color = clPurple;
    ui::drawCurve(plot, {0, W4, kPoints}, {H4 / 2, H4 / 2, scaleOf(design.passError)}, error.data(), 1, kPoints);
    plot->Pen->Color = clBlack;
    ui::drawHorizontalLine(plot, 0.5 * H4, W4, psDot);
    ui::drawTexts(frame, W3, H3, {{0.07, 0.92, "0"}, {0.95, 0.92, FloatToStr(p.fp)}, {0.04, 0.46, "1"}});
    ui::drawTexts(plot, W4, H4, {{0.3, 0.92, "通過域端絶対値誤差=" + FormatFloat("0.#########", design.passError)}});
    ui::drawTexts(frame, W3, H3, {{0.4, 0.01, "通過域振幅特性（リニア）"}});
}

void TForm1::drawGroupDelay()
{
    TCanvas* frame = PaintBox7->Canvas;
    TCanvas* plot = PaintBox8->Canvas;
    const DesignParameters& p = design.parameters;
    ui::clearPlotPanel(frame, W7, H7, plot, W8, H8);
    if (design.kind == DesignKind::linearPhase) {
        const int m = p.N / 2;
        plot->Pen->Color = clGreen;
        ui::drawHorizontalLine(plot, H8 / 2, W8);
        plot->Pen->Color = clBlack;
        ui::drawTexts(frame, W7, H7,
                       {{0.07, 0.92, "0"}, {0.95, 0.92, FloatToStr(p.fp)}, {0.03, 0.87, IntToStr(m - 1)},
                        {0.03, 0.46, IntToStr(m)}, {0.03, 0.05, IntToStr(m + 1)}});
    } else {
        // τ at mid-height, τ ± the largest error at the edges.
        const auto error = offsetFrom(design.groupDelay, p.tau);
        plot->Pen->Color = clGreen;
        ui::drawCurve(plot, {0, W8, kPoints}, {H8 / 2, H8 / 2, scaleOf(design.delayError)}, error.data(), 1,
                       kPoints);
        plot->Pen->Color = clBlack;
        ui::drawHorizontalLine(plot, 0.5 * H8, W8, psDot);
        ui::drawTexts(frame, W7, H7, {{0.07, 0.92, "0"}, {0.95, 0.92, FloatToStr(p.fp)}, {0.03, 0.46, IntToStr(p.tau)}});
        ui::drawTexts(plot, W8, H8,
                       {{0.3, 0.92, "通過域最大群遅延誤差=" + FormatFloat("0.#########", design.delayError)}});
    }
    ui::drawTexts(frame, W7, H7, {{0.4, 0.01, "通過域群遅延特性"}});
}

bool TForm1::exportAllowed()
{
    if (designed == 0)
        ShowMessage(kNoDesignMessage);
    return designed != 0;
}

void TForm1::N2Click(TObject*)
{
    if (exportAllowed())
        ui::saveFirCoefficients(SaveDialog2, {design.order(), design.taps});
}

void TForm1::N4Click(TObject*)
{
    if (exportAllowed())
        ui::saveResponseCsv(SaveDialog1, dsp::responseCsv(design.magnitude.data(), 0, kPoints, kPoints,
                                                           dsp::ResponseRowFormat::sixDecimalX));
}

void TForm1::N5Click(TObject*)
{
    if (exportAllowed())
        ui::saveResponseCsv(SaveDialog1, dsp::responseCsv(design.level.data(), 0, kPoints, kPoints,
                                                           dsp::ResponseRowFormat::sixDecimalX));
}

// The pass band in 360 steps: x is the frequency k·fp/360 of the design.
void TForm1::N6Click(TObject*)
{
    if (exportAllowed())
        ui::saveResponseCsv(SaveDialog1, dsp::responseCsv(design.groupDelay.data(), 0, kPoints, kPoints,
                                                           dsp::ResponseRowFormat::sixDecimalX,
                                                           design.parameters.fp));
}

void TForm1::N1Click(TObject*) { ui::closeForm(this); }
void TForm1::N8Click(TObject*) { ui::showHowToUse(ui::sectionReference("4.5.3")); }
void TForm1::N9Click(TObject*) { ui::showAbout("Jovantis"); }

}  // namespace jovantis
