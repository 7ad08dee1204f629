// The second-order notch section: zeros on the unit circle at ±2πf0, poles at
// radius r at the same angles, output divided by the gain at zero frequency.
#pragma once

#include "dsp/second_order.h"

#include <cstdint>

namespace dsp {

// The notch at the angle θ: zeros e^{±jθ} and poles r·e^{±jθ}, that is
// a0 = 1, a1 = -2·cos θ, a2 = 1, b1 = -2r·cos θ, b2 = r², with its numerator
// and denominator at z = 1 (zero frequency): 2 - 2·cos θ and
// 1 - 2r·cos θ + r². The programs scale a notch by their ratio, one way or
// the other, to give it gain 1 at zero frequency.
struct NotchDesign {
    SecondOrderSection section;
    double numeratorAtDc = 0.0;
    double denominatorAtDc = 0.0;
};
NotchDesign notchAt(double r, double theta);

// A notch as the sound programs hold it: its coefficients, the r and f0 the
// user sets, and the gain at zero frequency that its output is divided by.
struct NotchSection : SecondOrderSection {
    double r = 0.9;
    double f0 = 0.25;
    double dcGain = 1;
};

// The coefficients and the zero-frequency gain from r and f0: the notch at
// θ = 2π·f0, dcGain = (2 - 2·cos θ)/(1 - 2r·cos θ + r²).
void setNotchCoefficients(NotchSection& s);
// The section at r = 0.9, f0 = 0.25.
NotchSection initNotchCoefficients();

// Runs the section over count samples from rest; each output is the undivided
// recursion's value divided by dcGain, truncated and wrapped to 16 bits.
void runNotch(const NotchSection& s, const std::int16_t* input, std::int16_t* output, int count);

}  // namespace dsp
