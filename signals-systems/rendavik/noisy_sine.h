// The experiment's signals: a sine of random period buried in noise that a
// random ideal high-pass has shaped, and the second-order recursion the user
// tunes to dig the sine out again.
#pragma once

namespace rendavik {

// The input has kLength samples, n = 0 .. kLength - 1.
constexpr int kLength = 561;
// Taps of the noise's high-pass (order 100, centre 50) and the noise, which
// has the filter's span of lead-in before the first input sample.
constexpr int kOrder = 100;
constexpr int kNoise = kLength + kOrder;

struct NoisySine {
    double fc = 0;   // cut-off of the high-pass, 0.05 .. 0.25
    double P = 0;    // period of the sine in samples
    double taps[kOrder + 1] = {};
    double noise[kNoise] = {};
    double x[kLength] = {};
};

// Seeds the generator with the clock's seconds and draws a new input:
//   fc = rand()·0.2/32767 + 0.05, the high-pass taps at fc,
//   noise[i] = (rand()/32767 - 0.5)·100 for i = 0 .. kNoise - 1,
//   P = 560/(rand()·20/32767), a draw of 0 (no finite period) drawn again,
//   x[n] = 50·sin(2πn/P) + Σ taps[k]·noise[n + 100 - k] over k = 0 .. 100.
void makeNoisySine(NoisySine& s);

// The recursion's coefficients: H(z) = G·(1 + a1·z^-1 + a2·z^-2)/(1 + b1·z^-1 + b2·z^-2).
struct Recursion {
    double a1 = 0;
    double a2 = 0;
    double b1 = 0;
    double b2 = 0;
    double G = 1;

    // Whether the poles are real (b1² - 4·b2 >= 0): the output cannot become a sine.
    bool realPoles() const { return b1 * b1 - 4 * b2 >= 0; }
};

// y[n] = (x[n] + a1·x[n-1] + a2·x[n-2])·G - b1·y[n-1] - b2·y[n-2] for
// n = 0 .. count - 1, from rest.
void runRecursion(const Recursion& r, const double* x, double* y, int count);

}  // namespace rendavik
