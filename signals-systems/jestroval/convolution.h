// The arithmetic of the step-by-step convolution, apart from the windows.
#pragma once

#include <QString>

namespace jestroval {

constexpr int kLength = 9;       // samples of x, taps of h, outputs shown
constexpr double kOutputLimit = 150;  // the output plot's full scale

// y(n) = h(0)·x(n) + h(1)·x(n - 1) + ... + h(n)·x(0), summed in that order.
double outputAt(const int* x, const double* h, int n);

// The value kept for the output plot: held at ±150 beyond it.
double clippedOutput(double y);

// The sum of step n written out term by term, "h(k) × x(n - k)" joined by
// " ＋ " and ended by " ＝ " and the value s; terms 0 .. 4 go on the first
// line (after "yn ＝ "), the rest on the second.
struct WrittenSum {
    QString first;
    QString second;
};
WrittenSum writtenSum(const int* x, const double* h, int n, double s);

}  // namespace jestroval
