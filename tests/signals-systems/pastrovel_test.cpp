// Pastrovel driven as a user would: set the eight values with the bars, read
// the read-outs, the DFT list and the stems of both plots, reset; the list is
// numpy's FFT of the same values as the window writes it.
#include "pastrovel/Unit1.h"

#include "drawn_text.h"
#include "program_test.h"
#include "python_reference.h"

#include <cmath>
#include <cstdio>
#include <string>

using pastrovel::Form1;
using namespace testsupport;

namespace {

// Where the plots lie in the client area, and their sizes.
const QPoint kSignal(20, 20);
const QPoint kSpectrum(500, 220);
constexpr double W2 = 450, H2 = 200, W3 = 300, H3 = 250;
const QColor kHotLight(0, 102, 204);
const QColor kRed(255, 0, 0);

// A value as the list writes it: at most four decimals, rounded, trailing
// zeros dropped, and no minus sign on a value that rounds to zero.
std::string fourDecimals(double v)
{
    char text[64];
    std::snprintf(text, sizeof text, "%.4f", v);
    std::string s = text;
    while (s.back() == '0')
        s.pop_back();
    if (s.back() == '.')
        s.pop_back();
    return s == "-0" ? "0" : s;
}

class PastrovelTest : public ProgramTest {
protected:
    pastrovel::TForm1* start() { return open(Form1); }

    // x(k) as the user sets it: bar k+1 at -x(k).
    void set(const std::vector<int>& values)
    {
        for (int k = 0; k < 8; ++k)
            Form1->bars()[k]->setPosition(-values[std::size_t(k)]);
    }

    // The list lines numpy's FFT gives for the values.
    QStringList referenceList(const std::vector<int>& values)
    {
        auto py = runPython("X = np.fft.fft(inputs[0])\noutputs.append(X.real)\noutputs.append(X.imag)\n",
                            {std::vector<double>(values.begin(), values.end())});
        EXPECT_TRUE(py.ok) << py.error;
        QStringList lines{"DFT値（N=8）", ""};
        for (int k = 0; k < 8 && py.ok; ++k) {
            const double re = py.outputs[0][std::size_t(k)], im = py.outputs[1][std::size_t(k)];
            std::string line = "X" + std::to_string(k) + " = " + fourDecimals(re);
            if (std::fabs(im) >= 0.00001)
                line += (im > 0 ? " + j" : " - j") + fourDecimals(std::fabs(im));
            lines << QString::fromStdString(line);
        }
        return lines;
    }

