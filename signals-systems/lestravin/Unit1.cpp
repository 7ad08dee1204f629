/*
 * Builds a waveform from six sine components and draws the sum and each component in its own
 * panel. The change handlers convert a bar position into an amplitude, a phase or the overall
 * factor, store it in the window and request a repaint. Painting does the rest: it recomputes the
 * sum, derives the plot scale from its peak and then draws the components. Nothing computed is
 * carried over between paints, so a handler needs only to store its input before refreshing.
 */
#include "Unit1.h"

#include "ui/plot.h"

#include <cmath>
#include <numbers>

namespace lestravin {

using namespace vcl;

// The change routines repaint through this pointer, so it must be set before a bar event reaches
// them.
TForm1* Form1 = nullptr;

// For k = 2, theta = 0 and i = 125 the angle is 2π·250/1000 = π/2, so the result is a.
double harmonicAt(int k, double a, double theta, int i)
{
    return a * std::sin(2 * std::numbers::pi * k * i / kPoints - theta);
}

double synthesize(const double (&a)[kHarmonics], const double (&theta)[kHarmonics], double c,
                  double (&x)[kPoints + 1])
{
    double peak = 0;
    // Both ends of the period are computed, so the curve closes with the value it began with,
    // apart from rounding.
    for (int i = 0; i <= kPoints; ++i) {
        double sum = 0;
        for (int k = 1; k <= kHarmonics; ++k)
            sum += c * harmonicAt(k, a[k - 1], theta[k - 1], i);
        x[i] = sum;
        if (std::fabs(sum) > peak)
            peak = std::fabs(sum);
    }
    return peak;
}

// Adding 1 after truncation keeps the scale above the peak and never 0: 2.4 gives 3, 3.0 gives 4,
// and a silent sum gives 1.
int sumScale(double peak) { return int(std::trunc(peak)) + 1; }

// The base loads the form and binds the handlers; no Tab key-up is sent.
TForm1::TForm1()
{
    // Entry 0 stays unused so that the subscripts match the paint box numbers.
    ui::cachePaintBoxSizes(*this, {{&W[1], &H[1]},   {&W[2], &H[2]},   {&W[3], &H[3]},   {&W[4], &H[4]},
                                    {&W[5], &H[5]},   {&W[6], &H[6]},   {&W[7], &H[7]},   {&W[8], &H[8]},
                                    {&W[9], &H[9]},   {&W[10], &H[10]}, {&W[11], &H[11]}, {&W[12], &H[12]},
                                    {&W[13], &H[13]}, {&W[14], &H[14]}});
    // These arrays have no initialisers in the class, so they must be filled before the first
    // paint reads them.
    for (int k = 0; k < kHarmonics; ++k) {
        a[k] = 1.0;
        theta[k] = 0;
    }
}

// Bar k sets a(k) from 1 at the top to -1 at the bottom in hundredths.
void TForm1::amplitudeChanged(int k)
{
    // Bar and label are looked up by a name built from k, so renumbering them in the form breaks
    // this. Harmonics count from 1 but the array from 0, hence k - 1 below.
    const int position = find<TScrollBar>(QByteArray("ScrollBar" + QByteArray::number(k)).constData())->Position();
    a[k - 1] = position / -100.0;
    find<TLabel>(QByteArray("Label" + QByteArray::number(k)).constData())
        ->setCaption("a" + IntToStr(k) + "=" + FloatToStr(a[k - 1]));
    Form1->Refresh();
}

// Bar k + 6 sets θ(k) from 180° at the top to -180° at the bottom.
void TForm1::phaseChanged(int k)
{
    const int position =
        find<TScrollBar>(QByteArray("ScrollBar" + QByteArray::number(k + kHarmonics)).constData())->Position();
    // Stored in radians for the sine, while the read-out shows degrees: position -90 gives π/2 and
    // "90°".
    theta[k - 1] = -position * std::numbers::pi / 180;
    find<TLabel>(QByteArray("Label" + QByteArray::number(k + kHarmonics)).constData())
        ->setCaption("θ" + IntToStr(k) + "=" + IntToStr(-position) + "°");
    Form1->Refresh();
}

void TForm1::ScrollBar1Change(TObject*) { amplitudeChanged(1); }
void TForm1::ScrollBar2Change(TObject*) { amplitudeChanged(2); }
void TForm1::ScrollBar3Change(TObject*) { amplitudeChanged(3); }
void TForm1::ScrollBar4Change(TObject*) { amplitudeChanged(4); }
void TForm1::ScrollBar5Change(TObject*) { amplitudeChanged(5); }
void TForm1::ScrollBar6Change(TObject*) { amplitudeChanged(6); }
// Bars 7 .. 12 pass harmonic numbers 1 .. 6; phaseChanged adds the six back to find the controls.
void TForm1::ScrollBar7Change(TObject*) { phaseChanged(1); }
void TForm1::ScrollBar8Change(TObject*) { phaseChanged(2); }
void TForm1::ScrollBar9Change(TObject*) { phaseChanged(3); }
void TForm1::ScrollBar10Change(TObject*) { phaseChanged(4); }
void TForm1::ScrollBar11Change(TObject*) { phaseChanged(5); }
void TForm1::ScrollBar12Change(TObject*) { phaseChanged(6); }

void TForm1::ScrollBar13Change(TObject*)
{
    // Position 250 gives 1.0, the initial factor; lower positions give larger factors.
    c = (350 - ScrollBar13->Position()) / 100.0;
    Form1->Refresh();
}

void TForm1::Form1Paint(TObject*)
{
    TCanvas* outer[kHarmonics + 1];
    TCanvas* inner[kHarmonics + 1];
    // Boxes are paired by number, outer odd and inner even: panel 3 uses PaintBox7 and PaintBox8.
    for (int b = 0; b <= kHarmonics; ++b) {
        outer[b] = find<TPaintBox>(QByteArray("PaintBox" + QByteArray::number(2 * b + 1)).constData())->Canvas;
        inner[b] = find<TPaintBox>(QByteArray("PaintBox" + QByteArray::number(2 * b + 2)).constData())->Canvas;
    }
    // Panel b: the sum for b = 0, harmonic b otherwise; each inner box gets
    // its zero line across the middle.
    for (int b = 0; b <= kHarmonics; ++b) {
        const double Wi = W[2 * b + 2], Hi = H[2 * b + 2];
        ui::clearPlotPanel(outer[b], W[2 * b + 1], H[2 * b + 1], inner[b], Wi, Hi);
        ui::drawLine(inner[b], 0, Hi / 2, Wi, Hi / 2);
    }

    // Must come before the drawing below, which needs both the refreshed x and the scale taken
    // from its peak.
    const double M = synthesize(a, theta, c, x);
    const int S = sumScale(M);

    TCanvas* sum = inner[0];
    sum->Pen->Color = clBlue;
    // Zero lies at mid-height and a value of S would reach the top edge, so the peak stays just
    // inside.
    ui::drawCurve(sum, {0, W[2], double(kPoints)}, {H[2] / 2, H[2] / 2, double(S)}, x, 1, kPoints);
    sum->Pen->Color = clBlack;
    ui::drawTexts(outer[0], W[1], H[1],
                   {{0.995, 0.46, "t"},
                    {0.05, 0.95, "0"},
                    {0.98, 0.95, "T"},
                    {0.02, 0.9, "-" + IntToStr(S)},
                    {0.025, 0.46, "0"},
                    {0.025, 0.02, IntToStr(S)}});

    static const char* const titles[kHarmonics] = {"基本波",     "第2高調波", "第3高調波",
                                                   "第4高調波", "第5高調波", "第6高調波"};
    for (int k = 1; k <= kHarmonics; ++k)
        ui::drawTexts(outer[k], W[2 * k + 1], H[2 * k + 1], {{0.015, 0.7, "-1"}, {0.02, 0.1, "1"}});
    for (int k = 1; k <= kHarmonics; ++k)
        ui::drawTexts(inner[k], W[2 * k + 2], H[2 * k + 2], {{0.02, 0.1, QString::fromUtf8(titles[k - 1])}});

    // Each component on a fixed scale of ±1.1 and without the overall factor.
    double component[kPoints + 1];
    for (int k = 1; k <= kHarmonics; ++k) {
        const double Wi = W[2 * k + 2], Hi = H[2 * k + 2];
        for (int j = 0; j <= kPoints; ++j)
            component[j] = harmonicAt(k, a[k - 1], theta[k - 1], j);
        inner[k]->Pen->Color = clRed;
        // With 1.1 as full scale, an amplitude of 1 reaches about 91% of the half-height, and
        // panels can be compared with each other.
        ui::drawCurve(inner[k], {0, Wi, double(kPoints)}, {Hi / 2, Hi / 2, 1.1}, component, 1, kPoints);
        inner[k]->Pen->Color = clBlack;
        ui::drawTexts(outer[k], W[2 * k + 1], H[2 * k + 1], {{0.97, 0.43, "t"}, {0.04, 0.83, "0"}, {0.95, 0.83, "T"}});
    }
}

void TForm1::N1Click(TObject*) { ui::closeForm(this); }
void TForm1::N3Click(TObject*) { ui::showHowToUse(ui::sectionReference("2.1.1")); }
void TForm1::N4Click(TObject*) { ui::showAbout("Lestravin", ui::AboutStyle::DisclaimerOnOneLine); }

}  // namespace lestravin
