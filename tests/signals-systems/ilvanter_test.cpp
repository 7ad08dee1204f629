// Ilvanter driven as a user would: the clock that seeds the noise fixed, the
// band-stop edges set with the two bars (refused moves included), new noise
// from the menu; the signal and the filtered signal read back from the window
// and checked against scipy's boxcar firwin taps and numpy.convolve.
#include "ilvanter/Unit2.h"

#include "platform/random.h"
#include "program_test.h"
#include "python_reference.h"

#include <cmath>

using ilvanter::Form2;
using namespace testsupport;

namespace {

// Where the plots lie in the client area.
const QPoint kBefore(180, 40);
const QPoint kAfter(180, 260);
constexpr int kHeight = 180;

const QString kLowerMessage = "fc1はfc2より小さい値に設定してください";
const QString kUpperMessage = "fc2はfc1より大きい値に設定してください";

// What the window should show for one noise, computed by scipy and numpy from
// the generator's raw draws: the signal and its band-stop output for each
// pair of edges.
struct Reference {
    double fb = 0;
    std::vector<double> s;
    std::vector<std::vector<double>> y;
};

class IlvanterTest : public testsupport::ProgramTest {
protected:
    ilvanter::TForm2* start(std::time_t clock)
    {
        harness.setClock(clock);
        return open(Form2);
    }

    Reference reference(std::time_t clock, const std::vector<double>& edges)
    {
        vcl::srand(unsigned(clock));
        Reference r;
        r.fb = vcl::rand() * 0.15 / 32767 + 0.15;
        std::vector<double> noise(512);
        for (double& v : noise)
            v = (vcl::rand() / 32767.0 - 0.5) * 120000;
        auto py = runPython(
            "from scipy.signal import firwin\n"
            "noise, fb, edges = inputs\n"
            "bp = firwin(51, [fb[0] - 0.03, fb[0] + 0.03], pass_zero=False, window='boxcar', scale=False, fs=1)\n"
            "n = np.arange(512)\n"
            "s = np.where((n // 64) % 2 == 0, 10000.0, -10000.0) + np.convolve(noise, bp)[:512]\n"
            "outputs.append(s)\n"
            "for f1, f2 in edges.reshape(-1, 2):\n"
            "    outputs.append(np.convolve(s, firwin(51, [f1, f2], window='boxcar', scale=False, fs=1))[:512])\n",
            {noise, {r.fb}, edges});
        EXPECT_TRUE(py.ok) << py.error;
        if (py.ok) {
            r.s = py.outputs[0];
            r.y.assign(py.outputs.begin() + 1, py.outputs.end());
        }
        return r;
    }

    // Puts the bars at p1 and p2 (p1 > p2) through moves that pass the guards.
    void setBars(int p1, int p2)
    {
        Form2->ScrollBar2->setPosition(1);
        Form2->ScrollBar1->setPosition(p1);
        Form2->ScrollBar2->setPosition(p2);
        ASSERT_TRUE(harness.takeMessages().isEmpty());
    }

    static int pixelY(double v, double m) { return int(kHeight / 2.0 - kHeight / 2.0 * v / m); }

    // Whether the curve of a colour passes within a pixel of row y in column
    // x of a plot.
    static bool curveAt(const QImage& img, QPoint box, int x, int y, QColor colour)
    {
        return countColor(img, QRect(box.x() + x, box.y() + y - 1, 1, 3), colour) > 0;
    }

    // The rows of a plot's red curve: the highest and the lowest.
    static std::pair<int, int> redRows(const QImage& img)
    {
        int top = kHeight, bottom = -1;
        for (int y = 0; y < kHeight; ++y)
            if (countColor(img, QRect(kBefore.x(), kBefore.y() + y, 512, 1), Qt::red) > 0) {
                top = std::min(top, y);
                bottom = y;
            }
        return {top, bottom};
    }

