/*
 * Paints a finished IIR design, exports it, and holds the steps that lead to one. readPrototype
 * takes the dialog's fields, completeIirDesign fills a record from the section, and showIirDesign
 * copies that record to the viewer and refreshes it; paintIirDesign then draws from the record and
 * the switches alone. The record's designed value guards the exports and view switches, which show
 * a message and leave when it is 0. Faults come back from the dsp functions as values and become
 * exceptions in raiseDesignFault.
 */
#include "ui/iir_design_viewer.h"

#include "dsp/frequency_response.h"
#include "dsp/text_exports.h"
#include "ui/frame.h"
#include "ui/plot.h"
#include "ui/box_clearing.h"
#include "ui/text_exports.h"
#include "ui/z_plane.h"

#include <algorithm>
#include <string>
#include <cmath>
#include <vector>

namespace ui {

using namespace vcl;

namespace {

// The amplitude plot: 1 (0 dB) at 0.2 of the box, 0 (-80 dB) on the bottom.
ValueY amplitudeY(double H, int displayMode)
{
    // The three numbers are the place of value 0, the height in pixels and the value that height
    // stands for. With H = 200, -40 dB falls at 40 + 160·40/80 = 120, and a linear 0.5 at 200 -
    // 160·0.5 = 120 as well.
    return displayMode == 1 ? ValueY{0.2 * H, 0.8 * H, 80} : ValueY{H, 0.8 * H, 1};
}

// Returns a new vector, so the record keeps its linear values. Both branches cover the points 0 to
// kIirPoints, which is why the length is kIirPoints + 1.
std::vector<double> shownAmplitude(const double* values, int displayMode)
{
    if (displayMode == 1)
        return dsp::decibelsOf(values, dsp::kIirPoints + 1, dsp::kFloorMinus80);
    return std::vector<double>(values, values + dsp::kIirPoints + 1);
}

void drawTitle(TCanvas* canvas, double W, double H, double fx, const QString& title)
{
    canvas->Font->Size = 12;
    drawTexts(canvas, W, H, {{fx, 0.02, title}});
    canvas->Font->Size = 9;
}

// At most eight decimals and no trailing zeros: 0.5 is written "0.5", not "0.50000000".
QString coefficientText(double v) { return FormatFloat("0.########", v); }

bool designed(const dsp::IirDesignResult& r)
{
    if (r.designed == 0)
        ShowMessage(kDesignFirstMessage);
    return r.designed != 0;
}

}  // namespace

IirViewer iirViewerOf(const TForm& window, const IirViewerStyle& style)
{
    IirViewer v;
    for (int i = 0; i < 8; ++i)
        v.boxes[i] = window.find<TPaintBox>(("PaintBox" + std::to_string(i + 1)).c_str());
    // paintIirDesign works from these recorded sizes and does not ask the boxes again, so a box
    // resized later would still be drawn at its old size.
    cachePaintBoxSizes(window, {{&v.W[0], &v.H[0]}, {&v.W[1], &v.H[1]}, {&v.W[2], &v.H[2]}, {&v.W[3], &v.H[3]},
                                {&v.W[4], &v.H[4]}, {&v.W[5], &v.H[5]}, {&v.W[6], &v.H[6]}, {&v.W[7], &v.H[7]}});
    v.list = window.find<TListBox>("ListBox1");
    v.style = style;
    return v;
}

void paintIirDesign(const IirViewer& v, const dsp::IirDesignResult& r, const IirViewFlags& flags)
{
    // The names count from 1 like the paint boxes, the arrays from 0: W4 and H4 belong to
    // boxes[3]. Of PaintBox6 only the size is used; its circle is drawn on the canvas of
    // PaintBox3.
    const auto& [W1, W2, W3, W4, W5, W6, W7, W8] = v.W;
    const auto& [H1, H2, H3, H4, H5, H6, H7, H8] = v.H;
    TCanvas* amplitudeFrame = v.boxes[0]->Canvas;
    TCanvas* delayFrame = v.boxes[1]->Canvas;
    TCanvas* plane = v.boxes[2]->Canvas;
    TCanvas* amplitudePlot = v.boxes[3]->Canvas;
    TCanvas* delayPlot = v.boxes[4]->Canvas;
    TCanvas* impulseFrame = v.boxes[6]->Canvas;
    TCanvas* impulsePlot = v.boxes[7]->Canvas;
    const int mode = flags.displayMode;
    const int last = v.style.lastDrawnPoint;

    // Frames, and the unit circle: the circle of PaintBox6's size, drawn on
    // the z-plane it stands in so that the axes and the poles lie over it.
    clearPlotPanel(amplitudeFrame, W1, H1, amplitudePlot, W4, H4);
    clearPlotPanel(delayFrame, W2, H2, delayPlot, W5, H5);
    amplitudeFrame->Pen->Color = clBlack;
    delayFrame->Pen->Color = clBlack;
    fillFace(plane, W3, H3);
    plane->Pen->Color = clBlack;
    // Centred on the z-plane: with W3 = 300 and W6 = 200 the circle spans x from 50 to 250.
    plane->Ellipse(W3 / 2 - W6 / 2, H3 / 2 - H6 / 2, W3 / 2 + W6 / 2, H3 / 2 + H6 / 2);

    drawLine(plane, 20, H3 / 2, W3 - 20, H3 / 2);
    drawLine(plane, W3 / 2, 20, W3 / 2, H3 - 20);

    const dsp::PolarPair poles{r.poleRadius, r.poleAngle};
    plane->Pen->Color = clRed;
    plane->Brush->Color = clRed;
    // This small disc in the corner is the key to the read-out beside it, not a pole; the poles
    // themselves are drawn further down in the same red.
    plane->Ellipse(0.02 * W3, 0.02 * H3, 0.06 * W3, 0.06 * H3);
    plane->Pen->Color = clBlack;
    plane->Brush->Color = clBtnFace;
    plane->Font->Size = 9;
    drawTexts(plane, W3, H3, {{0.08, v.style.readoutY, QStringLiteral("極")}, {0.15, v.style.readoutY, polarReadout(poles)}});

    // The curves.
    const GridX x{0, W4, dsp::kIirPoints};
    const GridX xDelay{0, W5, dsp::kIirPoints};
    amplitudePlot->Pen->Color = clBlue;
    delayPlot->Pen->Color = clRed;
    // last may end the curve before kIirPoints, but the grid still divides the width by
    // kIirPoints, so the points keep their places under the frequency labels.
    drawCurve(amplitudePlot, x, amplitudeY(H4, mode), shownAmplitude(r.amplitude, mode).data(), 1, last);
    // groupDelayScale stands for the full height of the box: a delay of half the scale lies
    // halfway up.
    drawCurve(delayPlot, xDelay, ValueY{H5, H5, double(r.groupDelayScale)}, r.groupDelay, 1, last);
    // The prototype's curve uses the same x grid and amplitudeY as the digital one, so the two can
    // be compared point by point. The pen goes back to solid because the markers and ticks below
    // are drawn on this canvas too.
    if (flags.showAnalog == 1) {
        amplitudePlot->Pen->Style = psDash;
        amplitudePlot->Pen->Color = clTeal;
        amplitudePlot->Pen->Width = 1;
        drawCurve(amplitudePlot, x, amplitudeY(H4, mode), shownAmplitude(r.analogAmplitude, mode).data(), 1, last);
        amplitudePlot->Pen->Style = psSolid;
        amplitudePlot->Pen->Color = clBlue;
    }
    for (TCanvas* plot : {amplitudePlot, delayPlot}) {
        plot->Pen->Color = clBlack;
        plot->Pen->Width = 1;
    }

    // cutoff is normalised so that 0.5 stands at the right edge, where the label reads fs/2: W4 =
    // 400 and cutoff = 0.1 put the line at x = 80.
    if (flags.showCutoffMarker == 1) {
        drawLine(amplitudePlot, W4 * r.cutoff / 0.5, 0, W4 * r.cutoff / 0.5, H4);
        drawLine(delayPlot, W5 * r.cutoff / 0.5, 0, W5 * r.cutoff / 0.5, H5);
    }

    // The amplitude axis and its texts.
    tickUp(amplitudePlot, W4 / 2, H4);
    amplitudeFrame->Font->Size = 9;
    BoxTexts amplitudeTexts(amplitudeFrame);
    if (mode == 1)
        drawTexts(amplitudeTexts, W1, H1, {{0, 0.9, "-80"}, {0.02, 0.24, "0"}});
    else
        drawTexts(amplitudeTexts, W1, H1, {{0.02, 0.9, "0"}, {0.02, 0.24, "1"}});
    // This tick marks 1 or 0 dB, so its 0.2 has to agree with amplitudeY, as do the labels above.
    tickIn(amplitudePlot, 0.2 * H4);
    // The middle tick is at half the width and the right edge is fs/2, so fs = 8000 gives the
    // labels 0, 2000 and 4000.
    const QString quarter = FloatToStr(r.fs / 4);
    const QString half = FloatToStr(r.fs / 2);
    // The frequencies stay by their ticks, in their order, however long the
    // typed rate makes them.
    const auto frequencyLabels = [&](BoxTexts& texts, double W, double H) {
        texts.tickLabel(0.05 * W, 0.95 * H, "0");
        texts.tickLabel(0.47 * W, 0.95 * H, quarter);
        texts.tickLabel(0.91 * W, 0.95 * H, half);
    };
    frequencyLabels(amplitudeTexts, W1, H1);
    drawTitle(amplitudeFrame, W1, H1, 0.42, QStringLiteral("振幅特性"));

    // 0.9625 is 1 - 3/80, the place of -3 dB on an axis of 80 dB; the linear plot uses 1/√2. With
    // H4 = 200 the line lies at 46 in decibels and at about 87 in linear mode.
    if (flags.showHalfPowerMarker == 1)
        drawHorizontalLine(amplitudePlot, mode == 1 ? H4 - 0.8 * H4 * 0.9625 : H4 - 0.8 * H4 / std::sqrt(2.0), W4);

    // The group-delay axis and its texts.
    tickUp(delayPlot, W5 / 2, H5);
    delayFrame->Font->Size = 9;
    BoxTexts delayTexts(delayFrame);
    drawTexts(delayTexts, W2, H2, {{0.01, 0.9, "0"}, {0.01, 0.08, IntToStr(r.groupDelayScale)}});
    frequencyLabels(delayTexts, W2, H2);
    drawTitle(delayFrame, W2, H2, 0.4, QStringLiteral("群遅延特性"));

    // The pole pair, the unit circle's radius being half PaintBox6's width.
    const ZPlane z{W3, H3, (W6 / 2) / W3, 5};
    plane->Pen->Color = clRed;
    plane->Brush->Color = clRed;
    for (bool upper : {true, false}) {
        const QPointF p = z.root(poles, upper);
        plane->Ellipse(p.x() - 5, p.y() - 5, p.x() + 5, p.y() + 5);
    }
    plane->Pen->Color = clBlack;
    plane->Brush->Color = clBtnFace;

    // The coefficients.
    v.list->Items->Clear();
    // The list has just been emptied because each paint fills it anew. The stages share one
    // section, so each pass adds the same values under its own number: stage 2 gives "a20=" to
    // "a22=", then "b21=" and "b22=". With listPerStage off, a single pass writes "a0=" and so on.
    const int stages = v.style.listPerStage ? r.stageCount : 1;
    for (int s = 1; s <= stages; ++s) {
        const QString stage = v.style.listPerStage ? IntToStr(s) : QString();
        for (int j = 0; j < 3; ++j)
            v.list->Items->Add("a" + stage + IntToStr(j) + "=" + coefficientText(r.numerator[j]));
        for (int j = 1; j < 3; ++j)
            v.list->Items->Add("b" + stage + IntToStr(j) + "=" + coefficientText(r.denominator[j]));
    }

    // The impulse response: 51 of its samples as stems, 1 at h pixels.
    const double h = 0.8 * H8 / 3;
    // d is the distance between two samples. With W8 = 600 it is 10, so sample 50 stands at 550,
    // short of the axis end at 560; with H8 = 300, h is 80, and 1 and -1 lie at 70 and 230 around
    // the axis at 150.
    const double d = (W8 - 100) / 50;
    clearPlotPanel(impulseFrame, W7, H7, impulsePlot, W8, H8);
    drawLine(impulsePlot, 50, H8 / 2, W8 - 40, H8 / 2);
    drawLine(impulsePlot, 50, H8 - 0.05 * H8, 50, 0.05 * H8);
    for (int i = 1; i <= 50; ++i)
        drawLine(impulsePlot, 50 + i * d, H8 / 2 + 2, 50 + i * d, H8 / 2 - 2);
    drawLine(impulsePlot, 50, H8 / 2 - h, 60, H8 / 2 - h);
    drawLine(impulsePlot, 50, H8 / 2 + h, 60, H8 / 2 + h);
    impulsePlot->Font->Size = 9;
    drawTexts(impulsePlot, W8, H8, {{0.03, 0.2, "1"}, {0.025, 0.74, "-1"}});
    drawTitle(impulseFrame, W7, H7, 0.45, QStringLiteral("インパルス応答"));
    impulsePlot->Pen->Color = clGreen;
    impulsePlot->Pen->Width = 3;
    // The grid has the start, width and 50 steps of the ticks above, so samples 1 to 50 stand on
    // their ticks and sample 0 on the vertical axis. The pen is 3 wide for the stems alone.
    drawStems(impulsePlot, GridX{50, W8 - 100, 50}, ValueY{H8 / 2, h, 1}, r.impulse, 51);
    impulsePlot->Pen->Width = 1;
    impulsePlot->Pen->Color = clBlack;
}

void setIirViewFlag(TForm* window, const dsp::IirDesignResult& r, int& flag, int value)
{
    if (!designed(r))
        return;
    // flag must refer to the switches the window paints from, since the repaint that follows is
    // what makes the new value visible.
    flag = value;
    window->Refresh();
}

void saveIirCoefficients(TSaveDialog* dialog, const dsp::IirDesignResult& r)
{
    if (!designed(r))
        return;
    const dsp::SecondOrderSection s = r.section();
    const dsp::SecondOrderSection sections[3] = {s, s, s};
    // The clamp keeps the span inside the three-element array and gives a record with stageCount 0
    // one section.
    const int count = std::clamp(r.stageCount, 1, 3);
    saveBiquadCascade(dialog, dsp::biquadCascade(1.0, {sections, std::size_t(count)}),
                      dsp::BiquadFileStyle::fixedPointUnitGain);
}

void saveIirAmplitude(TSaveDialog* dialog, const dsp::IirDesignResult& r)
{
    // Writes points 0 to kIirPoints even where the drawn curve stops earlier, and linear values
    // whatever the display mode is.
    if (designed(r))
        saveResponseCsv(dialog, dsp::responseCsv(r.amplitude, 0, dsp::kIirPoints, dsp::kIirPoints));
}

void saveIirGroupDelay(TSaveDialog* dialog, const dsp::IirDesignResult& r)
{
    if (designed(r))
        saveResponseCsv(dialog, dsp::responseCsv(r.groupDelay, 0, dsp::kIirPoints, dsp::kIirPoints));
}

void saveIirImpulse(TSaveDialog* dialog, const dsp::IirDesignResult& r)
{
    // Exports kIirImpulseLength samples, the length completeIirDesign computes, not just the 51
    // that are drawn.
    if (designed(r))
        saveSequenceCsv(dialog, dsp::sequenceCsv(r.impulse, dsp::kIirImpulseLength, dsp::SequenceRowFormat::exponent));
}

bool designFieldGiven(TEdit* edit, const QString& name)
{
    // Only an empty text is stopped here; any other text passes and is left to the conversion in
    // readPrototype.
    if (!edit->Text().isEmpty())
        return true;
    ShowMessage(name + QStringLiteral("を入力してください"));
    return false;
}

std::optional<dsp::SecondOrderPrototype> readPrototype(dsp::IirDesignResult& r, TEdit* A, TEdit* c1, TEdit* c2)
{
    dsp::SecondOrderPrototype p;
    if (!designFieldGiven(A, "A"))
        return std::nullopt;
    p.A = StrToFloat(A->Text());
    // The gain is stored before c1 and c2 are looked at, so r is already changed when one of them
    // turns out empty. The caller should therefore pass a working copy, not the viewer's record.
    r.gain = p.A;
    if (!designFieldGiven(c1, "c1"))
        return std::nullopt;
    p.c1 = StrToFloat(c1->Text());
    if (!designFieldGiven(c2, "c2"))
        return std::nullopt;
    p.c2 = StrToFloat(c2->Text());
    return p;
}

void completeIirDesign(dsp::IirDesignResult& r, const dsp::SectionOrFault& designed, int stages,
                       const dsp::SecondOrderPrototype& p, double Wa, std::optional<double> delayLimit)
{
    // The fault has to be looked at before the section is used. Each later step can throw as well
    // and leaves r partly filled, so r is fit to show only after a normal return.
    if (designed.fault)
        raiseDesignFault(*designed.fault);
    const dsp::SecondOrderSection& s = designed.section;
    r.setSection(s);
    if (!dsp::cascadeImpulse(s, stages, dsp::kIirImpulseLength, r.impulse))
        raiseDesignFault(dsp::IirDesignFault::overflow);
    const dsp::ResponsesOrFault responses = dsp::fillIirResponses(r, s, stages, p, Wa, delayLimit);
    if (responses.fault)
        raiseDesignFault(*responses.fault);
    // The scale comes last because it is derived from the largest group delay found while the
    // responses were filled.
    r.groupDelayScale = dsp::unitScale(responses.largestGroupDelay);
}

void showIirDesign(TForm* viewer, dsp::IirDesignResult& shown, const dsp::IirDesignResult& designed)
{
    // The copy must precede Refresh, or the window would paint the former design; viewer has to be
    // the window that paints from shown.
    shown = designed;
    viewer->Refresh();
}

void raiseDesignFault(dsp::IirDesignFault fault)
{
    switch (fault) {
    case dsp::IirDesignFault::zeroDivide:
        throw EZeroDivide();
    case dsp::IirDesignFault::invalidOp:
        throw EInvalidOp();
    // overflow leaves the switch for the throw below it, which also catches a value without a
    // case, so the function keeps its promise not to return.
    case dsp::IirDesignFault::overflow:
        break;
    }
    throw EOverflow();
}

}  // namespace ui
