#include "Unit1.h"

#include "Unit2.h"
#include "dsp/iir_design.h"
#include "ui/iir_design_viewer.h"

#include <numbers>
#include <optional>

namespace orlavent {

using namespace vcl;

TForm1* Form1 = nullptr;

TForm1::TForm1() {}

// The design button stays off while a design runs, and comes back however
// the design ends: finished, abandoned or failed.
void TForm1::Button1Click(TObject*)
{
    struct Reenable {
        TButton* button;
        ~Reenable() { button->setEnabled(true); }
    } reenable{Button1};
    Button1->setEnabled(false);
    designImpulseInvariant();
}

void TForm1::Button2Click(TObject*) { ui::closeForm(this); }

// The design is worked out on a copy of the viewer's record and handed over
// when it ends well (showIirDesign).
void TForm1::designImpulseInvariant()
{
    constexpr double pi = std::numbers::pi;
    dsp::IirDesignResult r = Form2->result;
    const int fs = StrToInt(Edit5->Text());
    r.fs = fs;

    if (!ui::designFieldGiven(Edit1, "fc"))
        return;
    // The text "0" with fs = 1 asks for the normalised prototype, W = 1;
    // otherwise a cut-off is in the unit of fs.
    double W = 1;
    if (Edit1->Text() == "0" && fs == 1) {
        r.cutoff = 1 / (2 * pi);
    } else {
        const double fc = StrToFloat(Edit1->Text());
        if (fs == 0)
            throw EZeroDivide();
        r.cutoff = fs == 1 ? fc : fc / fs;
        W = 2 * pi * r.cutoff;
    }
    r.analogW = W;

    const std::optional<dsp::SecondOrderPrototype> typed = ui::readPrototype(r, Edit2, Edit3, Edit4);
    if (!typed)
        return;
    const dsp::SecondOrderPrototype& prototype = *typed;

    // One section, and a group delay taken as it comes.
    ui::completeIirDesign(r, dsp::impulseInvariantSection(prototype, W), 1, prototype, W, std::nullopt);
    r.designed = 1;

    ui::showIirDesign(Form2, Form2->result, r);
}

}  // namespace orlavent
