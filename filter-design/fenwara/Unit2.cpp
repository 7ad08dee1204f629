#include "Unit2.h"

#include "Unit1.h"

namespace fenwara {

using namespace vcl;

TForm2* Form2 = nullptr;

namespace {
// Curves end one point short of the right edge; the list shows every stage.
constexpr dsp::IirViewerStyle kStyle{dsp::kIirPoints - 1, 0.01, true};
}  // namespace

TForm2::TForm2()
{
    viewer = dsp::iirViewerOf(*this, kStyle);
    result = dsp::IirDesignResult{};
    releaseTabKey();
}

// The display choice has no handler of its own: it is read at every paint.
void TForm2::FormPaint(TObject*)
{
    flags.displayMode = RadioGroup2->ItemIndex();
    dsp::paintIirDesign(viewer, result, flags);
}

void TForm2::N8Click(TObject*) { Form1->Show(); }

void TForm2::N1Click(TObject*) { dsp::saveIirCoefficients(SaveDialog2, result); }
void TForm2::N3Click(TObject*) { dsp::saveIirAmplitude(SaveDialog1, result); }
void TForm2::N4Click(TObject*) { dsp::saveIirGroupDelay(SaveDialog1, result); }
void TForm2::N13Click(TObject*) { dsp::saveIirImpulse(SaveDialog1, result); }

void TForm2::N11Click(TObject*) { dsp::setIirViewFlag(this, result, flags.showAnalog, 1); }
void TForm2::N12Click(TObject*) { dsp::setIirViewFlag(this, result, flags.showAnalog, 0); }
void TForm2::N6Click(TObject*) { dsp::setIirViewFlag(this, result, flags.showCutoffMarker, 1); }
void TForm2::N7Click(TObject*) { dsp::setIirViewFlag(this, result, flags.showCutoffMarker, 0); }
void TForm2::N3dB1Click(TObject*) { dsp::setIirViewFlag(this, result, flags.showHalfPowerMarker, 1); }
void TForm2::N3dB2Click(TObject*) { dsp::setIirViewFlag(this, result, flags.showHalfPowerMarker, 0); }

void TForm2::N2Click(TObject*) { dsp::closeForm(this); }
void TForm2::N14Click(TObject*) { dsp::showHowToUse(dsp::sectionReference("3.4.2")); }
void TForm2::N15Click(TObject*) { dsp::showAbout("Fenwara"); }

}  // namespace fenwara
