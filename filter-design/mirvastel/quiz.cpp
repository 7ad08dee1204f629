/*
 * Draws the input samples by rejection, then averages them over a sliding span that reads zeros
 * beyond either end.
 */
#include "quiz.h"

#include "platform/random.h"

#include <cstdlib>

namespace mirvastel {

void generateAveragingProblem(int (&x)[kInputs])
{
    for (int& v : x) {
        // Zero fails the test below, so each sample is drawn at least once.
        v = 0;
        while (std::abs(v) < 3)
            v = vcl::rand() * 32 / vcl::RAND_MAX_15 - 16;
    }
}

void averageOutputs(const int (&x)[kInputs], double (&y)[kOutputs])
{
    const auto at = [&](int k) { return k < 0 || k >= kInputs ? 0 : x[k]; };
    for (int n = 0; n < kOutputs; ++n) {
        double sum = 0;
        for (int m = 0; m < kSpan; ++m)
            sum += at(n - m);
        y[n] = sum * 0.2;
    }
}

}  // namespace mirvastel
