/*
 * Paints the last design held by Form2 and computes no filter values itself. Form1Paint draws the
 * ideal outline and the curve on the linear and dB panels, then the impulse stems and the tap
 * list. Form2's paint must have filled the record first, which the Design button's handler
 * arranges by refreshing Form2 before this window. The save handlers call functions shared with
 * the design window, which refuse until a design is marked as shown.
 */
#include "Unit1.h"

#include "Unit2.h"
#include "ui/plot.h"

#include <QAbstractItemView>


namespace corvint {

using namespace vcl;

TForm1* Form1 = nullptr;

TForm1::TForm1()
{
    // The painting code uses these cached sizes instead of asking the boxes, so they must be set
    // before the first paint.
    ui::cachePaintBoxSizes(*this, {{&W1, &H1}, {&W2, &H2}, {&W3, &H3}, {&W4, &H4}, {&W5, &H5}, {&W6, &H6},
                                    {&W7, &H7}});
    ListBox1->setSelectionMode(QAbstractItemView::ExtendedSelection);
    ui::releaseTabKey();
}

// The ideal response of the design's type in a box of W × H, amplitude 1 (and
// 0 dB) at H - q; an edge f/fs lies at (f/fs)/0.5·W.
void TForm1::drawIdealOutline(TCanvas* plot, double W, double H, double q)
{
    const DesignRecord& d = Form2->design;
    const double top = H - q;
    // Edges f1 = 0.15 and f2 = 0.35 land at 0.3·W and 0.7·W. For low-pass and high-pass f2 is 0
    // and only x1 is used.
    const double x1 = d.f1 / 0.5 * W;
    const double x2 = d.f2 / 0.5 * W;
    switch (d.type) {
    case dsp::FilterType::lowPass:
        ui::drawLine(plot, 0, top, x1, top);
        ui::drawLine(plot, x1, top, x1, H);
        break;
    case dsp::FilterType::highPass:
        ui::drawLine(plot, x1, top, W, top);
        ui::drawLine(plot, x1, top, x1, H);
        break;
    case dsp::FilterType::bandPass:
        ui::drawLine(plot, x1, top, x2, top);
        ui::drawLine(plot, x1, top, x1, H);
        ui::drawLine(plot, x2, top, x2, H);
        break;
    case dsp::FilterType::bandStop:
        ui::drawLine(plot, 0, top, x1, top);
        ui::drawLine(plot, W, top, x2, top);
        ui::drawLine(plot, x1, top, x1, H);
        ui::drawLine(plot, x2, top, x2, H);
        break;
    }
}

void TForm1::Form1Paint(TObject*)
{
    const DesignRecord& d = Form2->design;
    const int N = d.order;
    TCanvas* linearFrame = PaintBox2->Canvas;
    TCanvas* linearPlot = PaintBox4->Canvas;
    TCanvas* dbFrame = PaintBox5->Canvas;
    TCanvas* dbPlot = PaintBox6->Canvas;

    ui::clearPlotPanel(linearFrame, W2, H2, linearPlot, W4, H4);
    ui::clearPlotPanel(dbFrame, W5, H5, dbPlot, W6, H6);
    const double q = 0.8 * H4;

    // The outlines come after the clearing, which would wipe them, and before the curves, which
    // then lie on top.
    drawIdealOutline(linearPlot, W4, H4, q);
    drawIdealOutline(dbPlot, W6, H6, q);
    const bool band = isBandFilter(d.type);
    // The texts of a panel are kept apart: an edge near 0 or fs/2 puts its
    // name where a frequency label goes.
    ui::BoxTexts linearTexts(PaintBox2);
    ui::BoxTexts dbTexts(PaintBox5);
    for (auto [texts, Wf, Hf, Wp] : {std::tuple{&linearTexts, W2, H2, W4}, std::tuple{&dbTexts, W5, H5, W6}}) {
        // The label goes on the outer box, so the edge's place in the plot is shifted by 0.07·Wf,
        // where the "0" label also stands.
        texts->tickLabel(0.07 * Wf + d.f1 / 0.5 * Wp, 0.95 * Hf, band ? "fc1" : "fc");
        if (band)
            texts->tickLabel(0.07 * Wf + d.f2 / 0.5 * Wp, 0.95 * Hf, "fc2");
    }

    linearPlot->Pen->Color = clBlue;
    dbPlot->Pen->Color = clBlue;
    ui::drawCurve(linearPlot, {0, W4, double(kPoints)}, {H4, q, 1}, d.amplitude.data(), 1, kPoints);
    // 0 dB lies at H6 - q and 100 dB span q pixels, so -100 dB meets the bottom edge and -50 dB
    // the tick at H6 - q / 2.
    ui::drawCurve(dbPlot, {0, W6, double(kPoints)}, {H6 - q, q, 100}, d.decibels.data(), 1, kPoints);
    linearPlot->Pen->Color = clBlack;
    dbPlot->Pen->Color = clBlack;

    const QString halfRate = FloatToStr(d.fs / 2);
    ui::drawTexts(linearTexts, W2, H2,
                   {{0.4, 0, "振幅特性（リニア）"}, {0.07, 0.95, "0"}, {0.9, 0.95, halfRate}, {0.04, 0.93, "0"},
                    {0.04, 0.21, "1"}});
    ui::drawTexts(dbTexts, W5, H5, {{0.4, 0, "振幅特性（デシベル）"}, {0.07, 0.95, "0"}, {0.9, 0.95, halfRate}});
    ui::tickIn(dbPlot, H6 - q / 2);
    ui::drawTexts(dbTexts, W5, H5, {{0.02, 0.57, "-50"}, {0.01, 0.91, "-100"}, {0.04, 0.21, "0"}});

    TCanvas* impulseFrame = PaintBox1->Canvas;
    TCanvas* impulsePlot = PaintBox3->Canvas;
    ui::clearPlotPanel(impulseFrame, W1, H1, impulsePlot, W3, H3);
    ui::drawLine(impulsePlot, W3 / 2, 0, W3 / 2, H3);
    // With zero at 0.7·H3 a tap of 1 reaches the top, and the 0.3·H3 below holds negative taps
    // down to about -0.43.
    ui::drawLine(impulsePlot, 0, 0.7 * H3, W3, 0.7 * H3);
    impulsePlot->Pen->Color = clRed;
    impulsePlot->Pen->Width = 3;
    ui::drawStems(impulsePlot, {0, W3, double(N)}, {0.7 * H3, 0.7 * H3, 1}, d.taps.data(), N + 1);
    impulsePlot->Pen->Color = clBlack;
    impulsePlot->Pen->Width = 1;
    ui::drawTexts(impulseFrame, W1, H1,
                   {{0.46, 0, "インパルス応答"}, {0.03, 0.95, "0"}, {0.49, 0.95, IntToStr(N / 2)},
                    {0.96, 0.95, IntToStr(N)}, {0.02, 0.65, "0"}, {0.02, 0.05, "1"}});

    // Every paint refills the list; without the clearing a repaint would append the taps again.
    // Order 50 gives 51 rows, h(0) to h(50).
    ListBox1->Items->Clear();
    for (int n = 0; n <= N; ++n)
        ListBox1->Items->Add("h(" + IntToStr(n) + ")=" + FormatFloat("0.##########", d.taps[std::size_t(n)]));

    TCanvas* listTitle = PaintBox7->Canvas;
    listTitle->Brush->Color = clBtnFace;
    listTitle->TextOut(W7 / 2 - 40, 0, "フィルタ係数");

    // Unlocks the exports of both windows, which test this flag.
    Form2->designed = true;
}

void TForm1::N2Click(TObject*) { saveCoefficients(SaveDialog1); }
void TForm1::N5Click(TObject*) { saveAmplitude(SaveDialog2, ui::AmplitudeUnit::linear); }
void TForm1::N6Click(TObject*) { saveAmplitude(SaveDialog2, ui::AmplitudeUnit::decibels); }
void TForm1::N3Click(TObject*) { ui::closeForm(this); }
void TForm1::N7Click(TObject*) { ui::showHowToUse(ui::sectionReference("4.4.6")); }
void TForm1::N8Click(TObject*) { ui::showAbout("Corvint", ui::AboutStyle::NoVersion); }

}  // namespace corvint
