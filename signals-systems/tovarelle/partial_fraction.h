// The problem of the partial-fraction exercise and the check of an answer.
// The denominator 1 + c·z^-1 + d·z^-2 has the poles p1, p2; the user gives
// the roots a, b of z² + c·z + d and the residues A, B of
// 1/(1 + c·z^-1 + d·z^-2) = A/(1 - a·z^-1) + B/(1 - b·z^-1).
#pragma once

#include <QString>

namespace tovarelle {

struct PartialFractionProblem {
    double p1 = 0, p2 = 0;  // the poles, tenths between -0.9 and 0.9
    double c = 0, d = 0;    // c = -(p1 + p2), d = p1·p2
    double a = 0, b = 0;    // the roots, a the larger
    double A = 0, B = 0;    // the residues of a and b, rounded to three decimals
};

// The problem whose poles are k1/10 and k2/10 (non-zero, of different
// magnitude).
PartialFractionProblem problemFromPoles(int k1, int k2);

// A new problem from the 15-bit generator, seeded from the clock: two draws
// seeded with the time and one with the time times itself, so that a draw in
// the same second repeats the problem.
PartialFractionProblem drawPartialFractionProblem();

// "c = 0.3, d = ―0.1": a coefficient that is not positive is written as its
// magnitude behind a horizontal bar.
QString problemCaption(const PartialFractionProblem& problem);

// Whether an answer matches a value: at most 0.001 apart (a decimal typed
// exactly 0.001 off still matches).
bool matches(double answer, double value);

// The marks of one check. A residue is judged against the residue of the
// root its row's root answer matched; when that root answer matched no root,
// the residue is not judged and its mark is cleared.
enum class Mark { none, right, wrong };
struct CheckResult {
    Mark a = Mark::none, b = Mark::none, A = Mark::none, B = Mark::none;
    bool correct = false;
};

// The two root answers must name different roots: a root answer that
// repeats the root the other row already matched is wrong.
CheckResult checkAnswers(const PartialFractionProblem& problem, double a, double b, double A, double B);

}  // namespace tovarelle
