#include "Unit2.h"

#include "Unit1.h"

namespace orlavent {

using namespace vcl;

TForm2* Form2 = nullptr;

namespace {
// Curves reach the right edge; the list shows the one section.
constexpr dsp::IirViewerStyle kStyle{dsp::kIirPoints, 0.015, false};
}  // namespace

TForm2::TForm2()
{
    viewer = dsp::iirViewerOf(*this, kStyle);
    result = dsp::IirDesignResult{};
    result.groupDelayScale = 3;
    releaseTabKey();
}

// The amplitude is always shown linear.
void TForm2::Form2Paint(TObject*) { dsp::paintIirDesign(viewer, result, flags); }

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
void TForm2::N14Click(TObject*) { dsp::showHowToUse(dsp::sectionReference("3.3.2")); }
void TForm2::N15Click(TObject*) { dsp::showAbout("Orlavent"); }

}  // namespace orlavent
