// Ideal FIR taps against scipy's firwin, the convolution against numpy with
// truncation and 16-bit wrap-around, the noise formula on the program's own
// generator, and the amplitude response against scipy's freqz.
#include "dsp/ideal_fir.h"

#include "platform/random.h"
#include "support/python_reference.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <vector>

namespace {

using dsp::IdealFirKind;

constexpr double pi = 3.141592653589793;

std::vector<double> design(IdealFirKind kind, double f1, double f2, int order)
{
    std::vector<double> h(std::size_t(order) + 1, std::numeric_limits<double>::quiet_NaN());
    dsp::designIdealFir(kind, f1, f2, order, h.data());
    return h;
}

struct DesignCase {
    IdealFirKind kind;
    double f1;
    double f2;
    int order;
};

TEST(DesignIdealFir, MatchesScipyFirwinWithBoxcarWindowUnscaled)
{
    // Every kind at the orders and edges the programs use. firwin takes the
    // edges in the units of fs; with fs = 1 they are our normalised
    // frequencies. pass_zero selects the kind: a low-pass and a band-stop pass
    // frequency 0, a high-pass and a band-pass do not.
    const std::vector<DesignCase> cases = {
        {IdealFirKind::lowPass, 0.25, 0.0, 4},    {IdealFirKind::lowPass, 0.4, 0.0, 20},
        {IdealFirKind::lowPass, 0.01, 0.0, 100},  {IdealFirKind::lowPass, 0.49, 0.0, 2},
        {IdealFirKind::highPass, 0.2, 0.0, 210},  {IdealFirKind::highPass, 0.45, 0.0, 210},
        {IdealFirKind::highPass, 0.1, 0.0, 100},  {IdealFirKind::bandPass, 0.03, 0.07, 100},
        {IdealFirKind::bandPass, 0.38, 0.42, 100}, {IdealFirKind::bandPass, 0.1, 0.16, 50},
        {IdealFirKind::bandStop, 0.2, 0.3, 100},  {IdealFirKind::bandStop, 0.01, 0.49, 100},
        {IdealFirKind::bandStop, 0.15, 0.25, 50},
    };
    std::vector<double> params;
    for (const auto& c : cases) {
        params.push_back(double(int(c.kind)));
        params.push_back(c.f1);
        params.push_back(c.f2);
        params.push_back(c.order);
    }
    const auto ref = testsupport::runPython(
        "from scipy.signal import firwin\n"
        "p = inputs[0].reshape(-1, 4)\n"
        "for kind, f1, f2, order in p:\n"
        "    kind = int(kind); numtaps = int(order) + 1\n"
        "    cutoff = f1 if kind < 2 else [f1, f2]\n"
        "    pass_zero = kind in (0, 3)\n"
        "    outputs.append(firwin(numtaps, cutoff, window='boxcar', pass_zero=pass_zero,\n"
        "                          scale=False, fs=1.0))\n",
        {params});
    ASSERT_TRUE(ref.ok) << ref.error;
    ASSERT_EQ(ref.outputs.size(), cases.size());

    for (std::size_t i = 0; i < cases.size(); ++i) {
        const auto& c = cases[i];
        SCOPED_TRACE("case " + std::to_string(i));
        const auto h = design(c.kind, c.f1, c.f2, c.order);
        ASSERT_EQ(h.size(), ref.outputs[i].size());
        for (std::size_t n = 0; n < h.size(); ++n)
            ASSERT_NEAR(h[n], ref.outputs[i][n], 1e-14) << "tap " << n;
    }
}

TEST(DesignIdealFir, KnownValuesAndRelationsBetweenKinds)
{
    // Low-pass at 0.25 of order 4: [0, 1/π, 0.5, 1/π, 0].
    const auto low = design(IdealFirKind::lowPass, 0.25, 0.0, 4);
    EXPECT_NEAR(low[0], 0.0, 1e-16);
    EXPECT_DOUBLE_EQ(low[1], 1.0 / pi);
    EXPECT_EQ(low[2], 0.5);
    EXPECT_DOUBLE_EQ(low[3], 1.0 / pi);
    EXPECT_NEAR(low[4], 0.0, 1e-16);

    // The high-pass centre is 1 - 2fc, its side taps the low-pass ones negated.
    const auto lp = design(IdealFirKind::lowPass, 0.3, 0.0, 100);
    const auto hp = design(IdealFirKind::highPass, 0.3, 0.0, 100);
    EXPECT_DOUBLE_EQ(hp[50], 1.0 - 0.6);
    for (int n = 0; n <= 100; ++n) {
        if (n != 50) {
            ASSERT_EQ(hp[std::size_t(n)], -lp[std::size_t(n)]) << n;
        }
    }

    // Band-stop plus band-pass of the same edges is the unit impulse at c.
    const auto bp = design(IdealFirKind::bandPass, 0.2, 0.3, 100);
    const auto bs = design(IdealFirKind::bandStop, 0.2, 0.3, 100);
    for (int n = 0; n <= 100; ++n)
        ASSERT_NEAR(bp[std::size_t(n)] + bs[std::size_t(n)], n == 50 ? 1.0 : 0.0, 1e-15) << n;

    // Symmetric whatever the kind.
    for (int n = 0; n <= 50; ++n)
        ASSERT_EQ(bp[std::size_t(50 - n)], bp[std::size_t(50 + n)]);
}

TEST(DesignIdealFir, SwappedBandEdgesGiveTheNegatedBand)
{
    // A band-pass with f1 > f2 keeps the formulas: the taps of the band f2 .. f1
    // with the opposite sign.
    const auto swapped = design(IdealFirKind::bandPass, 0.35, 0.1, 100);
    const auto normal = design(IdealFirKind::bandPass, 0.1, 0.35, 100);
    for (int n = 0; n <= 100; ++n)
        ASSERT_EQ(swapped[std::size_t(n)], -normal[std::size_t(n)]) << n;
}

TEST(DesignIdealFir, EdgeAtZeroGivesFiniteTaps)
{
    // sin(x)/x at x = 0 would be 0/0; the term is its limit, 0, so a band from
    // 0 is the low-pass of its upper edge and a low-pass at 0 is all zeros.
    const auto band = design(IdealFirKind::bandPass, 0.0, 0.2, 100);
    const auto low = design(IdealFirKind::lowPass, 0.2, 0.0, 100);
    for (int n = 0; n <= 100; ++n)
        ASSERT_EQ(band[std::size_t(n)], low[std::size_t(n)]) << n;
    for (double v : design(IdealFirKind::lowPass, 0.0, 0.0, 20))
        ASSERT_EQ(v, 0.0);
    const auto high = design(IdealFirKind::highPass, 0.0, 0.0, 20);
    for (int n = 0; n <= 20; ++n)
        ASSERT_EQ(high[std::size_t(n)], n == 10 ? 1.0 : 0.0);
}

TEST(DesignIdealFir, OddOrderLeavesNoTapUnset)
{
    const auto odd = design(IdealFirKind::lowPass, 0.2, 0.0, 5);
    const auto even = design(IdealFirKind::lowPass, 0.2, 0.0, 4);
    for (int n = 0; n <= 4; ++n)
        EXPECT_EQ(odd[std::size_t(n)], even[std::size_t(n)]);
    EXPECT_EQ(odd[5], 0.0);
}

// ---------------------------------------------------------------- convolveFir

TEST(ConvolveFir, StoresSumsTruncatedToTheirLow16Bits)
{
    // A one-tap filter of gain 1 stores each input value as its sum would be
    // stored: truncated toward zero, then wrapped into 16 bits, never
    // saturated; NaN and sums too large for any integer cannot overflow.
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        double value;
        std::int16_t expected;
    };
    const std::vector<Case> cases = {
        {0.0, 0},           {-0.9, 0},          {0.9, 0},           {1.9, 1},
        {-1.9, -1},         {32767.99, 32767},  {32768.0, -32768},  {-32768.5, -32768},
        {-32769.0, 32767},  {40000.7, -25536},  {65536.0, 0},       {-65537.2, -1},
        {2147483647.0, -1}, {4294967301.0, 5},  {1e300, 0},         {-1e300, 0},
        {inf, 0},           {-inf, 0},          {std::numeric_limits<double>::quiet_NaN(), 0},
    };
    std::vector<double> x;
    for (const auto& c : cases)
        x.push_back(c.value);
    const double one = 1.0;
    std::vector<std::int16_t> y(x.size(), 99);
    dsp::convolveFir(x.data(), int(x.size()), &one, 0, y.data());
    for (std::size_t i = 0; i < cases.size(); ++i)
        EXPECT_EQ(y[i], cases[i].expected) << cases[i].value;
}

