#include "Unit1.h"

#include "Unit2.h"
#include "dsp/iir_design.h"
#include "ui/iir_design_viewer.h"

#include <cmath>
#include <numbers>
#include <optional>

namespace fenwara {

using namespace vcl;

TForm1* Form1 = nullptr;

namespace {
// Single-section group delays beyond this many samples are taken as the
// previous point's.
constexpr double kGroupDelayLimit = 100;
}  // namespace

TForm1::TForm1() {}

void TForm1::Button1Click(TObject*) { designBilinear(); }

void TForm1::Button2Click(TObject*) { ui::closeForm(this); }

// The design is worked out on a copy of the viewer's record and handed over
// when it ends well (showIirDesign).
void TForm1::designBilinear()
{
    constexpr double pi = std::numbers::pi;
    dsp::IirDesignResult r = Form2->result;
    r.fs = StrToFloat(Edit5->Text());

    if (!ui::designFieldGiven(Edit1, "fc"))
        return;
    // The text "0" asks for the normalised prototype, W = 1. A cut-off below
    // 0.5 counts as normalised already; a larger one is in the unit of fs.
    double Wa = 1;
    if (Edit1->Text() == "0") {
        r.cutoff = 1 / (2 * pi);
    } else {
        const double fc = StrToFloat(Edit1->Text());
        double normalised = fc;
        if (!(r.fs == 1 || fc < 0.5)) {
            if (r.fs == 0)
                throw EZeroDivide();
            normalised = fc / r.fs;
        }
        Wa = 2 * pi * normalised;
        r.cutoff = normalised;
    }
    const double W = RadioGroup1->ItemIndex() == 0 ? 2 * std::tan(Wa / 2) : Wa;
    r.analogW = W;

    const std::optional<dsp::SecondOrderPrototype> typed = ui::readPrototype(r, Edit2, Edit3, Edit4);
    if (!typed)
        return;
    const dsp::SecondOrderPrototype& prototype = *typed;

    r.stageCount = RadioGroup2->ItemIndex() + 1;
    ui::completeIirDesign(r, dsp::bilinearSection(prototype, W), r.stageCount, prototype, Wa, kGroupDelayLimit);

    ui::showIirDesign(Form2, Form2->result, r);
    Form2->result.designed = 1;
}

}  // namespace fenwara
