// Salverin driven as a user would: move the rate bar, read the two read-outs,
// the spectrum's bars and texts, the sample stems and the alias curve with
// its text; the spectrum is numpy's FFT of the same weighted samples.
#include "salverin/Unit1.h"

#include "caption_fit.h"
#include "drawn_text.h"
#include "program_test.h"
#include "python_reference.h"

#include <cmath>
#include <string>
#include <numbers>

using salverin::Form1;
using namespace testsupport;

namespace {

constexpr double pi = std::numbers::pi;

// Where the boxes lie in the client area.
const QPoint kFrame(200, 0);
const QPoint kTime(220, 30);
const QPoint kAxis(200, 300);
const QPoint kBars(220, 310);
const QColor kSkyBlue(166, 202, 240);
const QColor kGreen(0, 128, 0);
const QColor kRed(255, 0, 0);
const QColor kBlue(0, 0, 255);

const QString kAliasText = "エイリアシング成分の周波数 ";

class SalverinTest : public ProgramTest {
protected:
    salverin::TForm1* start() { return open(Form1); }

    // numpy's magnitudes of the 512 Hamming-weighted samples of the sine,
    // taken every N ticks, and the first bin of their largest value below 256.
    struct Spectrum {
        std::vector<double> magnitude;
        int peakBin = -1;
    };
    Spectrum reference(int N, double A)
    {
        auto py = runPython(
            "N, A = inputs[0]\n"
            "m = np.arange(512)\n"
            "s = A * np.sin(2*np.pi*m*N/200 + np.pi/6)\n"
            "w = 0.54 + 0.46*np.cos(2*np.pi*(m - 257)/511)\n"
            "mag = np.abs(np.fft.fft(w*s))\n"
            "outputs.append(mag)\n"
            "outputs.append([np.argmax(mag[:256])])\n",
            {{double(N), A}});
        EXPECT_TRUE(py.ok) << py.error;
        if (!py.ok)
            return {std::vector<double>(512), -1};
        return {py.outputs[0], int(py.outputs[1][0])};
    }
};

TEST_F(SalverinTest, StartsWithItsControlsAndMenusAsLaidOut)
{
    auto* f = start();
    EXPECT_EQ(f->Caption(), "Salverin");
    EXPECT_EQ(f->ClientWidth(), 800);
    EXPECT_EQ(f->ClientHeight(), 600);
    EXPECT_EQ(f->PaintBox1->geometry(), QRect(200, 0, 600, 300));
    EXPECT_EQ(f->PaintBox2->geometry(), QRect(220, 30, 560, 260));
    EXPECT_EQ(f->PaintBox3->geometry(), QRect(200, 300, 600, 300));
    EXPECT_EQ(f->PaintBox4->geometry(), QRect(220, 310, 560, 260));
    EXPECT_EQ(f->ScrollBar1->orientation(), Qt::Vertical);
    EXPECT_EQ(f->ScrollBar1->geometry(), QRect(60, 80, 20, 200));
    EXPECT_EQ(f->ScrollBar1->Min(), 0);
    EXPECT_EQ(f->ScrollBar1->Max(), 89);
    EXPECT_EQ(f->ScrollBar1->Position(), 50);
    EXPECT_EQ(f->ScrollBar1->cursor().shape(), Qt::PointingHandCursor);
    EXPECT_EQ(f->Label1->Caption(), "fs=5 [Hz]");
    EXPECT_EQ(f->Label2->Caption(), "Ts=0.2 [s]");
    EXPECT_EQ(f->Label3->Caption(), "10");
    EXPECT_EQ(f->Label4->Caption(), "1.1");
    // The constructor keeps the box sizes and the amplitude, and sends no Tab
    // key-up.
    EXPECT_EQ(harness.tabKeyUps(), 0);
    EXPECT_EQ(f->W2, 560.0);
    EXPECT_EQ(f->H4, 260.0);
    EXPECT_EQ(f->A, 104.0);
    EXPECT_EQ(f->fs, 5.0);
    expectMenuPaths({
        {f->N1, "終了"}, {f->N3, "ヘルプ/使用方法"}, {f->N4, "ヘルプ/このソフトウェアについて"},
    });
}

TEST_F(SalverinTest, TheBarSetsTheRateItsReadOutsAndTheSamplingInterval)
{
    auto* f = start();
    struct Case { int position; const char* fs; const char* Ts; int N, K; } cases[] = {
        {0, "fs=10 [Hz]", "Ts=0.1 [s]", 20, 30},
        {70, "fs=3 [Hz]", "Ts=0.33333 [s]", 66, 9},
        {80, "fs=2 [Hz]", "Ts=0.5 [s]", 100, 6},
        {81, "fs=1.9 [Hz]", "Ts=0.52632 [s]", 105, 5},
        {89, "fs=1.1 [Hz]", "Ts=0.90909 [s]", 181, 3},
        {50, "fs=5 [Hz]", "Ts=0.2 [s]", 40, 15},
    };
    for (const Case& c : cases) {
        f->ScrollBar1->setPosition(c.position);
        EXPECT_EQ(f->Label1->Caption(), QString::fromUtf8(c.fs)) << c.position;
        EXPECT_EQ(f->Label2->Caption(), QString::fromUtf8(c.Ts)) << c.position;
        EXPECT_NEAR(f->fs, 10 - c.position / 10.0, 1e-12);
        EXPECT_EQ(f->sampling.N, c.N) << c.position;
        EXPECT_EQ(f->sampling.K, c.K) << c.position;
    }
}

TEST_F(SalverinTest, TheSpectrumIsNumpysFftAndItsPeakNamesTheAlias)
{
    auto* f = start();
    struct Case { int position, N, peakBin; } cases[] = {
        {89, 181, 49},   // fs = 1.1
        {81, 105, 243},  // fs = 1.9
        {70, 66, -1},    // fs = 3
        {0, 20, -1},     // fs = 10
    };
    for (const Case& c : cases) {
        f->ScrollBar1->setPosition(c.position);
        const Spectrum ref = reference(c.N, 104);
        const salverin::Sampling& s = f->sampling;
        double top = 0;
        for (int i = 0; i < 512; ++i) {
            ASSERT_NEAR(s.magnitude[i], ref.magnitude[i], 1e-9 * 104 * 512) << c.position << " bin " << i;
            top = std::max(top, ref.magnitude[i]);
        }
        EXPECT_NEAR(s.M, top, 1e-9 * top);
        if (c.peakBin >= 0) {
            EXPECT_EQ(ref.peakBin, c.peakBin);
        }
        EXPECT_DOUBLE_EQ(s.peakFrequency, ref.peakBin * f->fs / 256) << c.position;
    }
}

TEST_F(SalverinTest, AtStartTheBarsAreBlueAndSkyBlueAndNoAliasIsShown)
{
    auto* f = start();
    const QImage img = grabClient(f);
    // The tallest bar is 0.8·H4 high: 10 Hz·0.2 s... the sine at 1/5 of the
    // rate lies near bin 512/5 and its mirror near 512·4/5.
    const int peak = int(f->sampling.peakFrequency * 256 / 5);
    EXPECT_NEAR(peak, 102, 1);
    const int x = int(peak * 560.0 / 512);
    EXPECT_GT(countColor(img, QRect(kBars.x() + x - 1, kBars.y() + 60, 4, 190), kBlue), 150);
    const int mirror = int((512 - peak) * 560.0 / 512);
    EXPECT_GT(countColor(img, QRect(kBars.x() + mirror - 1, kBars.y() + 60, 4, 190), kSkyBlue), 150);
    // Nothing above 0.8·H4 and no green anywhere.
    EXPECT_EQ(countColor(img, QRect(kBars.x() + 1, kBars.y() + 1, 558, 45), kBlue), 0);
    EXPECT_EQ(countColor(img, QRect(0, 0, 800, 600), kGreen), 0);
    // Frequency labels 0, 2.5 and 5; no alias text above the time plot.
    EXPECT_TRUE(showsText(img, kAxis + QPoint(18, 276), "0", {.points = 11}));
    EXPECT_TRUE(showsText(img, kAxis + QPoint(288, 276), "2.5", {.points = 11}));
    EXPECT_TRUE(showsText(img, kAxis + QPoint(570, 276), "5", {.points = 11}));
    EXPECT_FALSE(hasNonFacePixel(img, QRect(kFrame + QPoint(0, 0), QSize(600, 29))));
    // The dotted sine is black; the seconds are labelled.
    EXPECT_TRUE(showsText(img, kTime + QPoint(186, 140), "1", {.points = 8, .background = vcl::clWhite}));
    EXPECT_TRUE(showsText(img, kTime + QPoint(373, 140), "2", {.points = 8, .background = vcl::clWhite}));
}

TEST_F(SalverinTest, SixteenStemsStandOnTheSineAtTheSamplingInstants)
{
    auto* f = start();
    const QImage img = grabClient(f);
    const double A = 104;
    for (int m = 0; m <= 15; ++m) {
        // The last stands on the right edge, its pen reaching the last column.
        const int x = m == 0 ? 2 : std::min(559, int(m * 40 * 560.0 / 600));
        const double s = A * std::sin(2 * pi * m * 40 / 200 + pi / 6);
        // The middle of the stem, between the zero line and its tip.
        const int y = int(130 - s / 2);
        EXPECT_EQ(img.pixelColor(kTime + QPoint(x, y)), kRed) << m << " at " << x << "," << y;
    }
    // Between two stems there is no red.
    EXPECT_EQ(countColor(img, QRect(kTime + QPoint(int(1.5 * 40 * 560 / 600), 1), QSize(3, 258)), kRed), 0);
}

TEST_F(SalverinTest, AtTheTopTheLastStemStandsOnTheRightEdge)
{
    auto* f = start();
    f->ScrollBar1->setPosition(0);
    const QImage img = grabClient(f);
    // Stem 30 at x = 560, the box's right edge: its three-pixel pen reaches
    // the last column of the plot. The sine there is at 30 degrees.
    EXPECT_EQ(img.pixelColor(kTime + QPoint(559, 130 - 26)), kRed);
    EXPECT_EQ(countColor(img, QRect(kTime + QPoint(int(29 * 20 * 560.0 / 600) + 3, 1), QSize(14, 258)), kRed), 0);
}

TEST_F(SalverinTest, AtTwoHertzTheBarsTurnGreenButNoAliasIsDrawn)
{
    auto* f = start();
    f->ScrollBar1->setPosition(80);
    const QImage img = grabClient(f);
    // The samples alternate: the peak lies on bin 256, the first blue one.
    EXPECT_EQ(f->sampling.peakFrequency, 255 * 2 / 256.0);
    EXPECT_GT(countColor(img, QRect(kBars, QSize(278, 260)), kGreen), 100);
    EXPECT_EQ(countColor(img, QRect(kBars, QSize(278, 260)), kBlue), 0);
    EXPECT_GT(countColor(img, QRect(kBars + QPoint(280, 0), QSize(280, 260)), kBlue), 100);
    EXPECT_EQ(countColor(img, QRect(kTime, QSize(560, 260)), kGreen), 0);
    EXPECT_EQ(countColor(img, QRect(kTime, QSize(560, 260)), kBlue), 0);
    EXPECT_FALSE(hasNonFacePixel(img, QRect(kFrame, QSize(600, 29))));
    EXPECT_TRUE(showsText(img, kAxis + QPoint(288, 276), "1", {.points = 11}));
    EXPECT_TRUE(showsText(img, kAxis + QPoint(570, 276), "2", {.points = 11}));
}

TEST_F(SalverinTest, BelowTwoHertzTheAliasCurveAndItsTextAppear)
{
    auto* f = start();
    struct Case { int position, N, peakBin; const char* alias; const char* half; const char* rate; } cases[] = {
        {81, 105, 243, "0.9", "0.95", "1.9"},
        {89, 181, 49, "0.1", "0.55", "1.1"},
    };
    for (const Case& c : cases) {
        f->ScrollBar1->setPosition(c.position);
        const QImage img = grabClient(f);
        const double fs = 10 - c.position / 10.0;
        // The text stands above the time plot, moved up from 10 pixels
        // down just enough to show whole there (brackets included).
        const QImage above = img.copy(QRect(kFrame, QSize(600, 30)));
        EXPECT_EQ(textShownWhole(above, kFace, kAliasText + QString::fromUtf8(c.alias) + " [Hz]", 12), "")
            << c.position;
        const char* other = c.alias == std::string("0.9") ? "0.1" : "0.9";
        EXPECT_NE(textShownWhole(above, kFace, kAliasText + QString::fromUtf8(other) + " [Hz]", 12), "");
        EXPECT_TRUE(showsText(img, kAxis + QPoint(288, 276), QString::fromUtf8(c.half), {.points = 11}));
        EXPECT_TRUE(showsText(img, kAxis + QPoint(570, 276), QString::fromUtf8(c.rate), {.points = 11}));
        // The sine is dotted blue now.
        EXPECT_GT(countColor(img, QRect(kTime, QSize(560, 260)), kBlue), 100);
        // The green curve at half the peak bin's frequency, i·fs/512 Hz, with
        // the opposite sign and phase: through every sample and along its
        // whole course (two pixels wide, a pixel either way).
        const double alias = c.peakBin * fs / 512;
        for (int t = 0; t < 600; t += 25) {
            const double v = -104 * std::sin(2 * pi * alias * t / 200 - pi / 6);
            const int x = int(t * 560.0 / 600), y = int(130 - v);
            EXPECT_GT(countColor(img, QRect(kTime + QPoint(x, y - 2), QSize(1, 5)), kGreen), 0) << c.position << " t " << t;
        }
        // The curve meets the samples.
        for (int m = 1; m <= 600 / c.N; ++m) {
            const double s = 104 * std::sin(2 * pi * m * c.N / 200 + pi / 6);
            const double v = -104 * std::sin(2 * pi * alias * m * c.N / 200 - pi / 6);
            EXPECT_NEAR(v, s, 3.5) << c.position << " sample " << m;
        }
        // Bars below fs/2 green, above it blue.
        EXPECT_GT(countColor(img, QRect(kBars, QSize(280, 260)), kGreen), 100);
        EXPECT_GT(countColor(img, QRect(kBars + QPoint(280, 0), QSize(280, 260)), kBlue), 100);
    }
    // Back above 2 Hz the alias is gone.
    f->ScrollBar1->setPosition(79);
    const QImage img = grabClient(f);
    EXPECT_EQ(countColor(img, QRect(kTime, QSize(560, 260)), kGreen), 0);
    EXPECT_FALSE(hasNonFacePixel(img, QRect(kFrame, QSize(600, 29))));
}

}  // namespace
