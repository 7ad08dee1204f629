// The FIR design from ten band gains: the band 0 .. 0.5 cut into ten bands of
// width 0.05, each with its own gain, the ideal response of each truncated to
// an even order 2M and weighted by a window, and their sum.
#pragma once

#include "dsp/window_design.h"

#include <array>
#include <vector>

namespace ulvestra {

constexpr int kBands = 10;
constexpr double kBandWidth = 0.05;

// The half response c[0 .. M] (c[n] = h[M + n]) of the design of order 2M:
// the lowest band a low-pass to 0.05, the highest a high-pass from 0.45, the
// others band-passes, each windowed and scaled by its gain, summed.
std::vector<double> designFromBandGains(const std::array<double, kBands>& gains, int M, dsp::WindowKind kind);

}  // namespace ulvestra
