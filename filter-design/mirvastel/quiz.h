// The problem of the moving-average exercise: six random whole input samples
// and the ten outputs of their five-point moving average.
#pragma once

namespace mirvastel {

constexpr int kInputs = 6;
constexpr int kOutputs = 10;
constexpr int kSpan = 5;

// x(0) .. x(5) from the program's generator (seeded by the caller), each
// drawn again until 3 <= |x| : whole numbers in -16 .. -3 and 3 .. 15.
void generateAveragingProblem(int (&x)[kInputs]);

// y(n) = 0.2·(x(n) + x(n-1) + .. + x(n-4)) for n = 0 .. 9, with x(k) = 0
// outside 0 .. 5.
void averageOutputs(const int (&x)[kInputs], double (&y)[kOutputs]);

}  // namespace mirvastel
