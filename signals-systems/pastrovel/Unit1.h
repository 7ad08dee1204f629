// Pastrovel: eight signal values set with scroll bars, their eight-point DFT
// computed from its definition and listed as complex numbers, and the
// magnitudes drawn normalised by the largest.
#pragma once

#include "pastrovel/Unit1_form.h"
#include "platform/vcl.h"
#include "ui/frame.h"

#include <array>

namespace pastrovel {

constexpr int kPoints = 8;
using Values = std::array<double, kPoints>;

// X(k) = sum over n of x(n)·e^(-j2πkn/8), straight from the definition, and
// |X(k)|.
void directDft(const Values& x, Values& re, Values& im, Values& magnitude);

// The list line of X(k): "X3 = 12.5 - j4.0711". An imaginary part below
// 0.00001 in magnitude is left out.
QString dftLine(int k, double re, double im);

class TForm1 : public TForm1Base {
    Q_OBJECT
public:
    TForm1();

    // Handlers named by HANDLERS in Unit1.layout.py; the build declares them here.
    #include "pastrovel/Unit1_handlers.h"

    // Window state.
    Values x{};
    Values re{}, im{}, magnitude{};

    double W1, H1, W2, H2, W3, H3;

    // Bar k+1 and its read-out.
    std::array<vcl::TScrollBar*, kPoints> bars() const;
    std::array<vcl::TLabel*, kPoints> readOuts() const;

private:
    // Bar k+1 moved: x(k) and its read-out, then the window repainted.
    void barChanged(int k);
};

extern TForm1* Form1;

}  // namespace pastrovel
