/*
 * Turns ten gains, an order and a window choice into a filter, then draws and exports it. The
 * scroll bar handlers only store a parameter and refresh the form; the paint handler redoes the
 * whole design and overwrites the stored taps and amplitudes. The export handlers write those
 * stored arrays without recomputing, so a file holds what the last paint produced.
 */
#include "Unit1.h"

#include "dsp/frequency_response.h"
#include "ui/plot.h"
#include "ui/text_exports.h"

#include <algorithm>
#include <cmath>

namespace ulvestra {

using namespace vcl;

TForm1* Form1 = nullptr;

namespace {

// The radio group's positions.
constexpr dsp::WindowKind kWindows[] = {dsp::WindowKind::rectangular, dsp::WindowKind::hanning,
                                        dsp::WindowKind::hamming, dsp::WindowKind::blackman};

// dB values: -80 where the amplitude is exactly 0.
constexpr dsp::DecibelFloor kFloor{0.0, -80.0};

// The smallest stem scale.
constexpr double kLeastPeak = 0.00001;

}  // namespace

TForm1::TForm1()
{
    // The sizes have no initial values in the class, so this must come before the division of W2
    // below.
    ui::cachePaintBoxSizes(*this, {{&W1, &H1}, {&W2, &H2}, {&W3, &H3}, {&W4, &H4}, {&W5, &H5}, {&W6, &H6}});
    bandWidthPx = W2 / 10;
    releaseTabKey();
    allocate();
}

// The arrays of the order M, all zero.
void TForm1::allocate()
{
    half.assign(std::size_t(M) + 1, 0.0);
    taps.assign(std::size_t(2 * M) + 1, 0.0);
    linear.assign(kPoints + 1, 0.0);
    // Zero amplitude is the floor in dB, so this matches the zeros in the linear array.
    decibels.assign(kPoints + 1, kFloor.value);
    peak = kLeastPeak;
}

void TForm1::gainChanged(int k, TScrollBar* bar)
{
    // The scale runs downwards: position 0 gives gain 2, position 100 gives 1 and position 200
    // gives 0.
    gains[std::size_t(k)] = (200 - bar->Position()) / 100.0;
    Form1->Refresh();
    // Nothing here clears this flag again, and changing only the order or the window does not set
    // it.
    designed = true;
}

// Bars are numbered from 1 and gains from 0, so the first bar sets the lowest band.
void TForm1::ScrollBar1Change(TObject*) { gainChanged(0, ScrollBar1); }
void TForm1::ScrollBar2Change(TObject*) { gainChanged(1, ScrollBar2); }
void TForm1::ScrollBar3Change(TObject*) { gainChanged(2, ScrollBar3); }
void TForm1::ScrollBar4Change(TObject*) { gainChanged(3, ScrollBar4); }
void TForm1::ScrollBar5Change(TObject*) { gainChanged(4, ScrollBar5); }
void TForm1::ScrollBar6Change(TObject*) { gainChanged(5, ScrollBar6); }
void TForm1::ScrollBar7Change(TObject*) { gainChanged(6, ScrollBar7); }
void TForm1::ScrollBar8Change(TObject*) { gainChanged(7, ScrollBar8); }
void TForm1::ScrollBar9Change(TObject*) { gainChanged(8, ScrollBar9); }
void TForm1::ScrollBar10Change(TObject*) { gainChanged(9, ScrollBar10); }

void TForm1::ScrollBar11Change(TObject*)
{
    M = ScrollBar11->Position();
    // M sets the array lengths: M = 25 gives 26 half values and 51 taps, while the caption shows
    // the order, 50.
    allocate();
    Label3->setCaption("N=" + IntToStr(2 * M));
    Form1->Refresh();
}

void TForm1::Form1Paint(TObject*)
{
    const int index = RadioGroup1->ItemIndex();
    // An index outside 0 .. 3, such as -1 for no selection, falls back to the rectangular window.
    const dsp::WindowKind kind = kWindows[index >= 0 && index < 4 ? index : 0];
    TCanvas* linearFrame = PaintBox1->Canvas;
    TCanvas* linearPlot = PaintBox2->Canvas;
    TCanvas* dBFrame = PaintBox3->Canvas;
    TCanvas* dBPlot = PaintBox4->Canvas;
    TCanvas* tapPlot = PaintBox6->Canvas;

    ui::clearPlotPanel(linearFrame, W1, H1, linearPlot, W2, H2);
    ui::clearPlotPanel(dBFrame, W3, H3, dBPlot, W4, H4);
    ui::clearPlotPanel(PaintBox5->Canvas, W5, H5, tapPlot, W6, H6);

    // The desired staircase: gain 2 reaches 0.1 of the height.
    linearPlot->Brush->Color = clMoneyGreen;
    linearPlot->Pen->Color = clMoneyGreen;
    // Gain 1 puts the top of a step at 0.55·H2. The steps are filled before the amplitude curve,
    // which uses the same 0.45·H2 per unit and would otherwise be hidden.
    for (int k = 0; k < kBands; ++k)
        linearPlot->Rectangle(k * W2 / 10, H2 - 0.45 * H2 * gains[std::size_t(k)], (k + 1) * W2 / 10, H2);
    linearPlot->Brush->Color = clWhite;
    linearPlot->Pen->Color = clBlack;

    linearFrame->Brush->Color = clBtnFace;
    linearFrame->TextOut(10, 0.86 * H1, "0");
    linearFrame->TextOut(10, 0.46 * H1, "1");
    linearFrame->TextOut(10, 0.06 * H1, "2");
    for (int k = 0; k < kBands; ++k) {
        const double G = gains[std::size_t(k)];
        linearPlot->TextOut(k * W2 / 10 + 10, H2 - 0.45 * H2 * G - 25, FloatToStr(G));
    }
    linearFrame->TextOut(0.04 * W1, 0.93 * H1, "0");
    for (int i = 1; i <= 5; ++i)
        linearFrame->TextOut(0.2 * W2 * i + 0.03 * W1, 0.93 * H1, FloatToStr(0.1 * i));

    // The design and its responses.
    half = designFromBandGains(gains, M, kind);
    // The half response is enough for the amplitudes, but the stems and the coefficient file need
    // both sides.
    taps = dsp::fullTaps(half);
    linear = dsp::zeroPhaseMagnitudes(half, kPoints);
    decibels = dsp::decibelsOf(linear.data(), kPoints + 1, kFloor);

    linearPlot->Pen->Color = clBlack;
    ui::drawCurve(linearPlot, {0, W2, kPoints}, {H2, 0.45 * H2, 1}, linear.data(), 1, kPoints);
    dBPlot->Pen->Color = clRed;
    // 0 dB lies at 0.2·H4 and -80 dB at the bottom edge, since 0.2 + 0.8 = 1.
    ui::drawCurve(dBPlot, {0, W4, kPoints}, {0.2 * H4, 0.8 * H4, 80}, decibels.data(), 1, kPoints);
    dBPlot->Pen->Color = clBlack;

    ui::drawTexts(dBFrame, W3, H3, {{0.02, 0.16, "0"}, {0, 0.5, "-40"}, {0, 0.86, "-80"}, {0.04, 0.93, "0"}});
    for (int i = 1; i <= 5; ++i)
        dBFrame->TextOut(0.03 * W3 + i * W4 / 5, 0.93 * H3, FloatToStr(0.1 * i));

    // Starting from the least scale keeps the divisor above 0 when all gains are 0. Scanning one
    // half suffices because the other mirrors it.
    peak = kLeastPeak;
    for (double h : half)
        peak = std::max(peak, std::fabs(h));

    // The impulse response as stems about the middle of the box.
    ui::drawLine(tapPlot, 0.02 * W6, H6 / 2, 0.98 * W6, H6 / 2);
    ui::drawLine(tapPlot, 0.02 * W6, 0.95 * H6, 0.02 * W6, 0.05 * H6);
    tapPlot->Pen->Color = clBlue;
    tapPlot->Pen->Width = 2;
    // The 2M + 1 stems span 2M intervals, so the horizontal range is one less than the count.
    ui::drawStems(tapPlot, {0.02 * W6, 0.96 * W6, double(2 * M)}, {H6 / 2, 0.45 * H6, peak}, taps.data(),
                   2 * M + 1);
    tapPlot->Pen->Color = clBlack;
    tapPlot->Pen->Width = 1;
}

// Before any gain has moved, an export is refused once.
bool TForm1::exportAllowed()
{
    if (!designed) {
        ShowMessage("フィルタを設計して下さい。");
        // Setting the flag here lets the next attempt through with the gains as they stand.
        designed = true;
        return false;
    }
    return true;
}

void TForm1::N4Click(TObject*)
{
    if (exportAllowed())
        ui::saveAmplitudeCsv(SaveDialog1, linear.data(), kPoints, ui::AmplitudeUnit::linear, kFloor,
                              dsp::ResponseRowFormat::exponentY);
}

void TForm1::N5Click(TObject*)
{
    // The linear amplitudes are passed here too; the unit argument selects dB, with the same floor
    // as the plot.
    if (exportAllowed())
        ui::saveAmplitudeCsv(SaveDialog1, linear.data(), kPoints, ui::AmplitudeUnit::decibels, kFloor,
                              dsp::ResponseRowFormat::exponentY);
}

void TForm1::N6Click(TObject*)
{
    if (exportAllowed())
        ui::saveFirCoefficients(SaveDialog2, {2 * M, taps});
}

void TForm1::N2Click(TObject*) { ui::closeForm(this); }
void TForm1::N7Click(TObject*) { ui::showHowToUse(ui::sectionReference("4.4.7")); }
void TForm1::N8Click(TObject*) { ui::showAbout("Ulvestra"); }

}  // namespace ulvestra
