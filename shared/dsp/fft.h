// The radix-2 FFT that every spectrum of the suite goes through, and the
// magnitude step of the block spectra drawn as bars.
#pragma once

#include <cstdint>

namespace dsp {

// In-place forward DFT of N = 2^m points held as separate real and imaginary
// parts: X[k] = sum over n of x[n]·e^(-2πi·kn/N), without any scaling.
// Decimation in time: a bit-reversal permutation of both arrays, then m
// butterfly stages of span 2, 4, .., N whose twiddle factor is advanced by
// complex multiplication from e^(-iπ/h) inside each stage (h the half span),
// so that every program gets the same rounding. Allocates nothing.
// Both arrays must hold N values; m = 0 (one point) leaves them unchanged.
// m must lie in 0 .. 30; other values leave the arrays unchanged.
void fft(double* re, double* im, int m);

// The magnitude step of a block spectrum: mag[k] = sqrt(re[k]² + im[k]²) for
// k = 0 .. binCount - 1, and the running maximum is raised to every magnitude
// strictly greater than it (it is never lowered).
void spectrumMagnitudes(const double* re, const double* im, double* mag, int binCount,
                        double& maximum);

// The computation of a block spectrum: the N = 2^m samples of block go into re
// (as reals) with im cleared, are transformed by fft, and the first binCount
// magnitudes go into mag while they raise the running maximum (see
// spectrumMagnitudes). re and im must hold N values, mag binCount values;
// binCount lies in 0 .. N. A silent block gives magnitudes 0 and leaves the
// maximum as it was.
void blockMagnitudes(const std::int16_t* block, int m, double* re, double* im, double* mag,
                     int binCount, double& maximum);

}  // namespace dsp
