// Elsmarth: the five coefficients of a second-order recursion set with
// scroll bars; its impulse response drawn as stems and listed, and saved.
#pragma once

#include "elsmarth/Unit2_form.h"
#include "dsp/second_order.h"
#include "platform/vcl.h"
#include "ui/frame.h"

namespace elsmarth {

// The impulse response is computed for n = 0 .. kLength - 1; the first
// kStems values are drawn and the first kListed listed.
constexpr int kLength = 101;
constexpr int kStems = 15;
constexpr int kListed = 26;

class TForm2 : public TForm2Base {
    Q_OBJECT
public:
    TForm2();

    // Handlers named by HANDLERS in Unit2.layout.py; the build declares them here.
    #include "elsmarth/Unit2_handlers.h"

    // Window state: the coefficients (a0, a1, a2 over 1, b1, b2), whether a
    // bar has moved since the start or the last clear, and the impulse
    // response of the last paint.
    dsp::SecondOrderSection coefficients;
    int moved = 0;
    double h[kLength] = {};

    double W1, H1, W2, H2;

private:
    // A bar's value: 2 at its top, -2 at its bottom.
    double valueOf(const vcl::TScrollBar* bar) const;
    void changed();
    QString listedValue(int n, double value) const;
};

extern TForm2* Form2;

}  // namespace elsmarth
