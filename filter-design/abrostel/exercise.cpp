/*
 * Draws random coefficients and inputs for a second-order section and computes the value at every
 * node of its diagram. A pass of drawOnce picks each coefficient within limits set by earlier
 * ones, so it can reach a dead end, and generateExerciseProblem then starts over. The node table
 * carries the state from row to row, and its first row takes its delayed values from the zeros
 * clearTables leaves.
 */
#include "exercise.h"

#include "platform/random.h"

#include <cmath>
#include <optional>

namespace abrostel {

namespace {

// Draws k = trunc(rand()·K/32767) until passes(k). Nothing when no k in
// 0 .. K passes, where the draw could never end.
template <class Passes>
std::optional<int> drawIndex(int K, Passes passes)
{
    // Tries every index first, so passes must give the same answer each time it is called with the
    // same k.
    bool possible = false;
    for (int k = 0; k <= K && !possible; ++k)
        possible = passes(k);
    if (!possible)
        return std::nullopt;
    for (;;) {
        // With K = 18, a draw of 1820 gives 0 and 1821 gives 1; K itself comes only from the
        // largest draw.
        const int k = vcl::rand() * K / vcl::RAND_MAX_15;
        if (passes(k))
            return k;
    }
}

// The feed-forward coefficients (k - 9)/10 and the feedback ones -k/10.
double forward(int k) { return (k - 9) / 10.0; }
double feedback(int k) { return -(k / 10.0); }

// One pass over the draws; false when a step is left without a value.
bool drawOnce(BiquadExercise& p, DrawVariant variant)
{
    using std::fabs;
    const bool startUp = variant == DrawVariant::StartUp;

    const auto b0 = drawIndex(18, [](int k) { return forward(k) != 0 && fabs(forward(k)) >= 0.7; });
    if (!b0)
        return false;
    p.b0 = forward(*b0);

    // b1 and b2 each below the one before in magnitude, and not 0.
    const auto below = [](double bound) {
        // Captures bound by value, since the returned lambda outlives the call to below.
        return [bound](int k) { return forward(k) != 0 && fabs(forward(k)) < fabs(bound); };
    };
    const auto b1 = drawIndex(18, below(p.b0));
    if (!b1)
        return false;
    p.b1 = forward(*b1);

    const auto b2 = drawIndex(18, below(p.b1));
    // Happens when b1 is 0.1 or -0.1, as no smaller nonzero tenth exists.
    if (!b2)
        return false;
    p.b2 = forward(*b2);

    const auto a1 = drawIndex(9, [&](int k) {
        const double v = fabs(feedback(k));
        if (v == 0 || v > 0.7)
            return false;
        // Exact comparison works because both magnitudes are a whole number divided by 10.0, which
        // gives equal doubles for equal tenths.
        return !startUp || (v != fabs(p.b2) && v != fabs(p.b1));
    });
    if (!a1)
        return false;
    p.a1 = feedback(*a1);

    const auto a2 = drawIndex(9, [&](int k) {
        const double v = fabs(feedback(k));
        if (v == 0 || v >= fabs(p.a1))
            return false;
        return !startUp || (v != fabs(p.b2) && v != fabs(p.b1));
    });
    if (!a2)
        return false;
    p.a2 = feedback(*a2);

    // Gives whole numbers from -15 to 15 without 0. The dereference always has a value, since k =
    // 0 passes.
    for (double& x : p.x)
        x = *drawIndex(30, [](int k) { return k != 15; }) - 15;
    return true;
}

}  // namespace

void generateExerciseProblem(BiquadExercise& problem, DrawVariant variant)
{
    while (!drawOnce(problem, variant)) {
    }
    clearTables(problem);
}

void clearTables(BiquadExercise& problem)
{
    for (auto& row : problem.correct)
        for (double& v : row)
            v = 0;
    for (auto& row : problem.answer)
        for (double& v : row)
            v = 0;
}

void computeNodeTable(BiquadExercise& p)
{
    for (int n = 0; n < kSteps; ++n) {
        double* s = p.correct[n];
        // With b0 = 0.8, b1 = 0.5, a1 = -0.6 and inputs 10 and 5, step 0 has state 10 and output
        // 8; step 1 has state 5 - 6 = -1 and output -0.8 + 5 = 4.2.
        s[kInput] = p.x[n];
        s[kA2Product] = p.a2 * s[kDelayed2];
        s[kA1Product] = p.a1 * s[kDelayed1];
        s[kFeedbackSum] = s[kA2Product] + s[kA1Product];
        s[kState] = s[kInput] + s[kFeedbackSum];
        s[kB0Product] = p.b0 * s[kState];
        s[kB2Product] = p.b2 * s[kDelayed2];
        s[kB1Product] = p.b1 * s[kDelayed1];
        s[kForwardSum] = s[kB1Product] + s[kB2Product];
        s[kOutput] = s[kB0Product] + s[kForwardSum];
        // The last step writes here too, so correct needs one row more than kSteps.
        p.correct[n + 1][kDelayed2] = s[kDelayed1];
        p.correct[n + 1][kDelayed1] = s[kState];
    }
}

}  // namespace abrostel
