// Abrostel: an exercise on a direct-form-II second-order section. The
// section's block diagram stands once for each of the steps n = 0 .. 3 with
// an answer field at each of its twelve points; the check marks the four
// outputs y(n) and gives a verdict, and the menu draws a new problem.
#pragma once

#include "abrostel/Unit1_form.h"
#include "exercise.h"
#include "platform/vcl.h"
#include "ui/frame.h"

namespace abrostel {

// A graded output is right when it is within this of the correct one.
constexpr double kTolerance = 0.0001;

class TForm1 : public TForm1Base {
    Q_OBJECT
public:
    TForm1();

    // Handlers named by HANDLERS in Unit1.layout.py; the build declares them here.
    #include "abrostel/Unit1_handlers.h"

    // The answer field of a slot in the panel of step n.
    vcl::TEdit* answerField(int n, int slot) const { return fields_[n][slot]; }
    // The mark of step n.
    vcl::TLabel* markLabel(int n) const { return marks_[n]; }

    BiquadExercise problem;

private:
    void drawProblem(DrawVariant variant);
    void showProblem();

    vcl::TEdit* fields_[kSteps][kSlots] = {};
    vcl::TLabel* marks_[kSteps] = {};
};

extern TForm1* Form1;

}  // namespace abrostel
