// Belvarin driven as a user would: masks drawn from a fixed clock, the pairs
// and the gain set with the bars, the amplitude against scipy's freqz, and
// the verdict on settings whose answer scipy confirms: one that meets the
// mask and one a bar step away that misses it at a single point.
#include "belvarin/Unit2.h"

#include "platform/base/random.h"
#include "drawn_text.h"
#include "program_test.h"
#include "python_reference.h"

#include <cmath>
#include <numbers>
#include <vector>

using belvarin::Form2;
using belvarin::ToleranceMask;
using namespace testsupport;

namespace {

constexpr double pi = std::numbers::pi;

// Where the boxes lie in the client area.
const QPoint kPlane(10, 10);
const QPoint kFrame(310, 10);
const QPoint kPlot(330, 20);
const QSize kPlotSize(510, 370);

const QString kRight = "正解　○";
const QString kWrong = "間違い　×";

class BelvarinTest : public testsupport::ProgramTest {
protected:
    belvarin::TForm2* start(std::time_t clock = 1002)
    {
        harness.setClock(clock);
        return open(Form2);
    }

    // Radii and gain in hundredths, angles in degrees, as the bars take them.
    void place(int rz, int thetaZ, int rp, int thetaP, int gain)
    {
        Form2->ScrollBar1->setPosition(rz);
        Form2->ScrollBar2->setPosition(thetaZ);
        Form2->ScrollBar3->setPosition(rp);
        Form2->ScrollBar4->setPosition(thetaP);
        Form2->ScrollBar6->setPosition(gain);
    }

    // The mask of a type from the first four draws after seeding with the clock.
    static ToleranceMask expectedMask(std::time_t clock, int type)
    {
        platform::base::Random15 g;
        g.seed(unsigned(clock));
        double r[4];
        for (double& v : r)
            v = g.next() / 32767.0;
        ToleranceMask m;
        m.type = type;
        const double lower = (r[0] - 0.5) * 0.06 + 0.2;
        const double upper = (r[1] - 0.5) * 0.06 + 0.3;
        m.fp = type == ToleranceMask::lowPass ? lower : upper;
        m.fs = type == ToleranceMask::lowPass ? upper : lower;
        m.dp = 0.3 * r[2];
        m.ds = 0.3 * r[3];
        return m;
    }

    // G·|H| of the section by scipy's freqz on the 381 points, then the
    // number of points the mask refuses, counted by numpy.
    std::pair<std::vector<double>, int> reference(int rz, int tz, int rp, int tp, int gain,
                                                  const ToleranceMask* mask = nullptr)
    {
        std::vector<double> m{0, 0, 0, 0, -1};
        if (mask)
            m = {mask->fp, mask->fs, mask->dp, mask->ds, double(mask->type)};
        auto py = runPython(
            "from scipy.signal import freqz\n"
            "rz, tz, rp, tp, g = inputs[0]\n"
            "_, h = freqz([1, -2*rz*np.cos(tz), rz*rz], [1, -2*rp*np.cos(tp), rp*rp], worN=np.arange(381)*np.pi/380)\n"
            "a = g*np.abs(h)\n"
            "outputs.append(a)\n"
            "fp, fs, dp, ds, t = inputs[1]\n"
            "k = np.arange(381)\n"
            "p, s = np.floor(760*fp), np.floor(760*fs)\n"
            "lp = t == 0\n"
            "passband = (k < p) if lp else (k >= p)\n"
            "stopband = (k >= s) if lp else (k < s)\n"
            "bad = (passband & (np.abs(a - 1) > dp)) | (stopband & (a > ds))\n"
            "outputs.append([bad.sum() if t >= 0 else -1])\n",
            {{rz / 100.0, tz * pi / 180, rp / 100.0, tp * pi / 180, gain / 100.0}, m});
        EXPECT_TRUE(py.ok) << py.error;
        if (!py.ok)
            return {std::vector<double>(381), -1};
        return {py.outputs[0], int(py.outputs[1][0])};
    }

    static void expectAmplitude(const std::vector<double>& reference)
    {
        for (int k = 0; k <= 380; ++k)
            ASSERT_NEAR(Form2->amp[k], reference[k], 1e-10 * std::max(1.0, reference[k])) << k;
    }

