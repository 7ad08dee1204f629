#include "Unit2.h"

#include "ui/plot.h"
#include "ui/pole_zero_viewer.h"

#include <cmath>

namespace yostrane {

using namespace vcl;

TForm2* Form2 = nullptr;

// The base loads the form and binds the handlers; the paint reads the box
// sizes itself, and no Tab key-up is sent.
TForm2::TForm2() {}

void TForm2::ScrollBar1Change(TObject*)
{
    ui::setPairRadius(zeros, ScrollBar1, Label3, "Rz");
    pairOrGainChanged();
}

void TForm2::ScrollBar2Change(TObject*)
{
    ui::setPairAngle(zeros, ScrollBar2, Label8, "θz");
    pairOrGainChanged();
}

void TForm2::ScrollBar3Change(TObject*)
{
    ui::setPairRadius(poles, ScrollBar3, Label15, "Rp");
    pairOrGainChanged();
}

void TForm2::ScrollBar4Change(TObject*)
{
    ui::setPairAngle(poles, ScrollBar4, Label17, "θp");
    pairOrGainChanged();
}

void TForm2::ScrollBar6Change(TObject*)
{
    G = ScrollBar6->Position() / 100.0;
    Label16->setCaption("G=" + FloatToStr(G));
    pairOrGainChanged();
}

// Every change of the filter shows at once and lifts the export guard.
void TForm2::pairOrGainChanged()
{
    Form2->Refresh();
    adjusted = 1;
}

void TForm2::ScrollBar5Change(TObject*)
{
    marker = ScrollBar5->Position();
    Form2->Refresh();
}

void TForm2::FormPaint(TObject*)
{
    ui::cachePaintBoxSizes(*this, {{&W1, &H1}, {&W2, &H2}, {&W3, &H3}});
    TCanvas* plane = PaintBox1->Canvas;
    TCanvas* frame = PaintBox2->Canvas;
    TCanvas* plot = PaintBox3->Canvas;
    const ui::ZPlane z{W1, H1, 0.3, 5};

    ui::BoxTexts labels = ui::startSectionAmplitudePanel(PaintBox2, W2, H2, plot, W3, H3);
    ui::drawSectionPlane(plane, z, zeros, poles);

    // Dotted guide lines from the four roots to the marker's point of the
    // unit circle, and the point itself.
    const QPointF P = z.onUnitCircle(dsp::gridAngle(marker, kPoints));
    plane->Pen->Style = psDot;
    for (const auto& [pair, upper] : {std::pair{zeros, true}, {zeros, false}, {poles, true}, {poles, false}}) {
        const QPointF root = z.root(pair, upper);
        ui::drawLine(plane, root.x(), root.y(), P.x(), P.y());
    }
    plane->Pen->Style = psSolid;
    plane->Pen->Color = clGreen;
    plane->Brush->Color = clGreen;
    plane->Rectangle(P.x() - 5, P.y() - 5, P.x() + 5, P.y() + 5);
    plane->Pen->Color = clBlack;
    plane->Brush->Color = clBtnFace;

    // With the poles on the unit circle the amplitude is not computed: the
    // last one stays, drawn on the smallest scale.
    double B = 0;
    if (poles.c2() != 1) {
        dsp::pairAmplitude(zeros, poles, G, kPoints, amp);
        B = dsp::largestMagnitude(amp, kPoints + 1);
    }
    const int Q = dsp::halfEvenScale(B);
    const int S = 2 * Q;

    const ui::GridX x{0, W3, kPoints};
    plot->Pen->Color = clGray;
    plot->Pen->Width = 2;
    ui::drawCurve(plot, x, {H3, H3, double(S)}, amp, 1, kPoints);
    ui::drawTexts(labels, W2, H2, {{0.01, 0.93, "0"}, {0.01, 0.49, IntToStr(Q)}, {0.01, 0.06, IntToStr(S)}});

    plot->Pen->Color = clBlack;
    ui::drawMarkerLine(plot, x.at(marker), H3, clGreen);
    plot->Brush->Color = clBtnFace;

    const double a = amp[marker];
    const QString decibels = a == 0 ? QStringLiteral("-∞") : FormatFloat("0.#####", 20 * std::log10(a));
    frame->Font->Size = 11;
    labels.text(0.45 * W2, 0.02 * H2,
                "H(" + FormatFloat("0.####", dsp::gridFrequency(marker, kPoints)) + ") = " +
                    FormatFloat("0.#####", a) + " ( " + decibels + " [dB] )");
    frame->Font->Size = 9;
}

ui::ResponseExports TForm2::exports()
{
    return {SaveDialog1, SaveDialog2, "極・零点，ゲインを動かして，振幅特性を調整して下さい。"};
}

// The section is made from the pairs as they stand when it is saved.
void TForm2::N2Click(TObject*)
{
    section = dsp::sectionOf(zeros, poles);
    exports().saveCoefficients(adjusted, G, {&section, 1});
}

void TForm2::N7Click(TObject*) { exports().saveAmplitude(adjusted, amp, kPoints, ui::AmplitudeUnit::linear); }
void TForm2::N8Click(TObject*) { exports().saveAmplitude(adjusted, amp, kPoints, ui::AmplitudeUnit::decibels); }
void TForm2::N1Click(TObject*) { ui::closeForm(this); }
void TForm2::N5Click(TObject*) { ui::showHowToUse(ui::sectionReference("2.7.4")); }
void TForm2::N6Click(TObject*) { ui::showAbout("Yostrane"); }

}  // namespace yostrane
