// Hostavel driven as a user would: move the order and noise bars and read the
// labels, the input and output the window drew, and its pixels. With the
// clock fixed the noise is a known sequence: the input and its moving average
// are checked against numpy, the generator rebuilt there from its recurrence.
#include "hostavel/Unit2.h"

#include "caption_fit.h"
#include "drawn_text.h"
#include "program_test.h"
#include "python_reference.h"

#include <cmath>

using hostavel::Form2;
using namespace testsupport;

namespace {

constexpr int kSamples = 680;
const QPoint kInputBox(150, 35);
const QPoint kOutputBox(150, 305);

class HostavelTest : public ProgramTest {
protected:
    hostavel::TForm2* start(std::time_t clock = 1700000000)
    {
        harness.setClock(clock);
        return open(Form2);
    }

    std::vector<double> input() const { return {Form2->input, Form2->input + kSamples}; }
    std::vector<double> output() const { return {Form2->output, Form2->output + kSamples}; }

    // The input and output for the seed: the 15-bit generator (a 32-bit
    // linear congruential recurrence, bits 16 .. 30), the square wave of
    // period 300 and the average as numpy's convolution with N + 1 ones.
    std::pair<std::vector<double>, std::vector<double>> reference(std::time_t seed, int N, double P)
    {
        auto py = runPython(
            "seed, N, P = inputs[0]\n"
            "state = int(seed) % 2**32\n"
            "r = []\n"
            "for i in range(679):\n"
            "    state = (state * 22695477 + 1) % 2**32\n"
            "    r.append((state >> 16) & 0x7FFF)\n"
            "i = np.arange(1, 680)\n"
            "level = np.where((i // 150) % 2 == 0, 1.0, -1.0)\n"
            "x = np.concatenate([[1.0], (np.array(r) / 32767 - 0.5) * 2 * P + level])\n"
            "outputs.append(x)\n"
            "outputs.append(np.convolve(x, np.ones(int(N) + 1))[:680] / (N + 1))\n",
            {{double(seed), double(N), P}});
        EXPECT_TRUE(py.ok) << py.error;
        if (!py.ok)
            return {};
        return {py.outputs[0], py.outputs[1]};
    }

