// Test signals, sample conversions and reference filters written as plain
// loops, shared by the tests of the programs. The references here never call
// the programs' own code: they are the independent side of a comparison.
#pragma once

#include "ui/wav.h"

#include <cstdint>
#include <vector>

namespace testsupport {

// The samples of an array as a plain vector.
std::vector<std::int16_t> samplesOf(const ui::SampleArray& a);

// The low 16 bits of a whole number, as a 16-bit sample keeps them.
std::int16_t wrap16(long long v);

// trunc(amplitude·sin(2π·cyclesPerSample·i)) for i = 0 .. count-1.
std::vector<std::int16_t> sine(int count, double cyclesPerSample, double amplitude);

// A sound with energy at every frequency: three sines and a saw-like ramp.
std::vector<std::int16_t> richSound(int count);

// The samples of a canonical 16-bit mono WAV file: the bytes after its
// 44-byte header, little-endian.
std::vector<std::int16_t> samplesOfWav(const std::vector<unsigned char>& bytes);

// 2f·sin(2πfn)/(2πfn), the sinc term of an ideal filter's tap n (0 for f = 0).
double sincTerm(double f, int n);

// Ideal low-pass (or high-pass) taps of an even order with cut-off fc.
std::vector<double> idealTaps(double fc, int order, bool high);

// The 101 ideal taps of order 100 between f1 and f2: the band-pass, or the
// band-stop when stop is set.
std::vector<double> idealBandTaps(double f1, double f2, bool stop);

// A plain direct-form FIR from rest: y[k] = trunc(sum of h[l]·x[k - l]) kept
// in 16 bits.
template <class T>
std::vector<std::int16_t> plainFir(const std::vector<T>& x, const std::vector<double>& h)
{
    std::vector<std::int16_t> y(x.size());
    for (std::size_t k = 0; k < x.size(); ++k) {
        double sum = 0;
        for (std::size_t l = 0; l < h.size() && l <= k; ++l)
            sum += h[l] * x[k - l];
        y[k] = wrap16(static_cast<long long>(sum));
    }
    return y;
}

// The notch recursion with pole radius r at f0 (cycles per sample): direct
// form from rest, the output divided by the gain at zero frequency,
// truncated and wrapped to 16 bits.
std::vector<std::int16_t> referenceNotch(const std::vector<std::int16_t>& x, double r, double f0);

}  // namespace testsupport
