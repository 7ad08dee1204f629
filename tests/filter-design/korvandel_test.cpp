// Korvandel driven as a user would: move the order bar, type a sampling
// frequency and press the update button; read the labels, the curve against
// scipy's freqz of the averaging taps, and the axis texts as drawn.
#include "korvandel/Unit2.h"

#include "drawn_text.h"
#include "program_test.h"
#include "python_reference.h"

#include <cmath>
#include <numbers>

using korvandel::Form2;
using namespace testsupport;

namespace {

constexpr int kPoints = 680;
const QPoint kOuter(80, 10);
const QPoint kPlot(110, 10);
const QRect kOuterBox(80, 10, 510, 400);

class KorvandelTest : public ProgramTest {
protected:
    korvandel::TForm2* start() { return open(Form2); }

    // |H| of ones(N + 1)/(N + 1) by freqz at ω_i = i·π/680, i = 0 .. 679,
    // for each order.
    std::vector<std::vector<double>> freqz(const std::vector<double>& orders)
    {
        auto py = runPython(
            "from scipy.signal import freqz\n"
            "for N in inputs[0].astype(int):\n"
            "    _, h = freqz(np.ones(N + 1) / (N + 1), worN=np.arange(680) * np.pi / 680)\n"
            "    outputs.append(np.abs(h))\n",
            {orders});
        EXPECT_TRUE(py.ok) << py.error;
        return py.ok ? py.outputs : std::vector<std::vector<double>>(orders.size(), std::vector<double>(kPoints));
    }

    // The texts of the frequency axis as the last paint drew them.
    bool axisReads(const QImage& img, const QString& quarter, const QString& half) const
    {
        return showsText(img, kOuter + QPoint(25, 384), "0", {.points = 8, .visible = kOuterBox}) &&
               showsText(img, kOuter + QPoint(249, 384), quarter, {.points = 8, .visible = kOuterBox}) &&
               showsText(img, kOuter + QPoint(479, 384), half, {.points = 8, .visible = kOuterBox});
    }
};

TEST_F(KorvandelTest, StartsWithItsControlsAsLaidOut)
{
    auto* f = start();
    EXPECT_EQ(f->Caption(), "Korvandel");
    EXPECT_EQ(f->ClientWidth(), 600);
    EXPECT_EQ(f->ClientHeight(), 460);
    EXPECT_EQ(f->PaintBox1->geometry(), QRect(80, 10, 510, 400));
    EXPECT_EQ(f->PaintBox2->geometry(), QRect(110, 10, 460, 380));
    EXPECT_EQ(f->ScrollBar1->Min(), 0);
    EXPECT_EQ(f->ScrollBar1->Max(), 49);
    EXPECT_EQ(f->ScrollBar1->Position(), 49);
    EXPECT_EQ(f->ScrollBar1->orientation(), Qt::Vertical);
    EXPECT_EQ(f->ScrollBar1->cursor().shape(), Qt::PointingHandCursor);
    EXPECT_EQ(f->Label1->Caption(), "N=2");
    EXPECT_EQ(f->Label4->Caption(), "サンプリング周波数");
    EXPECT_EQ(f->Edit1->Text(), "1");
    EXPECT_EQ(f->Button1->Caption(), "更新");
    // The caption of the frequency box ends before the box begins.
    EXPECT_LE(f->Label4->geometry().right(), f->Edit1->geometry().left());
    EXPECT_EQ(harness.tabKeyUps(), 0);
    expectMenuPaths({
        {f->N1, "終了"}, {f->N3, "ヘルプ/使用方法"}, {f->N4, "ヘルプ/このソフトウェアについて"}});
    EXPECT_TRUE(axisReads(grabClient(f), "0.25", "0.5"));
}

TEST_F(KorvandelTest, TheCurveIsFreqzOfTheAverage)
{
    auto* f = start();
    struct Case { int position, N; } cases[] = {{49, 2}, {45, 10}, {20, 60}, {0, 100}};
    const auto references = freqz({2, 10, 60, 100});
    for (std::size_t k = 0; k < std::size(cases); ++k) {
        const Case& c = cases[k];
        f->ScrollBar1->setPosition(c.position);
        EXPECT_EQ(f->Label1->Caption(), "N=" + QString::number(c.N));
        const auto& reference = references[k];
        for (int i = 0; i < kPoints; ++i)
            ASSERT_NEAR(f->response[i], reference[std::size_t(i)], 1e-13) << c.N << " " << i;
        EXPECT_EQ(f->response[0], 1.0);
        // The curve on the picture: y = 380 - 0.9·380·|H|, one pixel a point.
        const QImage img = grabClient(f);
        for (int i : {0, 13, 100, 453, 600, 678}) {
            const int x = int(i * 460.0 / 680), y = int(380 - 0.9 * 380 * f->response[i]);
            EXPECT_GT(countColor(img, QRect(kPlot.x() + x, kPlot.y() + y - 1, 1, 3), Qt::red), 0) << c.N << " " << i;
        }
    }
}

TEST_F(KorvandelTest, TheZerosFallBetweenThePointsTheyShould)
{
    auto* f = start();
    // N = 2: the zero at 2π/3 lies between points 453 and 454; towards π the
    // amplitude rises to 1/3.
    EXPECT_LT(f->response[453], 0.003);
    EXPECT_LT(f->response[454], 0.003);
    EXPECT_GT(f->response[452], f->response[453]);
    EXPECT_GT(f->response[455], f->response[454]);
    EXPECT_NEAR(f->response[679], 1.0 / 3, 1e-4);
    // N = 100: the first zero between points 13 and 14.
    f->ScrollBar1->setPosition(0);
    EXPECT_EQ(f->Label1->Caption(), "N=100");
    EXPECT_LT(f->response[13], 0.04);
    EXPECT_LT(f->response[14], 0.04);
    EXPECT_GT(f->response[12], f->response[13]);
    EXPECT_GT(f->response[15], f->response[14]);
}

TEST_F(KorvandelTest, ATypedFrequencyRelabelsTheAxisAtTheNextRepaint)
{
    auto* f = start();
    f->Edit1->setText("8000");
    f->Button1->Click();
    EXPECT_EQ(f->fs, 8000.0);
    EXPECT_TRUE(harness.takeMessages().isEmpty());
    EXPECT_TRUE(axisReads(grabClient(f), "0.25", "0.5"));  // not yet
    f->ScrollBar1->setPosition(48);
    EXPECT_TRUE(axisReads(grabClient(f), "2000", "4000"));

    // A text that is no number: the conversion error is reported, fs stays.
    for (const char* text : {"", "abc", "1e400"}) {
        f->Edit1->setText(text);
        f->Button1->Click();
        EXPECT_EQ(harness.takeMessages().size(), 1) << text;
        EXPECT_EQ(f->fs, 8000.0);
    }
    f->Edit1->setText("44100");
    f->Button1->Click();
    f->Refresh();
    EXPECT_TRUE(axisReads(grabClient(f), "11025", "22050"));
}

}  // namespace
