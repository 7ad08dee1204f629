/*
 * Draws random tolerance masks and judges amplitude responses against them. The type must be set
 * before drawMask, which decides by it which edge is the lower; meetsMask then turns the edges
 * into point indices and stops at the first violation.
 */
#include "tolerance_mask.h"

#include "platform/random.h"

#include <cmath>

namespace belvarin {

namespace {

double draw() { return vcl::rand() / 32767.0; }

// The first point index at or above a frequency edge: trunc(2·kPoints·f).
int edgeIndex(double f) { return int(2 * kPoints * f); }

}  // namespace

void drawMask(ToleranceMask& mask)
{
    vcl::srand(unsigned(vcl::time(nullptr)));
    // With draws in 0 .. 1 the edges fall in 0.17 .. 0.23 and 0.27 .. 0.33, so the bands cannot
    // overlap.
    const double lower = (draw() - 0.5) * 0.06 + 0.2;
    const double upper = (draw() - 0.5) * 0.06 + 0.3;
    if (mask.type == ToleranceMask::lowPass) {
        mask.fp = lower;
        mask.fs = upper;
    } else {
        mask.fs = lower;
        mask.fp = upper;
    }
    mask.dp = 0.3 * draw();
    mask.ds = 0.3 * draw();
    mask.drawn = 1;
}

bool meetsMask(const ToleranceMask& mask, const double* amp)
{
    const int p = edgeIndex(mask.fp);
    const int s = edgeIndex(mask.fs);
    const bool lowPass = mask.type == ToleranceMask::lowPass;
    for (int k = 0; k <= kPoints; ++k) {
        // For a low-pass with fp = 0.21 and fs = 0.31, p is 159 and s is 235: points 159 .. 234
        // are in neither band and may take any value.
        const bool passband = lowPass ? k < p : k >= p;
        const bool stopband = lowPass ? k >= s : k < s;
        if (passband && std::fabs(amp[k] - 1) > mask.dp)
            return false;
        if (stopband && amp[k] > mask.ds)
            return false;
    }
    return true;
}

}  // namespace belvarin