// numpy's full convolution cut to the input's length: the real sums, for the
// reference and for deciding which sums lie too close to an integer for the
// last bit of a different summation order to be irrelevant.
std::vector<double> numpySums(const std::vector<double>& x, const std::vector<double>& h)
{
    const auto ref = testsupport::runPython(
        "outputs.append(np.convolve(inputs[0], inputs[1])[:len(inputs[0])])", {x, h});
    EXPECT_TRUE(ref.ok) << ref.error;
    return ref.ok ? ref.outputs.at(0) : std::vector<double>{};
}

// The reference's conversion, written independently of the code under test:
// truncate toward zero, then reduce modulo 2^16 into -32768 .. 32767.
std::int16_t referenceWrap(double sum)
{
    double t = std::trunc(sum);
    double r = std::fmod(t, 65536.0);
    if (r < 0)
        r += 65536.0;
    if (r >= 32768.0)
        r -= 65536.0;
    return std::int16_t(r);
}

// Returns how many of the sums lay beyond the 16-bit range (and so wrapped).
int expectMatchesNumpy(const std::vector<double>& x, const std::vector<std::int16_t>& y,
                       const std::vector<double>& h)
{
    const auto sums = numpySums(x, h);
    EXPECT_EQ(sums.size(), y.size());
    if (sums.size() != y.size())
        return 0;
    int wrapped = 0;
    for (std::size_t k = 0; k < y.size(); ++k) {
        if (std::fabs(sums[k]) > 32768.0)
            ++wrapped;
        if (y[k] == referenceWrap(sums[k]))
            continue;
        // Only a sum within rounding of an integer may land on the other side.
        const double distance = std::fabs(sums[k] - std::round(sums[k]));
        EXPECT_LT(distance, 1e-7) << "k=" << k << " sum=" << sums[k] << " got " << y[k];
    }
    return wrapped;
}

