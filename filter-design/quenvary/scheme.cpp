/*
 * Makes random tolerance schemes and judges sampled amplitudes against them, stopping at the first
 * point out of bounds.
 */
#include "scheme.h"

#include "platform/random.h"

#include <cmath>

namespace quenvary {

namespace {

double unit() { return vcl::rand() / double(vcl::RAND_MAX_15); }

}  // namespace

ToleranceScheme newToleranceScheme()
{
    ToleranceScheme s;
    s.fp = (unit() - 0.5) * 0.04 + 0.2;
    s.fstop = (unit() - 0.5) * 0.04 + 0.3;
    s.dp = unit() * 0.15 + 0.25;
    s.ds = unit() * 0.15 + 0.25;
    return s;
}

bool meetsScheme(const double* amp, int points, const ToleranceScheme& scheme)
{
    // With fp = 0.1875 and 400 points the bound is 150, so points 0 .. 149 are judged.
    for (int k = 0; k < int(2 * scheme.fp * points); ++k)
        if (std::fabs(amp[k] - 1) > scheme.dp)
            return false;
    // The last index is included, so amp must hold points + 1 values.
    for (int k = int(2 * scheme.fstop * points); k <= points; ++k)
        if (amp[k] > scheme.ds)
            return false;
    return true;
}

}  // namespace quenvary
