/*
 * Shows sampling and aliasing of a sine in time and in frequency. The scroll bar only sets fs and
 * refreshes; the paint does the rest, drawing the continuous sine, calling sampleAndTransform, and
 * then plotting the stems and spectrum bars from the Sampling it filled. The peak found there also
 * decides the period of the alias curve, so the transform has to run before that last step.
 * Amplitudes are in pixels throughout, fixed by the box height in the constructor.
 */
#include "Unit1.h"

#include "dsp/fft.h"
#include "ui/plot.h"

#include <cmath>
#include <numbers>

namespace salverin {

using namespace vcl;
using std::numbers::pi;

TForm1* Form1 = nullptr;

void sampleAndTransform(double fs, double A, Sampling& out)
{
    // fs must be above 0. Truncation puts each sample on a whole tick: fs = 5 gives N = 40 and K =
    // 15, while fs = 3 gives N = 66, slightly faster than asked.
    out.N = int(kTicksPerSecond / fs);
    out.K = kTicks / out.N;
    double re[kSamples], im[kSamples];
    for (int m = 0; m < kSamples; ++m) {
        out.s[m] = A * std::sin(2 * pi * m * out.N / kTicksPerSecond + pi / 6);
        // The weight is 1 at m = 257 and falls to about 0.08 at the ends, which limits leakage
        // when the record does not hold whole periods.
        const double w = 0.54 + 0.46 * std::cos(2 * pi * (m - 257) / (kSamples - 1));
        re[m] = w * out.s[m];
        im[m] = 0;
    }
    dsp::fft(re, im, kOrder);
    out.M = 0;
    dsp::spectrumMagnitudes(re, im, out.magnitude, kSamples, out.M);
    // The first bin of the largest magnitude in the lower half.
    int peak = 0;
    for (int i = 1; i < kSamples / 2; ++i)
        if (out.magnitude[i] > out.magnitude[peak])
            peak = i;
    // Dividing by 256 gives twice the bin's own frequency, peak·fs/512; the paint undoes the
    // factor with P = 2/peakFrequency.
    out.peakFrequency = peak * fs / (kSamples / 2);
}

TForm1::TForm1()
{
    ui::cachePaintBoxSizes(*this, {{&W1, &H1}, {&W2, &H2}, {&W3, &H3}, {&W4, &H4}});
    // Needs the H2 cached just above; a box 200 pixels high gives A = 80.
    A = 0.8 * H2 / 2;
    fs = 5.0;
}

void TForm1::ScrollBar1Change(TObject*)
{
    // Position 80 gives fs = 2 and Ts = 0.5; higher positions sample more slowly.
    fs = (100 - ScrollBar1->Position()) / 10.0;
    Label1->setCaption("fs=" + FloatToStr(fs) + " [Hz]");
    Label2->setCaption("Ts=" + FormatFloat("0.#####", 1 / fs) + " [s]");
    Form1->Refresh();
}

void TForm1::Form1Paint(TObject*)
{
    TCanvas* frame = PaintBox1->Canvas;
    TCanvas* time = PaintBox2->Canvas;
    TCanvas* axis = PaintBox3->Canvas;
    TCanvas* bars = PaintBox4->Canvas;
    ui::clearPlotPanel(frame, W1, H1, time, W2, H2);
    ui::clearPlotPanel(axis, W3, H3, bars, W4, H4);

    Ts = 1 / fs;
    const bool aliased = fs < 2;

    // The sine and its zero line, dotted, blue once the rate is below 2 Hz.
    const ui::GridX ticks{0, W2, kTicks};
    const ui::ValueY pixels{H2 / 2, 1, 1};
    time->Pen->Color = aliased ? clBlue : clBlack;
    time->Pen->Style = psDot;
    for (int t = 0; t <= kTicks; ++t)
        sine[t] = A * std::sin(2 * pi * t / kTicksPerSecond + pi / 6);
    ui::drawCurve(time, ticks, pixels, sine, 1, kTicks);
    ui::drawLine(time, 0, H2 / 2, W2, H2 / 2);
    time->Pen->Style = psSolid;
    time->Pen->Color = clBlack;

    sampleAndTransform(fs, A, sampling);
    const Sampling& S = sampling;

    // Sample stems; the first stands two pixels in from the left edge.
    time->Pen->Width = 3;
    time->Pen->Color = clRed;
    ui::drawLine(time, 2, H2 / 2, 2, pixels.at(S.s[0]));
    // Stem m stands at tick m·N. With N = 40 the last one, m = 15, is at tick 600, the right edge.
    for (int m = 1; m <= S.K; ++m) {
        const double x = m * S.N * W2 / kTicks;
        ui::drawLine(time, x, H2 / 2, x, pixels.at(S.s[m]));
    }
    time->Pen->Width = 1;
    time->Pen->Color = clBlack;

    // Seconds.
    for (int second = 1; second <= 2; ++second) {
        const double x = second * W2 / 3;
        ui::drawLine(time, x, H2 / 2 - 5, x, H2 / 2 + 5);
        time->TextOut(x, H2 / 2 + 10, IntToStr(second));
    }

    // The spectrum as bars over 0 .. fs, the tallest 0.8·H4 high. A spectrum
    // without any magnitude stays flat.
    const double scale = S.M > 0 ? 0.8 * H4 / S.M : 0;
    const double bw = W4 / kSamples;
    bars->Pen->Width = 2;
    for (int i = 0; i < kSamples; ++i) {
        const bool lower = i < kSamples / 2;
        // The samples are real, so the upper half mirrors the lower. At low rates the lower half
        // is green like the alias curve and the upper half blue like the sine.
        const TColor colour = fs > 2 ? (lower ? clBlue : clSkyBlue) : (lower ? clGreen : clBlue);
        bars->Pen->Color = colour;
        bars->Brush->Color = colour;
        bars->Rectangle(i * bw, H4, (i + 1) * bw, H4 - S.magnitude[i] * scale);
    }
    bars->Pen->Color = clBlack;
    bars->Pen->Width = 1;
    bars->Brush->Color = clBlack;
    ui::tickUp(bars, W4 / 2, H4);

    axis->Font->Size = 11;
    ui::BoxTexts axisLabels(PaintBox3);
    ui::drawTexts(axisLabels, W3, H3,
                   {{0.03, 0.92, "0"}, {0.48, 0.92, FormatFloat("0.##", fs / 2)}, {0.95, 0.92, FormatFloat("0.##", fs)}});

    // At fs = 1 every sample has the same phase, so the peak is bin 0 and there is no finite
    // period to draw.
    if (!aliased || S.peakFrequency <= 0)
        return;
    // The slower sine through the same samples: half the peak frequency,
    // phase reversed. The text names fs - 1.
    const double P = 2 / S.peakFrequency;
    // With fs = 1.6, N is 125 and the peak is bin 192: peakFrequency = 1.2 and P = 1.67 s, a 0.6
    // Hz sine that meets sample m at t = 125·m.
    for (int t = 0; t <= kTicks; ++t)
        alias[t] = -A * std::sin(2 * pi * t / (kTicksPerSecond * P) - pi / 6);
    time->Pen->Color = clGreen;
    time->Pen->Width = 2;
    ui::drawCurve(time, ticks, pixels, alias, 1, kTicks);
    time->Pen->Color = clBlack;
    time->Pen->Width = 1;
    frame->Font->Size = 12;
    ui::BoxTexts(PaintBox1).text(W1 / 3.5, 10, "エイリアシング成分の周波数 " + FormatFloat("0.##", fs - 1) + " [Hz]");
}

void TForm1::N1Click(TObject*) { ui::closeForm(this); }
void TForm1::N3Click(TObject*) { ui::showHowToUse(ui::sectionReference("2.1.3")); }
void TForm1::N4Click(TObject*) { ui::showAbout("Salverin"); }

}  // namespace salverin
