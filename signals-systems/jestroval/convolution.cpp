/*
 * Computes one convolution output, limits it for plotting and spells out its sum as text. The
 * functions share no state, and x and h must hold at least n + 1 values.
 */
#include "convolution.h"

#include "platform/text.h"

namespace jestroval {

using namespace vcl;

double outputAt(const int* x, const double* h, int n)
{
    double y = 0;
    // Stopping at k = n treats samples before x(0) as zero.
    for (int k = 0; k <= n; ++k)
        y += x[n - k] * h[k];
    return y;
}

double clippedOutput(double y)
{
    if (y > kOutputLimit)
        return kOutputLimit;
    if (y < -kOutputLimit)
        return -kOutputLimit;
    return y;
}

WrittenSum writtenSum(const int* x, const double* h, int n, double s)
{
    const QString plus = QStringLiteral(" ＋ ");
    const QString equals = QStringLiteral(" ＝ ");
    auto term = [&](int i) { return FloatToStr(h[i]) + QStringLiteral(" × ") + IntToStr(x[n - i]); };
    const QString end = term(n) + equals + FormatFloat("#0.###", s);

    WrittenSum text;
    text.first = "y" + IntToStr(n) + equals;
    for (int i = 0; i < n && i < 5; ++i)
        text.first += term(i) + plus;
    if (n <= 4) {
        text.first += end;
        return text;
    }
    // For n = 6 this line gets term 5, then the closing term 6 with the result.
    for (int i = 5; i < n; ++i)
        text.second += term(i) + plus;
    text.second += end;
    return text;
}

}  // namespace jestroval
