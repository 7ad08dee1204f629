#include "Unit2.h"

#include "ui/plot.h"

#include <cmath>
#include <numbers>
#include <vector>

namespace ombrevin {

using namespace vcl;

TForm2* Form2 = nullptr;

void truncatedSinc(double f, int N, double* h)
{
    h[0] = 2 * f;
    for (int n = 1; n <= N / 2; ++n) {
        const double w = 2 * std::numbers::pi * f * n;
        h[n] = std::sin(w) * 2 * f / w;
    }
}

double zeroPhaseMagnitude(const double* h, int N, double omega)
{
    double sum = h[0];
    for (int n = 1; n <= N / 2; ++n)
        sum += 2 * h[n] * std::cos(omega * n);
    return std::fabs(sum);
}

// Hundredths of fs, scaled before the division so that a read-out is the
// decimal the bar stands for; a frequency so large that the product
// overflows is scaled after it.
namespace {
double hundredthsOf(int hundredths, double fs)
{
    const double value = hundredths * fs / 100;
    return std::isfinite(value) ? value : fs * (hundredths / 100.0);
}
}  // namespace

// The base loads the form and binds the handlers; the paint reads the box
// sizes itself, and no Tab key-up is sent.
TForm2::TForm2() {}

void TForm2::ScrollBar1Change(TObject*)
{
    N = 200 - 2 * ScrollBar1->Position();
    Label1->setCaption("N=" + IntToStr(N));
    Form2->Refresh();
}

void TForm2::ScrollBar2Change(TObject*)
{
    fcHundredths = 50 - ScrollBar2->Position();
    fc = hundredthsOf(fcHundredths, fs);
    Label2->setCaption("fc=" + FloatToStr(fc));
    Form2->Refresh();
}

// A new sampling frequency rescales fc so that fc/fs stays. A frequency of 0
// (or one so small that fc would vanish) would leave fc/fs undefined: it is
// refused and fc and fs stay; a text that is not a number is refused by the
// conversion's own report.
void TForm2::Button2Click(TObject*)
{
    Button2->setEnabled(false);
    struct Enable {
        TButton* button;
        ~Enable() { button->setEnabled(true); }
    } enableAgain{Button2};

    const double v = StrToFloat(Edit1->Text());
    const double newFc = hundredthsOf(fcHundredths, v);
    if (v == 0 || newFc == 0 || !std::isfinite(newFc)) {
        ShowMessage("サンプリング周波数には0以外の数値を入力して下さい。");
        return;
    }
    fc = newFc;
    fs = v;
    Label2->setCaption("fc=" + FloatToStr(fc));
    Label5->setCaption(FloatToStr(hundredthsOf(49, fs)));
    Label6->setCaption(FloatToStr(hundredthsOf(1, fs)));
    Form2->Refresh();
}

void TForm2::Button1Click(TObject*)
{
    Button1->setEnabled(false);
    ListBox1->Items->Clear();
    for (int n = -N / 2; n <= N / 2; ++n)
        ListBox1->Items->Add("h(" + IntToStr(n) + ")=" + FormatFloat("0.########", h[std::abs(n)]));
    Button1->setEnabled(true);
}

void TForm2::FormPaint(TObject*)
{
    ui::cachePaintBoxSizes(*this, {{&W1, &H1}, {&W2, &H2}, {&W3, &H3}, {&W4, &H4}});
    TCanvas* impulseFrame = PaintBox1->Canvas;
    TCanvas* amplitudeFrame = PaintBox2->Canvas;
    TCanvas* impulse = PaintBox3->Canvas;
    TCanvas* amplitude = PaintBox4->Canvas;
    ui::clearPlotPanel(impulseFrame, W1, H1, impulse, W3, H3);
    ui::clearPlotPanel(amplitudeFrame, W2, H2, amplitude, W4, H4);

    const double f = fcHundredths / 100.0;
    truncatedSinc(f, N, h);

    // Stems of n = -N/2 .. N/2 from the zero level at 0.7 of the height; a
    // value of 1 would reach the top edge.
    const double v = 0.7 * H3;
    ui::drawLine(impulse, W3 / 2, 0, W3 / 2, H3);
    ui::drawLine(impulse, 0, v, W3, v);
    std::vector<double> taps;
    for (int n = -N / 2; n <= N / 2; ++n)
        taps.push_back(h[std::abs(n)]);
    impulse->Pen->Color = clRed;
    impulse->Pen->Width = 2;
    ui::drawStems(impulse, {0, W3, double(N)}, {v, v, 1}, taps.data(), N + 1);
    impulse->Pen->Color = clBlack;
    impulse->Pen->Width = 1;
    ui::BoxTexts impulseLabels(impulseFrame);
    ui::drawTexts(impulseLabels, W1, H1,
                   {{0.04, 0.95, IntToStr(-N / 2)},
                    {0.495, 0.95, "0"},
                    {0.94, 0.95, IntToStr(N / 2)},
                    {0.03, 0.64, "0"},
                    {0.03, 0.03, "1"}});

    // The ideal response: 1 up to the cut-off; the axis runs to fs/2.
    const double am = 0.8 * H4;
    const double xc = 2 * f * W4;
    ui::drawLine(amplitude, 0, H4 - am, xc, H4 - am);
    ui::drawLine(amplitude, xc, H4 - am, xc, H4);
    for (int t = 0; t <= kPoints; ++t)
        A[t] = zeroPhaseMagnitude(h, N, t * std::numbers::pi / kPoints);
    amplitude->Pen->Color = clBlue;
    amplitude->Pen->Width = 2;
    ui::drawCurve(amplitude, {0, W4, double(kPoints)}, {H4, am, 1}, A, 1, kPoints);
    amplitude->Pen->Color = clBlack;
    amplitude->Pen->Width = 1;
    ui::BoxTexts amplitudeLabels(amplitudeFrame);
    ui::drawTexts(amplitudeLabels, W2, H2, {{0.05, 0.9, "0"}});
    // The cut-off under the edge of the ideal response.
    amplitudeLabels.text(0.03 * W2 + 2 * f * W4, 0.95 * H2, "fc=" + FloatToStr(fc));
    ui::drawTexts(amplitudeLabels, W2, H2, {{0.94, 0.9, FloatToStr(fs / 2)}, {0.03, 0.87, "0"}, {0.03, 0.18, "1"}});
}

void TForm2::N1Click(TObject*) { ui::closeForm(this); }
void TForm2::N3Click(TObject*) { ui::showHowToUse(ui::sectionReference("2.9.1")); }
void TForm2::N4Click(TObject*) { ui::showAbout("Ombrevin"); }

}  // namespace ombrevin
