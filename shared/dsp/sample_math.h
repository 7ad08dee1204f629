// Conversions of computed values to 16-bit samples, and the measures of a
// sound that its plots are scaled by.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace dsp {

// Truncates toward zero and keeps the low 16 bits, so values beyond the
// 16-bit range wrap around (32768 -> -32768). NaN gives 0; values too large
// for any integer are clamped first, so nothing is undefined.
inline std::int16_t wrapToInt16(double v)
{
    if (std::isnan(v))
        return 0;
    constexpr double limit = 9.0e18;
    if (v > limit) v = limit;
    if (v < -limit) v = -limit;
    const auto wide = static_cast<std::int64_t>(v);
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(static_cast<std::uint64_t>(wide) & 0xFFFFu));
}

// Whole seconds of count samples at rate: the quotient, plus 1 for a remainder.
inline int wholeSeconds(int count, int rate)
{
    if (rate <= 0)
        return 0;
    return count / rate + (count % rate != 0 ? 1 : 0);
}

// The largest |sample| of count samples (0 for none or for silence).
inline int peakMagnitude(const std::int16_t* samples, int count)
{
    int peak = 0;
    for (int i = 0; i < count; ++i)
        peak = std::max(peak, std::abs(int(samples[i])));
    return peak;
}

}  // namespace dsp
