// The four windows against scipy's get_window (symmetric, N + 1 points), the
// windowed design against firwin with the same window and no scaling, and the
// zero-phase amplitude against freqz.
#include "dsp/window_design.h"

#include "support/python_reference.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

using dsp::FilterType;
using dsp::WindowKind;

// The order must stay that of scipyWindows: the tests pair each kind with its reference only by
// position in the output list.
constexpr WindowKind kinds[] = {WindowKind::rectangular, WindowKind::hanning, WindowKind::hamming,
                                WindowKind::blackman};
// scipy's names of the same windows, in the order of kinds.
constexpr const char* scipyWindows = "['boxcar', 'hann', 'hamming', 'blackman']";

TEST(WindowWeight, MatchesSymmetricScipyWindowsAtTapsAndOnTheContinuousCurve)
{
    // At whole distances the window of order N is get_window(name, N + 1,
    // fftbins=False) shifted to its centre. On the curve, the distance t_j =
    // N·j/360 - N/2 gives the same cosines as the symmetric window of 361
    // points at j, whatever N is.
    const std::vector<int> orders = {2, 4, 18, 50, 400};
    // The reference script receives its inputs as doubles and turns the orders back into integers
    // itself.
    std::vector<double> orderValues(orders.begin(), orders.end());
    const auto ref = testsupport::runPython(
        std::string("from scipy.signal import get_window\n"
                    "for name in ") + scipyWindows + ":\n"
        "    for N in inputs[0].astype(int):\n"
        "        outputs.append(get_window(name, N + 1, fftbins=False))\n"
        "    outputs.append(get_window(name, 361, fftbins=False))\n",
        {orderValues});
    ASSERT_TRUE(ref.ok) << ref.error;
    // For each of the four windows there is one output per order and then the 361-point curve, 24
    // in all.
    ASSERT_EQ(ref.outputs.size(), 4 * (orders.size() + 1));

    // Runs through the outputs in the order the script appended them. The loops below must take
    // each output exactly once, or every later comparison uses the wrong window.
    std::size_t r = 0;
    for (WindowKind kind : kinds) {
        SCOPED_TRACE("kind " + std::to_string(int(kind)));
        for (int order : orders) {
            const auto& expected = ref.outputs[r++];
            ASSERT_EQ(expected.size(), std::size_t(order) + 1);
            // The weight takes the signed distance from the centre: for N = 4, i = 0 .. 4 gives -2
            // .. 2. The orders are even, so order / 2 is exact and the centre falls on a tap.
            for (int i = 0; i <= order; ++i)
                ASSERT_NEAR(dsp::windowWeight(kind, i - order / 2, order), expected[std::size_t(i)], 1e-15)
                    << "N=" << order << " i=" << i;
            // The half window runs from the centre outwards, so its entry n matches point N/2 + n.
            // For N = 4 its three entries are points 2, 3 and 4.
            const auto half = dsp::windowHalf(kind, order);
            ASSERT_EQ(half.size(), std::size_t(order / 2) + 1);
            for (int n = 0; n <= order / 2; ++n)
                ASSERT_NEAR(half[std::size_t(n)], expected[std::size_t(order / 2 + n)], 1e-15);
        }
        const auto& curve = ref.outputs[r++];
        // Both orders are held against the same curve. For N = 18, j = 90 gives the distance 4.5 -
        // 9 = -4.5, which lies between two taps.
        for (int order : {4, 18}) {
            for (int j = 0; j <= 360; ++j)
                ASSERT_NEAR(dsp::windowWeight(kind, order * j / 360.0 - order / 2, order), curve[std::size_t(j)],
                            1e-14)
                    << "N=" << order << " j=" << j;
        }
    }
}

