#include "Unit2.h"

#include "Unit1.h"

namespace fenwara {

using namespace vcl;

TForm2* Form2 = nullptr;

namespace {
// Curves end one point short of the right edge; the list shows every stage.
constexpr ui::IirViewerStyle kStyle{dsp::kIirPoints - 1, 0.01, true};
}  // namespace

TForm2::TForm2()
{
    viewer = ui::iirViewerOf(*this, kStyle);
    result = dsp::IirDesignResult{};
    releaseTabKey();
}

// The display choice has no handler of its own: it is read at every paint.
void TForm2::FormPaint(TObject*)
{
    flags.displayMode = RadioGroup2->ItemIndex();
    ui::paintIirDesign(viewer, result, flags);
}

DSP_IIR_VIEWER_MENU_HANDLERS(TForm2, Form1)

void TForm2::N14Click(TObject*) { ui::showHowToUse(ui::sectionReference("3.4.2")); }
void TForm2::N15Click(TObject*) { ui::showAbout("Fenwara"); }

}  // namespace fenwara
