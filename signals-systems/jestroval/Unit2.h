// Jestroval: the convolution of a 9-sample input with a 9-tap impulse
// response, one output sample at a time. This is the input window (the main
// window): x and h are set with vertical bars and shown as stem plots; the
// start button opens the computation window (Unit1).
#pragma once

#include "jestroval/Unit2_form.h"
#include "convolution.h"
#include "stem_plot.h"
#include "platform/vcl.h"
#include "ui/frame.h"

namespace jestroval {

class TForm2 : public TForm2Base {
    Q_OBJECT
public:
    TForm2();

    void ScrollBar1Change(vcl::TObject* Sender);
    void ScrollBar2Change(vcl::TObject* Sender);
    void ScrollBar3Change(vcl::TObject* Sender);
    void ScrollBar4Change(vcl::TObject* Sender);
    void ScrollBar5Change(vcl::TObject* Sender);
    void ScrollBar6Change(vcl::TObject* Sender);
    void ScrollBar7Change(vcl::TObject* Sender);
    void ScrollBar8Change(vcl::TObject* Sender);
    void ScrollBar9Change(vcl::TObject* Sender);
    void ScrollBar10Change(vcl::TObject* Sender);
    void ScrollBar11Change(vcl::TObject* Sender);
    void ScrollBar12Change(vcl::TObject* Sender);
    void ScrollBar13Change(vcl::TObject* Sender);
    void ScrollBar14Change(vcl::TObject* Sender);
    void ScrollBar15Change(vcl::TObject* Sender);
    void ScrollBar16Change(vcl::TObject* Sender);
    void ScrollBar17Change(vcl::TObject* Sender);
    void ScrollBar18Change(vcl::TObject* Sender);
    void Button1Click(vcl::TObject* Sender);
    void Form2Paint(vcl::TObject* Sender);
    void N2Click(vcl::TObject* Sender);
    void N3Click(vcl::TObject* Sender);
    void N4Click(vcl::TObject* Sender);

    // The sequences; the computation window reads x and h and writes y.
    int x[kLength] = {};
    double h[kLength] = {};
    double y[kLength] = {};

private:
    void inputBarMoved(int k);
    void responseBarMoved(int k);
};

extern TForm2* Form2;

}  // namespace jestroval
