// The second-order notch section: zeros on the unit circle at ±2πf0, poles at
// radius r at the same angles, output divided by the gain at zero frequency.
#pragma once

#include <cstdint>

namespace dsp {

struct NotchSection {
    double r = 0.9;
    double f0 = 0.25;
    double a0 = 1, a1 = 0, a2 = 1;
    double b1 = 0, b2 = 0;
    double dcGain = 1;
};

// The coefficients and the zero-frequency gain from r and f0.
void setNotchCoefficients(NotchSection& s);
// The section at r = 0.9, f0 = 0.25.
NotchSection initNotchCoefficients();

// Runs the section over count samples from rest; each output is the undivided
// recursion's value divided by dcGain, truncated and wrapped to 16 bits.
void runNotch(const NotchSection& s, const std::int16_t* input, std::int16_t* output, int count);

}  // namespace dsp
