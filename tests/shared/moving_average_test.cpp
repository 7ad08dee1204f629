// The moving average against scipy's lfilter with L equal taps, against its
// closed form on constant sounds, and at the edges of the 16-bit range.
#include "dsp/moving_average.h"

#include "support/python_reference.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <iterator>
#include <random>
#include <vector>

namespace {

std::vector<std::int16_t> averaged(const std::vector<std::int16_t>& x, int L)
{
    std::vector<std::int16_t> y(x.size(), 12345);
    dsp::movingAverage(x.data(), int(x.size()), L, y.data());
    return y;
}

TEST(MovingAverage, MatchesLfilterWithEqualTapsTruncated)
{
    std::mt19937 rng(7);
    std::uniform_int_distribution<int> dist(-32768, 32767);
    std::vector<std::int16_t> x(5000);
    for (auto& v : x)
        v = std::int16_t(dist(rng));
    // Full-scale runs, so that the sums reach their extremes.
    for (std::size_t i = 1000; i < 1200; ++i)
        x[i] = -32768;
    for (std::size_t i = 2000; i < 2200; ++i)
        x[i] = 32767;
    const std::vector<double> xd(x.begin(), x.end());

    const int lengths[] = {1, 2, 3, 4, 41, 101, 6000};
    auto py = testsupport::runPython(
        "from scipy.signal import lfilter\n"
        "for L in (1, 2, 3, 4, 41, 101, 6000):\n"
        "    outputs.append(np.trunc(lfilter(np.ones(L), 1, inputs[0]) / L))\n",
        {xd});
    ASSERT_TRUE(py.ok) << py.error;
    ASSERT_EQ(py.outputs.size(), std::size(lengths));
    for (std::size_t k = 0; k < std::size(lengths); ++k) {
        const int L = lengths[k];
        const auto y = averaged(x, L);
        ASSERT_EQ(py.outputs[k].size(), y.size());
        for (std::size_t n = 0; n < y.size(); ++n)
            ASSERT_EQ(py.outputs[k][n], double(y[n])) << "L=" << L << " sample " << n;
    }
}

TEST(MovingAverage, ConstantSoundsFadeInOverTheFirstSamples)
{
    struct Case { std::int16_t level; int L; std::vector<std::int16_t> head; } cases[] = {
        {1000, 3, {333, 666, 1000, 1000, 1000}},
        {-1000, 3, {-333, -666, -1000, -1000, -1000}},
        {32767, 101, {324, 648, 973}},
        {-32768, 101, {-324, -648, -973}},
    };
    for (const Case& c : cases) {
        const auto y = averaged(std::vector<std::int16_t>(300, c.level), c.L);
        for (std::size_t n = 0; n < c.head.size(); ++n)
            EXPECT_EQ(y[n], c.head[n]) << c.level << " L=" << c.L << " n=" << n;
        // Once the window is full the mean is the level itself: full scale
        // stays full scale and does not wrap.
        EXPECT_EQ(y.back(), c.level);
    }
}

TEST(MovingAverage, DegenerateLengthsAndCounts)
{
    const std::vector<std::int16_t> x = {5, -7, 32767, -32768};
    // A length below 1 passes the sound unchanged instead of dividing by zero.
    EXPECT_EQ(averaged(x, 0), x);
    EXPECT_EQ(averaged(x, -3), x);
    // An empty sound writes nothing.
    std::int16_t untouched = 99;
    dsp::movingAverage(nullptr, 0, 5, &untouched);
    EXPECT_EQ(untouched, 99);
}

}  // namespace
