// Second-order IIR low-pass design from an analog prototype, by the bilinear
// z-transform or by impulse invariance, and the record the design programs
// fill and draw: one digital section, its pole pair, the impulse response of
// a cascade of identical sections and its responses on 351 frequencies.
//
// The sampling period is 1 throughout: every angular frequency is in
// radians per sample.
#pragma once

#include "dsp/second_order.h"

#include <optional>

namespace dsp {

// H(s) = A·W² / (s² + c1·W·s + c2·W²): the gain A and the two coefficients;
// W, the angular cut-off, is given to each routine that needs it.
struct SecondOrderPrototype {
    double A = 0.0;
    double c1 = 0.0;
    double c2 = 0.0;

    // |H(jΩ)| = A / √((c2 − (Ω/W)²)² + (c1·Ω/W)²); none where the
    // denominator vanishes or W is 0.
    std::optional<double> amplitude(double Omega, double W) const;
};

// The responses are sampled at ω_k = k·π/kIirPoints, k = 0 .. kIirPoints;
// the impulse response holds h[0] .. h[kIirImpulseLength − 1].
inline constexpr int kIirPoints = 350;
inline constexpr int kIirImpulseLength = 101;

struct IirDesignResult {
    double numerator[3] = {};                    // a0, a1, a2
    double denominator[3] = {};                  // 1, b1, b2
    double amplitude[kIirPoints + 1] = {};       // of the whole cascade
    double groupDelay[kIirPoints + 1] = {};      // of the whole cascade, samples
    double analogAmplitude[kIirPoints + 1] = {}; // of the prototype, to the stage count
    double impulse[kIirImpulseLength] = {};      // of the whole cascade
    double fs = 1.0;         // sampling frequency as typed (labels only)
    double cutoff = 0.0;     // normalised cut-off, cycles per sample
    double gain = 0.0;       // A
    double analogW = 0.0;    // W of the mapping
    int groupDelayScale = 4; // top of the group-delay axis
    double poleRadius = 1.0;
    double poleAngle = 1.5707963267948966;  // of the upper pole
    int stageCount = 0;      // 0 until the first design
    int designed = 0;        // 1 from the end of the first design on

    SecondOrderSection section() const;
    // The section's coefficients and its pole pair (polePairOf).
    void setSection(const SecondOrderSection& s);
};

// The pole pair of 1 + b1·z⁻¹ + b2·z⁻² as one radius and the angle of the
// upper pole: for complex poles R = √b2 and θ = atan2(√(4·b2 − b1²), −b1),
// 0 < θ < π; for real poles the root of the larger magnitude, R = |root| and
// θ = 0 (positive root) or π (negative root).
PolarPair polePairOf(double b1, double b2);

// What ends a design that cannot be computed, as the floating-point error
// it would be.
enum class IirDesignFault { zeroDivide, invalidOp, overflow };

// The bilinear section of the prototype for s = 2(1 − z⁻¹)/(1 + z⁻¹):
//   D = 4 + 2·c1·W + c2·W², a0 = a2 = A·W²/D, a1 = 2·a0,
//   b1 = (2·c2·W² − 8)/D, b2 = (4 − 2·c1·W + c2·W²)/D.
// zeroDivide when D is 0; overflow when a coefficient is not finite.
struct SectionOrFault {
    SecondOrderSection section;
    std::optional<IirDesignFault> fault;
};
SectionOrFault bilinearSection(const SecondOrderPrototype& p, double W);

// The section whose impulse response is the prototype's, A·W²·e^{σt}·
// sin(ω_d t)/ω_d, sampled at t = n, with σ = −c1·W/2 and
// ω_d = W·√(4·c2 − c1²)/2:
//   a = (0, A·W²·e^σ·sin ω_d/ω_d, 0), b1 = −2·e^σ·cos ω_d, b2 = e^{2σ}.
// invalidOp without a complex pole pair (c1² ≥ 4·c2, or W = 0), overflow
// when a coefficient is not finite.
SectionOrFault impulseInvariantSection(const SecondOrderPrototype& p, double W);

// The impulse response of `stages` identical sections in cascade, each in
// direct form I with its own histories; false when a value is not finite.
bool cascadeImpulse(const SecondOrderSection& s, int stages, int count, double* h);

// Fills the amplitude, the group delay and the analog amplitude of the
// record for the cascade of `stages` sections s and the prototype p at the
// angular cut-off Wa (the analog curve, raised to the stage count), and
// gives the largest group delay stored (from 0 up).
//
// The group delay is stages × the section's analyticGroupDelay. Where a
// delay is beyond delayLimit (when one is given), or is 0/0 at a zero of the
// numerator on the unit circle, the value stored for the previous point is
// repeated (0 at the first point).
//
// Faults: a numerator that is 0 at every point (invalidOp: no delay
// anywhere), a denominator or the prototype's denominator that is 0 on the
// grid (zeroDivide), a value that is not finite (overflow). The record is
// left unchanged then.
struct ResponsesOrFault {
    double largestGroupDelay = 0.0;
    std::optional<IirDesignFault> fault;
};
ResponsesOrFault fillIirResponses(IirDesignResult& r, const SecondOrderSection& s, int stages,
                                  const SecondOrderPrototype& p, double Wa, std::optional<double> delayLimit);

}  // namespace dsp
