#include "Unit2.h"

#include "Unit1.h"

namespace orlavent {

using namespace vcl;

TForm2* Form2 = nullptr;

namespace {
// Curves reach the right edge; the list shows the one section.
constexpr ui::IirViewerStyle kStyle{dsp::kIirPoints, 0.015, false};
}  // namespace

TForm2::TForm2()
{
    viewer = ui::iirViewerOf(*this, kStyle);
    result = dsp::IirDesignResult{};
    result.groupDelayScale = 3;
    releaseTabKey();
}

// The amplitude is always shown linear.
void TForm2::Form2Paint(TObject*) { ui::paintIirDesign(viewer, result, flags); }

DSP_IIR_VIEWER_MENU_HANDLERS(TForm2, Form1)

void TForm2::N14Click(TObject*) { ui::showHowToUse(ui::sectionReference("3.3.2")); }
void TForm2::N15Click(TObject*) { ui::showAbout("Orlavent"); }

}  // namespace orlavent
