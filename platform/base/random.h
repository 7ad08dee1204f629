// The 15-bit random generator of the programs: a 32-bit linear congruential
// generator whose bits 16..30 are returned, so that a seed gives the same
// sequence on every machine, independent of the C library.
#pragma once

#include <cstdint>

namespace platform::base {

class Random15 {
public:
    static constexpr int max = 32767;

    // A new generator behaves as if seeded with 1.
    void seed(unsigned value) { state_ = std::uint32_t(value); }

    // 0 .. 32767.
    int next()
    {
        state_ = state_ * 22695477u + 1u;  // wraps modulo 2^32
        return int((state_ >> 16) & 0x7FFFu);
    }

private:
    std::uint32_t state_ = 1;
};

}  // namespace platform::base