    static double peak(const std::vector<double>& v)
    {
        double m = 0;
        for (double x : v)
            m = std::max(m, std::fabs(x));
        return m;
    }
};

TEST_F(IlvanterTest, StartsWithItsControlsAndMenusAsLaidOut)
{
    auto* f = start(1);
    EXPECT_EQ(f->Caption(), "Ilvanter");
    EXPECT_EQ(f->ClientWidth(), 700);
    EXPECT_EQ(f->ClientHeight(), 450);
    EXPECT_EQ(f->PaintBox1->geometry(), QRect(180, 40, 512, 180));
    EXPECT_EQ(f->PaintBox2->geometry(), QRect(180, 260, 512, 180));
    EXPECT_EQ(f->Panel1->geometry(), QRect(8, 80, 165, 250));
    const std::tuple<vcl::TScrollBar*, QRect, int> bars[] = {
        {f->ScrollBar1, {20, 45, 20, 190}, 500}, {f->ScrollBar2, {100, 45, 20, 190}, 451}};
    for (const auto& [bar, place, position] : bars) {
        EXPECT_EQ(bar->geometry(), place);
        EXPECT_EQ(bar->orientation(), Qt::Vertical);
        EXPECT_EQ(bar->cursor().shape(), Qt::PointingHandCursor);
        EXPECT_EQ(bar->Min(), 1);
        EXPECT_EQ(bar->Max(), 500);
        EXPECT_EQ(bar->Position(), position);
    }
    EXPECT_EQ(f->Label1->Caption(), "fc1=0.001");
    EXPECT_EQ(f->Label6->Caption(), "fc2=0.05");
    EXPECT_EQ(f->Label2->Caption(), "0.5");
    EXPECT_EQ(f->Label3->Caption(), "0.001");
    EXPECT_EQ(f->Label4->Caption(), "フィルタリング前");
    EXPECT_EQ(f->Label5->Caption(), "フィルタリング後");
    EXPECT_EQ(f->fc1, 0.001);
    EXPECT_EQ(f->fc2, 0.05);
    // The constructor records the box sizes and sends one Tab key-up.
    EXPECT_EQ(harness.tabKeyUps(), 1);
    EXPECT_EQ(f->W1, 512.0);
    EXPECT_EQ(f->H2, 180.0);
    const std::pair<QAction*, const char*> items[] = {
        {f->N1, "ノイズ更新"}, {f->N2, "終了"}, {f->N4, "ヘルプ/使用方法"}, {f->N5, "ヘルプ/このソフトウェアについて"},
    };
    for (const auto& [item, path] : items)
        EXPECT_EQ(menuPath(item), QString::fromUtf8(path));
    EXPECT_TRUE(harness.takeMessages().isEmpty());
}

TEST_F(IlvanterTest, SignalBandStopOutputAndCurvesMatchNumpy)
{
    auto* f = start(4242);
    // The initial edges, then two stop bands placed by the bars.
    struct Setting { int p1, p2; double fc1, fc2; } settings[] = {
        {500, 451, 0.001, 0.05}, {330, 250, 0.171, 0.251}, {200, 50, 0.301, 0.451}};
    std::vector<double> edges;
    for (const Setting& s : settings)
        edges.insert(edges.end(), {s.fc1, s.fc2});
    const Reference r = reference(4242, edges);
    ASSERT_EQ(r.y.size(), 3u);
    EXPECT_DOUBLE_EQ(f->signal.frequency, r.fb);
    const double m = peak(r.s);
    for (std::size_t c = 0; c < 3; ++c) {
        setBars(settings[c].p1, settings[c].p2);
        EXPECT_EQ(f->Label1->Caption(), "fc1=" + vcl::FloatToStr(settings[c].fc1));
        EXPECT_EQ(f->Label6->Caption(), "fc2=" + vcl::FloatToStr(settings[c].fc2));
        ASSERT_EQ(f->signal.s.size(), 512u);
        for (int n = 0; n < 512; ++n) {
            ASSERT_NEAR(f->signal.s[std::size_t(n)], r.s[std::size_t(n)], 1e-7) << n;
            ASSERT_NEAR(f->y[n], r.y[c][std::size_t(n)], 1e-7) << "setting " << c << " n " << n;
        }
        EXPECT_NEAR(f->m, m, 1e-7);
        // Both curves on the one scale m, one pixel a sample.
        const QImage img = grabClient(f);
        for (int n = 0; n < 511; ++n) {
            ASSERT_TRUE(curveAt(img, kBefore, n, pixelY(r.s[std::size_t(n)], m), Qt::red)) << n;
            ASSERT_TRUE(curveAt(img, kAfter, n, pixelY(r.y[c][std::size_t(n)], m), Qt::blue)) << c << " " << n;
        }
    }
}

TEST_F(IlvanterTest, AnEdgeMovedPastTheOtherIsPutBackNextToItWithAMessage)
{
    auto* f = start(1);
    struct Case {
        int p1, p2;      // bars before the move
        int bar;         // 1 or 2
        int moveTo;
        int end1, end2;  // bars afterwards
        const char* label1;
        const char* label2;
    } cases[] = {
        {500, 451, 1, 451, 452, 451, "fc1=0.049", "fc2=0.05"},  // equal edges
        {500, 451, 1, 1, 452, 451, "fc1=0.049", "fc2=0.05"},    // to the top
        {300, 200, 1, 100, 201, 200, "fc1=0.3", "fc2=0.301"},
        {500, 451, 2, 500, 500, 499, "fc1=0.001", "fc2=0.002"},  // to the bottom
        {300, 200, 2, 300, 300, 299, "fc1=0.201", "fc2=0.202"},  // equal edges
        {300, 200, 2, 450, 300, 299, "fc1=0.201", "fc2=0.202"},
    };
    for (const Case& c : cases) {
        setBars(c.p1, c.p2);
        (c.bar == 1 ? f->ScrollBar1 : f->ScrollBar2)->setPosition(c.moveTo);
        EXPECT_EQ(harness.takeMessages(), QStringList({c.bar == 1 ? kLowerMessage : kUpperMessage}))
            << c.bar << " to " << c.moveTo;
        EXPECT_EQ(f->ScrollBar1->Position(), c.end1);
        EXPECT_EQ(f->ScrollBar2->Position(), c.end2);
        EXPECT_EQ(f->Label1->Caption(), c.label1);
        EXPECT_EQ(f->Label6->Caption(), c.label2);
        EXPECT_DOUBLE_EQ(f->fc1, 0.5 - (c.end1 - 1) / 1000.0);
        EXPECT_DOUBLE_EQ(f->fc2, 0.5 - (c.end2 - 1) / 1000.0);
        EXPECT_LT(f->fc1, f->fc2);
    }
    // Moves that keep the edges apart, down to one step, pass silently.
    setBars(300, 200);
    f->ScrollBar1->setPosition(201);
    f->ScrollBar2->setPosition(200);
    f->ScrollBar2->setPosition(1);
    EXPECT_TRUE(harness.takeMessages().isEmpty());
    EXPECT_EQ(f->Label1->Caption(), "fc1=0.3");
    EXPECT_EQ(f->Label6->Caption(), "fc2=0.5");
}

TEST_F(IlvanterTest, ARefusedMoveFiltersWithTheEdgesPutBack)
{
    auto* f = start(99);
    const Reference r = reference(99, {0.049, 0.05});
    ASSERT_EQ(r.y.size(), 1u);
    f->ScrollBar1->setPosition(100);
    harness.takeMessages();
    for (int n = 0; n < 512; ++n)
        ASSERT_NEAR(f->y[n], r.y[0][std::size_t(n)], 1e-7) << n;
    const QImage img = grabClient(f);
    for (int n = 0; n < 511; ++n)
        ASSERT_TRUE(curveAt(img, kAfter, n, pixelY(r.y[0][std::size_t(n)], peak(r.s)), Qt::blue)) << n;
}

TEST_F(IlvanterTest, NoiseIsDrawnOnceAndRenewedOnlyByTheMenuCommand)
{
    auto* f = start(300);
    const std::vector<double> first = f->signal.s;
    harness.setClock(301);
    f->Refresh();
    setBars(400, 100);
    settle();
    EXPECT_EQ(f->signal.s, first);

    // A new noise within the same second of the clock is the same noise.
    harness.setClock(300);
    f->N1->Click();
    EXPECT_EQ(f->signalBuilt, 1);
    EXPECT_EQ(f->signal.s, first);

    harness.setClock(302);
    f->N1->Click();
    EXPECT_NE(f->signal.s, first);
    vcl::srand(302);
    EXPECT_DOUBLE_EQ(f->signal.frequency, vcl::rand() * 0.15 / 32767 + 0.15);
    EXPECT_TRUE(harness.takeMessages().isEmpty());
}

TEST_F(IlvanterTest, ThePlotScaleOnlyGrowsSoAQuieterNoiseIsDrawnSmaller)
{
    auto* f = start(1);
    double m = peak(f->signal.s);
    EXPECT_EQ(f->m, m);
    // The loudest signal so far reaches an edge of its box.
    auto [top, bottom] = redRows(grabClient(f));
    EXPECT_TRUE(top <= 1 || bottom >= kHeight - 2) << top << " " << bottom;

    bool quieterSeen = false;
    for (std::time_t clock = 2; clock < 60 && !quieterSeen; ++clock) {
        harness.setClock(clock);
        f->N1->Click();
        const double p = peak(f->signal.s);
        const double expected = std::max(m, p);
        EXPECT_EQ(f->m, expected);
        const QImage img = grabClient(f);
        std::tie(top, bottom) = redRows(img);
        EXPECT_GE(top, 0);
        EXPECT_LT(bottom, kHeight);
        if (p < 0.8 * m) {
            // Drawn on the old, larger scale: well inside its box.
            quieterSeen = true;
            EXPECT_GT(top, 5);
            EXPECT_LT(bottom, kHeight - 6);
        }
        m = expected;
    }
    EXPECT_TRUE(quieterSeen);
}

}  // namespace