    // The top of the stem of bin k on the spectrum plot (red, five pixels
    // wide, from 0.9·H3 up), -1 when there is none.
    int spectrumStemTop(const QImage& img, int k) const
    {
        const int x = kSpectrum.x() + int(0.05 * W3 + k * 0.9 * W3 / 8);
        for (int y = kSpectrum.y(); y < kSpectrum.y() + int(0.9 * H3); ++y)
            if (img.pixelColor(x, y) == kRed)
                return y - kSpectrum.y();
        return -1;
    }
    // The same for sample n on the signal plot (up for positive values,
    // down for negative ones): the y of its far end, -1 when there is none.
    int signalStemEnd(const QImage& img, int n) const
    {
        const int x = kSignal.x() + int(0.07 * W2 + W2 * 0.85 * n / 7);
        int top = -1, bottom = -1;
        for (int y = kSignal.y(); y < kSignal.y() + int(H2); ++y)
            if (img.pixelColor(x, y) == kHotLight) {
                if (top < 0)
                    top = y - kSignal.y();
                bottom = y - kSignal.y();
            }
        if (top < 0)
            return -1;
        return top < H2 / 2 - 3 ? top : bottom;
    }
};

TEST_F(PastrovelTest, StartsWithItsControlsAndMenusAsLaidOut)
{
    auto* f = start();
    EXPECT_EQ(f->Caption(), "Pastrovel");
    EXPECT_EQ(f->ClientWidth(), 800);
    EXPECT_EQ(f->ClientHeight(), 500);
    EXPECT_EQ(f->PaintBox1->geometry(), QRect(0, 0, 500, 240));
    EXPECT_EQ(f->PaintBox2->geometry(), QRect(20, 20, 450, 200));
    EXPECT_EQ(f->PaintBox3->geometry(), QRect(500, 220, 300, 250));
    EXPECT_EQ(f->Panel1->geometry(), QRect(10, 230, 470, 210));
    EXPECT_EQ(f->ListBox1->geometry(), QRect(550, 20, 200, 200));
    EXPECT_EQ(f->ListBox1->rowHeight(), 19);
    for (int k = 0; k < 8; ++k) {
        vcl::TScrollBar* bar = f->bars()[k];
        EXPECT_EQ(bar->orientation(), Qt::Vertical);
        EXPECT_EQ(bar->geometry(), QRect(30 + 55 * k, 40, 20, 160));
        EXPECT_EQ(bar->Min(), -100);
        EXPECT_EQ(bar->Max(), 100);
        EXPECT_EQ(bar->Position(), 0);
        EXPECT_EQ(f->readOuts()[k]->Caption(), "x" + QString::number(k) + "=0");
    }
    EXPECT_EQ(harness.tabKeyUps(), 0);
    EXPECT_EQ(f->W3, 300.0);
    EXPECT_EQ(f->H2, 200.0);
    expectMenuPaths({
        {f->N1, "終了"}, {f->N3, "信号値リセット"}, {f->N4, "ヘルプ/使用方法"}, {f->N5, "ヘルプ/このソフトウェアについて"},
    });
}

TEST_F(PastrovelTest, AtStartEveryValueIsZeroAndNoStemShows)
{
    auto* f = start();
    EXPECT_EQ(itemsOf(f->ListBox1), referenceList({0, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(itemsOf(f->ListBox1)[2], "X0 = 0");
    const QImage img = grabClient(f);
    EXPECT_EQ(countColor(img, QRect(kSignal, QSize(450, 200)), kHotLight), 0);
    EXPECT_EQ(countColor(img, QRect(kSpectrum, QSize(300, 250)), kRed), 0);
    // The heading runs past the window's right edge: the part on the window counts.
    EXPECT_TRUE(showsText(img, kSpectrum + QPoint(30, 25), "周波数スペクトル（最大値で正規化）",
                          {.points = 12, .visible = img.rect()}));
    for (int k = 0; k < 8; ++k)
        EXPECT_TRUE(showsText(img, kSpectrum + QPoint(int(0.04 * W3 + k * 0.9 * W3 / 8), 230), QString::number(k),
                              {.points = 12}));
}

TEST_F(PastrovelTest, EachBarSetsItsValueAndReadOut)
{
    auto* f = start();
    f->ScrollBar4->setPosition(45);
    EXPECT_EQ(f->Label4->Caption(), "x3=-45");
    EXPECT_EQ(f->x[3], -45.0);
    f->ScrollBar4->setPosition(-100);
    EXPECT_EQ(f->Label4->Caption(), "x3=100");
    f->ScrollBar4->setPosition(0);
    EXPECT_EQ(f->Label4->Caption(), "x3=0");
    f->ScrollBar8->setPosition(-7);
    EXPECT_EQ(f->Label8->Caption(), "x7=7");
    EXPECT_EQ(f->Label1->Caption(), "x0=0");
}

TEST_F(PastrovelTest, TheListIsNumpysFftInFourDecimals)
{
    auto* f = start();
    const std::vector<std::vector<int>> cases = {
        {100, 0, 0, 0, 0, 0, 0, 0},
        {0, 100, 0, 0, 0, 0, 0, 0},
        {0, -100, 0, 0, 0, 0, 0, 0},
        {37, -12, 88, 5, -100, 64, -3, 21},
        {100, 100, 100, 100, 100, 100, 100, 100},
        {1, -1, 1, -1, 1, -1, 1, -1},
        {-100, -99, 98, 0, 50, -51, 33, 7},
    };
    for (const auto& x : cases) {
        set(x);
        ASSERT_EQ(itemsOf(f->ListBox1), referenceList(x)) << x[0] << "," << x[1] << "," << x[3];
    }
}

TEST_F(PastrovelTest, OneAtSampleOneGivesTheWorkedList)
{
    auto* f = start();
    f->ScrollBar2->setPosition(-100);
    // Real parts of about ±1e-14 are written as 0, never -0.
    EXPECT_EQ(itemsOf(f->ListBox1), QStringList({"DFT値（N=8）", "", "X0 = 100", "X1 = 70.7107 - j70.7107",
                                                 "X2 = 0 - j100", "X3 = -70.7107 - j70.7107", "X4 = -100",
                                                 "X5 = -70.7107 + j70.7107", "X6 = 0 + j100",
                                                 "X7 = 70.7107 + j70.7107"}));
    // All magnitudes are 100: every spectrum stem reaches 0.3·H3 from the top.
    const QImage img = grabClient(f);
    for (int k = 0; k < 8; ++k)
        EXPECT_NEAR(spectrumStemTop(img, k), 0.3 * H3, 3) << k;
    // The signal stem of sample 1 reaches amp = 0.95·H2/2 above the axis.
    EXPECT_NEAR(signalStemEnd(img, 1), H2 / 2 - 0.95 * H2 / 2, 3);
    EXPECT_EQ(signalStemEnd(img, 0), -1);
}

TEST_F(PastrovelTest, TheImaginaryPartIsWrittenFromOneHundredThousandth)
{
    struct Case { double re, im; const char* line; } cases[] = {
        {1, 0.00001, "X3 = 1 + j0"},
        {1, -0.00001, "X3 = 1 - j0"},
        {1, 0.0000099, "X3 = 1"},
        {1, -0.0000099, "X3 = 1"},
        {-0.00004, 2.03125, "X3 = 0 + j2.0313"},  // no minus on a zero; a tie rounds away from zero
        {-2.03125, -0.00012, "X3 = -2.0313 - j0.0001"},
        {12.34564, -0.5, "X3 = 12.3456 - j0.5"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(pastrovel::dftLine(3, c.re, c.im), QString::fromUtf8(c.line)) << c.re << " " << c.im;
}

TEST_F(PastrovelTest, StemsFollowTheValuesAndTheNormalisedMagnitudes)
{
    auto* f = start();
    const std::vector<int> x = {37, -12, 88, 5, -100, 64, -3, 21};
    set(x);
    auto py = runPython("outputs.append(np.abs(np.fft.fft(inputs[0])))\n", {std::vector<double>(x.begin(), x.end())});
    ASSERT_TRUE(py.ok) << py.error;
    double M = 0;
    for (double m : py.outputs[0])
        M = std::max(M, m);
    const QImage img = grabClient(f);
    for (int k = 0; k < 8; ++k) {
        const double top = 0.9 * H3 - 0.6 * H3 * py.outputs[0][std::size_t(k)] / M;
        // Round pen ends stand up to two pixels beyond the end point.
        EXPECT_NEAR(spectrumStemTop(img, k), top, 3) << k;
        const double end = H2 / 2 - 0.95 * H2 / 2 * x[std::size_t(k)] / 100;
        EXPECT_NEAR(signalStemEnd(img, k), end, 3) << k;
    }
}

TEST_F(PastrovelTest, ResetSetsEveryValueBarAndReadOutToZero)
{
    auto* f = start();
    set({37, -12, 88, 5, -100, 64, -3, 21});
    f->N3->Click();
    for (int k = 0; k < 8; ++k) {
        EXPECT_EQ(f->x[k], 0.0);
        EXPECT_EQ(f->bars()[k]->Position(), 0);
        EXPECT_EQ(f->readOuts()[k]->Caption(), "x" + QString::number(k) + "=0");
    }
    EXPECT_EQ(itemsOf(f->ListBox1), referenceList({0, 0, 0, 0, 0, 0, 0, 0}));
    const QImage img = grabClient(f);
    EXPECT_EQ(countColor(img, QRect(kSignal, QSize(450, 200)), kHotLight), 0);
    EXPECT_EQ(countColor(img, QRect(kSpectrum, QSize(300, 250)), kRed), 0);
    EXPECT_TRUE(harness.takeMessages().isEmpty());
}

}  // namespace
