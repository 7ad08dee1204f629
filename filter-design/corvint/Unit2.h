// Corvint's design window: linear-phase FIR filters by the window method.
// The filter type, the window, the order and the edges of two panels of
// bars and the sampling frequency are set here; the Design button designs
// them and shows the result window. Both windows save the last design.
#pragma once

#include "corvint/Unit2_form.h"
#include "dsp/window_design.h"
#include "platform/vcl.h"
#include "ui/frame.h"
#include "ui/text_exports.h"
#include "window_method.h"

namespace corvint {

class TForm2 : public TForm2Base {
    Q_OBJECT
public:
    TForm2();

    // Handlers named by HANDLERS in Unit2.layout.py; the build declares them here.
    #include "corvint/Unit2_handlers.h"

    // Design state: the edges in the unit of fs, the order of the read-outs.
    double fc = 0.25;
    double fs = 1.0;
    double fc1 = 0.15;
    double fc2 = 0.35;
    // The same edges in whole hundredths of fs, as the bars set them: a new
    // fs rescales these, so the edges stay the decimals the bars stand for.
    int fcHundredths = 25;
    int fc1Hundredths = 15;
    int fc2Hundredths = 35;
    int N = 50;
    bool designed = false;
    // The last design step; written only by it.
    DesignRecord design;

private:
    bool showsBandFilter() const;
    // Position of an edge bar in the unit of fs.
    double edgeAt(int position) const;
    static double edgeOf(int hundredths, double rate);
    // The lower (fc1) or upper (fc2) edge of the band panel from its bar.
    void moveEdge(vcl::TScrollBar* bar, bool lower);
    // Set while a handler moves its own bar back, so that the change it
    // causes is not handled once more.
    bool snapping_ = false;
};

extern TForm2* Form2;

// The exports of both windows, each reading the last design. Refused with
// the guard message until a design has been shown.
void saveCoefficients(vcl::TSaveDialog* dialog);
void saveAmplitude(vcl::TSaveDialog* dialog, ui::AmplitudeUnit unit);

}  // namespace corvint
