// Lestravin driven as a user would: set amplitudes, phases and the scale with
// the bars, read the read-outs and the pictures; the sum is checked against
// numpy's sum of the six harmonics.
#include "lestravin/Unit1.h"

#include "program_test.h"
#include "python_reference.h"

#include <QMenu>

#include <cmath>
#include <numbers>

using lestravin::Form1;
using namespace testsupport;

namespace {

constexpr double pi = std::numbers::pi;

// Where the boxes lie in the client area.
const QPoint kSum(30, 10);           // 560 × 270
QPoint harmonicBox(int k) { return QPoint(620, 100 * (k - 1) + 10); }  // 460 × 70

class LestravinTest : public ProgramTest {
protected:
    lestravin::TForm1* start() { return open(Form1); }

    vcl::TScrollBar* bar(int n) const
    {
        return Form1->find<vcl::TScrollBar>(QByteArray("ScrollBar" + QByteArray::number(n)).constData());
    }
    QString readOut(int n) const
    {
        return Form1->find<vcl::TLabel>(QByteArray("Label" + QByteArray::number(n)).constData())->Caption();
    }

    // c·Σ a(k)·sin(2πki/1000 − θ(k)) by numpy, i = 0 .. 1000.
    std::vector<double> reference(const std::vector<double>& a, const std::vector<double>& thetaDegrees, double c)
    {
        auto py = runPython(
            "i = np.arange(1001)\n"
            "k = np.arange(1, 7)[:, None]\n"
            "th = np.deg2rad(inputs[1])[:, None]\n"
            "outputs.append(inputs[2][0] * (inputs[0][:, None] * np.sin(2*np.pi*k*i/1000 - th)).sum(axis=0))\n",
            {a, thetaDegrees, {c}});
        EXPECT_TRUE(py.ok) << py.error;
        return py.ok ? py.outputs[0] : std::vector<double>(1001);
    }

    std::vector<double> sum() const { return std::vector<double>(Form1->x, Form1->x + 1001); }

