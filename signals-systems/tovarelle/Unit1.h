// Tovarelle: an exercise on the partial-fraction expansion of a second-order
// denominator. A random denominator 1 + c·z^-1 + d·z^-2 is shown by its
// coefficients; the user types the roots a, b and the residues A, B, and the
// check marks each answer and gives a verdict.
#pragma once

#include "tovarelle/Unit1_form.h"
#include "partial_fraction.h"
#include "platform/vcl.h"
#include "ui/frame.h"

namespace tovarelle {

class TForm1 : public TForm1Base {
    Q_OBJECT
public:
    TForm1();

    // Handlers named by HANDLERS in Unit1.layout.py; the build declares them here.
    #include "tovarelle/Unit1_handlers.h"

    // Window state: 1 while a problem is shown; 0 makes the next paint draw
    // a new one.
    int pending = 0;
    PartialFractionProblem problem;

private:
    void enableAnswers(bool on);
};

extern TForm1* Form1;

}  // namespace tovarelle
