// Weighted least-squares design of an FIR low-pass: the normal equations of
// the pass band [0, ωp] (weight α) and the stop band [ωs, π] (weight β) in
// closed form, solved by Gauss-Jordan elimination, and the responses the
// windows draw, list and save.
//
// Two designs share the parameters. The linear-phase design has an even
// order N = 2M and the amplitude A(ω) = x0 + x1·cos ω + .. + xM·cos Mω; it
// minimises α·∫[0, ωp] (A - 1)² + β·∫[ωs, π] A². The arbitrary-delay design
// has N + 1 free taps and approximates the pure delay e^{-jωτ} over the pass
// band: α·∫[0, ωp] |H - e^{-jωτ}|² + β·∫[ωs, π] |H|².
#pragma once

#include <array>
#include <vector>

namespace jovantis {

// Responses are sampled on k = 0 .. kPoints.
constexpr int kPoints = 360;
constexpr int kMaxOrder = 100;

// A system of at most 101 equations; a design uses the top-left n × n
// corner of A (rows of kStride reals) and b[0 .. n - 1].
struct LinearSystem {
    static constexpr int kRows = kMaxOrder + 1;
    static constexpr int kStride = kMaxOrder + 2;

    std::array<double, kRows * kStride> A{};
    std::array<double, kRows> b{};
    int n = 0;

    double& at(int i, int j) { return A[std::size_t(i) * kStride + std::size_t(j)]; }
    double at(int i, int j) const { return A[std::size_t(i) * kStride + std::size_t(j)]; }
};

// Gauss-Jordan elimination with partial pivoting, in place: on return b
// holds the solution of A·x = b and A a column-permuted inverse. Returns
// false when a pivot is zero or not a number, or the solution is not finite
// (b is then of no use).
bool solveLinearSystem(LinearSystem& system);

// How far x is from solving the system, relative to the sizes involved:
// ||A·x - b||∞ / (||A||∞·||x||∞ + ||b||∞). Read on the system as it was
// filled, before the elimination overwrote it.
double relativeResidual(const LinearSystem& system, const double* x);

// The normal equations of wide transition bands and high orders are nearly
// singular, yet elimination still finds taps that satisfy them and meet the
// bands. Taps are kept when they satisfy their equations to this relative
// residual; beyond it the elimination has lost the solution (a system with
// no stop band at a high order, say) and the design is refused.
constexpr double kMaxResidual = 1e-8;

// The parameters a design reads. Frequencies are normalised (sampling
// frequency 1); the angular edges are ωp = 2π·fp and ωs = 2π·fs.
struct DesignParameters {
    int N = 10;      // even, 2 .. 100
    int alpha = 1;   // pass-band weight
    int beta = 1;    // stop-band weight
    int tau = 4;     // target delay of the arbitrary-delay design, samples
    double fp = 0.2;
    double fs = 0.25;
};

enum class DesignKind { linearPhase, arbitraryDelay };

// Everything a design produced, kept until the next design that succeeds.
struct LeastSquaresDesign {
    DesignKind kind = DesignKind::linearPhase;
    DesignParameters parameters;        // as they stood when it ran
    std::vector<double> taps;           // h[0 .. N]
    std::array<double, kPoints + 1> magnitude{};      // |H| at ω = k·π/360
    std::array<double, kPoints + 1> level{};          // 20·log10|H|, -100 where |H| is 0
    std::array<double, kPoints + 1> passMagnitude{};  // |H| at ω = k·ωp/360
    std::array<double, kPoints + 1> groupDelay{};     // samples, at ω = k·ωp/360
    double passError = 0.0;   // max |passMagnitude - 1|
    double delayError = 0.0;  // max |groupDelay - τ| (0 for linear phase)

    int order() const { return parameters.N; }
};

enum class DesignOutcome {
    designed,
    linearPhaseCondition,  // arbitrary delay with τ = N/2: the linear-phase design is the one to use
    singular,              // no taps that satisfy the normal equations were found
};

struct DesignResult {
    DesignOutcome outcome = DesignOutcome::singular;
    LeastSquaresDesign design;  // only when outcome is designed
};

DesignResult designLinearPhase(const DesignParameters& p);
DesignResult designArbitraryDelay(const DesignParameters& p);

}  // namespace jovantis
