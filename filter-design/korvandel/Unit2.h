// Korvandel: the amplitude response of the moving average of N + 1 samples,
// h[n] = 1/(N + 1), with the even order N on a bar and the sampling
// frequency of the axis labels typed into an edit box.
#pragma once

#include "korvandel/Unit2_form.h"
#include "platform/vcl.h"
#include "ui/frame.h"

namespace korvandel {

// The response is sampled at ω_i = i·π/kPoints for i = 0 .. kPoints - 1.
constexpr int kPoints = 680;

// |Σ e^{-jωj}|/(N + 1) over j = 0 .. N at those points.
void movingAverageAmplitude(int N, double* response);

class TForm2 : public TForm2Base {
    Q_OBJECT
public:
    TForm2();

    // Handlers named by HANDLERS in Unit2.layout.py; the build declares them here.
    #include "korvandel/Unit2_handlers.h"

    // Window state.
    int N = 2;
    double fs = 1.0;
    double response[kPoints] = {};

    double W1, H1, W2, H2;
};

extern TForm2* Form2;

}  // namespace korvandel
