#include "Unit1.h"

#include "Unit2.h"
#include "dsp/frequency_response.h"
#include "dsp/window_design.h"
#include "quantization.h"
#include "ui/plot.h"
#include "ui/box_clearing.h"
#include "ui/text_exports.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace selvodan {

using namespace vcl;

TForm1* Form1 = nullptr;

namespace {

// The radio group's positions.
constexpr dsp::WindowKind kWindows[] = {dsp::WindowKind::rectangular, dsp::WindowKind::hanning,
                                        dsp::WindowKind::blackman, dsp::WindowKind::hamming};

// The full band's floors before and after quantization; the passband's, for
// an amplitude that vanishes there (all taps quantized to 0).
constexpr dsp::DecibelFloor kBeforeFloor = dsp::kFloorMinus100;
constexpr dsp::DecibelFloor kAfterFloor = dsp::kFloorMinus80;
constexpr dsp::DecibelFloor kPassBandFloor = dsp::kFloorMinus100;

// The passband plot is scaled by the dB value at fc; at 0 dB it takes this
// value instead.
constexpr double kLeastEdgeDecibels = 0.01;

// Disables a button for the life of the guard, on every path out.
class ButtonHeld {
public:
    explicit ButtonHeld(TButton* button) : button_(button) { button_->setEnabled(false); }
    ~ButtonHeld() { button_->setEnabled(true); }
    ButtonHeld(const ButtonHeld&) = delete;
    ButtonHeld& operator=(const ButtonHeld&) = delete;

private:
    TButton* button_;
};

}  // namespace

TForm1::TForm1()
{
    ui::cachePaintBoxSizes(*this, {{&W1, &H1}, {&W2, &H2}, {&W3, &H3}, {&W4, &H4}});
    N = 40;
    releaseTabKey();
}

void TForm1::ScrollBar1Change(TObject*)
{
    N = 100 - 2 * ScrollBar1->Position();
    Label5->setCaption("N=" + IntToStr(N));
    Form1->Refresh();
}

void TForm1::ScrollBar2Change(TObject*)
{
    fc = (50 - ScrollBar2->Position()) / 100.0;
    Label6->setCaption("fc=" + FloatToStr(fc));
    Form1->Refresh();
}

void TForm1::ScrollBar3Change(TObject*)
{
    BITS = 16 - ScrollBar3->Position();
    Label9->setCaption("ビット長 BITS=" + IntToStr(BITS));
    Form1->Refresh();
}

void TForm1::Button1Click(TObject*)
{
    ButtonHeld held(Button1);
    Form2->Show();
    Form2->Refresh();
}

// fullBand (with the given floor) and passBand of the symmetric taps h[0 .. N].
void TForm1::computeResponses(const double* h, dsp::DecibelFloor fullBandFloor)
{
    const int half = N / 2;
    const std::span<const double> c(h + half, std::size_t(half) + 1);
    for (int k = 0; k <= kPoints; ++k) {
        const double full = std::fabs(dsp::zeroPhaseAmplitude(c, dsp::gridAngle(k, kPoints)));
        const double pass = std::fabs(dsp::zeroPhaseAmplitude(c, 2 * std::numbers::pi * fc * k / kPoints));
        fullBand[k] = dsp::decibels(full, fullBandFloor);
        passBand[k] = dsp::decibels(pass, kPassBandFloor);
    }
}

// Pixels per dB of the passband plot: the value at fc lands a third of the
// half height below the 0 dB line.
double TForm1::passBandScale() const
{
    return (H4 / 2) / (1.5 * std::max(std::fabs(passBand[kPoints]), kLeastEdgeDecibels));
}

