/*
 * Adds up ten windowed filters scaled by their gains. They share one order and window, so equal
 * indices refer to the same tap.
 */
#include "band_gains.h"

namespace ulvestra {

std::vector<double> designFromBandGains(const std::array<double, kBands>& gains, int M, dsp::WindowKind kind)
{
    std::vector<double> half(std::size_t(M) + 1, 0.0);
    for (int k = 0; k < kBands; ++k) {
        const double lower = kBandWidth * k;
        const double upper = kBandWidth * (k + 1);
        // The end bands have only one cutoff inside 0 .. 0.5; k = 3 is a band-pass from 0.15 to
        // 0.2.
        const std::vector<double> band =
            k == 0           ? dsp::designWindowedFir(dsp::FilterType::lowPass, 2 * M, kind, upper)
            : k == kBands - 1 ? dsp::designWindowedFir(dsp::FilterType::highPass, 2 * M, kind, lower)
                              : dsp::designWindowedFir(dsp::FilterType::bandPass, 2 * M, kind, lower, upper);
        for (int n = 0; n <= M; ++n)
            half[std::size_t(n)] += gains[std::size_t(k)] * band[std::size_t(n)];
    }
    return half;
}

}  // namespace ulvestra
