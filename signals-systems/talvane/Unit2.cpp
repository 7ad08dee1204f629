#include "Unit2.h"

#include "dsp/text_exports.h"
#include "ui/plot.h"
#include "ui/pole_zero_viewer.h"

namespace talvane {

using namespace vcl;

TForm2* Form2 = nullptr;

namespace {

// Group delays beyond this many samples are taken as the previous point's.
constexpr double kGroupDelayLimit = 100;
// A numerator that vanishes at a grid point counts with this magnitude, so
// that the amplitude stays positive.
constexpr double kZeroNumeratorMagnitude = 0.001;

// The one-row legend of the three-section z-plane, without read-outs.
const ui::ZPlaneLegend kLegend = {
    {0.01, 0.05, 0.04, 0.08, 0.06, 0.05, {}, 0, 0},
    {0.12, 0.05, 0.15, 0.08, 0.17, 0.05, {}, 0, 0},
};

}  // namespace

// The base loads the form and binds the handlers. The fields and buttons stay
// off until the first paint; the paint reads the box sizes itself, and no Tab
// key-up is sent.
TForm2::TForm2()
{
    Edit1->setEnabled(false);
    Edit2->setEnabled(false);
    Button1->setEnabled(false);
    Button2->setEnabled(false);
}

void TForm2::numeratorChanged(int k)
{
    sections[k].a0 = 1;
    sections[k].a1 = zeros[k].c1();
    sections[k].a2 = zeros[k].c2();
    adjusted = 1;
    Form2->Refresh();
}

void TForm2::denominatorChanged(int k)
{
    sections[k].b1 = poles[k].c1();
    sections[k].b2 = poles[k].c2();
    adjusted = 1;
    Form2->Refresh();
}

void TForm2::zeroRadiusChanged(int k, TScrollBar* bar, TLabel* readout)
{
    ui::setPairRadius(zeros[k], bar, readout, "Rz" + IntToStr(k + 1));
    numeratorChanged(k);
}

void TForm2::zeroAngleChanged(int k, TScrollBar* bar, TLabel* readout)
{
    ui::setPairAngle(zeros[k], bar, readout, "θz" + IntToStr(k + 1));
    numeratorChanged(k);
}

void TForm2::poleRadiusChanged(int k, TScrollBar* bar, TLabel* readout)
{
    ui::setPairRadius(poles[k], bar, readout, "Rp" + IntToStr(k + 1));
    denominatorChanged(k);
}

void TForm2::poleAngleChanged(int k, TScrollBar* bar, TLabel* readout)
{
    ui::setPairAngle(poles[k], bar, readout, "θp" + IntToStr(k + 1));
    denominatorChanged(k);
}

void TForm2::ScrollBar1Change(TObject*) { zeroRadiusChanged(0, ScrollBar1, Label3); }
void TForm2::ScrollBar5Change(TObject*) { zeroRadiusChanged(1, ScrollBar5, Label30); }
void TForm2::ScrollBar10Change(TObject*) { zeroRadiusChanged(2, ScrollBar10, Label5); }
void TForm2::ScrollBar2Change(TObject*) { zeroAngleChanged(0, ScrollBar2, Label8); }
void TForm2::ScrollBar6Change(TObject*) { zeroAngleChanged(1, ScrollBar6, Label40); }
void TForm2::ScrollBar11Change(TObject*) { zeroAngleChanged(2, ScrollBar11, Label11); }
void TForm2::ScrollBar3Change(TObject*) { poleRadiusChanged(0, ScrollBar3, Label15); }
void TForm2::ScrollBar7Change(TObject*) { poleRadiusChanged(1, ScrollBar7, Label19); }
void TForm2::ScrollBar12Change(TObject*) { poleRadiusChanged(2, ScrollBar12, Label29); }
void TForm2::ScrollBar4Change(TObject*) { poleAngleChanged(0, ScrollBar4, Label17); }
void TForm2::ScrollBar8Change(TObject*) { poleAngleChanged(1, ScrollBar8, Label22); }
void TForm2::ScrollBar13Change(TObject*) { poleAngleChanged(2, ScrollBar13, Label28); }

void TForm2::ScrollBar9Change(TObject*)
{
    G = (1000 - ScrollBar9->Position()) / 1000.0;
    Label26->setCaption("G=" + FloatToStr(G));
    adjusted = 1;
    Form2->Refresh();
}

// The choice between the linear and the decibel view shows at once.
void TForm2::RadioGroup1Click(TObject*)
{
    Form2->Refresh();
}

void TForm2::Button1Click(TObject*)
{
    fs = StrToInt(Edit1->Text());
    Form2->Refresh();
}

// A typed gain replaces the slider's, without moving it or its read-out. It
// must be above 0: the decibel view takes its logarithm at every point. And
// it must stay above 0 as the coefficient file writes it, with eight
// decimals: a gain that would be saved as 0.00000000 makes a silent filter.
void TForm2::Button2Click(TObject*)
{
    const double typed = StrToFloat(Edit2->Text());
    if (!(typed > 0) || dsp::fixedText(typed, 8).find_first_of("123456789") == std::string::npos) {
        ShowMessage("ゲインには0より大きい数値を入力して下さい。");
        return;
    }
    G = typed;
    Form2->Refresh();
}

void TForm2::drawAmplitudePanel(ui::BoxTexts& labels)
{
    TCanvas* frame = PaintBox2->Canvas;
    TCanvas* plot = PaintBox3->Canvas;
    ui::clearPlotPanel(frame, W2, H2, plot, W3, H3);
    ui::tickUp(plot, W3 / 2, H3);
    // The labels are drawn in the font the last paint left, size 9 after the
    // title of the first one.
    ui::drawTexts(labels, W2, H2,
                   {{0.06, 0.95, "0"}, {0.48, 0.95, FloatToStr(fs / 4.0)}, {0.91, 0.95, FloatToStr(fs / 2.0)}});
    if (RadioGroup1->ItemIndex() == 0) {
        ui::tickIn(plot, H3 / 2);
        ui::drawTexts(labels, W2, H2, {{0.02, 0.9, "0"}, {0.02, 0.49, "1"}, {0.02, 0.08, "2"}});
    } else {
        ui::tickIn(plot, 0.2 * H3);
        ui::tickIn(plot, 0.6 * H3);
        ui::drawTexts(labels, W2, H2, {{0.005, 0.9, "-100"}, {0.015, 0.58, "-50"}, {0.04, 0.25, "0"}});
    }
    frame->Font->Size = 11;
    labels.text(0.44 * W2, 0.03 * H2, "振幅特性");
    frame->Font->Size = 9;
}

void TForm2::drawGroupDelayPanel(ui::BoxTexts& labels)
{
    TCanvas* frame = PaintBox4->Canvas;
    TCanvas* plot = PaintBox5->Canvas;
    ui::clearPanelWithMidTicks(frame, W4, H4, plot, W5, H5);
    ui::drawTexts(labels, W4, H4,
                   {{0.06, 0.95, "0"}, {0.48, 0.95, FloatToStr(fs / 4.0)}, {0.91, 0.95, FloatToStr(fs / 2.0)}});
    frame->Font->Size = 11;
    labels.text(0.43 * W4, 0.03 * H4, "群遅延特性");
    frame->Font->Size = 9;
}

void TForm2::listCoefficients()
{
    TStrings* items = ListBox1->Items;
    items->Clear();
    items->Add("フィルタ係数");
    items->Add("段数：3");
    items->Add("ゲイン：" + FormatFloat("0.######", G));
    for (int k = 0; k < kSections; ++k) {
        const dsp::SecondOrderSection& s = sections[k];
        const QString n = IntToStr(k + 1);
        items->Add("a" + n + "0=" + FormatFloat("0.########", s.a0));
        items->Add("a" + n + "1=" + FormatFloat("0.########", s.a1));
        items->Add("a" + n + "2=" + FormatFloat("0.########", s.a2));
        items->Add("b" + n + "1=" + FormatFloat("0.########", s.b1));
        items->Add("b" + n + "2=" + FormatFloat("0.########", s.b2));
    }
}

void TForm2::FormPaint(TObject*)
{
    Edit1->setEnabled(true);
    Edit2->setEnabled(true);
    Button1->setEnabled(true);
    Button2->setEnabled(true);
    ui::cachePaintBoxSizes(*this, {{&W1, &H1}, {&W2, &H2}, {&W3, &H3}, {&W4, &H4}, {&W5, &H5}});
    TCanvas* plane = PaintBox1->Canvas;
    const ui::ZPlane z{W1, H1, 0.35, 7};
    const bool linear = RadioGroup1->ItemIndex() == 0;

    ui::drawZPlaneAxes(plane, z);
    // The scale labels of the paint go through the same texts as the panels'
    // own: a label written at the place of a provisional one replaces it.
    ui::BoxTexts ampLabels(PaintBox2);
    ui::BoxTexts gdLabels(PaintBox4);
    drawAmplitudePanel(ampLabels);
    drawGroupDelayPanel(gdLabels);
    ui::drawZPlaneRoots(plane, z, poles, zeros, kLegend);
    listCoefficients();

    // The responses. A group delay beyond the limit takes the previous
    // point's; the first point has none before it and takes 0.
    dsp::cascadeResponse(sections, G, kPoints, {amp, nullptr, gd}, kZeroNumeratorMagnitude);
    dsp::limitGroupDelay(gd, kPoints + 1, kGroupDelayLimit);
    const std::vector<double> decibels = dsp::decibelsOf(amp, kPoints + 1);
    std::copy(decibels.begin(), decibels.end(), dB);
    gdScale = dsp::unitScale(dsp::largestMagnitude(gd, kPoints + 1));
    ampScale = dsp::unitScale(dsp::largestMagnitude(amp, kPoints + 1));

    // The curves up to point 379; the last point is exported, not drawn.
    TCanvas* ampPlot = PaintBox3->Canvas;
    TCanvas* gdPlot = PaintBox5->Canvas;
    ampPlot->Pen->Color = clPurple;
    ampPlot->Pen->Width = 1;
    gdPlot->Pen->Color = clTeal;
    gdPlot->Pen->Width = 1;
    if (linear)
        ui::drawCurve(ampPlot, {0, W3, kPoints}, {H3, H3, double(ampScale)}, amp, 1, kPoints - 1);
    else
        ui::drawCurve(ampPlot, {0, W3, kPoints}, {H3 - 0.8 * H3, 0.8 * H3, 100}, dB, 1, kPoints - 1);
    ui::drawCurve(gdPlot, {0, W5, kPoints}, {H5 / 2, H5 / 2, double(gdScale)}, gd, 1, kPoints - 1);

    if (linear)
        ui::drawTexts(ampLabels, W2, H2,
                       {{0.02, 0.9, "0"}, {0.02, 0.49, FloatToStr(ampScale / 2.0)}, {0.02, 0.08, IntToStr(ampScale)}});
    ui::drawTexts(gdLabels, W4, H4,
                   {{0.01, 0.9, IntToStr(-gdScale)}, {0.02, 0.5, "0"}, {0.02, 0.08, IntToStr(gdScale)}});
    ampPlot->Pen->Color = clBlack;
    gdPlot->Pen->Color = clBlack;
}

// The frequency column of the CSV exports runs to fs/2 in the sampling
// frequency the user typed.
ui::ResponseExports TForm2::exports()
{
    return {SaveDialog1, SaveDialog2, "極・零点，ゲインを動かして，周波数特性を調整して下さい。",
            dsp::BiquadFileStyle::fixedPoint, dsp::ResponseRowFormat::sixDecimalX};
}

void TForm2::N2Click(TObject*) { exports().saveCoefficients(adjusted, G, sections); }

void TForm2::N7Click(TObject*)
{
    exports().saveAmplitude(adjusted, amp, kPoints, ui::AmplitudeUnit::linear, fs * 0.5);
}

void TForm2::N8Click(TObject*)
{
    exports().saveAmplitude(adjusted, amp, kPoints, ui::AmplitudeUnit::decibels, fs * 0.5);
}

void TForm2::N1Click(TObject*) { ui::closeForm(this); }
void TForm2::N5Click(TObject*) { ui::showHowToUse(ui::sectionReference("2.7.7")); }
void TForm2::N6Click(TObject*) { ui::showAbout("Talvane"); }

}  // namespace talvane
