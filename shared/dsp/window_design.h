// Window functions and the windowed ideal FIR design of the window-method
// programs: the weights of four windows, the zero-phase amplitude of
// symmetric taps kept as their half response, and the design itself.
//
// Every design here is linear-phase of an even order N: N + 1 taps symmetric
// about the centre tap N/2. The half response c[0 .. N/2] holds c[n] =
// h[N/2 + n], c[0] the centre tap.
#pragma once

#include "dsp/ideal_fir.h"

#include <span>
#include <vector>

namespace dsp {

enum class WindowKind { rectangular, hanning, hamming, blackman };

// w(n; N) at distance n (may be fractional, for the continuous curve) from
// the centre of an even order N:
//   rectangular  1
//   hanning      0.5 + 0.5·cos(2πn/N)
//   hamming      0.54 + 0.46·cos(2πn/N)
//   blackman     0.42 + 0.5·cos(2πn/N) + 0.08·cos(4πn/N)
// w(0; N) = 1 for every kind. An order of 0 or below has only its centre tap
// and gives 1.
double windowWeight(WindowKind kind, double n, int order);

// The weights w(n; N), n = 0 .. N/2, of one half of the window: the window
// itself taken as a half response.
std::vector<double> windowHalf(WindowKind kind, int order);

// A(ω) = c[0] + Σ_{n=1..N/2} 2·c[n]·cos(nω) of the half response c[0..N/2];
// signed (a symmetric filter's amplitude without its linear phase).
double zeroPhaseAmplitude(std::span<const double> half, double omega);

// |A(ω_k)| at ω_k = k·π/points, k = 0 .. points (points + 1 values).
std::vector<double> zeroPhaseMagnitudes(std::span<const double> half, int points);

using FilterType = IdealFirKind;  // lowPass, highPass, bandPass, bandStop

// The half response c[0..N/2] of the windowed ideal design: the ideal taps of
// designIdealFir at the normalised edges (cycles per sample, 0 .. 0.5; f1 <
// f2 for bandPass and bandStop), each c[n], n >= 1, multiplied by w(n; N);
// the centre tap is not weighted. f2 is ignored for lowPass/highPass. The
// order must be even and >= 0.
std::vector<double> designWindowedFir(FilterType type, int order, WindowKind kind, double f1, double f2 = 0.0);

// The full taps h[n] = c[|n - N/2|], n = 0 .. N, of a half response of
// N/2 + 1 values (empty for an empty half).
std::vector<double> fullTaps(std::span<const double> half);

}  // namespace dsp
