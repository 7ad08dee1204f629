// The steps the pole-zero viewers share: the bars that place a pair in polar
// form, the z-plane of one section, the cleared amplitude panel, and the
// export commands of their menus (the coefficient file and the amplitude,
// linear or in decibels) with the guard that keeps the starting settings
// from being saved. What a viewer draws and reads out beyond that stays in
// its own window.
#pragma once

#include "dsp/coefficient_files.h"
#include "dsp/second_order.h"
#include "dsp/text_exports.h"
#include "platform/controls.h"
#include "ui/plot.h"
#include "ui/text_exports.h"
#include "ui/z_plane.h"

#include <QString>

#include <span>

namespace ui {

// A pair's radius bar, in hundredths: R = Position/100, and the read-out
// "<name>=" + FloatToStr(R).
void setPairRadius(dsp::PolarPair& pair, vcl::TScrollBar* bar, vcl::TLabel* readout, const QString& name);
// A pair's angle bar, in degrees: θ = Position·π/180, and the read-out
// "<name>=" + IntToStr(Position) + "°".
void setPairAngle(dsp::PolarPair& pair, vcl::TScrollBar* bar, vcl::TLabel* readout, const QString& name);

// The z-plane of one section: the axes, then the pole pair and the zero pair
// with the legend that reads them out (pen black, brush clBtnFace after).
void drawSectionPlane(vcl::TCanvas* canvas, const ZPlane& plane, const dsp::PolarPair& zeros, const dsp::PolarPair& poles);

// A plot panel cleared, with a tick at the middle of its plot's bottom edge
// (half the band) and one at the middle of its left edge (half the scale).
void clearPanelWithMidTicks(vcl::TCanvas* outer, double Wo, double Ho, vcl::TCanvas* inner, double W, double H);

// The amplitude panel of a one-section viewer that places its pairs in polar
// form: cleared with its middle ticks, and the frequencies 0, 0.25 and 0.5
// written under it in 9-point type through the outer box's texts, which the
// caller goes on to write its scale labels with.
BoxTexts startSectionAmplitudePanel(vcl::TPaintBox* outer, double Wo, double Ho, vcl::TCanvas* inner, double W,
                                    double H);

// The export commands of a viewer's menu. Until the user has adjusted the
// filter (adjusted is 0) each one only shows the viewer's message: the
// starting settings are not a filter of the user's. A refused or cancelled
// export writes nothing.
struct ResponseExports {
    vcl::TSaveDialog* coefficientDialog = nullptr;
    vcl::TSaveDialog* amplitudeDialog = nullptr;
    QString notAdjustedMessage;
    dsp::BiquadFileStyle coefficientStyle = dsp::BiquadFileStyle::fixedPointUnitA0;
    dsp::ResponseRowFormat rowFormat = dsp::ResponseRowFormat::fixed;

    // True once adjusted; otherwise shows the message.
    bool allowed(int adjusted) const;
    // The sections in cascade with the gain G, as a coefficient file.
    void saveCoefficients(int adjusted, double G, std::span<const dsp::SecondOrderSection> sections) const;
    // The amplitude on k = 0 .. points as a CSV export, the frequency column
    // running from 0 to span.
    void saveAmplitude(int adjusted, const double* amplitude, int points, AmplitudeUnit unit,
                       double span = 0.5) const;
};

}  // namespace ui
