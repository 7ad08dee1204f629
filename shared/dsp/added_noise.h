// The noise the noise-removal experiments add to a sound: uniform noise,
// band-limited by an ideal FIR filter the experiment has just designed, and
// summed onto the sound in 16 bits.
#pragma once

#include "platform/base/random.h"

#include <cstdint>
#include <vector>

namespace dsp {

struct AddedNoise {
    std::vector<double> noise;           // the raw uniform noise
    std::vector<std::int16_t> filtered;  // the noise through the taps
    std::vector<std::int16_t> noisy;     // source plus filtered noise
};

// count values of uniformNoise of peak-to-peak amplitude A drawn from the
// generator in order, run through taps[0 .. order] with convolveFir, and
// noisy[k] = source[k] + filtered[k] formed in integers and wrapped to 16 bits.
// The experiment seeds the generator and draws its filter's random cut-off
// from it before it designs the taps, so the noise takes the values after it.
AddedNoise addFilteredNoise(platform::base::Random15& generator, const std::int16_t* source, int count, double A,
                            const double* taps, int order);

}  // namespace dsp