TEST(ConvolveFir, MatchesNumpyConvolveTruncatedAndWrapped)
{
    std::mt19937 rng(1234);
    std::uniform_int_distribution<int> sample(-32768, 32767);
    // Lengths around the block width of the implementation, one shorter than
    // the filter, and a longer signal.
    for (int count : {1, 7, 30, 101, 109, 5003}) {
        SCOPED_TRACE("count=" + std::to_string(count));
        const auto size = static_cast<std::size_t>(count);
        std::vector<std::int16_t> x(size);
        std::vector<double> xd(size);
        for (int i = 0; i < count; ++i) {
            x[std::size_t(i)] = std::int16_t(sample(rng));
            xd[std::size_t(i)] = x[std::size_t(i)];
        }
        // A low-pass with a gain of 2.5 so that many sums leave the 16-bit range.
        auto h = design(IdealFirKind::lowPass, 0.1, 0.0, 100);
        for (auto& v : h)
            v *= 2.5;
        std::vector<std::int16_t> y(std::size_t(count), 12345);
        dsp::convolveFir(x.data(), count, h.data(), 100, y.data());
        const int wrapped = expectMatchesNumpy(xd, y, h);
        if (count == 5003) {
            EXPECT_GT(wrapped, 100) << "the gain should push many sums out of range";
        }
    }
}

