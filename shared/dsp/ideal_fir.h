// Windowless ideal FIR filters and what the noise experiments do with them:
// the taps, running them over a signal into 16-bit samples, uniform noise and
// the amplitude response of symmetric taps.
#pragma once

#include "dsp/sample_math.h"
#include "platform/base/random.h"

#include <cstdint>

namespace dsp {

enum class IdealFirKind { lowPass, highPass, bandPass, bandStop };

// Fills h[0 .. order] with the ideal response truncated to order + 1 taps,
// without a window and without normalising. Frequencies are normalised to a
// sampling frequency of 1. With c = order/2 and, for n >= 1, the sinc term
// S(f, n) = 2f·sin(2π·f·n)/(2π·f·n):
//   lowPass (f1):        h[c] = 2f1,               h[c±n] = S(f1, n)
//   highPass (f1):       h[c] = 1 - 2f1,           h[c±n] = -S(f1, n)
//   bandPass (f1 .. f2): h[c] = 2(f2 - f1),        h[c±n] = S(f2, n) - S(f1, n)
//   bandStop (f1 .. f2): h[c] = 1 - 2(f2 - f1),    h[c±n] = S(f1, n) - S(f2, n)
// f2 is ignored by lowPass and highPass. S(0, n) is taken as 0, its limit, so
// that an edge at 0 gives finite taps. The order must be even and >= 0 (an
// odd order fills h[0 .. order - 1] as for order - 1 and sets h[order] to 0).
void designIdealFir(IdealFirKind kind, double f1, double f2, int order, double* h);

// y[k] = the sum of h[l]·x[k - l] over l = 0 .. order with k - l >= 0 (no
// history before the first sample, the delay of order/2 samples not
// compensated), accumulated in a double from 0 in increasing l, truncated
// toward zero and stored in 16 bits by keeping the low 16 bits (wrapToInt16:
// 40000.7 becomes -25536, -0.9 becomes 0; NaN and values too large for any
// integer never overflow). x and y hold count samples each and must not overlap.
void convolveFir(const std::int16_t* x, int count, const double* h, int order, std::int16_t* y);
void convolveFir(const double* x, int count, const double* h, int order, std::int16_t* y);

// One value of uniform noise of peak-to-peak amplitude A from the generator:
// (next()/32767 - 0.5)·A, in [-A/2, A/2]. The caller seeds the generator once
// per noise sequence.
double uniformNoise(platform::base::Random15& generator, double amplitude);

// The amplitude of symmetric taps h[0 .. order] (order even, c = order/2) at
// the frequencies ω_k = k·π/points, k = 0 .. points:
//   amplitude[k] = | sum over n = 0 .. c of a[n]·cos(n·k·π/points) |
// with a[0] = h[c] and a[n] = 2·h[c + n]; n·k is formed as an integer and
// multiplied by the constant π/points. amplitude must hold points + 1 values;
// points must be >= 1.
void amplitudeResponse(const double* h, int order, int points, double* amplitude);

}  // namespace dsp
