// Quantization of FIR taps to a number of fraction bits by sign-magnitude
// truncation.
#pragma once

namespace selvodan {

// v (|v| < 1) truncated to `bits` fraction bits: the sign bit is 0 for v > 0
// and 1 otherwise (0 counts as negative); the magnitude is doubled bits times,
// each time giving the next bit (1 when it reaches 1, which is then taken
// away); the bits are summed as 2^-i and the sign applied. So the result is
// sign(v)·trunc(|v|·2^bits)/2^bits, and 0 becomes -0.0.
double quantizeCoefficient(double v, int bits);

}  // namespace selvodan
