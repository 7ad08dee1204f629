/*
 * Fills one sampled sinusoid per call from two constant tables, keeping no state between calls.
 */
#include "delayed_components.h"

#include <cmath>
#include <numbers>

namespace quillomar {

namespace {
constexpr double kAmplitude[kComponents] = {0.5, -0.45, 0.4, 0.7};
constexpr double kOffset[kComponents] = {159, 126, 54, 78};
}  // namespace

void delayedComponent(int k, double tau, double* x)
{
    const double A = kAmplitude[k - 1];
    // For k = 1 and tau = 2 this is 159 + 60 = 219 samples.
    const double shift = kOffset[k - 1] + kDelayStep * tau;
    for (int n = 0; n <= kLast; ++n)
        x[n] = A * std::sin(2 * std::numbers::pi * k * (n - shift) / kPeriod);
}

}  // namespace quillomar
