/*
 * Takes eight signal values from scroll bars, computes their DFT and shows it as a text list and a
 * normalised stem plot. A bar change stores one value, updates its read-out and requests a
 * repaint. The paint handler draws the signal, runs the transform, refills the list and finds the
 * largest magnitude in the same pass, then scales the spectrum by it. The transform results are
 * therefore only as recent as the last paint.
 */
#include "Unit1.h"

#include "ui/plot.h"
#include "ui/box_clearing.h"

#include <cmath>
#include <numbers>

namespace pastrovel {

using namespace vcl;
using std::numbers::pi;

TForm1* Form1 = nullptr;

// The outputs are written while x is still being read for later k, so none of them may be the same
// array as x. With all samples 1, X(0) is 8 and the other bins are 0 apart from rounding.
void directDft(const Values& x, Values& re, Values& im, Values& magnitude)
{
    for (int k = 0; k < kPoints; ++k) {
        double r = 0, i = 0;
        for (int n = 0; n < kPoints; ++n) {
            r += x[n] * std::cos(2 * pi * k * n / kPoints);
            // Subtracted because the exponent is negative: e^(-jθ) = cos θ - j·sin θ.
            i -= x[n] * std::sin(2 * pi * k * n / kPoints);
        }
        re[k] = r;
        im[k] = i;
        magnitude[k] = std::sqrt(r * r + i * i);
    }
}

QString dftLine(int k, double re, double im)
{
    QString line = "X" + IntToStr(k) + " = " + FormatFloat("0.####", re);
    // Sums that should cancel leave tiny rounding residues, which this threshold keeps out of the
    // list. The sign is written before the j, so a negative part is printed by its absolute value:
    // -4.0711 becomes " - j4.0711".
    if (std::fabs(im) >= 0.00001) {
        if (im > 0)
            line += " + j" + FormatFloat("0.####", im);
        else
            line += " - j" + FormatFloat("0.####", std::fabs(im));
    }
    return line;
}

TForm1::TForm1()
{
    ui::cachePaintBoxSizes(*this, {{&W1, &H1}, {&W2, &H2}, {&W3, &H3}});
}

// The order ties index k to ScrollBar k+1 and must match that of readOuts().
std::array<TScrollBar*, kPoints> TForm1::bars() const
{
    return {ScrollBar1, ScrollBar2, ScrollBar3, ScrollBar4, ScrollBar5, ScrollBar6, ScrollBar7, ScrollBar8};
}

std::array<TLabel*, kPoints> TForm1::readOuts() const
{
    return {Label1, Label2, Label3, Label4, Label5, Label6, Label7, Label8};
}

// The bars run from 100 at the top to -100 at the bottom. Every change of a
// read-out repaints the window, as the panel holding it does.
void TForm1::barChanged(int k)
{
    x[k] = -bars()[k]->Position();
    readOuts()[k]->setCaption("x" + IntToStr(k) + "=" + FloatToStr(x[k]));
    Form1->Refresh();
}

void TForm1::ScrollBar1Change(TObject*) { barChanged(0); }
void TForm1::ScrollBar2Change(TObject*) { barChanged(1); }
void TForm1::ScrollBar3Change(TObject*) { barChanged(2); }
void TForm1::ScrollBar4Change(TObject*) { barChanged(3); }
void TForm1::ScrollBar5Change(TObject*) { barChanged(4); }
void TForm1::ScrollBar6Change(TObject*) { barChanged(5); }
void TForm1::ScrollBar7Change(TObject*) { barChanged(6); }
void TForm1::ScrollBar8Change(TObject*) { barChanged(7); }

void TForm1::N3Click(TObject*)
{
    // Values, bars and read-outs are each reset directly, so the result does not rely on
    // setPosition raising change events.
    x.fill(0);
    for (TScrollBar* bar : bars())
        bar->setPosition(0);
    for (int k = 0; k < kPoints; ++k)
        readOuts()[k]->setCaption("x" + IntToStr(k) + "=" + FloatToStr(0));
    Form1->Refresh();
}

void TForm1::Form1Paint(TObject*)
{
    // A sample of 100 uses 95% of the half-height and so stops short of the box edge.
    const double amp = 0.95 * H2 / 2;
    TCanvas* outer = PaintBox1->Canvas;
    TCanvas* signal = PaintBox2->Canvas;
    TCanvas* spectrum = PaintBox3->Canvas;
    ui::fillFace(outer, W1, H1);
    ui::fillFace(signal, W2, H2);
    ui::fillFace(spectrum, W3, H3);
    signal->Pen->Color = clBlack;
    spectrum->Pen->Color = clBlack;
    spectrum->Font->Size = 12;

    ui::drawLine(signal, 0, H2 / 2, W2, H2 / 2);
    ui::drawLine(signal, 0, 0, 0, H2);

    // Frequency axis: bins k = 0 .. 7 at v(k).
    const ui::GridX v{0.05 * W3, 0.9 * W3, kPoints};
    ui::drawLine(spectrum, 0.05 * W3, 0.9 * H3, 0.9 * W3, 0.9 * H3);
    ui::drawLine(spectrum, 0.05 * W3, 0.2 * H3, 0.05 * W3, 0.9 * H3);
    // Bins are 0.1125·W3 apart, so bin 1 lies at 0.1625·W3. Bin 0 falls on the vertical axis and
    // needs no tick.
    for (int k = 1; k < kPoints; ++k)
        ui::drawLine(spectrum, v.at(k), 0.9 * H3, v.at(k), 0.88 * H3);
    ui::BoxTexts spectrumTexts(PaintBox3);
    // Labels start 0.01·W3 left of their bins but keep the same spacing.
    for (int k = 0; k < kPoints; ++k)
        spectrumTexts.scaleLabel(0.04 * W3 + k * 0.9 * W3 / kPoints, 0.92 * H3, IntToStr(k));

    // Time axis: samples n = 0 .. 7 at u(n), 0.07·W2 .. 0.92·W2.
    const ui::GridX u{0.07 * W2, W2 * 0.85, kPoints - 1};
    for (int n = 0; n < kPoints; ++n) {
        ui::drawLine(signal, u.at(n), H2 / 2 - 0.02 * H2, u.at(n), H2 / 2 + 0.02 * H2);
        signal->TextOut(u.at(n), H2 / 2 + 0.05 * H2, IntToStr(n));
    }

    signal->Pen->Color = clHotLight;
    signal->Pen->Width = 5;
    ui::drawStems(signal, u, {H2 / 2, amp, 100}, x.data(), kPoints);
    signal->Pen->Width = 1;
    signal->Pen->Color = clBlack;

    // The list is rebuilt on every paint, so without clearing it the lines would pile up.
    ListBox1->Items->Clear();
    ListBox1->Items->Add("DFT値（N=8）");
    ListBox1->Items->Add("");
    directDft(x, re, im, magnitude);
    double M = 0;
    for (int k = 0; k < kPoints; ++k) {
        if (magnitude[k] > M)
            M = magnitude[k];
        ListBox1->Items->Add(dftLine(k, re[k], im[k]));
    }
    // All values 0: every stem keeps height 0.
    if (M == 0)
        M = 1000;

    spectrum->Pen->Color = clRed;
    spectrum->Pen->Width = 5;
    // Dividing by M makes the largest stem 0.6·H3 high, from the axis at 0.9·H3 up to 0.3·H3,
    // which leaves room for the title.
    ui::drawStems(spectrum, v, {0.9 * H3, 0.6 * H3, M}, magnitude.data(), kPoints);
    spectrum->Pen->Color = clBlack;
    spectrum->Pen->Width = 1;

    spectrumTexts.text(0.1 * W3, 0.1 * H3, "周波数スペクトル（最大値で正規化）");
}

void TForm1::N1Click(TObject*) { ui::closeForm(this); }
void TForm1::N4Click(TObject*) { ui::showHowToUse(ui::sectionReference("2.2.1")); }
void TForm1::N5Click(TObject*) { ui::showAbout("Pastrovel"); }

}  // namespace pastrovel
