#include "Unit2.h"

#include "ui/plot.h"
#include "ui/box_clearing.h"
#include "ui/text_exports.h"
#include "ui/z_plane.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace wendaril {

using namespace vcl;

TForm2* Form2 = nullptr;

namespace {

// The smallest pole radius the r scroll bar gives: the radius at which a
// fundamental gives the largest section gain.
constexpr double kSmallestRadius = 0.70;

// The legend of the pole-zero plot, without read-outs.
const ui::ZPlaneLegend kLegend = {
    {0.02, 0.03, 0.05, 0.06, 0.07, 0.02, {}, 0, 0},
    {0.02, 0.08, 0.05, 0.11, 0.07, 0.07, {}, 0, 0},
};

// The frequency ticks and labels of a plot panel: "0" and v·fs/10 for
// v = 1 .. 5 at the fifths of the inner box, the labels at height y of the
// outer box.
void drawFrequencyAxis(ui::BoxTexts& texts, const ui::PlotPanel& p, int fs, double y)
{
    texts.tickLabel(0.04 * p.frameWidth, y * p.frameHeight, FloatToStr(0));
    for (int v = 1; v <= 5; ++v) {
        ui::tickUp(p.plot, v * p.plotWidth / 5, p.plotHeight);
        texts.tickLabel(0.02 * p.frameWidth + v * p.plotWidth / 5, y * p.frameHeight, FloatToStr(v * double(fs) / 10));
    }
}

// A magnitude curve whose largest value stands at 0.8 of the inner box.
void drawMagnitude(const ui::PlotPanel& p, const double* values, double largest, TColor colour)
{
    p.plot->Pen->Color = colour;
    p.plot->Pen->Width = 2;
    ui::drawCurve(p.plot, {0, p.plotWidth, kPoints}, {p.plotHeight, 0.8 * p.plotHeight, largest}, values, 1,
                   kPoints);
    p.plot->Pen->Color = clBlack;
    p.plot->Pen->Width = 1;
}

}  // namespace

TForm2::TForm2()
{
    ui::cachePaintBoxSizes(*this, {{&W1, &H1}, {&W2, &H2}, {&W3, &H3}, {&W4, &H4}, {&W5, &H5}, {&W6, &H6}, {&W7, &H7}});
    releaseTabKey();
}

void TForm2::clearAndRefresh()
{
    ListBox1->Items->Clear();
    Form2->Refresh();
}

void TForm2::ScrollBar1Change(TObject*)
{
    r = (100 - ScrollBar1->Position()) / 100.0;
    Label1->setCaption("r=" + FloatToStr(r));
    clearAndRefresh();
}

void TForm2::ScrollBar2Change(TObject*)
{
    f0 = (100 - ScrollBar2->Position()) / 200.0;
    K = std::max(0, ComboBox1->ItemIndex());
    Label2->setCaption("f0=" + FloatToStr(fs * f0));
    clearAndRefresh();
}

void TForm2::ComboBox1Change(TObject*)
{
    K = std::max(0, ComboBox1->ItemIndex());
    clearAndRefresh();
}

// The sampling frequency only scales labels, but it divides a typed notch
// frequency: any whole number but 0. A negative one mirrors the labels.
void TForm2::Button1Click(TObject*)
{
    const int typed = StrToInt(Edit1->Text());
    if (typed == 0) {
        ShowMessage("サンプリング周波数には0以外の整数を入力して下さい。");
        return;
    }
    fs = typed;
    Label2->setCaption("f0=" + FloatToStr(fs * f0));
    clearAndRefresh();
}

// A typed notch frequency in the unit of fs, of either sign (a negative one
// places the notches at negative angles). Its section's gain divides by
// 2 - 2·cos θ: a fundamental at 0, or so close to a whole multiple of the
// sampling frequency that this vanishes or the gain overflows at any radius,
// cannot be computed.
void TForm2::Button2Click(TObject*)
{
    const double typed = StrToFloat(Edit2->Text()) / fs;
    if (typed == 0) {
        ShowMessage("ノッチ周波数には0以外の数値を入力して下さい。");
        return;
    }
    const HarmonicNotchCascade fundamental = harmonicNotchCascade(kSmallestRadius, typed, 1);
    if (!isFinite(fundamental, notchResponse(fundamental))) {
        ShowMessage("ノッチ周波数がサンプリング周波数の整数倍（0を含む）に近すぎるため、ノッチの利得を計算できません。");
        return;
    }
    f0 = typed;
    Form2->Refresh();
}

