/*
 * Shows a window function and its spectrum for the chosen order and kind. The bar handler stores N
 * and asks for a repaint; the paint handler reads the radio group, recomputes the whole view and
 * then draws it, so the plots follow whatever N and the selection are at that moment.
 */
#include "Unit1.h"

#include "dsp/frequency_response.h"
#include "ui/plot.h"

namespace norvelak {

using namespace vcl;

TForm1* Form1 = nullptr;

dsp::WindowKind windowAt(int itemIndex)
{
    // Index 0 and an empty selection of -1 both end in the default, the rectangular window.
    switch (itemIndex) {
    case 1: return dsp::WindowKind::hanning;
    case 2: return dsp::WindowKind::blackman;
    case 3: return dsp::WindowKind::hamming;
    default: return dsp::WindowKind::rectangular;
    }
}

void computeWindowView(dsp::WindowKind kind, int N, WindowView& view)
{
    // N must be even and at most kMaxOrder: N / 2 is an integer division, and w holds kMaxOrder +
    // 1 values. N = 4 gives the offsets -2 .. 2.
    for (int i = 0; i <= N; ++i)
        view.w[i] = dsp::windowWeight(kind, i - N / 2, N);
    // The double(N) keeps the division fractional: with N = 4, j = 45 gives 0.5 - 2 = -1.5.
    for (int j = 0; j <= kPoints; ++j)
        view.curve[j] = dsp::windowWeight(kind, double(N) * j / kPoints - N / 2, N);
    // The window as a half response: c[n] = w[N/2 - n].
    std::vector<double> half(std::size_t(N / 2) + 1);
    // Only the centre and one side are passed on, which relies on the window being symmetric. For
    // N = 4, half takes w[2], w[1], w[0].
    for (int n = 0; n <= N / 2; ++n)
        half[std::size_t(n)] = view.w[N / 2 - n];
    const auto magnitude = dsp::zeroPhaseMagnitudes(half, kPoints);
    for (int j = 0; j <= kPoints; ++j) {
        view.amp[j] = magnitude[std::size_t(j)];
        view.dB[j] = dsp::decibels(view.amp[j], dsp::kFloorMinus100);
    }
}

TForm1::TForm1()
{
    ui::cachePaintBoxSizes(*this, {{&W1, &H1}, {&W2, &H2}, {&W3, &H3}, {&W4, &H4}});
    ui::releaseTabKey();
}

void TForm1::ScrollBar1Change(TObject*)
{
    // Position 9 gives N = 4 and position 2 gives N = 18; a lower position would take N past the
    // arrays of WindowView.
    N = 22 - 2 * ScrollBar1->Position();
    Label1->setCaption("N=" + IntToStr(N));
    Form1->Refresh();
}

void TForm1::Form1Paint(TObject*)
{
    TCanvas* windowFrame = PaintBox1->Canvas;
    TCanvas* dbFrame = PaintBox2->Canvas;
    TCanvas* windowPlot = PaintBox3->Canvas;
    TCanvas* dbPlot = PaintBox4->Canvas;
    ui::clearPlotPanel(windowFrame, W1, H1, windowPlot, W3, H3);
    ui::clearPlotPanel(dbFrame, W2, H2, dbPlot, W4, H4);

    // The distances from the centre under the stems.
    for (int i = 0; i <= N; ++i)
        windowFrame->TextOut(0.04 * W1 + 0.05 * W3 + 0.9 * W3 * i / N, 0.94 * H1, IntToStr(i - N / 2));

    ui::drawLine(windowPlot, 0, 0.1 * H3, 0.02 * W3, 0.1 * H3);
    ui::drawTexts(windowFrame, W1, H1, {{0.03, 0.13, "1"}, {0.03, 0.9, "0"}});

    ui::drawTexts(dbFrame, W2, H2, {{0.05, 0.94, "0"}, {0.92, 0.94, "0.5"}});
    ui::drawLine(dbPlot, 0, 0.3 * H4, 0.02 * W4, 0.3 * H4);
    ui::drawLine(dbPlot, 0, 0.65 * H4, 0.02 * W4, 0.65 * H4);
    ui::drawTexts(dbFrame, W2, H2, {{0.03, 0.3, "0"}, {0.0, 0.61, "-50"}});

    // This has to precede the curves and stems below, which read view.
    computeWindowView(windowAt(RadioGroup1->ItemIndex()), N, view);

    const ui::ValueY windowY{H3, 0.9 * H3, 1};
    windowPlot->Pen->Color = clRed;
    windowPlot->Pen->Width = 3;
    ui::drawStems(windowPlot, {0.05 * W3, 0.9 * W3, double(N)}, windowY, view.w, N + 1);

    windowPlot->Pen->Width = 1;
    windowPlot->Pen->Color = clActiveBorder;
    ui::drawCurve(windowPlot, {0.05 * W3, 0.9 * W3, double(kPoints)}, windowY, view.curve, 1, kPoints);
    windowPlot->Pen->Color = clBlack;

    dbPlot->Pen->Color = clBlue;
    // 0 dB lies at 0.3·H4, so -50 dB falls at 0.3·H4 + 0.35·H4 = 0.65·H4, on its tick, and the
    // -100 floor on the bottom edge.
    ui::drawCurve(dbPlot, {0, W4, double(kPoints)}, {0.3 * H4, 0.7 * H4, 100}, view.dB, 1, kPoints);
    dbPlot->Pen->Color = clBlack;
}

void TForm1::N2Click(TObject*) { ui::closeForm(this); }
void TForm1::N3Click(TObject*) { ui::showHowToUse(ui::sectionReference("4.4")); }
void TForm1::N4Click(TObject*) { ui::showAbout("Norvelak"); }

}  // namespace norvelak
