// Frequency responses of the plot programs: polynomials in z^-1 and their
// ratios evaluated on a grid of frequencies, cascades of second-order
// sections, the group delay from each polynomial's analytic derivative,
// decibels with a floor, and the full scales of the plots.
//
// The grid of a response with P points is ω_k = k·π/P for k = 0 .. P, the
// normalised frequency (k·0.5)/P; every array of a response holds P + 1
// values. An angle n·ω_k is formed as the integer n·k times π/P.
#pragma once

#include "dsp/second_order.h"

#include <span>
#include <vector>

namespace dsp {

// ω_k = k·π/points.
double gridAngle(int k, int points);
// The normalised frequency of point k: (k·0.5)/points.
double gridFrequency(int k, int points);

// The value of c[0] + c[1]·e^{-jω} + .. + c[n]·e^{-jnω} and its derivative
// with respect to ω:
//   re  =  Σ c[n]·cos nω      im  = -Σ c[n]·sin nω
//   dRe = -Σ n·c[n]·sin nω    dIm = -Σ n·c[n]·cos nω
struct PolynomialValue {
    double re = 0.0;
    double im = 0.0;
    double dRe = 0.0;
    double dIm = 0.0;

    double magnitude() const;
};

// The polynomial c at grid point k of a response with `points` points.
PolynomialValue polynomialAt(std::span<const double> c, int k, int points);

// The group delay in samples, minus the derivative of the phase: each
// polynomial P contributes τ_P = -(re·dIm - im·dRe)/|P|², the numerators'
// contributions added and the denominators' subtracted. A polynomial whose
// value is exactly 0 contributes 0 (its phase has no derivative there).
double analyticGroupDelay(std::span<const PolynomialValue> numerators,
                          std::span<const PolynomialValue> denominators = {});

// What a response fills: arrays of points + 1 values each, or null for a
// quantity that is not wanted.
struct ResponseArrays {
    double* amplitude = nullptr;
    double* phase = nullptr;       // radians, -π .. π; 0 where the value is 0
    double* groupDelay = nullptr;  // samples (analyticGroupDelay)
};

// gain·N(z)/D(z) for k = 0 .. points: amplitude = gain·|N|/|D| (the gain
// keeps its sign), phase = arg(gain·N/D). An empty denominator stands for 1
// (an FIR filter: amplitude = gain·|N|, phase = atan2(im, re)). A
// denominator that is 0 at a point gives an infinite amplitude there; the
// caller keeps its poles off the grid.
void ratioResponse(std::span<const double> numerator, std::span<const double> denominator, double gain,
                   int points, ResponseArrays out);

// gain · Π N_k(z)/D_k(z) over the sections, for k = 0 .. points: amplitude =
// gain·|N_1|·|N_2|··/(|D_1|·|D_2|··), phase the argument of the whole, group
// delay the sum of the sections' analyticGroupDelay. A numerator magnitude
// of exactly 0 is replaced by zeroNumeratorMagnitude in the amplitude (0
// keeps it 0).
void cascadeResponse(std::span<const SecondOrderSection> sections, double gain, int points, ResponseArrays out,
                     double zeroNumeratorMagnitude = 0.0);

// The amplitude of the section gain·(zero pair)/(pole pair) for k = 0 ..
// points: gain·factorMagnitude(zeros, ω_k)/factorMagnitude(poles, ω_k),
// evaluated from the pairs' radii and angles.
void pairAmplitude(const PolarPair& zeros, const PolarPair& poles, double gain, int points, double* amplitude);

// The amplitude of `stages` identical sections in cascade, each
// gain·(a0 + a1·z^-1 + a2·z^-2)/(1 + b1·z^-1 + b2·z^-2), for k = 0 .. points:
// (gain·(|N|/|D|))^stages, the magnitudes taken with hypot so that a tiny
// denominator does not underflow into a division by zero. Where D is exactly
// 0 (a pole on the grid) the amplitude is infinite.
void identicalSectionsAmplitude(const SecondOrderSection& s, double gain, int stages, int points, double* amplitude);

// Group delays beyond ±limit (poles or zeros next to the unit circle) are
// replaced, in increasing k, by the value already stored for k - 1; the
// first point has none before it and gets 0.
void limitGroupDelay(double* groupDelay, int count, double limit);

// The largest amplitude and the largest |group delay| of a response.
struct ResponseMaxima {
    double amplitude = 0.0;
    double groupDelay = 0.0;
};

// The FIR filter taps[0] + taps[1]·z^-1 + .. for k = 0 .. points: the
// amplitude, phase and group delay of ratioResponse with gain 1 and no
// denominator, the group delay then held within ±delayLimit by
// limitGroupDelay. Returns the maxima of what was filled, after the limit.
ResponseMaxima firResponse(std::span<const double> taps, int points, double delayLimit, ResponseArrays out);

// Where a program's decibel values stop: magnitudes below `below` (and an
// exact 0) give `value`. Without a floor of its own, an exact 0 gives -100 dB.
struct DecibelFloor {
    double below = 0.0;
    double value = -100.0;
};
inline constexpr DecibelFloor kZeroOnlyFloor{0.0, -100.0};
inline constexpr DecibelFloor kFloorMinus100{0.00001, -100.0};  // -100 dB below 0.00001
inline constexpr DecibelFloor kFloorMinus80{0.0001, -80.0};     // -80 dB below 0.0001 or at 0

// 20·log10 |magnitude|, or the floor's value; never infinite or NaN for a
// finite magnitude.
double decibels(double magnitude, DecibelFloor floor = kZeroOnlyFloor);
std::vector<double> decibelsOf(const double* magnitudes, int count, DecibelFloor floor = kZeroOnlyFloor);

// The largest |v| of count values, starting from 0.
double largestMagnitude(const double* values, int count);
// trunc(largest)/2 + 1 in integers: half of the smallest even integer above
// trunc(largest) (1 below 2, 2 from 2 to below 4, ..). Held below 10^9.
int halfEvenScale(double largest);
// trunc(largest) + 1, held below 10^9.
int unitScale(double largest);

}  // namespace dsp
