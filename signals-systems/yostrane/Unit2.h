// Yostrane: one zero pair and one pole pair placed in polar form and a gain,
// shown on the z-plane with the amplitude of the section they make and a
// read-out at a frequency marker; the section and the amplitude can be saved.
#pragma once

#include "dsp/frequency_response.h"
#include "dsp/second_order.h"
#include "platform/vcl.h"
#include "ui/frame.h"

namespace yostrane {

// The amplitude is computed on k = 0 .. kPoints.
constexpr int kPoints = 380;

class TForm2 : public vcl::TForm {
    Q_OBJECT
public:
    TForm2();

    vcl::TPaintBox* PaintBox1;
    vcl::TPaintBox* PaintBox2;
    vcl::TPaintBox* PaintBox3;
    vcl::TLabel* Label3;
    vcl::TLabel* Label8;
    vcl::TLabel* Label15;
    vcl::TLabel* Label16;
    vcl::TLabel* Label17;
    vcl::TScrollBar* ScrollBar1;
    vcl::TScrollBar* ScrollBar2;
    vcl::TScrollBar* ScrollBar3;
    vcl::TScrollBar* ScrollBar4;
    vcl::TScrollBar* ScrollBar5;
    vcl::TScrollBar* ScrollBar6;
    vcl::TSaveDialog* SaveDialog1;
    vcl::TSaveDialog* SaveDialog2;
    vcl::TMenuItem* N1;
    vcl::TMenuItem* N2;
    vcl::TMenuItem* N5;
    vcl::TMenuItem* N6;
    vcl::TMenuItem* N7;
    vcl::TMenuItem* N8;

    void ScrollBar1Change(vcl::TObject* Sender);
    void ScrollBar2Change(vcl::TObject* Sender);
    void ScrollBar3Change(vcl::TObject* Sender);
    void ScrollBar4Change(vcl::TObject* Sender);
    void ScrollBar5Change(vcl::TObject* Sender);
    void ScrollBar6Change(vcl::TObject* Sender);
    void FormPaint(vcl::TObject* Sender);
    void N2Click(vcl::TObject* Sender);
    void N7Click(vcl::TObject* Sender);
    void N8Click(vcl::TObject* Sender);
    void N1Click(vcl::TObject* Sender);
    void N5Click(vcl::TObject* Sender);
    void N6Click(vcl::TObject* Sender);

    // Window state.
    dsp::PolarPair zeros;
    dsp::PolarPair poles;
    double G = 1.0;
    int marker = 0;
    int adjusted = 0;
    dsp::SecondOrderSection section;
    double amp[kPoints + 1] = {};

    double W1, H1, W2, H2, W3, H3;

private:
    bool exportAllowed();
};

extern TForm2* Form2;

}  // namespace yostrane