    // The row of the curve in column x of a box: the first pixel of the colour
    // from the top, or -1.
    static int rowOf(const QImage& img, QPoint box, int x, int height, QColor colour)
    {
        for (int y = 0; y < height; ++y)
            if (img.pixelColor(box + QPoint(x, y)) == colour)
                return y;
        return -1;
    }
};

TEST_F(LestravinTest, StartsWithItsControlsAndMenusAsLaidOut)
{
    auto* f = start();
    EXPECT_EQ(f->Caption(), "Lestravin");
    EXPECT_EQ(f->ClientWidth(), 1100);
    EXPECT_EQ(f->ClientHeight(), 610);
    EXPECT_EQ(f->PaintBox2->geometry(), QRect(30, 10, 560, 270));
    EXPECT_EQ(f->PaintBox13->geometry(), QRect(600, 500, 500, 100));
    EXPECT_EQ(f->PaintBox14->geometry(), QRect(620, 510, 460, 70));
    EXPECT_EQ(f->ScrollBar6->geometry(), QRect(380, 30, 20, 100));
    EXPECT_EQ(f->ScrollBar13->geometry(), QRect(15, 50, 20, 130));
    for (int k = 1; k <= 6; ++k) {
        EXPECT_EQ(bar(k)->Min(), -100);
        EXPECT_EQ(bar(k)->Max(), 100);
        EXPECT_EQ(bar(k)->Position(), -100);
        EXPECT_EQ(bar(k + 6)->Min(), -180);
        EXPECT_EQ(bar(k + 6)->Max(), 180);
        EXPECT_EQ(bar(k + 6)->Position(), 0);
        EXPECT_EQ(bar(k)->cursor().shape(), Qt::PointingHandCursor);
        EXPECT_EQ(readOut(k), QString("a%1=1.0").arg(k));
        EXPECT_EQ(readOut(k + 6), QString("θ%1=0°").arg(k));
    }
    EXPECT_EQ(f->ScrollBar13->Min(), 50);
    EXPECT_EQ(f->ScrollBar13->Max(), 300);
    EXPECT_EQ(f->ScrollBar13->Position(), 250);
    EXPECT_EQ(f->Label13->Caption(), "スケール");
    EXPECT_EQ(f->Label44->Caption(), "大");
    EXPECT_EQ(f->Label45->Caption(), "小");
    // The constructor records the box sizes and sends no Tab key-up.
    EXPECT_EQ(harness.tabKeyUps(), 0);
    EXPECT_EQ(f->W[1], 600.0);
    EXPECT_EQ(f->H[2], 270.0);
    EXPECT_EQ(f->W[13], 500.0);
    EXPECT_EQ(f->H[14], 70.0);
    EXPECT_EQ(f->c, 1.0);
    expectMenuPaths({
        {f->N1, "終了"}, {f->N3, "ヘルプ/使用方法"}, {f->N4, "ヘルプ/このソフトウェアについて"},
    });
}

TEST_F(LestravinTest, AtStartTheSumIsTheSixHarmonicsWithItsPeakOnScaleFive)
{
    auto* f = start();
    const auto ref = reference({1, 1, 1, 1, 1, 1}, {0, 0, 0, 0, 0, 0}, 1);
    const auto got = sum();
    double peak = 0;
    for (int i = 0; i <= 1000; ++i) {
        ASSERT_NEAR(got[i], ref[i], 1e-12) << i;
        peak = std::max(peak, std::fabs(ref[i]));
    }
    EXPECT_NEAR(peak, 4.69, 0.005);
    // The blue curve at its peak point stands at 135 - 135·x/5.
    const int top = int(std::max_element(ref.begin(), ref.end()) - ref.begin());
    const QImage img = grabClient(f);
    const int x = int(top * 560.0 / 1000);
    EXPECT_NEAR(rowOf(img, kSum, x, 270, Qt::blue), int(135 - 135 * ref[top] / 5), 1);
    // Every component fills ±1/1.1 of its box: the top of the fundamental's
    // curve at a quarter period.
    EXPECT_NEAR(rowOf(img, harmonicBox(1), 115, 70, Qt::red), int(35 - 35 / 1.1), 1);
}

TEST_F(LestravinTest, BarsSetAmplitudesAndPhasesAndTheirReadOuts)
{
    auto* f = start();
    struct Case { int bar, position; const char* text; } cases[] = {
        {2, 50, "a2=-0.5"},
        {1, 0, "a1=0"},  // 0/-100 is a negative zero
        {3, -37, "a3=0.37"},
        {4, 100, "a4=-1"},
        {5, -100, "a5=1.0"},  // no change from the start: the read-out stays
        {7, -90, "θ1=90°"},
        {8, 45, "θ2=-45°"},
        {12, -180, "θ6=180°"},
    };
    for (const Case& c : cases) {
        bar(c.bar)->setPosition(c.position);
        EXPECT_EQ(readOut(c.bar), QString::fromUtf8(c.text)) << c.bar;
    }
    bar(1)->setPosition(-100);
    EXPECT_EQ(f->Label1->Caption(), "a1=1");
    bar(8)->setPosition(0);
    EXPECT_EQ(f->Label8->Caption(), "θ2=0°");
    EXPECT_EQ(f->a[1], -0.5);
    EXPECT_EQ(f->a[2], 0.37);
    EXPECT_DOUBLE_EQ(f->theta[0], pi / 2);
    EXPECT_DOUBLE_EQ(f->theta[5], pi);

    // The sum follows every bar, the scale too.
    f->ScrollBar13->setPosition(117);
    EXPECT_DOUBLE_EQ(f->c, 2.33);
    const auto ref = reference({1, -0.5, 0.37, -1, 1, 1}, {90, 0, 0, 0, 0, 180}, 2.33);
    const auto got = sum();
    for (int i = 0; i <= 1000; ++i)
        ASSERT_NEAR(got[i], ref[i], 1e-12) << i;
}

TEST_F(LestravinTest, TheScaleIsTheNextWholeNumberAboveThePeak)
{
    auto* f = start();
    EXPECT_EQ(lestravin::sumScale(2.0), 3);
    EXPECT_EQ(lestravin::sumScale(4.69), 5);
    EXPECT_EQ(lestravin::sumScale(0), 1);
    // The fundamental alone peaks at 1 at a quarter period: scale 2.
    for (int k = 2; k <= 6; ++k)
        bar(k)->setPosition(0);
    const QImage one = grabClient(f);
    EXPECT_NEAR(rowOf(one, kSum, 140, 270, Qt::blue), int(135 - 135.0 / 2), 1);
    // Tripled it peaks at 3: scale 4; the component plot does not change.
    f->ScrollBar13->setPosition(50);
    EXPECT_EQ(f->c, 3.0);
    const QImage three = grabClient(f);
    EXPECT_NEAR(rowOf(three, kSum, 140, 270, Qt::blue), int(135 - 135 * 3.0 / 4), 1);
    const QRect component(harmonicBox(1), QSize(460, 70));
    EXPECT_EQ(one.copy(component), three.copy(component));
}

TEST_F(LestravinTest, TheScaleLabelsFollowTheScale)
{
    auto* f = start();
    // "-5" and "5" at scale 5, "-15" and "15" at scale 15 with c = 3; the
    // parts of the labels left of and below the sum's box.
    const QRect low(12, 281, 18, 8), high(15, 4, 14, 16);
    const QImage five = grabClient(f);
    EXPECT_GT(darkPixels(five, low), 0);
    EXPECT_GT(darkPixels(five, high), 0);
    f->ScrollBar13->setPosition(50);
    const QImage fifteen = grabClient(f);
    EXPECT_NE(five.copy(low), fifteen.copy(low));
    EXPECT_NE(five.copy(high), fifteen.copy(high));
    const auto tripled = sum();
    EXPECT_NEAR(*std::max_element(tripled.begin(), tripled.end()), 3 * 4.69, 0.02);
    // Back to c = 1: the labels of scale 5 again.
    f->ScrollBar13->setPosition(250);
    const QImage again = grabClient(f);
    EXPECT_EQ(five.copy(low), again.copy(low));
    EXPECT_EQ(five.copy(high), again.copy(high));
}

TEST_F(LestravinTest, SilentAmplitudesGiveFlatLinesOnScaleOne)
{
    auto* f = start();
    for (int k = 1; k <= 6; ++k)
        bar(k)->setPosition(0);
    for (double v : sum())
        ASSERT_EQ(std::fabs(v), 0.0);
    const QImage img = grabClient(f);
    // The flat blue line covers the zero line of the sum; every component is
    // a flat red line on its own.
    for (int x : {10, 280, 550})
        EXPECT_EQ(rowOf(img, kSum, x, 270, Qt::blue), 135) << x;
    for (int k = 1; k <= 6; ++k)
        EXPECT_EQ(rowOf(img, harmonicBox(k), 200, 70, Qt::red), 35) << k;
    (void)f;
}

TEST_F(LestravinTest, APhaseOfNinetyDegreesStartsTheComponentAtItsLowest)
{
    auto* f = start();
    bar(9)->setPosition(-90);  // θ3 = 90°
    const QImage img = grabClient(f);
    EXPECT_NEAR(rowOf(img, harmonicBox(3), 1, 70, Qt::red), int(35 + 35 / 1.1), 1);
    // A negative amplitude flips a component: the fourth starts downwards.
    bar(4)->setPosition(50);
    const QImage flipped = grabClient(f);
    const int quarter = int(250.0 / 4 * 460 / 1000);  // a quarter of the fourth harmonic's period
    EXPECT_NEAR(rowOf(flipped, harmonicBox(4), quarter, 70, Qt::red), int(35 + 35 * 0.5 / 1.1), 1);
    (void)f;
}

}  // namespace
