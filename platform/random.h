// The program's own 15-bit random generator and the clock that seeds it.
#pragma once

#include "platform/base/random.h"

#include <ctime>
#include <functional>

namespace vcl {

constexpr int RAND_MAX_15 = platform::base::Random15::max;

// 0 .. 32767, from the program's one generator (randomGenerator()); the same
// seed gives the same sequence on every machine.
int rand();
void srand(unsigned seed);

// The generator behind rand and srand, for the shared routines that take one.
platform::base::Random15& randomGenerator();

// Seconds of the clock that programs seed with (the wall clock unless a test
// replaced it).
std::time_t time(std::time_t* out);

namespace testing {
// Replaces the clock; an empty function restores the wall clock.
void setClock(std::function<std::time_t()> clock);
}  // namespace testing

}  // namespace vcl
