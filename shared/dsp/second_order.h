// Second-order sections and the conjugate root pairs that the pole-zero
// programs place in polar form.
#pragma once

namespace dsp {

// One section: (a0 + a1·z^-1 + a2·z^-2) / (1 + b1·z^-1 + b2·z^-2). The
// leading denominator coefficient is 1 and is not stored.
struct SecondOrderSection {
    double a0 = 0.0;
    double a1 = 0.0;
    double a2 = 0.0;
    double b1 = 0.0;
    double b2 = 0.0;

    bool operator==(const SecondOrderSection&) const = default;
};

// What a section run in direct form I remembers: its last two inputs and
// outputs, all 0 at rest. Every program that runs a section, alone or in a
// cascade, steps it here, so that all of them sum its terms in one order.
struct SectionHistory {
    double x1 = 0.0;
    double x2 = 0.0;
    double y1 = 0.0;
    double y2 = 0.0;

    // The output for the input x,
    //   y = gain·(a0·x + a1·x1 + a2·x2) - b1·y1 - b2·y2,
    // summed left to right; the gain scales the feed-forward sum only, and a
    // gain of 1 leaves that sum exactly as it is. The history then moves on
    // by one sample.
    double step(const SecondOrderSection& s, double x, double gain = 1.0)
    {
        const double y = gain * (s.a0 * x + s.a1 * x1 + s.a2 * x2) - s.b1 * y1 - s.b2 * y2;
        x2 = x1;
        x1 = x;
        y2 = y1;
        y1 = y;
        return y;
    }
};

// The conjugate roots R·e^{+jθ} and R·e^{-jθ}: R from 0 up, θ in radians.
// Their polynomial is 1 + c1·z^-1 + c2·z^-2 with c1 = -2R·cos θ, c2 = R².
struct PolarPair {
    double R = 0.0;
    double theta = 0.0;

    double c1() const;
    double c2() const;
};

// The section of one zero pair over one pole pair: a0 = 1, a1, a2 from the
// zeros, b1, b2 from the poles.
SecondOrderSection sectionOf(const PolarPair& zeros, const PolarPair& poles);

// Turns the coefficients of 1 + c1·z^-1 + c2·z^-2 (c2 never negative) into
// the pair that shows its roots:
// - complex roots (c1² < 4·c2): R = √c2 and θ = atan2(-√(4·c2 - c1²), -c1),
//   the angle of the root in the lower half-plane, -π .. 0;
// - c2 exactly 0 (roots 0 and -c1): R = |c1| and θ = -π for c1 >= 0, 0 for
//   c1 < 0, both marks on the root -c1;
// - other real roots: the pair keeps the place it had.
void polarFromCoefficients(double c1, double c2, PolarPair& pair);

// The first count values of the section's impulse response, h(0) ..
// h(count - 1), from the recursion
// h(n) = a0·x(n) + a1·x(n-1) + a2·x(n-2) - b1·h(n-1) - b2·h(n-2), summed in
// this order, x being 1 at n = 0 and 0 after.
void impulseResponse(const SecondOrderSection& section, int count, double* h);

// |1 + c1·e^{-jω} + c2·e^{-j2ω}| = √(Re² + Im²) with
// Re = 1 + c1·cos ω + c2·cos 2ω and Im = -(c1·sin ω + c2·sin 2ω).
double factorMagnitude(double c1, double c2, double omega);

// The same for a pair, evaluated from R and θ directly:
// Re = 1 - 2R·cos θ·cos ω + R²·cos 2ω, Im = 2R·cos θ·sin ω - R²·sin 2ω.
double factorMagnitude(const PolarPair& pair, double omega);

}  // namespace dsp
