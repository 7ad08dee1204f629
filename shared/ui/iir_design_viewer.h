// The viewer of the two IIR design programs and the steps their design
// dialogs share. The viewer draws an IirDesignResult in five plots and a
// list: the pole pair on the z-plane with its polar read-out, the amplitude
// (linear or in decibels, with the prototype's curve on request), the group
// delay, the impulse response, and the coefficients; two markers can be
// switched on. Its menu saves the coefficients and three responses.
#pragma once

#include "dsp/iir_design.h"
#include "platform/vcl.h"
#include "ui/frame.h"

#include <QString>

#include <optional>

namespace ui {

// Shown by every export and view switch before the first design.
inline const QString kDesignFirstMessage = QStringLiteral("フィルタ設計メニューでフィルタを設計して下さい。");

// The switches of the view.
struct IirViewFlags {
    int showCutoffMarker = 0;
    int showHalfPowerMarker = 0;
    int showAnalog = 0;
    int displayMode = 0;  // 0 linear, 1 decibels
};

// What differs between the two viewers.
struct IirViewerStyle {
    int lastDrawnPoint = dsp::kIirPoints;  // curves join the points 0 .. lastDrawnPoint
    double readoutY = 0.01;           // top of "極" and the read-out, as a fraction of the z-plane
    bool listPerStage = true;         // "a10=" .. for each stage, or "a0=" .. once
};

// The window's eight paint boxes (PaintBox1 .. PaintBox8) with the sizes
// recorded for them, and the coefficient list:
//   1/4 amplitude panel (outer/inner), 2/5 group-delay panel, 3 z-plane,
//   6 the unit circle (concentric with 3), 7/8 impulse-response panel.
struct IirViewer {
    vcl::TPaintBox* boxes[8] = {};
    double W[8] = {};
    double H[8] = {};
    vcl::TListBox* list = nullptr;
    IirViewerStyle style;
};

// The viewer of a window with the boxes PaintBox1 .. PaintBox8 and ListBox1:
// their sizes are recorded now, as the window's constructor does.
IirViewer iirViewerOf(const vcl::TForm& window, const IirViewerStyle& style);

// The whole picture from the record and the switches.
void paintIirDesign(const IirViewer& viewer, const dsp::IirDesignResult& r, const IirViewFlags& flags);

// A view switch: before the first design the message and nothing else;
// otherwise the flag takes the value and the window repaints.
void setIirViewFlag(vcl::TForm* window, const dsp::IirDesignResult& r, int& flag, int value);

// The exports, each refused with kDesignFirstMessage before the first design.
// The coefficient file holds the cascade that is shown: stageCount identical
// sections (one for a record that keeps a single section) and the gain 1.
void saveIirCoefficients(vcl::TSaveDialog* dialog, const dsp::IirDesignResult& r);
void saveIirAmplitude(vcl::TSaveDialog* dialog, const dsp::IirDesignResult& r);
void saveIirGroupDelay(vcl::TSaveDialog* dialog, const dsp::IirDesignResult& r);
void saveIirImpulse(vcl::TSaveDialog* dialog, const dsp::IirDesignResult& r);

// A design dialog's field that must not be empty: false, after the message
// "<name>を入力してください", when it is.
bool designFieldGiven(vcl::TEdit* edit, const QString& name);

// The prototype from the dialog's fields A, c1 and c2, read in this order,
// its A recorded as the design's gain: none after the message of the first
// empty one (a text that is not a number raises the conversion error).
std::optional<dsp::SecondOrderPrototype> readPrototype(dsp::IirDesignResult& r, vcl::TEdit* A, vcl::TEdit* c1, vcl::TEdit* c2);

// Completes a design from its section: the section and its pole pair, the
// impulse response and the responses of `stages` sections in cascade
// (fillIirResponses, with the analog curve at Wa), and the group-delay scale.
// A fault ends the design with its floating-point error.
void completeIirDesign(dsp::IirDesignResult& r, const dsp::SectionOrFault& designed, int stages,
                       const dsp::SecondOrderPrototype& p, double Wa, std::optional<double> delayLimit);

// Ends a design that cannot be computed with the platform's floating-point
// error.
[[noreturn]] void raiseDesignFault(dsp::IirDesignFault fault);

// A dialog works its design out on a copy of the viewer's record: an empty
// field abandons it and a value that cannot be converted or computed ends it
// with the standard report, and either way the viewer keeps its last design.
// A design that ends well is handed over here: the viewer takes the copy
// whole and repaints from it at once.
void showIirDesign(vcl::TForm* viewer, dsp::IirDesignResult& shown, const dsp::IirDesignResult& designed);

}  // namespace ui

// The viewer's menu handlers but the two help items (those name each
// program's own section and title), one code for both designers. The window's
// layout names them (MENU_HANDLERS of layouts/iir_design_viewer.layout.py),
// so the build declares and binds them; the window defines them with this
// line in its own namespace.
// The class has the viewer's members `result` and `flags` and the save
// dialogs of the shared layout (SaveDialog1 for the responses, SaveDialog2
// for the coefficients); `dialog` is the design dialog that N8 shows.
#define DSP_IIR_VIEWER_MENU_HANDLERS(Window, dialog)                                                         \
    void Window::N8Click(vcl::TObject*) { (dialog)->Show(); }                                               \
    void Window::N1Click(vcl::TObject*) { ui::saveIirCoefficients(SaveDialog2, result); }                   \
    void Window::N3Click(vcl::TObject*) { ui::saveIirAmplitude(SaveDialog1, result); }                      \
    void Window::N4Click(vcl::TObject*) { ui::saveIirGroupDelay(SaveDialog1, result); }                     \
    void Window::N13Click(vcl::TObject*) { ui::saveIirImpulse(SaveDialog1, result); }                       \
    void Window::N11Click(vcl::TObject*) { ui::setIirViewFlag(this, result, flags.showAnalog, 1); }         \
    void Window::N12Click(vcl::TObject*) { ui::setIirViewFlag(this, result, flags.showAnalog, 0); }         \
    void Window::N6Click(vcl::TObject*) { ui::setIirViewFlag(this, result, flags.showCutoffMarker, 1); }    \
    void Window::N7Click(vcl::TObject*) { ui::setIirViewFlag(this, result, flags.showCutoffMarker, 0); }    \
    void Window::N3dB1Click(vcl::TObject*) { ui::setIirViewFlag(this, result, flags.showHalfPowerMarker, 1); } \
    void Window::N3dB2Click(vcl::TObject*) { ui::setIirViewFlag(this, result, flags.showHalfPowerMarker, 0); } \
    void Window::N2Click(vcl::TObject*) { ui::closeForm(this); }
