// The responses of the plot programs against scipy: polynomials and ratios
// with freqz and group_delay, cascades with sosfreqz, the pair amplitude of
// the pole-zero programs, cascades of identical sections; the group-delay
// limit, decibels and the scales.
#include "dsp/frequency_response.h"

#include "support/python_reference.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>
#include <vector>

namespace {

constexpr double pi = std::numbers::pi;

// worN of scipy for the grid k·π/points, k = 0 .. points.
const char* kGrid = "w = np.arange(P + 1) * np.pi / P\n";

// The tolerance is relative above 1 and absolute below: at 1e-11 a reference of 50 may differ by
// 5e-10, and one of 0.001 by 1e-11. A failed ASSERT leaves only this helper, so the calling test
// goes on with its next comparison.
void expectClose(const std::vector<double>& reference, const std::vector<double>& got, double tolerance,
                 const char* what)
{
    ASSERT_EQ(reference.size(), got.size()) << what;
    for (std::size_t k = 0; k < got.size(); ++k)
        ASSERT_NEAR(reference[k], got[k], tolerance * std::max(1.0, std::fabs(reference[k]))) << what << " at " << k;
}

TEST(RatioResponse, MatchesFreqzAndGroupDelayForFirAndIir)
{
    // An empty a stands for a denominator of 1, a filter without feedback. The script puts in that
    // 1 itself before calling freqz.
    struct Case {
        std::vector<double> b, a;
        double gain;
        int points;
    } cases[] = {
        // Zeros kept off the unit circle, where the group delay is not defined.
        {{1.0, -0.25, 0.5, 0.3, 0.2, -0.1, 0.05}, {}, 1.0, 400},  // seven taps
        {{1.0, 0.0, 0.0, 0.5}, {}, 2.5, 1000},
        {{1.0, 1.6, 0.64}, {1.0, -0.9, 0.81}, 0.3, 380},           // one section
        {{0.2, -0.1, 0.05, 0.3}, {1.0, -0.5, 0.25, -0.125}, 1.0, 351},
    };
    for (const Case& c : cases) {
        // The grid includes both ends, 0 and π, which takes one value more than the number of
        // steps.
        const std::size_t n = std::size_t(c.points) + 1;
        std::vector<double> amplitude(n), phase(n), delay(n);
        dsp::ratioResponse(c.b, c.a, c.gain, c.points, {amplitude.data(), phase.data(), delay.data()});
        // Inputs travel as arrays of doubles, so the scalars are wrapped in one-element lists and
        // points is turned back into an int. The gain is left out of group_delay because a
        // constant factor does not change the delay.
        auto py = testsupport::runPython(
            std::string("from scipy.signal import freqz, group_delay\n"
                        "b, a, g, P = inputs[0], inputs[1], inputs[2][0], int(inputs[3][0])\n"
                        "if len(a) == 0: a = np.array([1.0])\n") +
                kGrid +
                "_, h = freqz(g * b, a, worN=w)\n"
                "outputs.append(np.abs(h))\n"
                "outputs.append(np.angle(h))\n"
                "_, gd = group_delay((b, a), w=w)\n"
                "outputs.append(gd)\n",
            {c.b, c.a, {c.gain}, {double(c.points)}});
        ASSERT_TRUE(py.ok) << py.error;
        expectClose(py.outputs[0], amplitude, 1e-12, "amplitude");
        // The phases are compared directly, not modulo 2π, so for these filters the code must also
        // choose the same branch as np.angle.
        expectClose(py.outputs[1], phase, 1e-9, "phase");
        expectClose(py.outputs[2], delay, 1e-8, "group delay");
    }
}

TEST(RatioResponse, SevenTapSpecialCases)
{
    std::vector<double> amplitude(401), phase(401), delay(401);
    // h[3] = 1 alone: amplitude 1, a delay of 3 samples everywhere.
    const std::vector<double> delayed = {0, 0, 0, 1, 0, 0, 0};
    dsp::ratioResponse(delayed, {}, 1.0, 400, {amplitude.data(), phase.data(), delay.data()});
    for (int k = 0; k <= 400; ++k) {
        ASSERT_NEAR(amplitude[std::size_t(k)], 1.0, 1e-15);
        ASSERT_NEAR(delay[std::size_t(k)], 3.0, 1e-12);
    }
    // All taps 0: everything 0, no division by the zero magnitude.
    dsp::ratioResponse(std::vector<double>(7, 0.0), {}, 1.0, 400, {amplitude.data(), phase.data(), delay.data()});
    // Exact comparison is meant here: a division of zero by zero would leave NaN, which equals
    // nothing and would fail.
    for (int k = 0; k <= 400; ++k) {
        ASSERT_EQ(amplitude[std::size_t(k)], 0.0);
        ASSERT_EQ(phase[std::size_t(k)], 0.0);
        ASSERT_EQ(delay[std::size_t(k)], 0.0);
    }
}

// Angles compared modulo 2π (π and -π are the same phase).
void expectSameAngles(const std::vector<double>& reference, const std::vector<double>& got, double tolerance)
{
    ASSERT_EQ(reference.size(), got.size());
    // std::remainder brings the difference into the range from -π to π, so π against -π, a
    // difference of 2π, counts as 0.
    for (std::size_t k = 0; k < got.size(); ++k)
        ASSERT_NEAR(std::remainder(reference[k] - got[k], 2 * pi), 0.0, tolerance) << "phase at " << k;
}

TEST(CascadeResponse, MatchesSosfreqzAndTheGroupDelayOfTheWholeFilter)
{
    const std::vector<dsp::SecondOrderSection> sections = {
        {1.0, 1.8, 0.81, 0.0, 0.0},               // a double zero at -0.9, poles at 0
        {1.0, -0.61803, 0.98, -0.58713, 0.9025},  // a notch just inside the unit circle
        {0.5, 0.5, 0.7, 1.1, 0.5},
    };
    const double gain = 0.016;
    std::vector<double> sos;
    // A scipy row is numerator first, then denominator with its leading 1 written out. The section
    // type holds no such 1, so it is inserted between a2 and b1.
    for (const auto& s : sections)
        sos.insert(sos.end(), {s.a0, s.a1, s.a2, 1.0, s.b1, s.b2});
    const int P = 380;
    std::vector<double> amplitude(P + 1), phase(P + 1), delay(P + 1);
    dsp::cascadeResponse(sections, gain, P, {amplitude.data(), phase.data(), delay.data()});
    // sosfreqz knows nothing of the overall gain, so the script applies it to the magnitude and
    // the angle. For the delay, sos2tf multiplies the sections out into one ratio, which checks
    // the cascade's result against the filter as a whole.
    auto py = testsupport::runPython(
        std::string("from scipy.signal import sosfreqz, sos2tf, group_delay\n"
                    "sos, g, P = inputs[0].reshape(-1, 6), inputs[1][0], int(inputs[2][0])\n") +
            kGrid +
            "_, h = sosfreqz(sos, worN=w)\n"
            "outputs.append(g * np.abs(h))\n"
            "outputs.append(np.angle(g * h))\n"
            "b, a = sos2tf(sos)\n"
            "_, gd = group_delay((b, a), w=w)\n"
            "outputs.append(gd)\n",
        {sos, {gain}, {double(P)}});
    ASSERT_TRUE(py.ok) << py.error;
    expectClose(py.outputs[0], amplitude, 1e-11, "amplitude");
    // At ω = π the response is real, and when it is negative rounding may put its angle at either
    // π or -π, so the comparison ignores full turns.
    expectSameAngles(py.outputs[1], phase, 1e-9);
    expectClose(py.outputs[2], delay, 1e-7, "group delay");
}

TEST(CascadeResponse, ANumeratorOfExactlyZeroTakesTheGivenMagnitude)
{
    // The first section has a numerator of zero at every frequency and the denominator 1 -
    // 0.5·z^-1; the second passes everything through unchanged.
    const std::vector<dsp::SecondOrderSection> sections = {{0.0, 0.0, 0.0, -0.5, 0.0}, {1.0, 0.0, 0.0, 0.0, 0.0}};
    std::vector<double> amplitude(11), delay(11);
    // The null pointer asks for no phase. The last argument, 0.001, replaces the vanished
    // numerator magnitude, so the amplitude stays above zero and the delay finite.
    dsp::cascadeResponse(sections, 2.0, 10, {amplitude.data(), nullptr, delay.data()}, 0.001);
    for (int k = 0; k <= 10; ++k) {
        const double w = k * pi / 10;
        // This is the length of 1 - 0.5·e^(-jω). At ω = 0 it is 0.5, so the expected amplitude
        // there is 2 · 0.001 / 0.5 = 0.004.
        const double d = std::hypot(1 - 0.5 * std::cos(w), 0.5 * std::sin(w));
        EXPECT_NEAR(amplitude[std::size_t(k)], 2.0 * 0.001 / d, 1e-15);
        EXPECT_TRUE(std::isfinite(delay[std::size_t(k)]));
    }
    // Without the last argument the zero numerator is kept, and the amplitude is exactly 0.
    dsp::cascadeResponse(sections, 2.0, 10, {amplitude.data(), nullptr, nullptr});
    EXPECT_EQ(amplitude[3], 0.0);
}

TEST(PairAmplitude, MatchesFreqzOfTheSectionAndTheWorkedValue)
{
    // Rp = 0.99 at 90°, no zeros, G = 1: the peak at f = 0.25 is 1/(1 - 0.9801).
    std::vector<double> amp(381);
    // The denominator is 1 + 0.9801·z^-2, and at ω = π/2 z^-2 is -1, which leaves 0.0199. That
    // frequency is index 190 of 380.
    dsp::pairAmplitude({0.0, 0.0}, {0.99, pi / 2}, 1.0, 380, amp.data());
    EXPECT_NEAR(amp[190], 1 / (1 - 0.9801), 1e-9);
    EXPECT_NEAR(amp[190], 50.25, 0.01);
    EXPECT_EQ(dsp::halfEvenScale(dsp::largestMagnitude(amp.data(), 381)), 26);

    struct Case { dsp::PolarPair zeros, poles; double gain; int points; } cases[] = {
        {{1.0, pi}, {0.5, 0.0}, 0.5, 380},
        {{1.7, 1.1}, {0.93, 0.4}, 1.3, 380},
        {{0.71, pi / 2}, {0.2, 2.9}, 0.2, 1000},
        {{2.0, 0.0}, {0.99, pi}, 2.0, 1000},
    };
    for (const Case& c : cases) {
        const std::size_t n = std::size_t(c.points) + 1;
        std::vector<double> got(n);
        dsp::pairAmplitude(c.zeros, c.poles, c.gain, c.points, got.data());
        // The same pair is also turned into coefficients: a root pair R, θ gives 1 - 2R·cos θ·z^-1
        // + R²·z^-2. Zeros at {1, π} give a1 = 2, and poles at {0.5, 0} give b2 = 0.25.
        const dsp::SecondOrderSection s = dsp::sectionOf(c.zeros, c.poles);
        auto py = testsupport::runPython(
            std::string("from scipy.signal import freqz\n"
                        "z, p, g, P = inputs[0], inputs[1], inputs[2][0], int(inputs[3][0])\n") +
                kGrid +
                "_, h = freqz([1, -2*z[0]*np.cos(z[1]), z[0]**2], [1, -2*p[0]*np.cos(p[1]), p[0]**2], worN=w)\n"
                "outputs.append(g * np.abs(h))\n",
            {{c.zeros.R, c.zeros.theta}, {c.poles.R, c.poles.theta}, {c.gain}, {double(c.points)}});
        ASSERT_TRUE(py.ok) << py.error;
        expectClose(py.outputs[0], got, 1e-11, "pair amplitude");
        EXPECT_EQ(s.a0, 1.0);
        EXPECT_NEAR(s.a1, -2 * c.zeros.R * std::cos(c.zeros.theta), 1e-15);
        EXPECT_NEAR(s.b2, c.poles.R * c.poles.R, 1e-15);
    }
}

TEST(IdenticalSectionsAmplitude, MatchesFreqzRaisedToTheStageCountAndIsInfiniteOnAPole)
{
    // a0 other than 1, a gain of either sign (an odd count keeps its sign) and
    // up to three stages.
    struct Case { dsp::SecondOrderSection s; double gain; int stages; int points; } cases[] = {
        {{0.5, -0.3, 0.8, -1.2, 0.81}, 0.7, 1, 500},
        {{2.0, 1.0, 0.0, 0.4, 0.2}, -0.25, 3, 500},
        {{-1.5, 0.0, 1.5, -0.9, 0.5}, 1.1, 2, 350},
    };
    for (const Case& c : cases) {
        std::vector<double> got(std::size_t(c.points) + 1);
        dsp::identicalSectionsAmplitude(c.s, c.gain, c.stages, c.points, got.data());
        // The gain belongs to each stage and is raised to the stage count together with |H|: -0.25
        // over three stages contributes -0.015625, so that amplitude is negative throughout.
        auto py = testsupport::runPython(
            std::string("from scipy.signal import freqz\n"
                        "a0, a1, a2, b1, b2, g, k, P = inputs[0]\n"
                        "k, P = int(k), int(P)\n") +
                kGrid +
                "_, h = freqz([a0, a1, a2], [1, b1, b2], worN=w)\n"
                "outputs.append((g * np.abs(h)) ** k)\n",
            {{c.s.a0, c.s.a1, c.s.a2, c.s.b1, c.s.b2, c.gain, double(c.stages), double(c.points)}});
        ASSERT_TRUE(py.ok) << py.error;
        expectClose(py.outputs[0], got, 1e-11, "amplitude");
    }

    // The double pole at z = 1: D = (1 - z^-1)² is exactly 0 at ω = 0, and
    // |D| = |1 + j|² = 2 at ω = π/2.
    std::vector<double> amp(501);
    dsp::identicalSectionsAmplitude({1.0, 0.0, 0.0, -2.0, 1.0}, 1.0, 1, 500, amp.data());
    EXPECT_TRUE(std::isinf(amp[0]));
    // Only the grid point that falls exactly on the pole may be infinite; its nearest neighbour,
    // at ω = π/500, already has a nonzero denominator.
    for (std::size_t k = 1; k <= 500; ++k)
        ASSERT_TRUE(std::isfinite(amp[k])) << k;
    EXPECT_NEAR(amp[250], 0.5, 1e-15);
}

TEST(FactorMagnitude, CoefficientAndPolarFormsAgree)
{
    // The pairs cover a root inside the unit circle, one outside, and the pair at the origin,
    // whose factor is 1 at every frequency.
    for (const dsp::PolarPair pair : {dsp::PolarPair{0.9, 0.7}, dsp::PolarPair{1.5, 3.0}, dsp::PolarPair{0.0, 0.0}}) {
        for (double w : {0.0, 0.3, 1.2, pi}) {
            EXPECT_NEAR(dsp::factorMagnitude(pair, w), dsp::factorMagnitude(pair.c1(), pair.c2(), w), 1e-14);
        }
    }
    // A root on the unit circle at the frequency: the factor vanishes.
    EXPECT_NEAR(dsp::factorMagnitude(dsp::PolarPair{1.0, 0.5}, 0.5), 0.0, 1e-15);
}

TEST(PolarFromCoefficients, ComplexRootsAndARootAtZeroAsNumpyFindsThemOtherRealRootsKeepThePair)
{
    // The first five cases have c1² - 4·c2 below 0 and so complex roots; the last three have c2 =
    // 0, which leaves a root at zero and the other at -c1.
    struct Case { double c1, c2; } cases[] = {
        {0.0, 0.5}, {-1.3, 0.81}, {1.99, 1.0}, {-0.4, 2.9}, {0.01, 0.01}, {1.0, 0.0}, {-0.5, 0.0}, {0.0, 0.0},
    };
    for (const Case& c : cases) {
        // No case has 9.0 as its radius, so a pair left untouched cannot pass.
        dsp::PolarPair pair{9.0, 9.0};
        // With c1 = 0 and c2 = 0.5 the roots are ±0.7071j; the lower one gives R = 0.7071 and θ =
        // -π/2.
        dsp::polarFromCoefficients(c.c1, c.c2, pair);
        // The root with the smallest imaginary part (the lower one of a
        // complex pair) and its magnitude; with c2 = 0 the nonzero root.
        auto py = testsupport::runPython(
            "c1, c2 = inputs[0]\n"
            "r = np.roots([1, c1, c2]) if c2 != 0 else np.array([-c1 + 0j])\n"
            "r = r[np.argmin(r.imag)]\n"
            "outputs.append([abs(r), np.angle(r)])\n",
            {{c.c1, c.c2}});
        ASSERT_TRUE(py.ok) << py.error;
        EXPECT_NEAR(pair.R, py.outputs[0][0], 1e-12) << c.c1 << " " << c.c2;
        // The angle of a root on the negative real axis is -π here, π for numpy.
        const double numpyAngle = c.c2 == 0 && c.c1 >= 0 ? -pi : py.outputs[0][1];
        EXPECT_NEAR(pair.theta, numpyAngle, 1e-12) << c.c1 << " " << c.c2;
    }

    // Two real roots, distinct or double: the pair stays where it was.
    for (const Case& c : {Case{-1.0, 0.25}, Case{0.5, 0.04}, Case{2.0, 0.99}, Case{-2.0, 1.0}}) {
        // Here c1² - 4·c2 is 0, 0.09, 0.04 and 0, so both roots are real and nonzero. A single
        // radius and angle cannot describe two different real roots, and the function keeps the
        // caller's values even for a double one.
        dsp::PolarPair pair{0.7, -1.2};
        dsp::polarFromCoefficients(c.c1, c.c2, pair);
        EXPECT_EQ(pair.R, 0.7);
        EXPECT_EQ(pair.theta, -1.2);
    }
}

TEST(LimitGroupDelay, ValuesBeyondTheLimitRepeatThePreviousOneAndTheFirstBecomesZero)
{
    // The value repeated is the one already corrected: in the first row 250 becomes 2, and 300
    // then takes that 2, not 250. The test is on the absolute value, as -101 shows.
    struct Case { std::vector<double> in, out; double limit; } cases[] = {
        {{1, 2, 250, 300, 3}, {1, 2, 2, 2, 3}, 200},
        {{-150, 5, -101, 100}, {0, 5, 5, 100}, 100},  // the first point has nothing before it
        {{100, -100}, {100, -100}, 100},                // the limit itself stays
    };
    for (Case& c : cases) {
        // The function writes over its input, which is why the loop takes each case by non-const
        // reference.
        dsp::limitGroupDelay(c.in.data(), int(c.in.size()), c.limit);
        EXPECT_EQ(c.in, c.out);
    }
}

TEST(Decibels, FloorsAndExactZeroNeverGiveInfinity)
{
    // The zero-only floor replaces just an exact zero, so 1e-9 still gives -180, below the -100
    // given for 0. The other two cut off everything under their level: 0.000009 lies below 1e-5,
    // which is -100 dB, and 0.00009 below 1e-4, which is -80 dB. NaN also lands on the floor.
    struct Case { double m; dsp::DecibelFloor floor; double db; } cases[] = {
        {1.0, dsp::kZeroOnlyFloor, 0.0},
        {0.5, dsp::kZeroOnlyFloor, 20 * std::log10(0.5)},
        {1e-9, dsp::kZeroOnlyFloor, -180.0},
        {0.0, dsp::kZeroOnlyFloor, -100.0},
        {-0.0, dsp::kZeroOnlyFloor, -100.0},
        {-2.0, dsp::kZeroOnlyFloor, 20 * std::log10(2.0)},
        {0.000009, dsp::kFloorMinus100, -100.0},
        {0.00002, dsp::kFloorMinus100, 20 * std::log10(0.00002)},
        {0.0, dsp::kFloorMinus100, -100.0},
        {0.00009, dsp::kFloorMinus80, -80.0},
        {0.0, dsp::kFloorMinus80, -80.0},
        {std::numeric_limits<double>::quiet_NaN(), dsp::kFloorMinus80, -80.0},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(dsp::decibels(c.m, c.floor), c.db, 1e-12) << c.m;
    const double amp[] = {0.0, 1.0, 10.0};
    EXPECT_EQ(dsp::decibelsOf(amp, 3), (std::vector<double>{-100.0, 0.0, 20.0}));
}

TEST(Scales, EvenAndUnitFullScales)
{
    // The unit scale is the next whole number strictly above the value, so 2.0 gives 3. The half
    // scale is the whole part of half the value plus one: 50.25 gives 25 + 1 = 26, an even full
    // scale of 52. Negative values and NaN give 1, and 1e300 is held at 1e9 before the one is
    // added, so the result fits an int.
    struct Case { double largest; int half; int unit; } cases[] = {
        {0.0, 1, 1}, {1.024, 1, 2}, {1.999, 1, 2}, {2.0, 2, 3}, {3.99, 2, 4}, {7.0, 4, 8},
        {50.25, 26, 51}, {-3.0, 1, 1}, {std::numeric_limits<double>::quiet_NaN(), 1, 1},
        {1e300, 500000001, 1000000001},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(dsp::halfEvenScale(c.largest), c.half) << c.largest;
        EXPECT_EQ(dsp::unitScale(c.largest), c.unit) << c.largest;
    }
    // The largest plain value is 2.0; the answer 3.5 comes from -3.5 with its sign dropped.
    const double v[] = {0.5, -3.5, 2.0};
    EXPECT_EQ(dsp::largestMagnitude(v, 3), 3.5);
}

}  // namespace