    // Whether the curve passes through column x of a box (of height 220)
    // at the value v, within a pixel.
    static bool curveAt(const QImage& img, QPoint box, int x, double v, QColor colour)
    {
        const int y = int(110 - 220 * v / 4);
        return countColor(img, QRect(box.x() + x, box.y() + y - 1, 1, 3), colour) > 0;
    }
};

TEST_F(HostavelTest, StartsWithItsControlsAsLaidOut)
{
    auto* f = start();
    EXPECT_EQ(f->Caption(), "Hostavel");
    EXPECT_EQ(f->ClientWidth(), 840);
    EXPECT_EQ(f->ClientHeight(), 550);
    EXPECT_EQ(f->PaintBox2->geometry(), QRect(150, 35, 680, 220));
    EXPECT_EQ(f->PaintBox3->geometry(), QRect(120, 280, 720, 260));
    struct Bar { vcl::TScrollBar* bar; int max, position; } bars[] = {{f->ScrollBar1, 99, 99}, {f->ScrollBar2, 100, 50}};
    for (const Bar& b : bars) {
        EXPECT_EQ(b.bar->Min(), 0);
        EXPECT_EQ(b.bar->Max(), b.max);
        EXPECT_EQ(b.bar->Position(), b.position);
        EXPECT_EQ(b.bar->orientation(), Qt::Vertical);
        EXPECT_EQ(b.bar->cursor().shape(), Qt::PointingHandCursor);
    }
    EXPECT_EQ(f->Label1->Caption(), "N=2");
    EXPECT_EQ(f->Label2->Caption(), "P=0.5");
    EXPECT_EQ(harness.tabKeyUps(), 0);
    EXPECT_EQ(f->W4, 680.0);  // recorded by the paint
    expectMenuPaths({
        {f->N1, "終了"}, {f->N3, "ヘルプ/使用方法"}, {f->N4, "ヘルプ/このソフトウェアについて"}});
}

TEST_F(HostavelTest, TheInputAndItsAverageAreNumpysForTheSeed)
{
    auto* f = start(1700000123);
    struct Case { int bar1, bar2, N; double P; } cases[] = {
        {99, 50, 2, 0.5},     // the start: y[0] = 1/3
        {90, 37, 20, 0.63},
        {0, 0, 200, 1.0},     // the longest average, the loudest noise
        {25, 100, 150, 0.0},  // no noise
    };
    for (const Case& c : cases) {
        f->ScrollBar1->setPosition(c.bar1);
        f->ScrollBar2->setPosition(c.bar2);
        ASSERT_EQ(f->N, c.N);
        ASSERT_EQ(f->P, c.P);
        const auto [x, y] = reference(1700000123, c.N, c.P);
        ASSERT_EQ(x.size(), std::size_t(kSamples));
        for (int i = 0; i < kSamples; ++i) {
            ASSERT_NEAR(f->input[i], x[std::size_t(i)], 1e-12) << c.N << " " << i;
            ASSERT_NEAR(f->output[i], y[std::size_t(i)], 1e-12) << c.N << " " << i;
        }
    }
    f->ScrollBar1->setPosition(99);
    f->ScrollBar2->setPosition(50);
    EXPECT_EQ(f->output[0], 1.0 / 3);
}

TEST_F(HostavelTest, WithoutNoiseTheAverageRampsAndTheLongestNeverReachesOne)
{
    auto* f = start();
    f->ScrollBar2->setPosition(100);
    EXPECT_EQ(f->Label2->Caption(), "P=0");
    f->ScrollBar1->setPosition(90);  // N = 20: ramps of 21 samples
    EXPECT_EQ(f->Label1->Caption(), "N=20");
    for (int i = 0; i < kSamples; ++i)
        ASSERT_EQ(std::fabs(f->input[i]), 1.0);
    for (int i = 0; i <= 20; ++i)
        EXPECT_DOUBLE_EQ(f->output[i], (i + 1) / 21.0);
    for (int j = 0; j <= 20; ++j)  // after the change of sign at 150
        EXPECT_NEAR(f->output[150 + j], 1 - 2.0 * (j + 1) / 21, 1e-15);
    EXPECT_EQ(f->output[200], -1.0);

    f->ScrollBar1->setPosition(0);
    EXPECT_EQ(f->Label1->Caption(), "N=200");
    double largest = 0;
    for (double v : output())
        largest = std::max(largest, std::fabs(v));
    EXPECT_LT(largest, 1.0);
    EXPECT_GT(largest, 0.4);
}

TEST_F(HostavelTest, TheNoiseIsNewEachSecondAndTheSameWithinOne)
{
    auto* f = start(1000);
    const auto first = input();
    f->Refresh();
    EXPECT_EQ(input(), first);
    harness.setClock(1001);
    f->Refresh();
    EXPECT_NE(input(), first);
    // Within ±P of the level, the first sample clean.
    f->ScrollBar2->setPosition(0);
    EXPECT_EQ(f->P, 1.0);
    const auto loud = input();
    EXPECT_EQ(loud[0], 1.0);
    for (int i = 1; i < kSamples; ++i) {
        const double level = (i / 150) % 2 == 0 ? 1 : -1;
        ASSERT_LE(std::fabs(loud[std::size_t(i)] - level), 1.0) << i;
    }
}

TEST_F(HostavelTest, TheCurvesAndTheirTextsStandInTheirBoxes)
{
    auto* f = start();
    f->ScrollBar1->setPosition(95);  // N = 10
    const QImage img = grabClient(f);
    for (int i : {0, 1, 149, 150, 300, 451, 678}) {  // the last point ends a line, unpainted
        EXPECT_TRUE(curveAt(img, kInputBox, i, f->input[i], Qt::red)) << i;
        EXPECT_TRUE(curveAt(img, kOutputBox, i, f->output[i], Qt::blue)) << i;
    }
    // Nothing of the output in the input box, nor the other way round.
    EXPECT_EQ(countColor(img, QRect(kInputBox, QSize(680, 220)), Qt::blue), 0);
    EXPECT_EQ(countColor(img, QRect(kOutputBox, QSize(680, 220)), Qt::red), 0);
    // The ticks at the zero level and the middle of the time axis.
    EXPECT_EQ(img.pixelColor(kInputBox + QPoint(5, 110)), QColor(Qt::black));
    EXPECT_EQ(img.pixelColor(kOutputBox + QPoint(340, 215)), QColor(Qt::black));
    // Titles at 12 points, the value and time labels at 9.
    const QRect inputFrame(120, 10, 720, 260), outputFrame(120, 280, 720, 260);
    EXPECT_TRUE(showsText(img, QPoint(120 + 331, 10), "入力信号", {.points = 12, .visible = inputFrame}));
    EXPECT_TRUE(showsText(img, QPoint(120 + 331, 280), "出力信号", {.points = 12, .visible = outputFrame}));
    EXPECT_TRUE(showsText(img, QPoint(120 + 14, 10 + 20), "2", {.points = 9, .visible = inputFrame}));
    EXPECT_TRUE(showsText(img, QPoint(120 + 10, 280 + 234), "-2", {.points = 9, .visible = outputFrame}));
    // The middle time label, at 0.95 of the box, moved up just enough to
    // show whole below the plot.
    EXPECT_EQ(textShownWhole(img.copy(QRect(120 + 350, 280 + 246, 40, 14)), kFace, "0.5", 9), "");
    // The middle time label's usual place would cut off its bottom rows: it
    // stands whole just above the frame's edge, in its column.
    bool whole = false;
    for (int up = 0; up <= drawnText("0.5", {.points = 9}).height() && !whole; ++up)
        whole = showsText(img, QPoint(120 + 360, 280 + 247 - up), "0.5", {.points = 9, .inkOnly = true});
    EXPECT_TRUE(whole);
}

}  // namespace
