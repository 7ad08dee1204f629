// The radix-2 decimation-in-time FFT and the magnitudes of a block spectrum.
//
// The rounding of the results follows one fixed order of operations: the
// twiddle factors of a stage come from the recurrence w(j+1) = w(j)·e^(-iπ/h),
// started at w(0) = 1 with the step computed once by cos and sin, and every
// butterfly computes t = x[p]·w, x[p] = x[i] - t, x[i] = x[i] + t. The
// butterflies of one stage touch disjoint pairs of entries, so the order in
// which they run does not change any result: for speed, the twiddles of a
// stage are first computed into a small table by that same recurrence, and the
// butterflies then run group by group over contiguous memory.
#include "dsp/fft.h"

#include <cmath>

namespace dsp {

namespace {

constexpr double pi = 3.141592653589793;

// Stages whose half span is at most this use a twiddle table on the stack
// (2 × 8 KiB); larger stages compute the twiddles as they go.
constexpr int maxTableHalf = 1024;

// Bit-reversal permutation by a reversed counter j that follows i.
void bitReverse(double* re, double* im, int n)
{
    int j = 0;
    for (int i = 0; i < n - 1; ++i) {
        if (i < j) {
            const double tr = re[i];
            re[i] = re[j];
            re[j] = tr;
            const double ti = im[i];
            im[i] = im[j];
            im[j] = ti;
        }
        int k = n / 2;
        while (j >= k) {
            j -= k;
            k /= 2;
        }
        j += k;
    }
}

inline void butterfly(double* __restrict re0, double* __restrict im0, double* __restrict re1,
                      double* __restrict im1, double ur, double ui)
{
    const double tr = *re1 * ur - *im1 * ui;
    const double ti = *re1 * ui + *im1 * ur;
    *re1 = *re0 - tr;
    *im1 = *im0 - ti;
    *re0 = *re0 + tr;
    *im0 = *im0 + ti;
}

// One stage with its twiddles taken from a table, group by group.
void stageFromTable(double* __restrict re, double* __restrict im, int n, int half,
                    const double* __restrict twr, const double* __restrict twi)
{
    const int span = 2 * half;
    for (int base = 0; base < n; base += span) {
        double* __restrict r0 = re + base;
        double* __restrict i0 = im + base;
        double* __restrict r1 = r0 + half;
        double* __restrict i1 = i0 + half;
        for (int j = 0; j < half; ++j) {
            const double tr = r1[j] * twr[j] - i1[j] * twi[j];
            const double ti = r1[j] * twi[j] + i1[j] * twr[j];
            r1[j] = r0[j] - tr;
            i1[j] = i0[j] - ti;
            r0[j] = r0[j] + tr;
            i0[j] = i0[j] + ti;
        }
    }
}

}  // namespace

void fft(double* re, double* im, int m)
{
    if (m <= 0 || m > 30)
        return;
    const int n = 1 << m;
    bitReverse(re, im, n);

    for (int l = 1; l <= m; ++l) {
        const int span = 1 << l;
        const int half = span / 2;
        const double theta = pi / half;
        const double wr = std::cos(theta);
        const double wi = -std::sin(theta);

        if (half == 1) {
            // The only twiddle is w(0) = 1 + 0i.
            for (int i = 0; i < n; i += 2)
                butterfly(re + i, im + i, re + i + 1, im + i + 1, 1.0, 0.0);
            continue;
        }
        if (half <= maxTableHalf) {
            double twr[maxTableHalf];
            double twi[maxTableHalf];
            double ur = 1.0;
            double ui = 0.0;
            for (int j = 0; j < half; ++j) {
                twr[j] = ur;
                twi[j] = ui;
                const double nr = ur * wr - ui * wi;
                const double ni = ur * wi + ui * wr;
                ur = nr;
                ui = ni;
            }
            stageFromTable(re, im, n, half, twr, twi);
            continue;
        }
        // Large stages: twiddle by twiddle, each applied to every group.
        double ur = 1.0;
        double ui = 0.0;
        for (int j = 0; j < half; ++j) {
            for (int i = j; i < n; i += span)
                butterfly(re + i, im + i, re + i + half, im + i + half, ur, ui);
            const double nr = ur * wr - ui * wi;
            const double ni = ur * wi + ui * wr;
            ur = nr;
            ui = ni;
        }
    }
}

void spectrumMagnitudes(const double* re, const double* im, double* mag, int binCount,
                        double& maximum)
{
    double top = maximum;
    for (int k = 0; k < binCount; ++k) {
        const double v = std::sqrt(re[k] * re[k] + im[k] * im[k]);
        mag[k] = v;
        if (v > top)
            top = v;
    }
    maximum = top;
}

void blockMagnitudes(const std::int16_t* block, int m, double* re, double* im, double* mag,
                     int binCount, double& maximum)
{
    if (m < 0 || m > 30)
        return;
    const int n = 1 << m;
    for (int i = 0; i < n; ++i) {
        re[i] = double(block[i]);
        im[i] = 0.0;
    }
    fft(re, im, m);
    spectrumMagnitudes(re, im, mag, binCount, maximum);
}

}  // namespace dsp
