// The design of Corvint as one record: the settings a design step read and
// everything computed from them. The result window, the tap list and every
// export read the same record, so what they show or write always belongs to
// one design.
#pragma once

#include "dsp/window_design.h"

#include <vector>

namespace corvint {

// The amplitude is computed on k = 0 .. kPoints, ω_k = kπ/kPoints.
constexpr int kPoints = 1000;

// The positions of the two radio groups.
dsp::FilterType filterTypeAt(int itemIndex);  // LPF, HPF, BPF, BEF
dsp::WindowKind windowAt(int itemIndex);      // rectangular, Hanning, Hamming, Blackman

inline bool isBandFilter(dsp::FilterType type)
{
    return type == dsp::FilterType::bandPass || type == dsp::FilterType::bandStop;
}

struct DesignRecord {
    dsp::FilterType type = dsp::FilterType::lowPass;
    int order = 0;
    dsp::WindowKind window = dsp::WindowKind::rectangular;
    double fs = 1.0;
    // The edges in the unit of fs as they were set (fc for LPF/HPF, fc1 and
    // fc2 for BPF/BEF; the others as they stood), and the normalised edges the
    // design used: f1 = fc/fs or fc1/fs, f2 = fc2/fs.
    double fc = 0.0;
    double fc1 = 0.0;
    double fc2 = 0.0;
    double f1 = 0.0;
    double f2 = 0.0;
    std::vector<double> weights;    // w(n; N), n = 0 .. N/2
    std::vector<double> half;       // c[0 .. N/2], c[0] the centre tap
    std::vector<double> taps;       // h[0 .. N]
    std::vector<double> amplitude;  // |A(ω_k)|, k = 0 .. kPoints
    std::vector<double> decibels;   // 20·log10 of the amplitude; an exact 0 gives -100
};

// One design step. fs must be above 0.
DesignRecord designFilter(dsp::FilterType type, int order, dsp::WindowKind window, double fc, double fc1, double fc2,
                          double fs);

}  // namespace corvint
