// The moving average of a sound: each output sample is the mean of the last L
// input samples.
#pragma once

#include <cstdint>

namespace dsp {

// y[n] = trunc((x[n] + x[n-1] + .. + x[n-L+1]) / L) for n = 0 .. count - 1.
// Samples before the start of the sound count as silence, so the first L - 1
// outputs are also divided by L and the output fades in. The sum is a real,
// added in order of increasing age; the mean of 16-bit samples always fits in
// 16 bits, so nothing wraps. A length below 1 is taken as 1 (the output is
// the input). x and y hold count samples each and must not overlap.
void movingAverage(const std::int16_t* x, int count, int L, std::int16_t* y);

}  // namespace dsp
