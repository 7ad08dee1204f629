// The check that a coefficient file filters a sound in the two filtering
// programs as the independent reference does: a cascade of second-order
// sections as scipy's sosfilt with the file's gain applied once, the taps of
// an FIR file as numpy's convolution cut to the input's length. Both outputs
// are truncated toward zero and wrapped to 16 bits, as the programs store
// them.
#pragma once

#include <cstdint>
#include <vector>

namespace testsupport {

// One second-order section as a cascade file holds it: numerator a0, a1, a2,
// denominator 1, b1, b2.
struct CascadeSection {
    double a0, a1, a2, b1, b2;
};

// y, the program's output for the input x, against sosfilt with the sections
// and the gain.
void expectFilteredAsSosfilt(const std::vector<std::int16_t>& x, double gain,
                             const std::vector<CascadeSection>& sections, const std::vector<std::int16_t>& y);

// y, the program's output for the input x, against the convolution with the
// taps.
void expectFilteredAsConvolve(const std::vector<std::int16_t>& x, const std::vector<double>& taps,
                              const std::vector<std::int16_t>& y);

}  // namespace testsupport
