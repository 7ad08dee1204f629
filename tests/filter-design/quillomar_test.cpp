// Quillomar driven as a user would: set the four delays with the scroll
// bars, read the read-outs and the curves and stems of the six plots; the
// components and both sums are checked against the formula computed by numpy.
#include "quillomar/Unit1.h"

#include "drawn_text.h"
#include "program_test.h"
#include "python_reference.h"

#include <QMenu>

#include <cmath>

using quillomar::Form1;
using namespace testsupport;

namespace {

// The inner boxes of the sums in the client area, 660 × 130.
const QPoint kBefore(220, 323), kAfter(220, 473);
constexpr double W = 660, Hs = 130;

class QuillomarTest : public ProgramTest {
protected:
    quillomar::TForm1* start() { return open(Form1); }

    std::array<vcl::TScrollBar*, 4> bars() const
    {
        return {Form1->ScrollBar1, Form1->ScrollBar2, Form1->ScrollBar3, Form1->ScrollBar4};
    }
    void setDelays(std::array<int, 4> positions)
    {
        for (int k = 0; k < 4; ++k)
            bars()[k]->setPosition(positions[k]);
    }

    // x1 .. x4, s0 and s1 for n = 0 .. 601 by numpy, for each setting of the
    // four bar positions (τ = position/10).
    std::vector<std::vector<double>> numpy(const std::vector<std::array<int, 4>>& settings)
    {
        std::vector<double> flat;
        for (const auto& s : settings)
            flat.insert(flat.end(), s.begin(), s.end());
        auto py = runPython(
            "A = np.array([0.5, -0.45, 0.4, 0.7]); c = np.array([159, 126, 54, 78]); k = np.arange(1, 5)\n"
            "n = np.arange(602)\n"
            "def comps(tau):\n"
            "    return A[:, None] * np.sin(2 * np.pi * k[:, None] * (n[None, :] - c[:, None] - 30 * tau[:, None]) / 601)\n"
            "s0 = comps(np.zeros(4)).sum(axis=0)\n"
            "for pos in inputs[0].reshape(-1, 4):\n"
            "    x = comps(pos / 10)\n"
            "    outputs.append(np.concatenate([x.ravel(), s0, x.sum(axis=0)]))\n",
            {flat});
        EXPECT_TRUE(py.ok) << py.error;
        return py.ok ? py.outputs : std::vector<std::vector<double>>(settings.size(), std::vector<double>(6 * 602));
    }

