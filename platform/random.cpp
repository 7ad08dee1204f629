// The programs' own random generator: a 32-bit linear congruential generator
// whose 15 high bits of interest are returned, so that a seed gives the same
// sequence everywhere, independent of the C library.
#include "random.h"

#include <cstdint>
#include <utility>

namespace vcl {

namespace {

std::uint32_t state = 1;  // as if srand(1) had been called

std::function<std::time_t()>& clockOverride()
{
    static std::function<std::time_t()> clock;
    return clock;
}

}  // namespace

int rand()
{
    state = state * 22695477u + 1u;  // wraps modulo 2^32
    return int((state >> 16) & 0x7FFFu);
}

void srand(unsigned seed)
{
    state = std::uint32_t(seed);
}

std::time_t time(std::time_t* out)
{
    const auto& clock = clockOverride();
    const std::time_t now = clock ? clock() : std::time(nullptr);
    if (out)
        *out = now;
    return now;
}

namespace testing {

void setClock(std::function<std::time_t()> clock)
{
    clockOverride() = std::move(clock);
}

}  // namespace testing

}  // namespace vcl
