#include "Unit2.h"

#include "dsp/frequency_response.h"
#include "ui/plot.h"
#include "ui/pole_zero_viewer.h"

#include <cmath>
#include <limits>
#include <utility>

namespace zemvorin {

using namespace vcl;

TForm2* Form2 = nullptr;

namespace {

// The amplitude at the ends of the grid where the denominator has a real
// root on the unit circle: z = 1 (k = 0) when 1 + b1 + b2 = 0, z = -1
// (k = kPoints) when 1 - b1 + b2 = 0. Computed there it is a division by a
// zero that rounding may leave as a tiny number, so it is set: infinite, or,
// where the numerator has the same root, the magnitude of what remains once
// the common factor cancels, G·(1 - a2·z^-1)/(1 - b2·z^-1) at that z, that
// is G·|1 - a2|/|1 - b2|. The bars set the coefficients in hundredths, and
// the tests are made on those, where rounding cannot hide an exact zero.
// (b2 = 1, where a real root at ±1 would be double, is never set.)
void setRealPolesOnUnitCircle(const dsp::SecondOrderSection& s, double G, double* amp)
{
    const long a1 = std::lround(s.a1 * 100), a2 = std::lround(s.a2 * 100);
    const long b1 = std::lround(s.b1 * 100), b2 = std::lround(s.b2 * 100);
    for (const auto& [z, k] : {std::pair{1L, 0}, std::pair{-1L, kPoints}}) {
        if (100 + z * b1 + b2 != 0)
            continue;
        if (G == 0)
            amp[k] = 0;
        else if (100 + z * a1 + a2 == 0)
            amp[k] = G * std::fabs(1 - s.a2) / std::fabs(1 - s.b2);
        else
            amp[k] = std::numeric_limits<double>::infinity();
    }
}

// The largest of the finite amplitudes, from 0.
double largestFinite(const double* amp)
{
    double B = 0;
    for (int k = 0; k <= kPoints; ++k)
        if (std::isfinite(amp[k]) && std::fabs(amp[k]) > B)
            B = std::fabs(amp[k]);
    return B;
}

}  // namespace

// The base loads the form and binds the handlers; the paint reads the box
// sizes itself, and no Tab key-up is sent.
TForm2::TForm2() {}

void TForm2::ScrollBar1Change(TObject*)
{
    section.a1 = ScrollBar1->Position() / 100.0;
    Label3->setCaption("a1=" + FloatToStr(section.a1));
    dsp::polarFromCoefficients(section.a1, section.a2, zeros);
    Form2->Refresh();
    adjusted = 1;
}

void TForm2::ScrollBar2Change(TObject*)
{
    section.a2 = ScrollBar2->Position() / 100.0;
    Label8->setCaption("a2=" + FloatToStr(section.a2));
    dsp::polarFromCoefficients(section.a1, section.a2, zeros);
    Form2->Refresh();
    adjusted = 1;
}

void TForm2::ScrollBar3Change(TObject*)
{
    section.b1 = ScrollBar3->Position() / 100.0;
    Label15->setCaption("b1=" + FloatToStr(section.b1));
    dsp::polarFromCoefficients(section.b1, section.b2, poles);
    Form2->Refresh();
    adjusted = 1;
}

void TForm2::ScrollBar4Change(TObject*)
{
    // b2 = 1 would put a complex pole pair on the unit circle: that position
    // is passed over, and everything stays as it was.
    if (ScrollBar4->Position() == 100)
        return;
    section.b2 = ScrollBar4->Position() / 100.0;
    Label17->setCaption("b2=" + FloatToStr(section.b2));
    dsp::polarFromCoefficients(section.b1, section.b2, poles);
    Form2->Refresh();
    adjusted = 1;
}

void TForm2::ScrollBar5Change(TObject*)
{
    G = ScrollBar5->Position() / 200.0;
    Label5->setCaption("G=" + FloatToStr(G));
    Form2->Refresh();
    adjusted = 1;
}

void TForm2::ScrollBar6Change(TObject*)
{
    marker = ScrollBar6->Position();
    omegaM = dsp::gridAngle(marker, kPoints);
    Form2->Refresh();
}

void TForm2::FormPaint(TObject*)
{
    ui::cachePaintBoxSizes(*this, {{&W1, &H1}, {&W2, &H2}, {&W3, &H3}});
    TCanvas* plane = PaintBox1->Canvas;
    TCanvas* frame = PaintBox2->Canvas;
    TCanvas* plot = PaintBox3->Canvas;
    const ui::ZPlane z{W1, H1, 0.3, 5};

    ui::drawSectionPlane(plane, z, zeros, poles);

    // The marker's point of the unit circle, with solid lines to it from the
    // pole roots (red) and the zero roots (blue).
    const QPointF P = z.root({Rm, omegaM}, true);
    plane->Pen->Color = clBlack;
    plane->Brush->Color = clBlack;
    plane->Ellipse(P.x() - 6, P.y() - 6, P.x() + 6, P.y() + 6);
    plane->Brush->Color = clBtnFace;
    for (const auto& [pair, colour] : {std::pair{poles, clRed}, {zeros, clBlue}}) {
        plane->Pen->Color = colour;
        for (bool upper : {true, false})
            ui::drawLine(plane, z.root(pair, upper).x(), z.root(pair, upper).y(), P.x(), P.y());
    }
    plane->Pen->Color = clBlack;

    ui::clearPanelWithMidTicks(frame, W2, H2, plot, W3, H3);
    ui::drawTexts(frame, W2, H2, {{0.03, 0.96, "0"}, {0.48, 0.96, "0.25"}, {0.95, 0.96, "0.5"}});

    // The amplitude of the coefficients as they are set and saved, at every
    // point. A pole on the unit circle makes one end point infinite: the
    // scale is that of the finite points, and the curve runs up off the top
    // of the box there (drawn beyond it, where the box clips it).
    dsp::cascadeResponse({&section, 1}, G, kPoints, {.amplitude = amp});
    setRealPolesOnUnitCircle(section, G, amp);
    const double B = largestFinite(amp);
    const int Q = dsp::halfEvenScale(B);
    const int S = 2 * Q;
    ui::drawTexts(frame, W2, H2, {{0.005, 0.92, "0"}, {0.005, 0.48, IntToStr(Q)}, {0.005, 0.04, IntToStr(S)}});

    double drawn[kPoints + 1];
    for (int k = 0; k <= kPoints; ++k)
        drawn[k] = std::isfinite(amp[k]) ? amp[k] : 2.0 * S;
    const ui::GridX x{0, W3, kPoints};
    plot->Pen->Color = clPurple;
    plot->Pen->Width = 1;
    ui::drawCurve(plot, x, {H3, H3, double(S)}, drawn, 1, kPoints);
    ui::drawMarkerLine(plot, x.at(marker), H3, clBlack);

    const QString value = std::isfinite(amp[marker]) ? FormatFloat("0.#####", amp[marker]) : QStringLiteral("∞");
    Label16->setCaption("f=" + FloatToStr(dsp::gridFrequency(marker, kPoints)) + ",  |H(f)|=" + value);
}

ui::ResponseExports TForm2::exports()
{
    return {SaveDialog1, SaveDialog2, "フィルタ係数を動かして，振幅特性を調整して下さい。"};
}

void TForm2::N2Click(TObject*) { exports().saveCoefficients(adjusted, G, {&section, 1}); }
void TForm2::N7Click(TObject*) { exports().saveAmplitude(adjusted, amp, kPoints, ui::AmplitudeUnit::linear); }
void TForm2::N8Click(TObject*) { exports().saveAmplitude(adjusted, amp, kPoints, ui::AmplitudeUnit::decibels); }
void TForm2::N1Click(TObject*) { ui::closeForm(this); }
void TForm2::N5Click(TObject*) { ui::showHowToUse(ui::sectionReference("2.7.6")); }
void TForm2::N6Click(TObject*) { ui::showAbout("Zemvorin"); }

}  // namespace zemvorin
