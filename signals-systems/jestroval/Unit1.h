// Jestroval's computation window: for the step n it shows h(k), the
// time-reversed input x(n - k) under it, the outputs y(0) .. y(n) and the sum
// of the step written out. It is created hidden at start-up and opened by the
// input window's start button.
#pragma once

#include "jestroval/Unit1_form.h"
#include "platform/vcl.h"

namespace jestroval {

class TForm1 : public TForm1Base {
    Q_OBJECT
public:
    TForm1();

    void Button1Click(vcl::TObject* Sender);
    void Button2Click(vcl::TObject* Sender);
    void Button3Click(vcl::TObject* Sender);
    void Form1Paint(vcl::TObject* Sender);

    // The output shown last, 0 .. 8.
    int step = 0;
};

extern TForm1* Form1;

}  // namespace jestroval