void TForm2::ScrollBar3Change(TObject*)
{
    q = ScrollBar3->Position();
    Form2->Refresh();
}

void TForm2::drawPlots()
{
    const ui::PlotPanel amplitude{PaintBox1->Canvas, W1, H1, PaintBox2->Canvas, W2, H2};
    const ui::PlotPanel numerator{PaintBox3->Canvas, W3, H3, PaintBox4->Canvas, W4, H4};
    const ui::PlotPanel denominator{PaintBox5->Canvas, W5, H5, PaintBox6->Canvas, W6, H6};

    // The amplitude on a fixed scale: 1 at 0.8 of the height.
    drawMagnitude(amplitude, response.H.data(), 1.0, clMaroon);
    // The texts of a panel are kept apart: the rate typed may lengthen the
    // frequencies, the largest values the top label.
    ui::BoxTexts amplitudeTexts(PaintBox1);
    drawFrequencyAxis(amplitudeTexts, amplitude, fs, 0.9);
    ui::drawTexts(amplitudeTexts, W1, H1, {{0.01, 0.85, "0"}, {0.01, 0.15, "1"}});

    // The polynomials scaled to their largest values (never 0: a product of
    // magnitudes that are not all 0).
    const struct {
        const ui::PlotPanel& panel;
        const double* values;
        double largest;
        TColor colour;
    } polynomials[] = {
        {numerator, response.C.data(), response.maxC, clBlue},
        {denominator, response.D.data(), response.maxD, clRed},
    };
    for (const auto& p : polynomials) {
        const double largest = p.largest > 0 ? p.largest : 1.0;
        drawMagnitude(p.panel, p.values, largest, p.colour);
        ui::BoxTexts texts(p.panel.frame);
        drawFrequencyAxis(texts, p.panel, fs, 0.88);
        ui::drawTexts(texts, p.panel.frameWidth, p.panel.frameHeight,
                       {{0.01, 0.75, "0"}, {0.01, 0.05, FloatToStr(std::trunc(largest) + 1)}});
    }
}

void TForm2::listCoefficients()
{
    TStrings* items = ListBox1->Items;
    items->Clear();
    items->Add("G=" + FormatFloat("0.######", cascade.G));
    for (std::size_t k = 0; k < cascade.sections.size(); ++k) {
        const dsp::SecondOrderSection& s = cascade.sections[k];
        const QString n = IntToStr(k + 1);
        items->Add("a" + n + "0=1");
        items->Add("a" + n + "1=" + FormatFloat("0.######", s.a1));
        items->Add("a" + n + "2=1");
        items->Add("b" + n + "1=" + FormatFloat("0.######", s.b1));
        items->Add("b" + n + "2=" + FormatFloat("0.######", s.b2));
    }
}

