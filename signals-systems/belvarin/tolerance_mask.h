// The exercise's tolerance masks: low-pass or high-pass requirements
// drawn at random, and the verdict on an amplitude response against one.
#pragma once

namespace belvarin {

// The amplitude is judged at k = 0 .. kPoints, frequency k/(2·kPoints).
constexpr int kPoints = 380;

struct ToleranceMask {
    enum Type { lowPass = 0, highPass = 1 };
    int type = lowPass;
    double fp = 0;  // passband edge
    double fs = 0;  // stopband edge
    double dp = 0;  // passband deviation: |amp - 1| <= dp in the passband
    double ds = 0;  // stopband maximum: amp <= ds in the stopband
    int drawn = 0;  // 0: a new mask is drawn at the next paint
};

// Seeds the generator with the clock's seconds and draws the mask of the
// mask's type with four draws r = rand()/32767 in this order:
//   low-pass:  fp = (r - 0.5)·0.06 + 0.2, fs = (r - 0.5)·0.06 + 0.3, dp = 0.3·r, ds = 0.3·r
//   high-pass: fs = (r - 0.5)·0.06 + 0.2, fp = (r - 0.5)·0.06 + 0.3, dp = 0.3·r, ds = 0.3·r
// and marks it drawn.
void drawMask(ToleranceMask& mask);

// Whether amp[0 .. kPoints] meets the mask. The passband points are
// k < trunc(760·fp) (low-pass) or k >= trunc(760·fp) (high-pass); the
// stopband points k >= trunc(760·fs) (low-pass) or k < trunc(760·fs)
// (high-pass).
bool meetsMask(const ToleranceMask& mask, const double* amp);

}  // namespace belvarin
