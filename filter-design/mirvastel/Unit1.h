// Mirvastel: an exercise on the five-point moving average. Six random input
// samples are shown as stems; the student types the ten outputs, which are
// plotted, marked one by one and given a verdict.
#pragma once

#include "mirvastel/Unit1_form.h"
#include "platform/vcl.h"
#include "quiz.h"
#include "ui/frame.h"

namespace mirvastel {

// A typed output is right when it is within this of the correct one.
constexpr double kTolerance = 0.001;

class TForm1 : public TForm1Base {
    Q_OBJECT
public:
    TForm1();

    // Handlers named by HANDLERS in Unit1.layout.py; the build declares them here.
    #include "mirvastel/Unit1_handlers.h"

    // The field of y(n) and its mark.
    vcl::TEdit* field(int n) const { return fields_[n]; }
    vcl::TLabel* mark(int n) const { return marks_[n]; }

    // The problem.
    int x[kInputs] = {};
    double y[kOutputs] = {};
    double answer[kOutputs] = {};
    bool problemReady = false;
    bool anyWrong = false;

    double W1, H1, W2, H2, W3, H3, W4, H4;

private:
    void fieldChanged(int n);

    vcl::TEdit* fields_[kOutputs] = {};
    vcl::TLabel* marks_[kOutputs] = {};
};

extern TForm1* Form1;

}  // namespace mirvastel
