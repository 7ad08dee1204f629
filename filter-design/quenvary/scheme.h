// The low-pass tolerance scheme of the linear-phase exercise and the judgement
// of an amplitude response against it.
#pragma once

namespace quenvary {

// Frequencies are normalised (0 .. 0.5).
struct ToleranceScheme {
    double fp = 0.2;      // passband edge, 0.18 .. 0.22
    double fstop = 0.3;   // stopband edge, 0.28 .. 0.32
    double dp = 0.25;     // largest deviation from 1 in the passband, 0.25 .. 0.40
    double ds = 0.25;     // largest amplitude in the stopband, 0.25 .. 0.40
};

// fp, fstop, dp and ds in that order, each from one value of the program's
// generator (seeded by the caller), not rounded.
ToleranceScheme newToleranceScheme();

// Whether an amplitude on k = 0 .. points (frequency k·0.5/points) keeps to
// the scheme: |amp - 1| <= dp at every point below trunc(2·fp·points), and
// amp <= ds from trunc(2·fstop·points) to the last point. Points between the
// bands are not judged.
bool meetsScheme(const double* amp, int points, const ToleranceScheme& scheme);

}  // namespace quenvary
