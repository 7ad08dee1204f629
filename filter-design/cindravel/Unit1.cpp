#include "Unit1.h"

#include "dsp/frequency_response.h"
#include "dsp/second_order.h"
#include "ui/plot.h"
#include "ui/text_exports.h"
#include "ui/z_plane.h"

#include <algorithm>
#include <cmath>

namespace cindravel {

using namespace vcl;
using std::numbers::pi;

TForm1* Form1 = nullptr;

TForm1::TForm1()
{
    ui::cachePaintBoxSizes(*this, {{&W1, &H1}, {&W2, &H2}, {&W3, &H3}, {&W4, &H4},
                                    {&W5, &H5}, {&W6, &H6}, {&W7, &H7}, {&W8, &H8}});
    R = W2 / 4;
    ui::releaseTabKey();
}

void TForm1::ScrollBar1Change(TObject*)
{
    r = (100 - ScrollBar1->Position()) / 100.0;
    Label1->setCaption("r=" + FloatToStr(r));
    Form1->Refresh();
}

void TForm1::ScrollBar2Change(TObject*)
{
    theta0 = (50 - ScrollBar2->Position()) * 2 * pi / 100;
    Label2->setCaption("f0=" + FloatToStr((50 - ScrollBar2->Position()) / 100.0));
    Form1->Refresh();
}

void TForm1::ScrollBar3Change(TObject*)
{
    psi = ScrollBar3->Position();
    Form1->Refresh();
}

namespace {

// A dotted black line, the pen solid again afterwards.
void dottedLine(TCanvas* canvas, double x1, double y1, double x2, double y2)
{
    canvas->Pen->Color = clBlack;
    canvas->Pen->Style = psDot;
    ui::drawLine(canvas, x1, y1, x2, y2);
    canvas->Pen->Style = psSolid;
}

void paintWith(TCanvas* canvas, TColor colour)
{
    canvas->Pen->Color = colour;
    canvas->Brush->Color = colour;
}

void restore(TCanvas* canvas)
{
    canvas->Pen->Color = clBlack;
    canvas->Brush->Color = clBtnFace;
}

}  // namespace

// The unit circle about (2R, 2R), the cursor on it, the poles at radius r and
// the zeros at 1/r on the same rays, each kind with its legend on the box
// above, and dotted lines from the cursor to the upper pole and zero.
void TForm1::drawZPlane()
{
    TCanvas* plane = PaintBox2->Canvas;
    TCanvas* legend = PaintBox1->Canvas;
    const ui::ZPlane z{W2, H2, 0.25, 5};

    restore(plane);
    plane->Ellipse(R, R, 3 * R, 3 * R);
    ui::drawLine(plane, 0, H2 / 2, W2, H2 / 2);
    ui::drawLine(plane, W2 / 2, 0, W2 / 2, H2);

    thetaP = std::atan2(std::sqrt(std::max(0.0, 4 * b2 - b1 * b1)), -b1);
    const QString angle = "∠±" + FormatFloat("0.##", thetaP * 180 / pi) + "°";

    const QPointF C = z.onUnitCircle(psi * pi / 180);
    paintWith(plane, clBlack);
    plane->Rectangle(C.x() - 4, C.y() - 4, C.x() + 4, C.y() + 4);
    restore(plane);

    // One pair: its two marks (circles of half size 5 for poles, squares of
    // half size 4 for zeros), its legend row and the dotted line from the
    // cursor to its upper mark.
    auto drawPair = [&](const dsp::PolarPair& pair, TColor colour, bool circle, double legendTop,
                        double textY, const QString& caption) {
        paintWith(plane, colour);
        for (bool upper : {true, false}) {
            const QPointF P = z.root(pair, upper);
            if (circle)
                plane->Ellipse(P.x() - 5, P.y() - 5, P.x() + 5, P.y() + 5);
            else
                plane->Rectangle(P.x() - 4, P.y() - 4, P.x() + 4, P.y() + 4);
        }
        restore(plane);
        paintWith(legend, colour);
        if (circle)
            legend->Ellipse(0.02 * W3, legendTop * W3, 0.04 * W3, (legendTop + 0.02) * W3);
        else
            legend->Rectangle(0.02 * W3, legendTop * W3, 0.04 * W3, (legendTop + 0.02) * W3);
        restore(legend);
        legend->TextOut(0.06 * W3, textY * H3, caption + FormatFloat("0.##", pair.R) + angle);
        const QPointF upper = z.root(pair, true);
        dottedLine(plane, C.x(), C.y(), upper.x(), upper.y());
    };
    drawPair({r, thetaP}, clRed, true, 0.01, 0.005, "極　");
    drawPair({1 / r, thetaP}, clBlue, false, 0.04, 0.055, "零点　");
}

// A response panel: the curve two pixels wide in its colour, the axis
// labels and the title on the outer box, the cursor's dotted vertical.
void TForm1::drawResponse(const ui::PlotPanel& p, const double* values, const ui::ValueY& y, TColor colour,
                          std::initializer_list<ui::PlotText> labels, const QString& title)
{
    p.plot->Pen->Color = colour;
    p.plot->Pen->Width = 2;
    ui::drawCurve(p.plot, {0, p.plotWidth, kPoints}, y, values, 1, kPoints);
    p.plot->Pen->Color = clBlack;
    p.plot->Pen->Width = 1;
    p.frame->Font->Size = 10;
    ui::drawTexts(p.frame, p.frameWidth, p.frameHeight, labels);
    p.frame->Font->Size = 12;
    p.frame->TextOut(0.42 * p.frameWidth, 0.02 * p.frameHeight, title);
    const double x = psi * p.plotWidth / 180;
    dottedLine(p.plot, x, 0, x, p.plotHeight);
}

// Axes from the left at x = 40, the time axis across the middle with a tick
// for each of the samples drawn, ticks and labels at ±1, the samples as green
// stems.
void TForm1::drawImpulse()
{
    TCanvas* frame = PaintBox5->Canvas;
    TCanvas* plot = PaintBox6->Canvas;
    const double dx = (W6 - 60) / 25;
    const double a = 0.8 * H6 / 2;
    plot->Pen->Color = clBlack;
    ui::drawLine(plot, 40, 0.05 * H6, 40, 0.95 * H6);
    ui::drawLine(plot, 40, H6 / 2, W6 - 10, H6 / 2);
    for (int n = 0; n < kStemsDrawn; ++n)
        ui::drawLine(plot, 40 + n * dx, H6 / 2 - 2, 40 + n * dx, H6 / 2 + 2);
    ui::drawLine(plot, 40, H6 / 2 - a, 45, H6 / 2 - a);
    plot->TextOut(20, H6 / 2 - a - 10, "1");
    ui::drawLine(plot, 40, H6 / 2 + a, 45, H6 / 2 + a);
    plot->TextOut(15, H6 / 2 + a - 10, "-1");
    plot->Pen->Color = clGreen;
    plot->Pen->Width = 5;
    for (int n = 0; n < kStemsDrawn; ++n)
        ui::drawLine(plot, 40 + n * dx, H6 / 2, 40 + n * dx, H6 / 2 - a * h[n]);
    plot->Pen->Color = clBlack;
    plot->Pen->Width = 1;
    frame->Font->Size = 12;
    ui::drawTexts(frame, W5, H5, {{0.44, 0.05, "インパルス応答"}});
}

void TForm1::Form1Paint(TObject*)
{
    b1 = -2 * r * std::cos(theta0);
    b2 = r * r;

    for (TPaintBox* box : {PaintBox1, PaintBox2, PaintBox3, PaintBox5, PaintBox7})
        box->Canvas->Brush->Color = clBtnFace;
    for (TPaintBox* box : {PaintBox4, PaintBox6, PaintBox8}) {
        box->Canvas->Brush->Color = clWhite;
        box->Canvas->Pen->Color = clBlack;
        box->Canvas->Rectangle(0, 0, box->Width(), box->Height());
    }

    drawZPlane();

    const double numerator[] = {b2, b1, 1};
    const double denominator[] = {1, b1, b2};
    dsp::ratioResponse(numerator, denominator, 1.0, kPoints, {mag, nullptr, gd});
    const int S = dsp::unitScale(dsp::largestMagnitude(gd, kPoints + 1));
    drawResponse({PaintBox3->Canvas, W3, H3, PaintBox4->Canvas, W4, H4}, gd, {H4, H4, double(S)}, clRed,
                 {{0.06, 0.95, "0"}, {0.9, 0.95, "0.5"}, {0.01, 0.9, "0"}, {0.01, 0.08, IntToStr(S)}},
                 "群遅延特性");

    // The magnitude is 1 up to rounding; drawn to twelve decimals, so that a
    // last bit above or below 1 does not move the flat line by a pixel.
    double drawn[kPoints + 1];
    for (int i = 0; i <= kPoints; ++i)
        drawn[i] = std::round(mag[i] * 1e12) / 1e12;
    drawResponse({PaintBox7->Canvas, W7, H7, PaintBox8->Canvas, W8, H8}, drawn, {H8, 0.8 * H8, 1}, clBlue,
                 {{0.06, 0.95, "0"}, {0.9, 0.95, "0.5"}, {0.02, 0.9, "0"}, {0.02, 0.24, "1"}}, "振幅特性");

    dsp::impulseResponse({b2, b1, 1, b1, b2}, kImpulseLength, h);
    drawImpulse();
}

void TForm1::N3Click(TObject*)
{
    ui::saveResponseCsv(SaveDialog1, dsp::responseCsv(gd, 0, kPoints, kPoints));
}

void TForm1::N4Click(TObject*)
{
    ui::saveSequenceCsv(SaveDialog1, dsp::sequenceCsv(h, kImpulseLength));
}

void TForm1::N2Click(TObject*) { ui::closeForm(this); }
void TForm1::N5Click(TObject*) { ui::showHowToUse(ui::sectionReference("3.6.2")); }
void TForm1::N6Click(TObject*) { ui::showAbout("Cindravel"); }

}  // namespace cindravel
