// Rendavik driven as a user would: the input drawn from a fixed clock is
// rebuilt by numpy/scipy from the same draws, the output follows scipy's
// lfilter for the coefficients the bars set, the pole guards refuse real
// poles with their messages, and a new input is drawn on command.
#include "rendavik/Unit2.h"

#include "platform/base/random.h"
#include "drawn_text.h"
#include "program_test.h"
#include "python_reference.h"

#include <cmath>
#include <vector>

using rendavik::Form2;
using namespace testsupport;

namespace {

// Where the inner boxes lie in the client area, and their size.
const QPoint kInput(230, 30);
const QPoint kOutput(230, 330);
const QSize kBox(560, 250);

const QString kB1Refused = "出力信号が正弦波になりません。b1を動かして下さい。";
const QString kB2Refused = "出力信号が正弦波になりません。b2を動かして下さい。";

class RendavikTest : public testsupport::ProgramTest {
protected:
    rendavik::TForm2* start(std::time_t clock)
    {
        harness.setClock(clock);
        return open(Form2);
    }

    // The generator's first values after seeding with the clock: what the
    // program draws its input from.
    static std::vector<double> draws(std::time_t clock, int count = 700)
    {
        platform::base::Random15 g;
        g.seed(unsigned(clock));
        std::vector<double> d;
        for (int i = 0; i < count; ++i)
            d.push_back(g.next());
        return d;
    }

    // The input rebuilt from the draws: the ideal high-pass as firwin's
    // boxcar taps without scaling, the noise shaped by numpy's convolution
    // over its valid span, the sine's period from the first non-zero draw
    // after the noise. Gives x, then {fc, P}.
    std::vector<std::vector<double>> referenceInput(std::time_t clock)
    {
        auto py = runPython(
            "from scipy.signal import firwin\n"
            "d = inputs[0]\n"
            "fc = d[0]*0.2/32767 + 0.05\n"
            "taps = firwin(101, fc, pass_zero=False, window='boxcar', scale=False, fs=1)\n"
            "noise = (d[1:662]/32767 - 0.5)*100\n"
            "shaped = np.convolve(noise, taps, 'valid')\n"
            "r = [v for v in d[662:] if v != 0][0]\n"
            "P = 560/(r*20/32767)\n"
            "outputs.append(50*np.sin(2*np.pi*np.arange(561)/P) + shaped)\n"
            "outputs.append([fc, P])\n",
            {draws(clock)});
        EXPECT_TRUE(py.ok) << py.error;
        return py.ok ? py.outputs : std::vector<std::vector<double>>{std::vector<double>(561), {0, 0}};
    }

    static std::vector<double> inputOf(const rendavik::TForm2* f) { return {f->input.x, f->input.x + 561}; }
    static std::vector<double> outputOf(const rendavik::TForm2* f) { return {f->y, f->y + 561}; }

    // G·(1 + a1 z^-1 + a2 z^-2)/(1 + b1 z^-1 + b2 z^-2) over x by lfilter.
    std::vector<double> lfilter(const std::vector<double>& x, double a1, double a2, double b1, double b2, double G)
    {
        auto py = runPython(
            "from scipy.signal import lfilter\n"
            "a1, a2, b1, b2, g = inputs[1]\n"
            "outputs.append(lfilter([g, g*a1, g*a2], [1, b1, b2], inputs[0]))\n",
            {x, {a1, a2, b1, b2, G}});
        EXPECT_TRUE(py.ok) << py.error;
        return py.ok ? py.outputs[0] : std::vector<double>(561);
    }

    static void expectClose(const std::vector<double>& reference, const std::vector<double>& got)
    {
        ASSERT_EQ(reference.size(), got.size());
        double scale = 1;
        for (double v : reference)
            scale = std::max(scale, std::fabs(v));
        for (std::size_t n = 0; n < got.size(); ++n)
            ASSERT_NEAR(got[n], reference[n], 1e-9 * scale) << "n = " << n;
    }

    // Whether a curve of the colour passes within a pixel of point n of the
    // values in the box at `origin`: x = n·560/560, y = (1 - v/100)·250/2.
    bool curveThrough(const QImage& img, QPoint origin, QColor colour, int n, double v) const
    {
        const int y = int((1 - v / 100) * 125);
        return countColor(img, QRect(origin.x() + n, origin.y() + y - 1, 1, 3), colour) > 0;
    }

