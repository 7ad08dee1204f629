// The programs' one random generator, and the clock that seeds it.
#include "platform/random.h"

#include <utility>

namespace vcl {

namespace {

std::function<std::time_t()>& clockOverride()
{
    static std::function<std::time_t()> clock;
    return clock;
}

}  // namespace

platform::base::Random15& randomGenerator()
{
    static platform::base::Random15 generator;
    return generator;
}

int rand() { return randomGenerator().next(); }

void srand(unsigned seed) { randomGenerator().seed(seed); }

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