TEST(DesignWindowedFir, MatchesScipyFirwinWithTheSameWindowUnscaled)
{
    // Frequencies are in cycles per sample, to match fs=1.0 in the script, so they stay below 0.5.
    // The low-pass and high-pass cases use f1 alone and leave f2 at 0.
    struct Case {
        FilterType type;
        int order;
        double f1;
        double f2;
    };
    // All orders are even, which gives an odd number of taps. firwin refuses an even number for
    // filters that pass the highest frequency, here the high-pass and band-stop ones.
    const std::vector<Case> cases = {
        {FilterType::lowPass, 50, 0.25, 0},   {FilterType::lowPass, 2, 0.49, 0},
        {FilterType::highPass, 400, 0.01, 0}, {FilterType::highPass, 30, 0.2, 0},
        {FilterType::bandPass, 50, 0.15, 0.35}, {FilterType::bandPass, 120, 0.01, 0.02},
        {FilterType::bandStop, 50, 0.15, 0.35}, {FilterType::bandStop, 8, 0.3, 0.49},
    };
    // Four numbers per case, which the script reshapes into rows. It relies on the numeric values
    // of FilterType: below 2 means a single cutoff, and 0 and 3 are the types that pass frequency
    // zero.
    std::vector<double> params;
    for (const auto& c : cases)
        params.insert(params.end(), {double(int(c.type)), double(c.order), c.f1, c.f2});
    const auto ref = testsupport::runPython(
        std::string("from scipy.signal import firwin\n"
                    "for name in ") + scipyWindows + ":\n"
        "    for t, N, f1, f2 in inputs[0].reshape(-1, 4):\n"
        "        t = int(t)\n"
        "        cutoff = f1 if t < 2 else [f1, f2]\n"
        "        outputs.append(firwin(int(N) + 1, cutoff, window=name, pass_zero=t in (0, 3),\n"
        "                              scale=False, fs=1.0))\n",
        {params});
    ASSERT_TRUE(ref.ok) << ref.error;
    ASSERT_EQ(ref.outputs.size(), 4 * cases.size());

    std::size_t r = 0;
    for (WindowKind kind : kinds) {
        for (const auto& c : cases) {
            SCOPED_TRACE("kind " + std::to_string(int(kind)) + " type " + std::to_string(int(c.type)) + " N " +
                         std::to_string(c.order));
            const auto& expected = ref.outputs[r++];
            const auto half = dsp::designWindowedFir(c.type, c.order, kind, c.f1, c.f2);
            ASSERT_EQ(half.size(), std::size_t(c.order / 2) + 1);
            // The design returns only the centre tap and one side, N/2 + 1 values. fullTaps
            // completes them to the N + 1 taps that firwin returns.
            const auto h = dsp::fullTaps(half);
            ASSERT_EQ(h.size(), expected.size());
            for (std::size_t n = 0; n < h.size(); ++n)
                ASSERT_NEAR(h[n], expected[n], 1e-15) << "tap " << n;
        }
    }
}

TEST(ZeroPhaseAmplitude, IsTheSignedResponseOfTheFullTapsWithoutTheirDelay)
{
    // freqz of h[0 .. N] times e^{jωN/2} is real: the signed amplitude A(ω).
    const auto half = dsp::designWindowedFir(FilterType::bandStop, 40, WindowKind::hamming, 0.1, 0.3);
    const auto h = dsp::fullTaps(half);
    // Must agree with the 1001 points and the divisor 1000 written out in the script.
    const int points = 1000;
    const auto ref = testsupport::runPython(
        "from scipy.signal import freqz\n"
        "h = inputs[0]; N = len(h) - 1\n"
        "w = np.arange(1001) * np.pi / 1000\n"
        "_, H = freqz(h, worN=w)\n"
        "outputs.append((H * np.exp(1j * w * N / 2)).real)\n"
        "outputs.append(np.abs(H))\n",
        {h});
    ASSERT_TRUE(ref.ok) << ref.error;
    // One value at each end of 0 .. π and the points between, hence points + 1.
    const auto magnitudes = dsp::zeroPhaseMagnitudes(half, points);
    ASSERT_EQ(magnitudes.size(), std::size_t(points) + 1);
    for (int k = 0; k <= points; ++k) {
        // The same grid as the script's w: k = 500 is π/2 and k = 1000 is π.
        const double omega = k * M_PI / points;
        // The signed amplitude is compared with the real part and the magnitude with the absolute
        // value, so a lost sign fails the first check even where the second still holds.
        ASSERT_NEAR(dsp::zeroPhaseAmplitude(half, omega), ref.outputs[0][std::size_t(k)], 1e-12) << k;
        ASSERT_NEAR(magnitudes[std::size_t(k)], ref.outputs[1][std::size_t(k)], 1e-12) << k;
    }
}

}  // namespace
