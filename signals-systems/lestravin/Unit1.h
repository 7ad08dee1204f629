// Lestravin: one period of a waveform built from the fundamental and its
// harmonics 2 .. 6, each with its own amplitude and phase, scaled by an
// overall factor; the sum is drawn large and the six components small.
#pragma once

#include "lestravin/Unit1_form.h"
#include "platform/vcl.h"
#include "ui/frame.h"

namespace lestravin {

constexpr int kHarmonics = 6;
// One period of the fundamental spans the points 0 .. kPoints.
constexpr int kPoints = 1000;

// Point i of harmonic k (1 .. kHarmonics) with amplitude a and phase theta
// (radians): a·sin(2π·k·i/kPoints − theta).
double harmonicAt(int k, double a, double theta, int i);

// x(i) = Σ c·a(k)·sin(2π·k·i/kPoints − θ(k)) for i = 0 .. kPoints; returns the
// largest |x(i)|.
double synthesize(const double (&a)[kHarmonics], const double (&theta)[kHarmonics], double c,
                  double (&x)[kPoints + 1]);

// The full scale of the sum plot: the next whole number above the peak.
int sumScale(double peak);

class TForm1 : public TForm1Base {
    Q_OBJECT
public:
    TForm1();

    // Handlers named by HANDLERS in Unit1.layout.py; the build declares them here.
    #include "lestravin/Unit1_handlers.h"

    // Window state.
    double a[kHarmonics];
    double theta[kHarmonics];
    double c = 1.0;
    double x[kPoints + 1] = {};

    // Sizes of PaintBox1 .. PaintBox14.
    double W[15] = {};
    double H[15] = {};

private:
    void amplitudeChanged(int k);
    void phaseChanged(int k);
};

extern TForm1* Form1;

}  // namespace lestravin
