// The FFT against numpy, against its closed forms and against a literal
// loop in the fixed operation order; the block-spectrum magnitudes against
// numpy and the rules of the running maximum.
#include "dsp/fft.h"

#include "support/python_reference.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <random>
#include <vector>

namespace {

// This literal reads back as the double nearest to π. The twiddles of literalFft start from it, so
// a change in its last bit could already upset the bitwise comparison.
constexpr double pi = 3.141592653589793;

// The generator is taken by reference and moves on with each draw, so two calls in a row give
// different arrays, while a fixed seed repeats the whole sequence on each run.
std::vector<double> randomValues(std::size_t n, std::mt19937_64& rng)
{
    std::uniform_real_distribution<double> dist(-1.0, 1.0);
    std::vector<double> v(n);
    for (auto& x : v)
        x = dist(rng);
    return v;
}

// The transform written out plainly, operation by operation, in
// its own loop order (twiddle outer, groups inner): the order of operations
// that every caller's rounding depends on.
void literalFft(double* re, double* im, int m)
{
    // The shift needs m from 0 to 30. With m = 0 there is one point, and neither the permutation
    // nor the stage loop runs.
    const int n = 1 << m;
    // Here j follows i with its bits reversed. For n = 8, i = 0..6 meets j = 0, 4, 2, 6, 1, 5, 3.
    int j = 0;
    // The last index is its own reverse and must stay out of the loop: with j = n - 1 the carry
    // below would bring k down to 0, and j >= 0 would then hold forever.
    for (int i = 0; i < n - 1; ++i) {
        // Swapping only when i is below j exchanges each pair once; without the test the second
        // visit would undo the first. For n = 8 the pairs are 1 with 4 and 3 with 6.
        if (i < j) {
            std::swap(re[i], re[j]);
            std::swap(im[i], im[j]);
        }
        // This adds one to a bit-reversed number: the carry starts at the top bit and runs
        // downwards. For n = 8, j = 6 loses 4 and then 2, and gains 1.
        int k = n / 2;
        while (j >= k) {
            j -= k;
            k /= 2;
        }
        j += k;
    }
    // After stage l each run of 2^l neighbours holds the transform of its own points, so the
    // stages must go from short spans to long ones.
    for (int l = 1; l <= m; ++l) {
        const int span = 1 << l;
        const int h = span / 2;
        // The stage's root is e^(-jπ/h), which gives the transform its negative exponent. For l =
        // 2, h is 2 and the step is a quarter turn, about -j.
        const double theta = pi / h;
        const double wr = std::cos(theta);
        const double wi = -std::sin(theta);
        double ur = 1.0;
        double ui = 0.0;
        // The factor u = ur + j·ui comes from repeated multiplication, so its rounding error grows
        // with jj. Calling cos and sin for each jj would be as valid mathematically but would end
        // in other bits.
        for (int jj = 0; jj < h; ++jj) {
            for (int i = jj; i < n; i += span) {
                const int p = i + h;
                // Both products are formed before re[p] and im[p] are overwritten, and the
                // differences are stored before the sums because they still need the old re[i] and
                // im[i].
                const double tr = re[p] * ur - im[p] * ui;
                const double ti = re[p] * ui + im[p] * ur;
                re[p] = re[i] - tr;
                im[p] = im[i] - ti;
                re[i] = re[i] + tr;
                im[i] = im[i] + ti;
            }
            // Both parts are computed from the old ur and ui before either is replaced.
            const double nr = ur * wr - ui * wi;
            const double ni = ur * wi + ui * wr;
            ur = nr;
            ui = ni;
        }
    }
}

TEST(Fft, MatchesNumpyForRandomInputsAtEverySizeUpTo2048)
{
    std::mt19937_64 rng(20240611);
    std::vector<std::vector<double>> inputs;
    // Each size adds two arrays, so the real part for order m sits at index 2m and the imaginary
    // part at 2m + 1. The Python script appends its outputs in the same layout.
    for (int m = 0; m <= 11; ++m) {
        inputs.push_back(randomValues(std::size_t(1) << m, rng));
        inputs.push_back(randomValues(std::size_t(1) << m, rng));
    }
    const auto ref = testsupport::runPython(
        "for i in range(0, len(inputs), 2):\n"
        "    X = np.fft.fft(inputs[i] + 1j * inputs[i + 1])\n"
        "    outputs.append(X.real)\n"
        "    outputs.append(X.imag)\n",
        inputs);
    ASSERT_TRUE(ref.ok) << ref.error;
    // The loop below indexes the outputs by order, so a short answer has to stop the test here.
    ASSERT_EQ(ref.outputs.size(), inputs.size());

    for (int m = 0; m <= 11; ++m) {
        const std::size_t n = std::size_t(1) << m;
        std::vector<double> re = inputs[2 * std::size_t(m)];
        std::vector<double> im = inputs[2 * std::size_t(m) + 1];
        dsp::fft(re.data(), im.data(), m);
        // Inputs lie in [-1, 1]; a wrong twiddle or permutation gives errors
        // of order 1, rounding errors stay far below this bound.
        const double tolerance = 1e-13 * double(n) * (m + 1);
        // At m = 11 the bound is 1e-13 · 2048 · 12, about 2.5e-9.
        for (std::size_t k = 0; k < n; ++k) {
            ASSERT_NEAR(re[k], ref.outputs[2 * std::size_t(m)][k], tolerance) << "m=" << m << " k=" << k;
            ASSERT_NEAR(im[k], ref.outputs[2 * std::size_t(m) + 1][k], tolerance) << "m=" << m << " k=" << k;
        }
    }
}

TEST(Fft, RoundsExactlyLikeThePlainLoopOrder)
{
    // Up to 8192 points, so that stages beyond the twiddle table are covered.
    std::mt19937_64 rng(7);
    for (int m = 1; m <= 13; ++m) {
        const std::size_t n = std::size_t(1) << m;
        std::vector<double> re = randomValues(n, rng);
        std::vector<double> im = randomValues(n, rng);
        // The real parts take the size of 16-bit samples while the imaginary parts stay near 1, so
        // the butterflies add numbers of very different magnitude. A factor that is a power of two
        // adds no rounding of its own.
        for (auto& x : re)
            x *= 32768.0;
        // Both transforms work in place, so the second one needs its copies before the first one
        // runs.
        std::vector<double> re2 = re;
        std::vector<double> im2 = im;
        dsp::fft(re.data(), im.data(), m);
        literalFft(re2.data(), im2.data(), m);
        // Comparing bytes is stricter than comparing values: it also tells 0.0 from -0.0. A
        // reordered product or sum may pass the numpy test within its tolerance and still fail
        // here.
        ASSERT_EQ(0, std::memcmp(re.data(), re2.data(), n * sizeof(double))) << "m=" << m;
        ASSERT_EQ(0, std::memcmp(im.data(), im2.data(), n * sizeof(double))) << "m=" << m;
    }
}

TEST(Fft, OnePointIsLeftUnchanged)
{
    double re = -3.25;
    double im = 7.5;
    dsp::fft(&re, &im, 0);
    EXPECT_EQ(re, -3.25);
    EXPECT_EQ(im, 7.5);
}

TEST(Fft, ClosedForms)
{
    for (int m = 1; m <= 11; ++m) {
        const int n = 1 << m;
        const double tol = 1e-12 * n;
        SCOPED_TRACE("m=" + std::to_string(m));

        // Unit impulse at 0: every bin is exactly 1.
        std::vector<double> re(std::size_t(n), 0.0), im(std::size_t(n), 0.0);
        // Exact equality is fair in this butterfly order: the second half of each group that
        // contains the impulse is still zero, so the 1 is only copied and never rounded.
        re[0] = 1.0;
        dsp::fft(re.data(), im.data(), m);
        for (int k = 0; k < n; ++k) {
            ASSERT_EQ(re[std::size_t(k)], 1.0) << k;
            ASSERT_EQ(im[std::size_t(k)], 0.0) << k;
        }

        // Constant 1: N in bin 0, zero elsewhere.
        std::fill(re.begin(), re.end(), 1.0);
        std::fill(im.begin(), im.end(), 0.0);
        dsp::fft(re.data(), im.data(), m);
        // Bin 0 is a plain sum of ones with a twiddle of exactly 1, and such small integers add
        // without rounding.
        EXPECT_EQ(re[0], double(n));
        EXPECT_EQ(im[0], 0.0);
        for (int k = 1; k < n; ++k) {
            ASSERT_NEAR(re[std::size_t(k)], 0.0, tol) << k;
            ASSERT_NEAR(im[std::size_t(k)], 0.0, tol) << k;
        }

        // With two points, bins 1 and N-1 are the same bin, which would collect both halves and
        // hold N instead of N/2.
        if (n < 4)
            continue;
        // cos(2πn/N): N/2 in bins 1 and N-1 (real); sin(2πn/N): -N/2 in the
        // imaginary part of bin 1 and +N/2 in bin N-1 (negative exponent).
        const std::size_t size = std::size_t(n);
        std::vector<double> cre(size), cim(size, 0.0);
        std::vector<double> sre(size), sim(size, 0.0);
        for (int i = 0; i < n; ++i) {
            cre[std::size_t(i)] = std::cos(2 * pi * i / n);
            sre[std::size_t(i)] = std::sin(2 * pi * i / n);
        }
        dsp::fft(cre.data(), cim.data(), m);
        dsp::fft(sre.data(), sim.data(), m);
        for (int k = 0; k < n; ++k) {
            const bool first = k == 1;
            const bool last = k == n - 1;
            ASSERT_NEAR(cre[std::size_t(k)], (first || last) ? n / 2.0 : 0.0, tol) << k;
            ASSERT_NEAR(cim[std::size_t(k)], 0.0, tol) << k;
            ASSERT_NEAR(sre[std::size_t(k)], 0.0, tol) << k;
            ASSERT_NEAR(sim[std::size_t(k)], first ? -n / 2.0 : last ? n / 2.0 : 0.0, tol) << k;
        }
    }
}

TEST(Fft, InvalidOrderLeavesTheArraysAlone)
{
    double re[2] = {1.0, 2.0};
    double im[2] = {3.0, 4.0};
    // Neither order has a usable size: a shift by -1 is undefined, and 2^31 does not fit a 32-bit
    // int. The call must return before it touches arrays of two elements.
    dsp::fft(re, im, -1);
    dsp::fft(re, im, 31);
    EXPECT_EQ(re[0], 1.0);
    EXPECT_EQ(re[1], 2.0);
    EXPECT_EQ(im[0], 3.0);
    EXPECT_EQ(im[1], 4.0);
}

TEST(BlockMagnitudes, MatchNumpyForEveryBinCountForm)
{
    std::mt19937 rng(99);
    std::uniform_int_distribution<int> sample(-32768, 32767);
    constexpr int m = 9;
    constexpr int n = 1 << m;
    std::vector<std::int16_t> block(n);
    std::vector<double> blockReal(n);
    for (int i = 0; i < n; ++i) {
        block[std::size_t(i)] = std::int16_t(sample(rng));
        // Each 16-bit value converts to double exactly, so numpy transforms the same numbers as
        // blockMagnitudes.
        blockReal[std::size_t(i)] = block[std::size_t(i)];
    }
    const auto ref = testsupport::runPython("outputs.append(np.abs(np.fft.fft(inputs[0])))", {blockReal});
    ASSERT_TRUE(ref.ok) << ref.error;
    const std::vector<double>& expected = ref.outputs.at(0);
    const double expectedMax = *std::max_element(expected.begin(), expected.end());

    for (int bins : {n, n / 2, n / 2 + 1}) {
        SCOPED_TRACE("bins=" + std::to_string(bins));
        std::vector<double> re(n, 123.0), im(n, -45.0);  // stale values from an earlier block
        // The one extra element is a guard. A magnitude cannot be negative, so -1 there proves
        // that nothing was written beyond bins.
        std::vector<double> mag(std::size_t(bins) + 1, -1.0);
        double maximum = 1.0;
        dsp::blockMagnitudes(block.data(), m, re.data(), im.data(), mag.data(), bins, maximum);
        // The tolerance is scaled by the largest magnitude, not by each bin, because rounding
        // errors from the strong bins also reach the weak ones.
        for (int k = 0; k < bins; ++k)
            ASSERT_NEAR(mag[std::size_t(k)], expected[std::size_t(k)], 1e-9 * expectedMax) << k;
        EXPECT_EQ(mag[std::size_t(bins)], -1.0) << "wrote past the bin count";
        const double top = *std::max_element(mag.begin(), mag.begin() + bins);
        // The maximum starts at 1.0, far below this spectrum's peak, so it must end as exactly one
        // of the magnitudes written, not as a separately rounded value.
        EXPECT_EQ(maximum, top);
    }
}

TEST(BlockMagnitudes, RunningMaximumOnlyGrows)
{
    constexpr int m = 4;
    constexpr int n = 1 << m;
    std::vector<double> re(n), im(n), mag(n);

    // Silence: magnitudes 0, the maximum stays where it started.
    std::vector<std::int16_t> silence(n, 0);
    double maximum = 1000.0;
    dsp::blockMagnitudes(silence.data(), m, re.data(), im.data(), mag.data(), n, maximum);
    EXPECT_EQ(maximum, 1000.0);
    for (double v : mag)
        EXPECT_EQ(v, 0.0);

    // A loud block raises it to its largest magnitude (here the DC bin: 16·3000).
    std::vector<std::int16_t> loud(n, 3000);
    dsp::blockMagnitudes(loud.data(), m, re.data(), im.data(), mag.data(), n / 2, maximum);
    EXPECT_EQ(maximum, 48000.0);

    // A quieter block afterwards does not lower it.
    std::vector<std::int16_t> quiet(n, 10);
    dsp::blockMagnitudes(quiet.data(), m, re.data(), im.data(), mag.data(), n / 2, maximum);
    // The new magnitude 16 · 10 replaces the old one in mag, while maximum carries over between
    // calls because the caller owns it.
    EXPECT_EQ(mag[0], 160.0);
    EXPECT_EQ(maximum, 48000.0);

    // Bin N/2 enters the maximum only when the bin count includes it.
    std::vector<std::int16_t> alternating(n);
    // Alternating signs put the whole signal into bin N/2 = 8. A count of 8 covers bins 0 to 7 and
    // sees only rounding noise, whereas a count of 9 reaches 16 · 20000 = 320000.
    for (int i = 0; i < n; ++i)
        alternating[std::size_t(i)] = std::int16_t(i % 2 ? -20000 : 20000);
    double withoutNyquist = 0.0;
    dsp::blockMagnitudes(alternating.data(), m, re.data(), im.data(), mag.data(), n / 2, withoutNyquist);
    EXPECT_LT(withoutNyquist, 1e-6);
    double withNyquist = 0.0;
    dsp::blockMagnitudes(alternating.data(), m, re.data(), im.data(), mag.data(), n / 2 + 1, withNyquist);
    EXPECT_NEAR(withNyquist, 16 * 20000.0, 1e-6);
}

TEST(SpectrumMagnitudes, MaximumIsRaisedOnlyByStrictlyLargerValues)
{
    // The values form whole-number triangles (3-4-5 and 6-8-10), so the magnitudes 5, 5 and 10 can
    // be compared exactly. The first call stops after two bins, where the maximum already equals
    // both.
    const double re[3] = {3.0, 0.0, -6.0};
    const double im[3] = {4.0, 5.0, 8.0};
    double mag[3];
    double maximum = 5.0;
    dsp::spectrumMagnitudes(re, im, mag, 2, maximum);
    EXPECT_EQ(mag[0], 5.0);
    EXPECT_EQ(mag[1], 5.0);
    EXPECT_EQ(maximum, 5.0);
    dsp::spectrumMagnitudes(re, im, mag, 3, maximum);
    EXPECT_EQ(mag[2], 10.0);
    EXPECT_EQ(maximum, 10.0);
}

}  // namespace