    // Moves a bar; the messages it raised.
    QStringList move(vcl::TScrollBar* bar, int position)
    {
        bar->setPosition(position);
        return harness.takeMessages();
    }
};

TEST_F(RendavikTest, StartsWithItsControlsAndMenusAsLaidOut)
{
    auto* f = start(1000);
    EXPECT_EQ(f->Caption(), "Rendavik");
    EXPECT_EQ(f->ClientWidth(), 810);
    EXPECT_EQ(f->ClientHeight(), 600);
    EXPECT_EQ(f->PaintBox1->geometry(), QRect(200, 0, 600, 300));
    EXPECT_EQ(f->PaintBox2->geometry(), QRect(200, 300, 600, 300));
    EXPECT_EQ(f->PaintBox3->geometry(), QRect(kInput, kBox));
    EXPECT_EQ(f->PaintBox4->geometry(), QRect(kOutput, kBox));
    struct Bar { vcl::TScrollBar* bar; int min, max, position; Qt::Orientation o; } bars[] = {
        {f->ScrollBar1, -200, 200, 0, Qt::Vertical}, {f->ScrollBar2, 0, 300, 300, Qt::Vertical},
        {f->ScrollBar3, -149, 149, 0, Qt::Vertical}, {f->ScrollBar4, 0, 100, 100, Qt::Vertical},
        {f->ScrollBar5, 1, 100, 100, Qt::Horizontal},
    };
    for (const Bar& b : bars) {
        EXPECT_EQ(b.bar->Min(), b.min);
        EXPECT_EQ(b.bar->Max(), b.max);
        EXPECT_EQ(b.bar->Position(), b.position);
        EXPECT_EQ(b.bar->orientation(), b.o);
        EXPECT_EQ(b.bar->cursor().shape(), Qt::PointingHandCursor);
    }
    struct Text { vcl::TLabel* label; const char* caption; } texts[] = {
        {f->Label1, "a1=0"}, {f->Label2, "a2=0"}, {f->Label3, "b1=0"}, {f->Label4, "b2=0"}, {f->Label5, "G=1"},
        {f->Label6, "2"}, {f->Label7, "-2"}, {f->Label8, "3"}, {f->Label9, "0"},
        {f->Label10, "1.5"}, {f->Label11, "-1.5"}, {f->Label12, "1"}, {f->Label13, "0"},
        {f->Label14, "0"}, {f->Label15, "1"},
    };
    for (const Text& t : texts)
        EXPECT_EQ(t.label->Caption(), QString::fromUtf8(t.caption));
    EXPECT_FALSE(f->Image1->picture().isNull());
    // The constructor records the boxes' sizes and sends one Tab key-up.
    EXPECT_EQ(harness.tabKeyUps(), 1);
    EXPECT_EQ(f->W1, 600.0);
    EXPECT_EQ(f->H2, 300.0);
    EXPECT_EQ(f->W3, 560.0);
    EXPECT_EQ(f->H4, 250.0);
    expectMenuPaths({
        {f->N3, "入力信号更新"}, {f->N2, "終了"}, {f->N4, "ヘルプ/使用方法"},
        {f->N5, "ヘルプ/このソフトウェアについて"},
    });
}

TEST_F(RendavikTest, TheInputIsASineInShapedNoiseAndAtStartTheOutputRepeatsIt)
{
    auto* f = start(1'700'000'000);
    const auto ref = referenceInput(1'700'000'000);
    EXPECT_NEAR(f->input.fc, ref[1][0], 1e-15);
    EXPECT_NEAR(f->input.P, ref[1][1], 1e-9 * ref[1][1]);
    expectClose(ref[0], inputOf(f));
    EXPECT_EQ(outputOf(f), inputOf(f));

    // Both curves through the same points of their boxes, red above and blue
    // below; the axis texts beside each box.
    const QImage img = grabClient(f);
    int drawn = 0;
    for (int n = 1; n < 559; n += 29) {
        const double v = f->input.x[n];
        if (std::fabs(v) > 95)
            continue;
        EXPECT_TRUE(curveThrough(img, kInput, Qt::red, n, v)) << n;
        EXPECT_TRUE(curveThrough(img, kOutput, Qt::blue, n, v)) << n;
        ++drawn;
    }
    EXPECT_GT(drawn, 10);
    for (int top : {0, 300}) {
        const QRect box(200, top, 600, 300);
        EXPECT_TRUE(showsText(img, QPoint(200 + 3, top + 270), "-100", {.points = 8, .visible = box})) << top;
        EXPECT_TRUE(showsText(img, QPoint(200 + 4, top + 150), "0", {.points = 8, .visible = box})) << top;
        EXPECT_TRUE(showsText(img, QPoint(200 + 4, top + 30), "100", {.points = 8, .visible = box})) << top;
    }
    EXPECT_TRUE(harness.takeMessages().isEmpty());
}

TEST_F(RendavikTest, TheInputStaysUntilANewOneIsAskedForAndThenFollowsTheClock)
{
    auto* f = start(5000);
    const auto first = inputOf(f);
    f->ScrollBar1->setPosition(50);
    f->Refresh();
    EXPECT_EQ(inputOf(f), first);
    // Asked for within the same second of the clock, the new input repeats
    // the old one; a second later it is another.
    f->N3->Click();
    EXPECT_EQ(inputOf(f), first);
    harness.setClock(5001);
    f->N3->Click();
    EXPECT_NE(inputOf(f), first);
    expectClose(referenceInput(5001)[0], inputOf(f));
    // The output follows the new input at once.
    expectClose(lfilter(inputOf(f), -0.5, 0, 0, 0, 1), outputOf(f));
}

TEST_F(RendavikTest, ADrawOfZeroForThePeriodIsDrawnAgain)
{
    // With this clock the draw after the noise (the 663rd) is 0.
    constexpr std::time_t clock = 73310;
    const auto d = draws(clock);
    ASSERT_EQ(d[662], 0.0);
    ASSERT_NE(d[663], 0.0);
    auto* f = start(clock);
    EXPECT_DOUBLE_EQ(f->input.P, 560 / (d[663] * 20 / 32767));
    expectClose(referenceInput(clock)[0], inputOf(f));
    for (double v : outputOf(f))
        ASSERT_TRUE(std::isfinite(v));
}

TEST_F(RendavikTest, TheBarsSetTheCoefficientsAndTheOutputFollowsLfilter)
{
    auto* f = start(777);
    const auto x = inputOf(f);
    // Positions of the five bars (b2 set before b1 so that the poles stay
    // complex), the coefficients they stand for and the read-outs.
    struct Case {
        int p1, p2, p3, p4, p5;
        double a1, a2, b1, b2, G;
        const char *ra1, *ra2, *rb1, *rb2, *rG;
    } cases[] = {
        {0, 300, -100, 50, 100, 0, 0, 1, 0.5, 1, "a1=0", "a2=0", "b1=1", "b2=0.5", "G=1"},
        {200, 0, 37, 7, 1, -2, 3, -0.37, 0.93, 0.01, "a1=-2", "a2=3", "b1=-0.37", "b2=0.93", "G=0.01"},
        {-150, 193, -149, 40, 35, 1.5, 1.07, 1.49, 0.6, 0.35, "a1=1.5", "a2=1.07", "b1=1.49", "b2=0.6", "G=0.35"},
        // Poles on the unit circle: the output rings without dying away.
        {0, 300, -120, 0, 100, 0, 0, 1.2, 1, 1, "a1=0", "a2=0", "b1=1.2", "b2=1", "G=1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rb1);
        f->ScrollBar1->setPosition(c.p1);
        f->ScrollBar2->setPosition(c.p2);
        f->ScrollBar5->setPosition(c.p5);
        f->ScrollBar4->setPosition(c.p4);
        f->ScrollBar3->setPosition(c.p3);
        EXPECT_TRUE(harness.takeMessages().isEmpty());
        EXPECT_EQ(f->Label1->Caption(), c.ra1);
        EXPECT_EQ(f->Label2->Caption(), c.ra2);
        EXPECT_EQ(f->Label3->Caption(), c.rb1);
        EXPECT_EQ(f->Label4->Caption(), c.rb2);
        EXPECT_EQ(f->Label5->Caption(), c.rG);
        const auto ref = lfilter(x, c.a1, c.a2, c.b1, c.b2, c.G);
        expectClose(ref, outputOf(f));
        // The blue curve through the reference where it lies inside the box.
        const QImage img = grabClient(f);
        for (int n = 3; n < 559; n += 37) {
            if (std::fabs(ref[n]) < 95) {
                EXPECT_TRUE(curveThrough(img, kOutput, Qt::blue, n, ref[n])) << n;
            }
        }
    }
}

TEST_F(RendavikTest, RealPolesAreRefusedAndTheOutputKeptUntilAMovePasses)
{
    auto* f = start(4242);
    const auto x = inputOf(f);

    // From the start (b2 = 0) every b1 gives real poles: refused, and b1 is
    // moved a step back toward zero.
    EXPECT_EQ(move(f->ScrollBar3, -1), QStringList{kB1Refused});
    EXPECT_EQ(f->Label3->Caption(), "b1=0");
    EXPECT_EQ(f->coefficients.b1, 0.0);

    EXPECT_TRUE(move(f->ScrollBar4, 50).isEmpty());
    EXPECT_TRUE(move(f->ScrollBar3, -140).isEmpty());
    EXPECT_TRUE(move(f->ScrollBar3, -141).isEmpty());  // 1.9881 < 2
    expectClose(lfilter(x, 0, 0, 1.41, 0.5, 1), outputOf(f));
    const auto kept = outputOf(f);
    const QImage before = grabClient(f).copy(QRect(kOutput, kBox));

    EXPECT_EQ(move(f->ScrollBar3, -142), QStringList{kB1Refused});  // 2.0164 >= 2
    EXPECT_EQ(f->Label3->Caption(), "b1=1.41");
    EXPECT_EQ(f->ScrollBar3->Position(), -142);
    EXPECT_EQ(outputOf(f), kept);
    EXPECT_EQ(grabClient(f).copy(QRect(kOutput, kBox)), before);

    // While refused, a1 and G change their read-outs but not the output.
    EXPECT_TRUE(move(f->ScrollBar1, -50).isEmpty());
    EXPECT_TRUE(move(f->ScrollBar5, 80).isEmpty());
    EXPECT_EQ(f->Label1->Caption(), "a1=0.5");
    EXPECT_EQ(f->Label5->Caption(), "G=0.8");
    EXPECT_EQ(outputOf(f), kept);
    EXPECT_EQ(grabClient(f).copy(QRect(kOutput, kBox)), before);

    // A b2 move that passes computes with the nudged b1 and everything since.
    EXPECT_TRUE(move(f->ScrollBar4, 49).isEmpty());
    EXPECT_EQ(f->Label4->Caption(), "b2=0.51");
    expectClose(lfilter(x, 0.5, 0, 1.41, 0.51, 0.8), outputOf(f));
    const auto passed = outputOf(f);

    // b2 down to 0.49 makes the poles real: refused, b2 a step up again.
    EXPECT_EQ(move(f->ScrollBar4, 51), QStringList{kB2Refused});
    EXPECT_EQ(f->Label4->Caption(), "b2=0.5");
    EXPECT_EQ(outputOf(f), passed);
    // One step need not be enough: b2 = 0.30 becomes 0.31, still refused at
    // the next move, which is tested again.
    EXPECT_EQ(move(f->ScrollBar4, 70), QStringList{kB2Refused});
    EXPECT_EQ(f->Label4->Caption(), "b2=0.31");
    EXPECT_EQ(move(f->ScrollBar4, 69), QStringList{kB2Refused});
    EXPECT_EQ(f->Label4->Caption(), "b2=0.32");
    EXPECT_EQ(outputOf(f), passed);

    // The bottom of the b2 bar is not taken: nothing changes, not even the
    // read-out, and nothing is said.
    EXPECT_TRUE(move(f->ScrollBar4, 100).isEmpty());
    EXPECT_EQ(f->Label4->Caption(), "b2=0.32");
    EXPECT_DOUBLE_EQ(f->coefficients.b2, 0.32);
    EXPECT_EQ(outputOf(f), passed);

    // A b1 move back into complex poles clears the refusal.
    EXPECT_TRUE(move(f->ScrollBar3, -100).isEmpty());
    expectClose(lfilter(x, 0.5, 0, 1, 0.32, 0.8), outputOf(f));
}

// The step back of a refused move lands on the neighbouring hundredth and
// shows it as such, not as the tail of a binary sum.
TEST_F(RendavikTest, ARefusedMoveShowsTheDecimalOfTheNeighbouringStep)
{
    auto* f = start(4242);
    // b2 = 0 at the start: b1 = 0.07 is refused and steps to 0.06.
    EXPECT_EQ(move(f->ScrollBar3, -7), QStringList{kB1Refused});
    EXPECT_EQ(f->Label3->Caption(), "b1=0.06");
    EXPECT_EQ(f->coefficients.b1, 0.06);

    EXPECT_TRUE(move(f->ScrollBar4, 50).isEmpty());
    EXPECT_TRUE(move(f->ScrollBar3, -57).isEmpty());  // b1 = 0.57, b1² = 0.3249
    // b2 = 0.07 (0.28 < 0.3249) is refused and steps up to 0.08.
    EXPECT_EQ(move(f->ScrollBar4, 93), QStringList{kB2Refused});
    EXPECT_EQ(f->Label4->Caption(), "b2=0.08");
    EXPECT_EQ(f->coefficients.b2, 0.08);
}

TEST_F(RendavikTest, ANewInputWhileRefusedIsDrawnButTheOutputKept)
{
    auto* f = start(9000);
    move(f->ScrollBar4, 50);
    EXPECT_EQ(move(f->ScrollBar3, -142), QStringList{kB1Refused});
    const auto old = inputOf(f);
    const auto kept = outputOf(f);
    expectClose(lfilter(old, 0, 0, 0, 0.5, 1), kept);
    const QImage before = grabClient(f).copy(QRect(kOutput, kBox));

    harness.setClock(9001);
    f->N3->Click();
    const auto now = inputOf(f);
    EXPECT_NE(now, old);
    expectClose(referenceInput(9001)[0], now);
    EXPECT_EQ(outputOf(f), kept);
    const QImage img = grabClient(f);
    EXPECT_EQ(img.copy(QRect(kOutput, kBox)), before);
    for (int n = 5; n < 559; n += 41) {
        if (std::fabs(now[n]) < 95) {
            EXPECT_TRUE(curveThrough(img, kInput, Qt::red, n, now[n])) << n;
        }
    }
}

}  // namespace