void TForm1::Form1Paint(TObject*)
{
    const int half = N / 2;
    const double dBscale = 0.9 * H2 / 100;
    TCanvas* fullFrame = PaintBox1->Canvas;
    TCanvas* fullPlot = PaintBox2->Canvas;
    TCanvas* passFrame = PaintBox3->Canvas;
    TCanvas* passPlot = PaintBox4->Canvas;
    fullFrame->Brush->Color = clBtnFace;
    passFrame->Brush->Color = clBtnFace;
    ui::clearWhitePlot(fullPlot, W2, H2, false);
    ui::clearWhitePlot(passPlot, W4, H4, false);

    // The design.
    const int index = RadioGroup1->ItemIndex();
    const dsp::WindowKind kind = kWindows[index >= 0 && index < 4 ? index : 0];
    const std::vector<double> h = dsp::fullTaps(dsp::designWindowedFir(dsp::FilterType::lowPass, N, kind, fc));
    std::copy(h.begin(), h.end(), taps);
    computeResponses(taps, kBeforeFloor);

    // The full band before quantization, under the ideal outline at 0 dB.
    const double xfc = fc / 0.5 * W2;
    fullPlot->Pen->Style = psDot;
    ui::drawLine(fullPlot, 0, 0.1 * H2, xfc, 0.1 * H2);
    ui::drawLine(fullPlot, xfc, 0.1 * H2, xfc, H2);
    fullPlot->Pen->Style = psSolid;
    const ui::GridX fullX{0, W2, kPoints};
    const ui::ValueY fullY{0.1 * H2, dBscale * 100, 100};
    fullPlot->Pen->Color = clRed;
    ui::drawCurve(fullPlot, fullX, fullY, fullBand, 1, kPoints);
    fullPlot->Pen->Color = clBlack;
    ui::drawTexts(fullFrame, W1, H1,
                   {{0.09, 0.91, "0"}, {0.93, 0.91, "0.5"}, {0.075, 0.1, "0"}, {0.05, 0.48, "-50"}, {0.03, 0.86, "-100"}});

    // The passband before quantization.
    const ui::GridX passX{0, W4, kPoints};
    passPlot->Pen->Style = psDot;
    ui::drawLine(passPlot, 0, H4 / 2, W4, H4 / 2);
    passPlot->Pen->Style = psSolid;
    passPlot->Pen->Color = clRed;
    ui::drawCurve(passPlot, passX, {H4 / 2, passBandScale(), 1}, passBand, 1, kPoints);
    passPlot->Pen->Color = clBlack;
    ui::drawTexts(passFrame, W3, H3, {{0.09, 0.91, "0"}, {0.93, 0.91, FloatToStr(fc)}, {0.06, 0.45, "0"}});

    // Quantization of the left half, mirrored to the right.
    for (int i = 0; i <= half; ++i)
        quantized[i] = quantizeCoefficient(taps[i], BITS);
    for (int i = 1; i <= half; ++i)
        quantized[half + i] = quantized[half - i];
    computeResponses(quantized, kAfterFloor);

    for (TCanvas* plot : {fullPlot, passPlot}) {
        plot->Pen->Color = clBlue;
        plot->Pen->Width = 2;
    }
    ui::drawCurve(fullPlot, fullX, fullY, fullBand, 1, kPoints);
    ui::drawCurve(passPlot, passX, {H4 / 2, passBandScale(), 1}, passBand, 1, kPoints);
    for (TCanvas* plot : {fullPlot, passPlot}) {
        plot->Pen->Color = clBlack;
        plot->Pen->Width = 1;
    }
}

void TForm1::N3Click(TObject*)
{
    ButtonHeld held(Button1);
    ui::saveResponseCsv(SaveDialog1, dsp::responseCsv(fullBand, 0, kPoints, kPoints));
}

void TForm1::N4Click(TObject*)
{
    ButtonHeld held(Button1);
    ui::saveFirCoefficients(SaveDialog2, {N, std::vector<double>(quantized, quantized + N + 1)});
}

void TForm1::N1Click(TObject*) { ui::closeForm(this); }
void TForm1::N5Click(TObject*) { ui::showHowToUse(ui::sectionReference("4.6")); }
void TForm1::N6Click(TObject*) { ui::showAbout("Selvodan"); }

}  // namespace selvodan
