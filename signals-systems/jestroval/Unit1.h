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

    // Handlers named by HANDLERS in Unit1.layout.py; the build declares them here.
    #include "jestroval/Unit1_handlers.h"

    // The output shown last, 0 .. 8.
    int step = 0;
};

extern TForm1* Form1;

}  // namespace jestroval
