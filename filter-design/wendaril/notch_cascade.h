// The harmonic notch cascade: section k = 1 .. K puts a zero pair on the unit
// circle at the angle θk = 2π·k·f0 and a pole pair at radius r on the same
// angle, scaled to gain 1 at f = 0; and its magnitudes on 501 frequencies.
#pragma once

#include "dsp/second_order.h"

#include <array>
#include <vector>

namespace wendaril {

// Grid points ω_i = i·π/kPoints, i = 0 .. kPoints.
constexpr int kPoints = 500;

// The section count after the reduction that keeps every notch at or below
// f = 0.5: K drops while K·f0 > 0.5 (K·f0 = 0.5, to rounding, keeps a notch
// at f = 0.5).
int reducedSectionCount(int K, double f0);

struct HarmonicNotchCascade {
    // Section k + 1: a0 = 1, a1 = -2·cos θ, a2 = 1, b1 = -2r·cos θ, b2 = r².
    std::vector<dsp::SecondOrderSection> sections;
    // D_k(1)/C_k(1) of each section.
    std::vector<double> sectionGains;
    // The product of the section gains (1 without sections).
    double G = 1.0;
};

// The K sections for the pole radius r and the fundamental f0 (cycles per
// sample); K as given, reduced beforehand by the caller.
HarmonicNotchCascade harmonicNotchCascade(double r, double f0, int K);

// The magnitudes on the grid: C = G·Π|C_k| (the numerator with the total
// gain), D = Π|D_k|, H = Π G_k·|C_k|/|D_k|; all 1 without sections. maxC and
// maxD are the largest C and D, from 0.
struct NotchResponse {
    std::array<double, kPoints + 1> C{};
    std::array<double, kPoints + 1> D{};
    std::array<double, kPoints + 1> H{};
    double maxC = 0.0;
    double maxD = 0.0;
};
NotchResponse notchResponse(const HarmonicNotchCascade& cascade);

// Whether the cascade and its response are finite numbers everywhere: a
// fundamental so close to 0 that 2 - 2·cos θ vanishes or the gains overflow
// is not.
bool isFinite(const HarmonicNotchCascade& cascade, const NotchResponse& response);

}  // namespace wendaril