TEST(ConvolveFir, SameSumsAsThePlainLoopInEveryPart)
{
    // Each output summed from 0 in increasing tap index, as a plain loop does,
    // so the results agree to the bit: around the filter's start, in the
    // blocked middle and at a ragged end, for orders below and above the
    // signal length.
    std::mt19937_64 rng(5);
    std::uniform_real_distribution<double> dist(-40000.0, 40000.0);
    for (int order : {0, 1, 2, 15, 16, 17, 100, 300}) {
        for (int count : {1, 5, 16, 17, 33, 250, 1001}) {
            std::vector<double> x(static_cast<std::size_t>(count));
            for (auto& v : x)
                v = dist(rng);
            std::vector<double> h(static_cast<std::size_t>(order) + 1);
            for (auto& v : h)
                v = dist(rng) / 30000.0;
            std::vector<std::int16_t> y(x.size());
            dsp::convolveFir(x.data(), count, h.data(), order, y.data());
            for (int k = 0; k < count; ++k) {
                double sum = 0.0;
                for (int l = 0; l <= order && l <= k; ++l)
                    sum += h[std::size_t(l)] * x[std::size_t(k - l)];
                ASSERT_EQ(y[std::size_t(k)], dsp::wrapToInt16(sum))
                    << "order=" << order << " count=" << count << " k=" << k;
            }
        }
    }
}

TEST(ConvolveFir, RealInputMatchesNumpy)
{
    vcl::srand(77);
    const int count = 20000;
    std::vector<double> noise(count);
    for (auto& v : noise)
        v = dsp::uniformNoise(vcl::randomGenerator(), 20000.0);
    const auto h = design(IdealFirKind::highPass, 0.3, 0.0, 210);
    std::vector<std::int16_t> y(count);
    dsp::convolveFir(noise.data(), count, h.data(), 210, y.data());
    expectMatchesNumpy(noise, y, h);
}

TEST(ConvolveFir, ImpulsesCopyAndDelay)
{
    const std::vector<double> x = {1000.9, -2000.9, 3.5, -0.5, 32767.0, -32768.0, 7.0, 8.0};
    const int count = int(x.size());

    std::vector<double> first(5, 0.0);
    first[0] = 1.0;
    std::vector<std::int16_t> y(x.size());
    dsp::convolveFir(x.data(), count, first.data(), 4, y.data());
    const std::vector<std::int16_t> copied = {1000, -2000, 3, 0, 32767, -32768, 7, 8};
    EXPECT_EQ(y, copied);

    std::vector<double> centre(5, 0.0);
    centre[2] = 1.0;
    dsp::convolveFir(x.data(), count, centre.data(), 4, y.data());
    const std::vector<std::int16_t> delayed = {0, 0, 1000, -2000, 3, 0, 32767, -32768};
    EXPECT_EQ(y, delayed);
}

TEST(ConvolveFir, FirstSampleReachesTheFirstOrderPlusOneOutputs)
{
    // y[0] = trunc(h[0]·x[0]); x[0] alone contributes to y[0] .. y[M].
    const std::vector<std::int16_t> x = {10000, 0, 0, 0, 0, 0};
    const std::vector<double> h = {0.33333, -0.5, 1.25, 4.0};
    std::vector<std::int16_t> y(x.size());
    dsp::convolveFir(x.data(), int(x.size()), h.data(), 3, y.data());
    const std::vector<std::int16_t> expected = {3333, -5000, 12500, -25536, 0, 0};
    EXPECT_EQ(y, expected);
}

// --------------------------------------------------------------- uniformNoise

// The first seed whose first draw is the given value.
unsigned seedGivingFirstDraw(int value)
{
    for (unsigned seed = 0;; ++seed) {
        vcl::srand(seed);
        if (vcl::rand() == value)
            return seed;
    }
}