void TForm2::drawPoleZeroPlot()
{
    TCanvas* c = PaintBox7->Canvas;
    std::vector<dsp::PolarPair> poles, zeros;
    for (int k = 1; k <= K; ++k) {
        const double theta = 2 * std::numbers::pi * k * f0;
        poles.push_back({r, theta});
        zeros.push_back({1.0, theta});
    }

    // The unit circle of radius 0.4·W and the axes.
    c->Pen->Color = clBlack;
    c->Brush->Color = clBtnFace;
    c->Ellipse(0.1 * W7, 0.1 * H7, W7 - 0.1 * W7, H7 - 0.1 * H7);
    ui::drawLine(c, 0.05 * W7, H7 / 2, W7 - 0.05 * W7, H7 / 2);
    ui::drawLine(c, W7 / 2, 0.05 * H7, W7 / 2, H7 - 0.05 * H7);

    // Poles as circles of half size 8, zeros as squares of half size 7; the
    // legends lie in the corner, away from every root.
    ui::drawZPlaneRoots(c, {W7, H7, 0.4, 8}, poles, {}, kLegend);
    const ui::ZPlane plane{W7, H7, 0.4, 7};
    ui::drawZPlaneRoots(c, plane, {}, zeros, kLegend);

    // The vectors from every root to the cursor's point, and the point.
    const QPointF P = plane.onUnitCircle(q * std::numbers::pi / kPoints);
    for (const auto& [pairs, colour] : {std::pair{&poles, clRed}, std::pair{&zeros, clBlue}}) {
        c->Pen->Color = colour;
        for (const dsp::PolarPair& pair : *pairs)
            for (bool upper : {true, false}) {
                const QPointF root = plane.root(pair, upper);
                ui::drawLine(c, root.x(), root.y(), P.x(), P.y());
            }
    }
    c->Pen->Color = clBlack;
    c->Brush->Color = clBlack;
    c->Ellipse(P.x() - 8, P.y() - 8, P.x() + 8, P.y() + 8);
    c->Brush->Color = clBtnFace;
}

void TForm2::FormPaint(TObject*)
{
    K = reducedSectionCount(K, f0);

    ui::clearPlotPanel(PaintBox1->Canvas, W1, H1, PaintBox2->Canvas, W2, H2);
    ui::clearPlotPanel(PaintBox3->Canvas, W3, H3, PaintBox4->Canvas, W4, H4);
    ui::clearPlotPanel(PaintBox5->Canvas, W5, H5, PaintBox6->Canvas, W6, H6);
    ui::fillFace(PaintBox7->Canvas, W7, H7);

    cascade = harmonicNotchCascade(r, f0, K);
    response = notchResponse(cascade);
    // The rule above keeps every notch of a positive fundamental within
    // 0 .. 0.5. A typed negative one is not reduced by it, and a harmonic of
    // it may fall on a whole multiple of the sampling frequency, where that
    // section's gain divides by zero: the count drops below that section, as
    // it drops for notches beyond f = 0.5.
    while (K > 0 && !isFinite(cascade, response)) {
        cascade = harmonicNotchCascade(r, f0, --K);
        response = notchResponse(cascade);
    }

    drawPlots();
    listCoefficients();
    drawPoleZeroPlot();

    for (auto [box, W, H] : {std::tuple{PaintBox2, W2, H2}, {PaintBox4, W4, H4}, {PaintBox6, W6, H6}})
        ui::drawMarkerLine(box->Canvas, q * W / kPoints, H);

    const QString f = FloatToStr(q * double(fs) / 1000);
    Label7->setCaption("f=" + f + ",  分子多項式の大きさ  |C(f)|=" + FormatFloat("0.####", response.C[q]));
    Label8->setCaption("f=" + f + ",  分母多項式の大きさ  |D(f)|=" + FormatFloat("0.####", response.D[q]));
    Label9->setCaption("f=" + f + ",  振幅特性  |H(f)|=" + FormatFloat("0.####", response.H[q]));
}

void TForm2::N1Click(TObject*)
{
    ui::saveAmplitudeCsv(SaveDialog2, response.H.data(), kPoints, ui::AmplitudeUnit::linear);
}

// The file's gain line carries the whole gain; the sections are not scaled.
// Without a notch the cascade is the identity, written as one section that
// passes the sound through, since a file holds at least one section.
void TForm2::N3Click(TObject*)
{
    std::vector<dsp::SecondOrderSection> sections = cascade.sections;
    if (sections.empty())
        sections.push_back({1.0, 0.0, 0.0, 0.0, 0.0});
    ui::saveBiquadCascade(SaveDialog1, dsp::biquadCascade(cascade.G, sections), dsp::BiquadFileStyle::exponent);
}

void TForm2::N4Click(TObject*) { ui::closeForm(this); }
void TForm2::N5Click(TObject*) { ui::showHowToUse(ui::sectionReference("3.5.1")); }
void TForm2::N6Click(TObject*) { ui::showAbout("Wendaril"); }

}  // namespace wendaril
