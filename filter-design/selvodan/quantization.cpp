/*
 * Builds the truncated fraction bit by bit.
 */
#include "quantization.h"

#include <cmath>

namespace selvodan {

double quantizeCoefficient(double v, int bits)
{
    const bool negative = !(v > 0);
    double m = std::fabs(v);
    double q = 0.0;
    // For v = 0.7 and bits = 3, m becomes 1.4, 0.8, 1.6: q = 0.5 + 0.125 = 0.625.
    for (int i = 1; i <= bits; ++i) {
        m = 2 * m;
        if (m >= 1) {
            q += std::pow(2.0, -i);
            m = m - 1;
        }
    }
    return negative ? -q : q;
}

}  // namespace selvodan
