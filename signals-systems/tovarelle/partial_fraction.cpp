/*
 * Builds a problem from two poles in tenths, writes its coefficients as text and grades the typed
 * roots and residues. A draw picks two integers and passes them to problemFromPoles, which derives
 * every other value, and grading reads only the finished problem. Nothing is kept here between
 * calls except the state of the random generator.
 */
#include "partial_fraction.h"

#include "platform/random.h"
#include "platform/text.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace tovarelle {

namespace {

// The value as FormatFloat("0.###") shows it, read back.
double threeDecimals(double v) { return vcl::StrToFloat(vcl::FormatFloat("0.###", v)); }

QString coefficientText(double v)
{
    return v > 0 ? vcl::FloatToStr(v) : QStringLiteral("―") + vcl::FloatToStr(-v);
}

}  // namespace

PartialFractionProblem problemFromPoles(int k1, int k2)
{
    PartialFractionProblem p;
    p.p1 = k1 / 10.0;
    p.p2 = k2 / 10.0;
    p.c = -(p.p1 + p.p2);
    p.d = p.p1 * p.p2;
    // The discriminant is (p1 - p2)², at least 0.01.
    const double root = std::sqrt(p.c * p.c - 4 * p.d);
    // With k1 = 3 and k2 = -5, c = 0.2 and d = -0.15, so root = 0.8, a = 0.3, b = -0.5, A = 0.375
    // and B = 0.625.
    p.a = (-p.c + root) / 2;
    p.b = (-p.c - root) / 2;
    p.A = threeDecimals(p.a / (p.a - p.b));
    p.B = threeDecimals(-p.b / (p.a - p.b));
    return p;
}

PartialFractionProblem drawPartialFractionProblem()
{
    using vcl::rand;
    vcl::srand(unsigned(vcl::time(nullptr)));
    const int k0 = rand() * 9 / 32767;
    vcl::srand(unsigned(vcl::time(nullptr)));
    int k1;
    do
        k1 = rand() * 18 / 32767 - 9;
    while (k1 == 0 || k1 == k0);
    // The product of two readings of the clock, kept in 32 bits.
    const std::uint32_t t1 = std::uint32_t(vcl::time(nullptr));
    const std::uint32_t t2 = std::uint32_t(vcl::time(nullptr));
    vcl::srand(t1 * t2);
    int k2;
    // Equal poles would make a - b zero in the residues, and opposite ones would make c zero.
    do
        k2 = rand() * 18 / 32767 - 9;
    while (k2 == 0 || std::abs(k2) == std::abs(k1));
    return problemFromPoles(k1, k2);
}

QString problemCaption(const PartialFractionProblem& problem)
{
    return QStringLiteral("c = ") + coefficientText(problem.c) + QStringLiteral(", d = ") +
           coefficientText(problem.d);
}

bool matches(double answer, double value) { return std::fabs(answer - value) <= 0.001 + 1e-9; }

CheckResult checkAnswers(const PartialFractionProblem& problem, double a, double b, double A, double B)
{
    const double roots[2] = {problem.a, problem.b};
    const double residues[2] = {problem.A, problem.B};
    // The root each root answer names: 0 for a, 1 for b, -1 for none; the
    // second may not name the root the first named.
    auto rootOf = [&](double answer, int taken) {
        for (int i = 0; i < 2; ++i)
            if (i != taken && matches(answer, roots[i]))
                return i;
        return -1;
    };
    // The roots may come in either order: for roots 0.3 and -0.5, typing -0.5 first gives first =
    // 1 and second = 0, and the residues are then compared in that order. If the first answer
    // fails, nothing is taken and the second may name either root.
    const int first = rootOf(a, -1);
    const int second = rootOf(b, first);

    auto grade = [](bool right) { return right ? Mark::right : Mark::wrong; };
    CheckResult r;
    r.a = grade(first >= 0);
    r.b = grade(second >= 0);
    r.A = first >= 0 ? grade(matches(A, residues[first])) : Mark::none;
    r.B = second >= 0 ? grade(matches(B, residues[second])) : Mark::none;
    r.correct = r.a == Mark::right && r.b == Mark::right && r.A == Mark::right && r.B == Mark::right;
    return r;
}

}  // namespace tovarelle