TEST(UniformNoise, FollowsTheGeneratorAndStaysInRange)
{
    vcl::srand(4242);
    std::vector<int> draws(1000);
    for (auto& d : draws)
        d = vcl::rand();
    vcl::srand(4242);
    for (int d : draws) {
        const double v = dsp::uniformNoise(vcl::randomGenerator(), 20000.0);
        ASSERT_EQ(v, (d / 32767.0 - 0.5) * 20000.0);
        ASSERT_GE(v, -10000.0);
        ASSERT_LE(v, 10000.0);
    }

    vcl::srand(seedGivingFirstDraw(32767));
    EXPECT_EQ(dsp::uniformNoise(vcl::randomGenerator(), 20000.0), 10000.0);
    vcl::srand(seedGivingFirstDraw(0));
    EXPECT_EQ(dsp::uniformNoise(vcl::randomGenerator(), 20000.0), -10000.0);
}

// ---------------------------------------------------------- amplitudeResponse

TEST(AmplitudeResponse, MatchesScipyFreqzMagnitude)
{
    struct Case {
        IdealFirKind kind;
        double f1, f2;
        int order, points;
    };
    const std::vector<Case> cases = {
        {IdealFirKind::lowPass, 0.4, 0.0, 20, 500},
        {IdealFirKind::lowPass, 0.05, 0.0, 100, 500},
        {IdealFirKind::bandStop, 0.2, 0.3, 100, 300},
        {IdealFirKind::highPass, 0.25, 0.0, 210, 360},
    };
    std::vector<std::vector<double>> inputs;
    std::vector<std::vector<double>> ours;
    for (const auto& c : cases) {
        const auto h = design(c.kind, c.f1, c.f2, c.order);
        inputs.push_back(h);
        inputs.push_back({double(c.points)});
        std::vector<double> a(std::size_t(c.points) + 2, -1.0);
        dsp::amplitudeResponse(h.data(), c.order, c.points, a.data());
        EXPECT_EQ(a.back(), -1.0) << "wrote past points + 1 values";
        a.pop_back();
        ours.push_back(a);
    }
    const auto ref = testsupport::runPython(
        "from scipy.signal import freqz\n"
        "for i in range(0, len(inputs), 2):\n"
        "    P = int(inputs[i + 1][0])\n"
        "    w = np.arange(P + 1) * np.pi / P\n"
        "    outputs.append(np.abs(freqz(inputs[i], worN=w)[1]))\n",
        inputs);
    ASSERT_TRUE(ref.ok) << ref.error;
    for (std::size_t i = 0; i < cases.size(); ++i)
        for (std::size_t k = 0; k < ours[i].size(); ++k)
            ASSERT_NEAR(ours[i][k], ref.outputs.at(i)[k], 1e-12) << "case " << i << " k=" << k;
}

TEST(AmplitudeResponse, ValuesOfTheTwoExperimentsDefaults)
{
    // Low-pass of order 20 at 0.4, P = 500.
    const auto low = design(IdealFirKind::lowPass, 0.4, 0.0, 20);
    std::vector<double> a(501);
    dsp::amplitudeResponse(low.data(), 20, 500, a.data());
    EXPECT_NEAR(a[0], 0.99, 0.01);
    EXPECT_NEAR(a[400], 0.52, 0.01);
    EXPECT_NEAR(a[500], 0.09, 0.01);

    // Band-stop 0.2 .. 0.3 of order 100, P = 300.
    const auto stop = design(IdealFirKind::bandStop, 0.2, 0.3, 100);
    std::vector<double> b(301);
    dsp::amplitudeResponse(stop.data(), 100, 300, b.data());
    EXPECT_NEAR(b[0], 0.996, 0.002);
    EXPECT_NEAR(b[300], 0.996, 0.002);
    EXPECT_NEAR(b[120], 0.51, 0.01);
    EXPECT_NEAR(b[180], 0.51, 0.01);
    EXPECT_LT(b[150], 0.05);
}

}  // namespace
