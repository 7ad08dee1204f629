/*
 * Draws raw noise, filters it and adds the result to the source, returning all three stages at
 * equal length.
 */
#include "dsp/added_noise.h"

#include "dsp/ideal_fir.h"
#include "dsp/sample_math.h"

namespace dsp {

AddedNoise addFilteredNoise(platform::base::Random15& generator, const std::int16_t* source, int count, double A,
                            const double* taps, int order)
{
    AddedNoise out;
    // count must not be negative, since the cast would make it huge.
    out.noise.resize(std::size_t(count));
    for (double& v : out.noise)
        v = uniformNoise(generator, A);
    out.filtered.resize(std::size_t(count));
    convolveFir(out.noise.data(), count, taps, order, out.filtered.data());
    out.noisy.resize(std::size_t(count));
    // Loud sums wrap instead of clipping: 30000 + 5000 = 35000 becomes -30536.
    for (std::size_t k = 0; k < out.noisy.size(); ++k)
        out.noisy[k] = wrapToInt16(double(int(source[k]) + int(out.filtered[k])));
    return out;
}

}  // namespace dsp
