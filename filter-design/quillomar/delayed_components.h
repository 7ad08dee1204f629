// Four sinusoids of 1, 2, 3 and 4 cycles per 601 samples, each with its own
// amplitude and offset and delayed by its own number of 30-sample steps.
#pragma once

namespace quillomar {

constexpr int kComponents = 4;
// Samples n = 0 .. kLast of every array; 601 samples make one period.
constexpr int kLast = 601;
constexpr int kPeriod = 601;
constexpr int kSamples = kLast + 1;
// Samples of delay per unit of τ.
constexpr int kDelayStep = 30;

// x_k[n] = A_k·sin(2π·k·(n - c_k - 30·τ)/601) for n = 0 .. 601, k = 1 .. 4.
void delayedComponent(int k, double tau, double* x);

}  // namespace quillomar