    // The verdict as shown: its caption and colour, and ink of that colour.
    void expectVerdict(bool right)
    {
        EXPECT_EQ(Form2->Label12->Caption(), right ? kRight : kWrong);
        const QColor colour = right ? QColor(Qt::red) : QColor(Qt::blue);
        EXPECT_EQ(Form2->Label12->palette().color(QPalette::WindowText), colour);
        const QImage img = grabClient(Form2);
        const QRect label = Form2->Label12->geometry();
        EXPECT_GT(countColor(img, label, colour), 20);
        EXPECT_EQ(countColor(img, label, right ? QColor(Qt::blue) : QColor(Qt::red)), 0);
    }

    // Whether the picture shows a y-axis label at (0.01·W2, fy·H2).
    bool axisLabel(const QImage& img, double fy, const QString& text) const
    {
        return showsText(img, kFrame + QPoint(int(0.01 * 540), int(fy * 400)), text,
                         {.points = 9, .visible = QRect(kFrame, QSize(540, 400))});
    }

    // Pixels of a colour in column x (plot coordinates) of the plot.
    int inColumn(const QImage& img, int x, QColor colour) const
    {
        return countColor(img, QRect(kPlot.x() + x, kPlot.y() + 1, 1, kPlotSize.height() - 2), colour);
    }
};

TEST_F(BelvarinTest, StartsWithItsControlsAndMenusAsLaidOut)
{
    auto* f = start();
    EXPECT_EQ(f->Caption(), "Belvarin");
    EXPECT_EQ(f->ClientWidth(), 875);
    EXPECT_EQ(f->ClientHeight(), 530);
    EXPECT_EQ(f->PaintBox1->geometry(), QRect(kPlane, QSize(280, 280)));
    EXPECT_EQ(f->PaintBox2->geometry(), QRect(kFrame, QSize(540, 400)));
    EXPECT_EQ(f->PaintBox3->geometry(), QRect(kPlot, kPlotSize));
    EXPECT_EQ(f->ScrollBar5->geometry(), QRect(305, 440, 560, 17));
    struct Bar { vcl::TScrollBar* bar; int min, max, position; bool hand; } bars[] = {
        {f->ScrollBar1, 0, 200, 100, true}, {f->ScrollBar2, 0, 180, 90, true}, {f->ScrollBar3, 0, 99, 0, true},
        {f->ScrollBar4, 0, 180, 0, true},   {f->ScrollBar5, 0, 380, 190, false}, {f->ScrollBar6, 1, 150, 100, false},
    };
    for (const Bar& b : bars) {
        EXPECT_EQ(b.bar->Min(), b.min);
        EXPECT_EQ(b.bar->Max(), b.max);
        EXPECT_EQ(b.bar->Position(), b.position);
        EXPECT_EQ(b.bar->cursor().shape() == Qt::PointingHandCursor, b.hand);
    }
    struct Text { vcl::TLabel* label; const char* caption; } texts[] = {
        {f->Label22, "ゲイン"}, {f->Label23, "G=1.0"}, {f->Label19, "0.01"}, {f->Label20, "1.0"},
        {f->Label21, "1.5"}, {f->Label13, "零点"}, {f->Label3, "Rz=1.0"}, {f->Label8, "θz=90°"},
        {f->Label14, "極"}, {f->Label15, "Rp=0.0"}, {f->Label17, "θp=0.0°"}, {f->Label16, "f=0.25"},
        {f->Label1, "0"}, {f->Label5, "1"}, {f->Label2, "2"}, {f->Label4, "0"}, {f->Label6, "180"},
        {f->Label7, "0"}, {f->Label9, "1"}, {f->Label11, "0"}, {f->Label10, "180"},
    };
    for (const Text& t : texts)
        EXPECT_EQ(t.label->Caption(), QString::fromUtf8(t.caption));
    EXPECT_FALSE(f->Image1->picture().isNull());
    // The constructor sends one Tab key-up; the paint reads the box sizes.
    EXPECT_EQ(harness.tabKeyUps(), 1);
    EXPECT_EQ(f->W1, 280.0);
    EXPECT_EQ(f->H3, 370.0);
    expectMenuPaths({
        {f->N2, "低域通過特性更新"}, {f->N21, "高域通過特性更新"}, {f->N1, "終了"},
        {f->N3, "ヘルプ/使用方法"}, {f->N5, "ヘルプ/このソフトウェアについて"},
    });
}

TEST_F(BelvarinTest, AtStartTheZerosOnTheCircleFailTheLowPassMask)
{
    auto* f = start();
    // A low-pass mask from the first paint's draws.
    const ToleranceMask m = expectedMask(1002, ToleranceMask::lowPass);
    EXPECT_EQ(f->mask.type, ToleranceMask::lowPass);
    EXPECT_EQ(f->mask.fp, m.fp);
    EXPECT_EQ(f->mask.fs, m.fs);
    EXPECT_EQ(f->mask.dp, m.dp);
    EXPECT_EQ(f->mask.ds, m.ds);
    EXPECT_EQ(f->mask.drawn, 1);

    // amp = 2|cos ω|: 2 at both ends, 0 in the middle.
    const auto [amp, bad] = reference(100, 90, 0, 0, 100, &f->mask);
    expectAmplitude(amp);
    EXPECT_GT(bad, 100);
    expectVerdict(false);
    EXPECT_EQ(f->Label16->Caption(), "f=0.25");
    EXPECT_EQ(f->Label18->Caption(), "|H(f)|=0");

    const QImage img = grabClient(f);
    // A largest value of exactly 2 keeps the scale 2.
    EXPECT_TRUE(axisLabel(img, 0.92, "0"));
    EXPECT_TRUE(axisLabel(img, 0.47, "1"));
    EXPECT_TRUE(axisLabel(img, 0.01, "2"));
    // The zeros at ±90° on the circle, the poles at the centre; the legend.
    EXPECT_EQ(img.pixelColor(kPlane + QPoint(140, 140)), QColor(Qt::red));
    EXPECT_EQ(img.pixelColor(kPlane + QPoint(140, 140 - 84)), QColor(Qt::blue));
    EXPECT_EQ(img.pixelColor(kPlane + QPoint(140, 140 + 84)), QColor(Qt::blue));
    EXPECT_TRUE(showsText(img, kPlane + QPoint(56, 5), "0∠±0°", {.points = 8}));
    EXPECT_TRUE(showsText(img, kPlane + QPoint(56, 19), "1∠±90°", {.points = 8}));
    // The maroon curve two pixels wide through the middle of the bottom
    // (amplitude 0 at f = 0.25) and the top-left corner (2 at f = 0).
    EXPECT_GT(countColor(img, QRect(kPlot + QPoint(253, 365), QSize(5, 5)), kMaroon), 2);
    EXPECT_GT(countColor(img, QRect(kPlot + QPoint(1, 0), QSize(4, 4)), kMaroon), 0);
    // The dash-dotted cursor at f = 0.25.
    EXPECT_GT(inColumn(img, 255, QColor(255, 0, 255)), 100);
    EXPECT_TRUE(harness.takeMessages().isEmpty());
}

TEST_F(BelvarinTest, TheBarsSetThePairsTheGainAndTheAmplitudeIsFreqz)
{
    auto* f = start();
    struct Case {
        int rz, tz, rp, tp, g;
        const char *Rz, *tZ, *Rp, *tP, *G;
    } cases[] = {
        {150, 120, 99, 45, 37, "Rz=1.5", "θz=120°", "Rp=0.99", "θp=45°", "G=0.37"},
        {0, 0, 50, 180, 1, "Rz=0", "θz=0°", "Rp=0.5", "θp=180°", "G=0.01"},
        {200, 180, 7, 3, 150, "Rz=2", "θz=180°", "Rp=0.07", "θp=3°", "G=1.5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Rz);
        place(c.rz, c.tz, c.rp, c.tp, c.g);
        EXPECT_EQ(f->Label3->Caption(), QString::fromUtf8(c.Rz));
        EXPECT_EQ(f->Label8->Caption(), QString::fromUtf8(c.tZ));
        EXPECT_EQ(f->Label15->Caption(), QString::fromUtf8(c.Rp));
        EXPECT_EQ(f->Label17->Caption(), QString::fromUtf8(c.tP));
        EXPECT_EQ(f->Label23->Caption(), QString::fromUtf8(c.G));
        expectAmplitude(reference(c.rz, c.tz, c.rp, c.tp, c.g).first);
    }
}

TEST_F(BelvarinTest, TheScaleIsTwoUpToTwoAndThenTheNextEvenNumber)
{
    auto* f = start();
    // The largest value over k >= 1 and the labels it gives.
    struct Case { int rz, tz, rp, tp, g; double largest; const char *mid, *top; } cases[] = {
        {100, 90, 0, 0, 125, 2.5, "2", "4"},      // 1.25·2|cos ω|
        {100, 0, 0, 0, 100, 4.0, "3", "6"},       // |1 - z^-1|² at f = 0.5
        {100, 180, 0, 0, 100, 4.0, "2", "4"},     // |1 + z^-1|²: 4 only at k = 0, which the scale skips
        {0, 0, 99, 90, 100, 1 / (1 - 0.9801), "26", "52"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.top);
        place(c.rz, c.tz, c.rp, c.tp, c.g);
        double m = 0;
        for (int k = 1; k <= 380; ++k)
            m = std::max(m, f->amp[k]);
        if (c.tz != 180) {
            EXPECT_NEAR(m, c.largest, 1e-9);
        }
        const QImage img = grabClient(f);
        EXPECT_TRUE(axisLabel(img, 0.47, c.mid));
        EXPECT_TRUE(axisLabel(img, 0.01, c.top));
        // The curve at f = 0.25 drawn on that scale.
        const int S = QString(c.top).toInt();
        const int y = int(370 - 370 * f->amp[190] / S);
        if (y > 1 && y < 368) {
            EXPECT_GT(countColor(img, QRect(kPlot + QPoint(254, y - 1), QSize(3, 3)), kMaroon), 0);
        }
    }
}

TEST_F(BelvarinTest, TheCursorReadsTheFrequencyAndTheAmplitude)
{
    auto* f = start();
    place(100, 90, 0, 0, 125);
    struct Case { int position; const char *f, *amp; } cases[] = {
        {380, "f=0.5", "|H(f)|=2.5"}, {0, "f=0", "|H(f)|=2.5"}, {95, "f=0.125", "|H(f)|=1.7678"},
        {1, "f=0.001", "|H(f)|=2.4999"},
    };
    for (const Case& c : cases) {
        f->ScrollBar5->setPosition(c.position);
        EXPECT_EQ(f->Label16->Caption(), c.f);
        EXPECT_EQ(f->Label18->Caption(), c.amp);
        const QImage img = grabClient(f);
        const int x = int(c.position * 510.0 / 380);
        if (x < 510) {
            EXPECT_GT(inColumn(img, x, QColor(255, 0, 255)), 100) << c.position;
        }
    }
}

TEST_F(BelvarinTest, TheMaskIsDrawnInDashesAtItsEdgesAndBounds)
{
    auto* f = start();
    place(0, 0, 0, 0, 100);  // amp = 1: a flat curve at the middle
    const ToleranceMask& m = f->mask;
    const QImage img = grabClient(f);
    const int xp = int(510 * m.fp / 0.5);
    const int xs = int(510 * m.fs / 0.5);
    // The edges across the height, dashed: many black pixels, not all.
    for (int x : {xp, xs}) {
        const int black = inColumn(img, x, Qt::black);
        EXPECT_GT(black, 150) << x;
        EXPECT_LT(black, 368) << x;
    }
    // Low-pass: the passband bounds from the left edge to fp, the stopband
    // bound from fs to the right edge, each dashed.
    auto row = [&](double v, int from, int to) {
        const int y = int(370 - 370 * v / 2);
        return countColor(img, QRect(kPlot.x() + from, kPlot.y() + y, to - from, 1), Qt::black);
    };
    EXPECT_GT(row(1 + m.dp, 2, xp - 1), (xp - 3) / 3);
    EXPECT_GT(row(1 - m.dp, 2, xp - 1), (xp - 3) / 3);
    EXPECT_EQ(row(1 + m.dp, xs + 2, 508), 0);
    EXPECT_GT(row(m.ds, xs + 2, 508), (506 - xs) / 3);
    EXPECT_EQ(row(m.ds, 2, xp - 1), 0);

    // High-pass: the bounds change sides.
    harness.setClock(1003);
    f->N21->Click();
    const QImage high = grabClient(f);
    const int hp = int(510 * m.fp / 0.5);
    const int hs = int(510 * m.fs / 0.5);
    EXPECT_GT(hp, hs);
    auto highRow = [&](double v, int from, int to) {
        const int y = int(370 - 370 * v / 2);
        return countColor(high, QRect(kPlot.x() + from, kPlot.y() + y, to - from, 1), Qt::black);
    };
    EXPECT_GT(highRow(1 + m.dp, hp + 2, 508), (506 - hp) / 3);
    EXPECT_GT(highRow(m.ds, 2, hs - 1), (hs - 3) / 3);
    EXPECT_EQ(highRow(m.ds, hs + 2, hp - 1) + highRow(m.ds, hp + 2, 508), 0);
}

TEST_F(BelvarinTest, NewMasksFollowTheClockAndStayAcrossChanges)
{
    auto* f = start(1002);
    const ToleranceMask first = f->mask;
    place(50, 30, 40, 20, 80);
    EXPECT_EQ(f->mask.fp, first.fp);
    EXPECT_EQ(f->mask.dp, first.dp);
    // Within the same second the new mask repeats the old one.
    f->N2->Click();
    EXPECT_EQ(f->mask.fp, first.fp);
    EXPECT_EQ(f->mask.ds, first.ds);
    struct Case { vcl::TMenuItem* item; std::time_t clock; int type; } cases[] = {
        {f->N21, 7000, ToleranceMask::highPass}, {f->N2, 7001, ToleranceMask::lowPass},
        {f->N21, 7002, ToleranceMask::highPass},
    };
    for (const Case& c : cases) {
        harness.setClock(c.clock);
        c.item->Click();
        const ToleranceMask m = expectedMask(c.clock, c.type);
        EXPECT_EQ(f->mask.type, c.type);
        EXPECT_EQ(f->mask.fp, m.fp);
        EXPECT_EQ(f->mask.fs, m.fs);
        EXPECT_EQ(f->mask.dp, m.dp);
        EXPECT_EQ(f->mask.ds, m.ds);
        EXPECT_EQ(f->mask.drawn, 1);
    }
    // Both kinds keep their edges within their ranges.
    EXPECT_GE(f->mask.fs, 0.17);
    EXPECT_LE(f->mask.fp, 0.33);
    EXPECT_TRUE(harness.takeMessages().isEmpty());
}

TEST_F(BelvarinTest, TheVerdictOnSettingsWhoseAnswerIsKnown)
{
    // With the clock 1002 both masks have edges 0.2054 and 0.2950 and
    // tolerances 0.2518 (passband) and 0.2577 (stopband). Each pair of
    // settings is one step of the gain apart: the first meets the mask, the
    // second misses it at one point only (the point named).
    struct Case {
        int type;
        int rz, tz, rp, tp, g;
        int bad;
        const char* where;
    } cases[] = {
        {ToleranceMask::lowPass, 100, 100, 78, 66, 34, 0, "meets"},
        {ToleranceMask::lowPass, 100, 100, 78, 66, 33, 1, "k = 155, the last passband point, too low"},
        {ToleranceMask::highPass, 100, 0, 62, 117, 19, 0, "meets"},
        {ToleranceMask::highPass, 100, 0, 62, 117, 18, 1,
         "k = 224 = trunc(760·fp), where the passband test starts, too low"},
        {ToleranceMask::highPass, 100, 0, 62, 112, 18, 0, "meets"},
        {ToleranceMask::highPass, 100, 0, 62, 112, 19, 1, "k = 155, the last stopband point, too high"},
    };
    auto* f = start(1002);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        (c.type == ToleranceMask::lowPass ? f->N2 : f->N21)->Click();
        place(c.rz, c.tz, c.rp, c.tp, c.g);
        const auto [amp, bad] = reference(c.rz, c.tz, c.rp, c.tp, c.g, &f->mask);
        ASSERT_EQ(bad, c.bad);
        expectAmplitude(amp);
        expectVerdict(bad == 0);
    }
}

TEST_F(BelvarinTest, TheJudgedPointsEndAndStartAtTheTruncatedEdges)
{
    // Masks with edges on whole points (760·0.2 = 152, 760·0.3 = 228) and no
    // tolerance: a value off at one point either fails or is outside the
    // bands. Low-pass: passband k < 152, stopband k >= 228; high-pass:
    // stopband k < 152, passband k >= 228.
    auto judge = [](int type, int k, double value) {
        ToleranceMask m;
        m.type = type;
        m.fp = type == ToleranceMask::lowPass ? 0.2 : 0.3;
        m.fs = type == ToleranceMask::lowPass ? 0.3 : 0.2;
        std::vector<double> amp(381);
        for (int i = 0; i <= 380; ++i)
            amp[i] = (type == ToleranceMask::lowPass) == (i < 190) ? 1.0 : 0.0;
        amp[k] = value;
        return belvarin::meetsMask(m, amp.data());
    };
    struct Case { int type, k; double value; bool meets; } cases[] = {
        {ToleranceMask::lowPass, 151, 1 + 1e-12, false}, {ToleranceMask::lowPass, 152, 5, true},
        {ToleranceMask::lowPass, 227, 5, true},          {ToleranceMask::lowPass, 228, 1e-12, false},
        {ToleranceMask::lowPass, 0, 1, true},            {ToleranceMask::lowPass, 380, 0, true},
        {ToleranceMask::highPass, 151, 1e-12, false},    {ToleranceMask::highPass, 152, 5, true},
        {ToleranceMask::highPass, 227, 5, true},         {ToleranceMask::highPass, 228, 1 - 1e-12, false},
        {ToleranceMask::highPass, 380, 1, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(judge(c.type, c.k, c.value), c.meets) << c.type << " k = " << c.k;
}

}  // namespace