    // Whether a curve of the colour passes within a pixel of the point.
    bool curveNear(const QImage& img, QPoint box, double x, double y, QColor colour)
    {
        return countColor(img, QRect(box.x() + int(x) - 1, box.y() + int(y) - 1, 3, 3), colour) > 0;
    }
};

TEST_F(QuillomarTest, StartsWithNoDelaysAsLaidOut)
{
    auto* f = start();
    EXPECT_EQ(f->Caption(), "Quillomar");
    EXPECT_EQ(f->ClientWidth(), 900);
    EXPECT_EQ(f->ClientHeight(), 630);
    EXPECT_EQ(harness.tabKeyUps(), 0);
    EXPECT_EQ(f->W6, 660.0);
    EXPECT_EQ(f->H12, 130.0);
    EXPECT_EQ(f->PaintBox12->geometry(), QRect(220, 473, 660, 130));
    EXPECT_EQ(f->ScrollBar3->geometry(), QRect(20, 191, 140, 17));
    for (vcl::TScrollBar* b : bars()) {
        EXPECT_EQ(b->Min(), 0);
        EXPECT_EQ(b->Max(), 100);
        EXPECT_EQ(b->Position(), 0);
    }
    EXPECT_EQ(QStringList({f->Label1->Caption(), f->Label2->Caption(), f->Label3->Caption(), f->Label4->Caption()}),
              QStringList({"τ1=0", "τ2=0", "τ3=0", "τ4=0"}));
    EXPECT_EQ(menuPath(f->N2), "終了");
    EXPECT_EQ(menuPath(f->N3), "ヘルプ/使用方法");
    EXPECT_EQ(menuPath(f->N4), "ヘルプ/このソフトウェアについて");
    for (int n = 0; n <= 601; ++n)
        ASSERT_EQ(f->s1[n], f->s0[n]);

    // The titles on the sums' boxes and the tick numbers under every box.
    const QImage img = grabClient(f);
    EXPECT_TRUE(showsText(img, kBefore + QPoint(13, 10), "遅延前", {.points = 8, .background = vcl::clWhite}));
    EXPECT_TRUE(showsText(img, kAfter + QPoint(13, 10), "遅延後", {.points = 8, .background = vcl::clWhite}));
    // The numbers stand at 0.85 of the component boxes' height and 0.9 of
    // the sums', raised so that the whole line of the font stays in the box.
    const int line = drawnText("0", {.points = 8}).height();
    EXPECT_TRUE(showsText(img, QPoint(200 + 1 * 33 + 14, 80 + std::min(68, 80 - line)), "1", {.inkOnly = true}));
    EXPECT_TRUE(showsText(img, QPoint(200 + 2 * 33 + 14, 240 + std::min(68, 80 - line)), "2", {.inkOnly = true}));
    EXPECT_TRUE(showsText(img, QPoint(200 + 19 * 33 + 14, 470 + std::min(135, 150 - line)), "19", {.inkOnly = true}));
}

TEST_F(QuillomarTest, ComponentsAndSumsAreTheFormula)
{
    auto* f = start();
    const std::vector<std::array<int, 4>> settings = {
        {0, 0, 0, 0}, {10, 0, 0, 0}, {30, 30, 30, 30}, {5, 17, 100, 63}, {100, 100, 100, 100}, {0, 100, 0, 0}};
    const auto reference = numpy(settings);
    for (std::size_t c = 0; c < settings.size(); ++c) {
        SCOPED_TRACE(c);
        setDelays(settings[c]);
        const std::vector<double>& r = reference[c];
        for (int k = 0; k < 4; ++k)
            for (int n = 0; n <= 601; ++n)
                ASSERT_NEAR(f->x[k][n], r[602 * k + n], 1e-12) << k << " " << n;
        for (int n = 0; n <= 601; ++n) {
            ASSERT_NEAR(f->s0[n], r[602 * 4 + n], 1e-12) << n;
            ASSERT_NEAR(f->s1[n], r[602 * 5 + n], 1e-12) << n;
        }
    }
}

TEST_F(QuillomarTest, ReadOutsShowTheDelaysInTenths)
{
    auto* f = start();
    setDelays({7, 25, 100, 1});
    EXPECT_EQ(QStringList({f->Label1->Caption(), f->Label2->Caption(), f->Label3->Caption(), f->Label4->Caption()}),
              QStringList({"τ1=0.7", "τ2=2.5", "τ3=10", "τ4=0.1"}));
    EXPECT_EQ(f->tau[2], 10.0);
}

TEST_F(QuillomarTest, EqualDelaysShiftTheSumWithoutChangingItsShape)
{
    auto* f = start();
    for (int position : {10, 40, 100}) {
        setDelays({position, position, position, position});
        const int shift = 3 * position;  // 30·τ samples
        for (int n = 0; n <= 601; ++n)
            ASSERT_NEAR(f->s1[n], f->s0[((n - shift) % 601 + 601) % 601], 1e-12) << position << " " << n;
    }
    // One component delayed alone: only it moves, by 30 samples, and the sum
    // changes shape.
    setDelays({0, 0, 0, 0});
    std::vector<std::vector<double>> undelayed;
    for (int k = 0; k < 4; ++k)
        undelayed.emplace_back(f->x[k], f->x[k] + 602);
    setDelays({10, 0, 0, 0});
    double apart = 0;
    for (int n = 0; n <= 601; ++n) {
        ASSERT_NEAR(f->x[0][n], undelayed[0][((n - 30) % 601 + 601) % 601], 1e-12);
        for (int k = 1; k < 4; ++k)
            ASSERT_EQ(f->x[k][n], undelayed[k][n]);
        apart = std::max(apart, std::fabs(f->s1[n] - f->s0[((n - 30) % 601 + 601) % 601]));
    }
    EXPECT_GT(apart, 0.1);
}

TEST_F(QuillomarTest, TheSumsAreDrawnWithStemsAtTheTicks)
{
    auto* f = start();
    setDelays({10, 35, 0, 72});
    const QImage img = grabClient(f);
    for (int n : {1, 77, 150, 301, 450, 600}) {
        const double x = n * W / 601;
        EXPECT_TRUE(curveNear(img, kBefore, x, (1 - 0.5 * f->s0[n]) * Hs / 2, Qt::red)) << n;
        EXPECT_TRUE(curveNear(img, kAfter, x, (1 - 0.5 * f->s1[n]) * Hs / 2, Qt::blue)) << n;
    }
    // A stem three pixels wide at each tick i·33, from the centre line to
    // sample 30·i.
    for (int i = 1; i <= 19; ++i) {
        const double tip = (1 - 0.5 * f->s1[30 * i]) * Hs / 2;
        const int length = std::abs(int(tip) - int(Hs / 2));
        if (length < 4)
            continue;
        const int top = std::min(int(tip), int(Hs / 2));
        EXPECT_GE(countColor(img, QRect(kAfter.x() + 33 * i - 1, kAfter.y() + top + 1, 3, length - 2), Qt::blue),
                  3 * (length - 2))
            << i;
    }
    // The components in grey, one unit to half the box height.
    const QPoint component2(220, 85);
    for (int n : {10, 200, 420})
        EXPECT_TRUE(curveNear(img, component2, n * W / 601, (1 - f->x[1][n]) * 30, QColor(128, 128, 128))) << n;
}

}  // namespace
