/*
 * Sums up to L input samples afresh for each output, so the work grows with count times L.
 */
#include "dsp/moving_average.h"

#include <algorithm>

namespace dsp {

void movingAverage(const std::int16_t* x, int count, int L, std::int16_t* y)
{
    L = std::max(L, 1);
    for (int n = 0; n < count; ++n) {
        double sum = 0;
        for (int j = 0; j < L && n - j >= 0; ++j)
            sum += x[n - j];
        y[n] = static_cast<std::int16_t>(static_cast<int>(sum / L));  // truncates toward zero
    }
}

}  // namespace dsp
