/*
 * Turns the design parameters into FIR taps and sampled responses. Both designs fill a symmetric
 * linear system from closed-form band integrals, solve it through the same checked elimination,
 * and read the taps out of b. They return early with an outcome other than designed when there is
 * nothing to keep. The full-band magnitude comes before the levels derived from it, and the pass
 * band is then sampled again on its own finer grid for the error maxima. No state outlives a call.
 */
#include "least_squares.h"

#include "dsp/frequency_response.h"
#include "dsp/ideal_fir.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <utility>

namespace jovantis {

namespace {

constexpr double pi = std::numbers::pi;

// The value of the taps as a polynomial in e^{-jω} and its derivative, at an
// angle off the response grid (the pass band runs over 0 .. ωp).
dsp::PolynomialValue tapsAt(const std::vector<double>& h, double omega)
{
    dsp::PolynomialValue v;
    for (std::size_t n = 0; n < h.size(); ++n) {
        const double angle = double(n) * omega;
        const double c = std::cos(angle);
        const double s = std::sin(angle);
        v.re += h[n] * c;
        v.im -= h[n] * s;
        // With respect to ω, h·cos(nω) gives -n·h·sin(nω) and -h·sin(nω) gives -n·h·cos(nω), hence
        // the minus sign on both derivative parts.
        v.dRe -= double(n) * h[n] * s;
        v.dIm -= double(n) * h[n] * c;
    }
    return v;
}

// The pass band runs in kPoints steps from 0 to ωp.
double passAngle(int k, double wp)
{
    // The step scales with the edge: k = 180 is always ωp/2, whatever the band width.
    return k * wp / kPoints;
}

// Reads d.magnitude, so that array must be complete before this call.
void fillLevels(LeastSquaresDesign& d)
{
    for (int k = 0; k <= kPoints; ++k)
        d.level[std::size_t(k)] = dsp::decibels(d.magnitude[std::size_t(k)], dsp::kZeroOnlyFloor);
}

// Solves the system and checks that what came out satisfies it; nothing
// when the elimination failed or lost the solution.
bool solveChecked(LinearSystem& s)
{
    // The elimination overwrites both A and b, so the residual needs this copy of the original
    // system.
    const LinearSystem filled = s;
    if (!solveLinearSystem(s))
        return false;
    // An infinite residual fails this comparison too, so a solution that is not finite is refused.
    return relativeResidual(filled, s.b.data()) <= kMaxResidual;
}

}  // namespace

bool solveLinearSystem(LinearSystem& s)
{
    const int n = s.n;
    for (int i = 0; i < n; ++i) {
        double largest = 0.0;
        int pivot = i;
        for (int j = i; j < n; ++j) {
            // The strict comparison is false for a NaN, which therefore never becomes the pivot,
            // and on a tie the upper row stays.
            if (std::fabs(s.at(j, i)) > largest) {
                largest = std::fabs(s.at(j, i));
                pivot = j;
            }
        }
        // A zero column below the diagonal (or one that is no number): the
        // matrix is singular.
        if (!(largest > 0.0) || !std::isfinite(largest))
            return false;
        if (pivot != i) {
            // Whole rows are swapped, because the columns left of i already hold parts of the
            // inverse.
            for (int k = 0; k < n; ++k)
                std::swap(s.at(i, k), s.at(pivot, k));
            std::swap(s.b[std::size_t(i)], s.b[std::size_t(pivot)]);
        }
        // The reciprocal is taken before the diagonal is set to 1; scaling the row then leaves it
        // there, so a pivot of 4 ends as 0.25.
        const double e = 1.0 / s.at(i, i);
        s.at(i, i) = 1.0;
        for (int k = 0; k < n; ++k)
            s.at(i, k) *= e;
        s.b[std::size_t(i)] *= e;
        // Rows above the pivot are cleared as well as those below, so no back substitution
        // follows.
        for (int j = 0; j < n; ++j) {
            if (j == i)
                continue;
            // The factor must be saved before its cell is zeroed; the subtraction then puts the
            // inverse's entry in that cell.
            const double f = s.at(j, i);
            s.at(j, i) = 0.0;
            for (int k = 0; k < n; ++k)
                s.at(j, k) -= f * s.at(i, k);
            s.b[std::size_t(j)] -= f * s.b[std::size_t(i)];
        }
    }
    for (int i = 0; i < n; ++i)
        if (!std::isfinite(s.b[std::size_t(i)]))
            return false;
    return true;
}

double relativeResidual(const LinearSystem& s, const double* x)
{
    double residual = 0.0, matrix = 0.0, solution = 0.0, rhs = 0.0;
    for (int i = 0; i < s.n; ++i) {
        double row = 0.0, absolute = 0.0;
        for (int j = 0; j < s.n; ++j) {
            row += s.at(i, j) * x[j];
            absolute += std::fabs(s.at(i, j));
        }
        // Tested row by row because std::max(residual, NaN) returns its first argument and would
        // hide the NaN.
        if (!std::isfinite(row) || !std::isfinite(absolute))
            return std::numeric_limits<double>::infinity();
        residual = std::max(residual, std::fabs(row - s.b[std::size_t(i)]));
        matrix = std::max(matrix, absolute);
        solution = std::max(solution, std::fabs(x[i]));
        rhs = std::max(rhs, std::fabs(s.b[std::size_t(i)]));
    }
    // An exact solution returns here, so an all-zero system does not reach 0 / 0 below.
    if (residual == 0.0)
        return 0.0;
    const double relative = residual / (matrix * solution + rhs);
    return std::isfinite(relative) ? relative : std::numeric_limits<double>::infinity();
}

DesignResult designLinearPhase(const DesignParameters& p)
{
    const int M = p.N / 2;
    const double wp = 2 * pi * p.fp;
    const double ws = 2 * pi * p.fs;
    const double alpha = p.alpha, beta = p.beta;

    LinearSystem s;
    s.n = M + 1;
    for (int i = 0; i <= M; ++i) {
        for (int j = 0; j <= M; ++j) {
            // Q is twice the weighted integral of cos(iω)·cos(jω), split into cosines of (i - j)ω
            // and (i + j)ω. Where a difference or sum is 0, sin(mω)/m is replaced by its limit ω,
            // which gives the three cases. The stop band has no sine term at π because sin(mπ) is
            // 0.
            double Q;
            if (i == 0 && j == 0) {
                Q = 2 * alpha * wp + 2 * beta * (pi - ws);
            } else if (i == j) {
                Q = alpha * (wp + std::sin(2 * i * wp) / (2 * i)) + beta * (pi - ws - std::sin(2 * i * ws) / (2 * i));
            } else {
                Q = alpha * (std::sin((i - j) * wp) / (i - j) + std::sin((i + j) * wp) / (i + j)) -
                    beta * (std::sin((i - j) * ws) / (i - j) + std::sin((i + j) * ws) / (i + j));
            }
            s.at(i, j) = Q / 2;
        }
    }
    // Only the pass band adds to the right side, since the stop-band target is 0; row 0 is again
    // the limit case.
    s.b[0] = alpha * wp;
    for (int i = 1; i <= M; ++i)
        s.b[std::size_t(i)] = alpha * std::sin(i * wp) / i;

    if (!solveChecked(s))
        return {DesignOutcome::singular, {}};

    DesignResult r{DesignOutcome::designed, {}};
    LeastSquaresDesign& d = r.design;
    d.kind = DesignKind::linearPhase;
    d.parameters = p;
    const double* x = s.b.data();
    d.taps.assign(std::size_t(p.N) + 1, 0.0);
    // Each cosine is shared by two mirrored taps: for N = 4 the taps are x2/2, x1/2, x0, x1/2,
    // x2/2.
    d.taps[std::size_t(M)] = x[0];
    for (int i = 1; i <= M; ++i) {
        d.taps[std::size_t(M + i)] = x[i] / 2;
        d.taps[std::size_t(M - i)] = d.taps[std::size_t(M + i)];
    }

    // The centre tap and twice the others are the cosine coefficients again.
    dsp::amplitudeResponse(d.taps.data(), p.N, kPoints, d.magnitude.data());
    fillLevels(d);

    for (int k = 0; k <= kPoints; ++k) {
        const double w = passAngle(k, wp);
        double sum = 0.0;
        for (int j = 0; j <= M; ++j)
            sum += x[j] * std::cos(j * w);
        // The cosine sum can be negative, so the absolute value is taken to get |H|.
        const double P = std::fabs(sum);
        d.passMagnitude[std::size_t(k)] = P;
        // Symmetric taps delay every frequency by M samples, so delayError keeps its initial 0.
        d.groupDelay[std::size_t(k)] = M;
        d.passError = std::max(d.passError, std::fabs(P - 1));
    }
    return r;
}

DesignResult designArbitraryDelay(const DesignParameters& p)
{
    // Integer division: N = 10 with τ = 5 stops here, before any system is built.
    if (p.N / 2 == p.tau)
        return {DesignOutcome::linearPhaseCondition, {}};

    const int N = p.N;
    const double wp = 2 * pi * p.fp;
    const double ws = 2 * pi * p.fs;
    const double alpha = p.alpha, beta = p.beta;

    LinearSystem s;
    // Every tap is an unknown here, so N = 100 uses all 101 rows; N must not exceed kMaxOrder.
    s.n = N + 1;
    for (int i = 0; i <= N; ++i) {
        for (int j = 0; j <= N; ++j) {
            // The entry depends only on i - j, and the diagonal takes the limit value to avoid
            // dividing by 0.
            s.at(i, j) = i == j ? alpha * wp + beta * (pi - ws)
                                : alpha * std::sin((i - j) * wp) / (i - j) - beta * std::sin((i - j) * ws) / (i - j);
        }
    }
    // A delay beyond the order is allowed: then no row is the one of τ.
    for (int i = 0; i <= N; ++i)
        s.b[std::size_t(i)] = i == p.tau ? alpha * wp : alpha * std::sin((p.tau - i) * wp) / (p.tau - i);

    if (!solveChecked(s))
        return {DesignOutcome::singular, {}};

    DesignResult r{DesignOutcome::designed, {}};
    LeastSquaresDesign& d = r.design;
    d.kind = DesignKind::arbitraryDelay;
    d.parameters = p;
    // b has room for the largest order, so only its first N + 1 entries are taps: 11 for N = 10.
    d.taps.assign(s.b.begin(), s.b.begin() + N + 1);

    for (int k = 0; k <= kPoints; ++k)
        d.magnitude[std::size_t(k)] = dsp::polynomialAt(d.taps, k, kPoints).magnitude();
    fillLevels(d);

    for (int k = 0; k <= kPoints; ++k) {
        // One evaluation at this angle serves both the magnitude and the group delay.
        const dsp::PolynomialValue v = tapsAt(d.taps, passAngle(k, wp));
        const double P = v.magnitude();
        const double gd = dsp::analyticGroupDelay({&v, 1});
        d.passMagnitude[std::size_t(k)] = P;
        d.groupDelay[std::size_t(k)] = gd;
        d.passError = std::max(d.passError, std::fabs(P - 1));
        // The maximum is over the 361 sampled angles, not the continuous band.
        d.delayError = std::max(d.delayError, std::fabs(gd - p.tau));
    }
    return r;
}

}  // namespace jovantis
