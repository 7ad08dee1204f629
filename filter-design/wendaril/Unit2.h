// Wendaril: a cascade of notch sections at the harmonics of a fundamental
// frequency, with a common pole radius. The window shows the poles and
// zeros, the magnitudes of the numerator and denominator polynomials and the
// amplitude response, the coefficients, and at a frequency cursor the three
// magnitudes and the vectors from the roots to the cursor's point; the
// amplitude and the cascade can be saved.
#pragma once

#include "wendaril/Unit2_form.h"
#include "notch_cascade.h"
#include "platform/vcl.h"
#include "ui/frame.h"

namespace wendaril {

class TForm2 : public TForm2Base {
    Q_OBJECT
public:
    TForm2();

    void ScrollBar1Change(vcl::TObject* Sender);
    void ScrollBar2Change(vcl::TObject* Sender);
    void ScrollBar3Change(vcl::TObject* Sender);
    void ComboBox1Change(vcl::TObject* Sender);
    void Button1Click(vcl::TObject* Sender);
    void Button2Click(vcl::TObject* Sender);
    void FormPaint(vcl::TObject* Sender);
    void N1Click(vcl::TObject* Sender);
    void N3Click(vcl::TObject* Sender);
    void N4Click(vcl::TObject* Sender);
    void N5Click(vcl::TObject* Sender);
    void N6Click(vcl::TObject* Sender);

    // The parameters.
    double r = 0.9;
    double f0 = 0.25;
    int K = 1;   // the combo box's entry, reduced by the paint
    int fs = 1;  // for the labels and read-outs only
    int q = 0;   // cursor, 0 .. kPoints

    // What the last paint computed; the exports write it.
    HarmonicNotchCascade cascade;
    NotchResponse response;

    double W1, H1, W2, H2, W3, H3, W4, H4, W5, H5, W6, H6, W7, H7;

private:
    void clearAndRefresh();
    void drawPlots();
    void listCoefficients();
    void drawPoleZeroPlot();
};

extern TForm2* Form2;

}  // namespace wendaril
