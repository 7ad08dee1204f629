/*
 * Recomputes a filter's output in Python with scipy or numpy and compares it with the program's
 * samples, allowing one 16-bit step of difference.
 */
#include "coefficient_filtering.h"

#include "program_test.h"
#include "python_reference.h"

namespace testsupport {

void expectFilteredAsSosfilt(const std::vector<std::int16_t>& x, double gain,
                             const std::vector<CascadeSection>& sections, const std::vector<std::int16_t>& y)
{
    std::vector<double> sos;
    for (const CascadeSection& s : sections)
        sos.insert(sos.end(), {s.a0, s.a1, s.a2, 1.0, s.b1, s.b2});
    // The last script line wraps to 16 bits: 40000 becomes 72768 % 65536 - 32768 = -25536.
    // Python's % is never negative here, so values below -32768 wrap too.
    auto py = runPython(
        "from scipy.signal import sosfilt\n"
        "sos = inputs[1].reshape(-1, 6)\n"
        "y = np.trunc(inputs[2][0] * sosfilt(sos, inputs[0]))\n"
        "outputs.append(((y.astype(np.int64) + 32768) % 65536) - 32768)\n",
        {std::vector<double>(x.begin(), x.end()), sos, {gain}});
    ASSERT_TRUE(py.ok) << py.error;
    expectWithinOneStepWrapped(py.outputs[0], y);
}

void expectFilteredAsConvolve(const std::vector<std::int16_t>& x, const std::vector<double>& taps,
                              const std::vector<std::int16_t>& y)
{
    // The full convolution is longer than the input by one less than the number of taps; the slice
    // drops that tail.
    auto py = runPython(
        "y = np.trunc(np.convolve(inputs[0], inputs[1])[:len(inputs[0])])\n"
        "outputs.append(((y.astype(np.int64) + 32768) % 65536) - 32768)\n",
        {std::vector<double>(x.begin(), x.end()), taps});
    ASSERT_TRUE(py.ok) << py.error;
    expectWithinOneStepWrapped(py.outputs[0], y);
}

}  // namespace testsupport
