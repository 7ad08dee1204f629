// Ombrevin driven as a user would: set the length and the cut-off with the
// bars, type a sampling frequency, list the impulse values, read the labels
// and the pictures; taps against the sinc formula and the amplitude against
// scipy's freqz of the same taps.
#include "ombrevin/Unit2.h"

#include "program_test.h"
#include "python_reference.h"

#include <QMenu>

#include <cmath>

using ombrevin::Form2;
using namespace testsupport;

namespace {

// Where the boxes lie in the client area.
const QRect kImpulse(190, 20, 540, 250);
const QRect kAmplitude(190, 320, 540, 250);

class OmbrevinTest : public ProgramTest {
protected:
    ombrevin::TForm2* start() { return open(Form2); }

    // The taps h(-N/2) .. h(N/2) by numpy's sinc at f, then the amplitude
    // of those taps by scipy's freqz on the frequencies tπ/1000.
    struct Reference {
        std::vector<double> taps, amplitude;
    };
    Reference reference(int N, double f)
    {
        auto py = runPython(
            "from scipy.signal import freqz\n"
            "N, f = int(inputs[0][0]), inputs[0][1]\n"
            "n = np.arange(-N//2, N//2 + 1)\n"
            "h = 2*f*np.sinc(2*f*n)\n"
            "_, H = freqz(h, worN=np.arange(1001)*np.pi/1000)\n"
            "outputs.append(h)\n"
            "outputs.append(np.abs(H))\n",
            {{double(N), f}});
        EXPECT_TRUE(py.ok) << py.error;
        if (!py.ok)
            return {std::vector<double>(N + 1), std::vector<double>(1001)};
        return {py.outputs[0], py.outputs[1]};
    }

    // The list lines as Python writes the taps to eight decimals, trailing
    // zeros and a point without decimals dropped, and "-0" as "0".
    QStringList listReference(int N, double f)
    {
        auto py = runPython(
            "N, f = int(inputs[0][0]), inputs[0][1]\n"
            "n = np.arange(-N//2, N//2 + 1)\n"
            "outputs.append(n)\n"
            "outputs.append(2*f*np.sinc(2*f*n))\n",
            {{double(N), f}});
        EXPECT_TRUE(py.ok) << py.error;
        QStringList lines;
        for (std::size_t i = 0; py.ok && i < py.outputs[0].size(); ++i) {
            QString v = QString::asprintf("%.8f", py.outputs[1][i]);
            while (v.endsWith('0'))
                v.chop(1);
            if (v.endsWith('.'))
                v.chop(1);
            if (v == "-0")
                v = "0";
            lines << QString("h(%1)=%2").arg(int(py.outputs[0][i])).arg(v);
        }
        return lines;
    }

    std::vector<double> amplitude() const { return std::vector<double>(Form2->A, Form2->A + 1001); }

    // The first row of a colour from the top in column x of a box, or -1.
    static int rowOf(const QImage& img, const QRect& box, int x, QColor colour)
    {
        for (int y = 0; y < box.height(); ++y)
            if (img.pixelColor(box.topLeft() + QPoint(x, y)) == colour)
                return y;
        return -1;
    }

    void typeSamplingFrequency(const QString& text)
    {
        Form2->Edit1->setText(text);
        Form2->Button2->Click();
    }
};

TEST_F(OmbrevinTest, StartsWithItsControlsAndMenusAsLaidOut)
{
    auto* f = start();
    EXPECT_EQ(f->Caption(), "Ombrevin");
    EXPECT_EQ(f->ClientWidth(), 760);
    EXPECT_EQ(f->ClientHeight(), 620);
    EXPECT_EQ(f->PaintBox1->geometry(), QRect(160, 10, 600, 280));
    EXPECT_EQ(f->PaintBox2->geometry(), QRect(160, 310, 600, 290));
    EXPECT_EQ(f->PaintBox3->geometry(), kImpulse);
    EXPECT_EQ(f->PaintBox4->geometry(), kAmplitude);
    EXPECT_EQ(f->ScrollBar1->geometry(), QRect(45, 45, 20, 160));
    EXPECT_EQ(f->ScrollBar2->geometry(), QRect(120, 45, 20, 160));
    EXPECT_EQ(f->ScrollBar1->Min(), 0);
    EXPECT_EQ(f->ScrollBar1->Max(), 99);
    EXPECT_EQ(f->ScrollBar1->Position(), 75);
    EXPECT_EQ(f->ScrollBar2->Min(), 1);
    EXPECT_EQ(f->ScrollBar2->Max(), 49);
    EXPECT_EQ(f->ScrollBar2->Position(), 25);
    const QStringList labels = {f->Label1->Caption(), f->Label2->Caption(), f->Label3->Caption(),
                                f->Label4->Caption(), f->Label5->Caption(), f->Label6->Caption(),
                                f->Label7->Caption()};
    EXPECT_EQ(labels, QStringList({"N=50", "fc=0.25", "200", "2", "0.49", "0.01", "サンプリング周波数"}));
    EXPECT_EQ(f->Edit1->Text(), "1");
    EXPECT_EQ(f->Button2->Caption(), "更新");
    EXPECT_EQ(f->ListBox1->Items->Count(), 0);
    EXPECT_EQ(f->N, 50);
    EXPECT_EQ(f->fc, 0.25);
    EXPECT_EQ(f->fs, 1.0);
    // No Tab key-up; the paint records the box sizes.
    EXPECT_EQ(harness.tabKeyUps(), 0);
    EXPECT_EQ(f->W3, 540.0);
    EXPECT_EQ(f->H2, 290.0);
    expectMenuPaths({
        {f->N1, "終了"}, {f->N3, "ヘルプ/使用方法"}, {f->N4, "ヘルプ/このソフトウェアについて"},
    });
}

TEST_F(OmbrevinTest, TapsAreTheSincAndTheAmplitudeIsFreqzOfThem)
{
    auto* f = start();
    struct Case { int nBar, fcBar, N; double f; } cases[] = {
        {75, 25, 50, 0.25},
        {99, 25, 2, 0.25},   // the shortest
        {0, 37, 200, 0.13},  // the longest: all 101 values of h
        {60, 1, 80, 0.49},
        {88, 49, 24, 0.01},
    };
    for (const Case& c : cases) {
        f->ScrollBar1->setPosition(c.nBar);
        f->ScrollBar2->setPosition(c.fcBar);
        ASSERT_EQ(f->N, c.N);
        const Reference r = reference(c.N, c.f);
        for (int n = -c.N / 2; n <= c.N / 2; ++n)
            ASSERT_NEAR(f->h[std::abs(n)], r.taps[n + c.N / 2], 1e-15) << c.N << " " << n;
        const auto got = amplitude();
        for (int t = 0; t <= 1000; ++t)
            ASSERT_NEAR(got[t], r.amplitude[t], 1e-12) << c.N << " " << t;
    }
}

TEST_F(OmbrevinTest, TheListShowsTheValuesOfTheLastPaint)
{
    auto* f = start();
    EXPECT_DOUBLE_EQ(f->h[0], 0.5);
    EXPECT_NEAR(f->h[1], 0.3183, 5e-5);
    EXPECT_NEAR(f->h[3], -0.1061, 5e-5);
    f->Button1->Click();
    const QStringList lines = itemsOf(f->ListBox1);
    ASSERT_EQ(lines.size(), 51);
    EXPECT_EQ(lines.front(), "h(-25)=0.0127324");
    EXPECT_EQ(lines[25], "h(0)=0.5");
    // The even taps are zero up to rounding, some of them just below zero:
    // every one of them reads "0".
    EXPECT_EQ(lines[29], "h(4)=0");
    EXPECT_EQ(lines[21], "h(-4)=0");
    EXPECT_EQ(lines, listReference(50, 0.25));
    EXPECT_TRUE(f->Button1->Enabled());

    // Another setting replaces the list, and at N = 2 it has three lines.
    f->ScrollBar2->setPosition(37);
    f->ScrollBar1->setPosition(99);
    f->Button1->Click();
    EXPECT_EQ(itemsOf(f->ListBox1), listReference(2, 0.13));
    f->ScrollBar1->setPosition(0);
    f->Button1->Click();
    EXPECT_EQ(itemsOf(f->ListBox1), listReference(200, 0.13));
}

TEST_F(OmbrevinTest, BarsSetTheLengthAndTheCutOffWithTheirReadOuts)
{
    auto* f = start();
    struct Case { vcl::TScrollBar* bar; int position; vcl::TLabel* label; const char* text; } cases[] = {
        {f->ScrollBar1, 99, f->Label1, "N=2"},   {f->ScrollBar1, 0, f->Label1, "N=200"},
        {f->ScrollBar1, 62, f->Label1, "N=76"},  {f->ScrollBar2, 1, f->Label2, "fc=0.49"},
        {f->ScrollBar2, 49, f->Label2, "fc=0.01"}, {f->ScrollBar2, 7, f->Label2, "fc=0.43"},
    };
    for (const Case& c : cases) {
        c.bar->setPosition(c.position);
        EXPECT_EQ(c.label->Caption(), c.text);
    }
    EXPECT_EQ(f->N, 76);
    EXPECT_DOUBLE_EQ(f->fc, 0.43);
}

TEST_F(OmbrevinTest, ThreeStemsAtTheShortestLength)
{
    auto* f = start();
    f->ScrollBar1->setPosition(99);  // N = 2
    const QImage img = grabClient(f);
    const QColor red(Qt::red);
    const int v = int(0.7 * 250);
    // h(0) = 0.5 on the axis, h(±1) = 1/π at the edges: stems upward from
    // the zero level, two pixels wide.
    auto stemTop = [&](int x) { return rowOf(img, kImpulse, x, red); };
    EXPECT_NEAR(stemTop(270), int(v - v * 0.5), 1);
    EXPECT_NEAR(stemTop(0), int(v - v * f->h[1]), 1);
    EXPECT_NEAR(stemTop(539), int(v - v * f->h[1]), 1);
    EXPECT_EQ(countColor(img, QRect(kImpulse.left() + 20, kImpulse.top(), 230, 250), red), 0);
    // A(t) = |2f + 2h(1)cos ω| on the curve.
    const double a0 = std::fabs(0.5 + 2 * f->h[1]);
    EXPECT_DOUBLE_EQ(f->A[0], a0);
    EXPECT_NEAR(rowOf(img, kAmplitude, 1, Qt::blue), int(250 - 200 * a0), 2);
}

TEST_F(OmbrevinTest, TheRippleOvershootsOneAndStaysInsideTheBox)
{
    auto* f = start();
    f->ScrollBar1->setPosition(0);  // N = 200
    const auto a = amplitude();
    const double peak = *std::max_element(a.begin(), a.end());
    EXPECT_GT(peak, 1.05);
    const QImage img = grabClient(f);
    const QRect inside = kAmplitude.adjusted(1, 1, -1, -1);
    EXPECT_GT(countColor(img, inside, QColor(Qt::blue)), 1000);
    // The highest blue pixel is the peak's row, below the top edge.
    int top = 250;
    for (int x = 0; x < 540; ++x) {
        const int y = rowOf(img, kAmplitude, x, Qt::blue);
        if (y >= 0)
            top = std::min(top, y);
    }
    EXPECT_NEAR(top, int(250 - 200 * peak) - 1, 2);
    EXPECT_GT(top, 0);
}

TEST_F(OmbrevinTest, ASamplingFrequencyRescalesTheCutOffAndTheLabelsOnly)
{
    auto* f = start();
    const QImage before = grabClient(f);
    typeSamplingFrequency("8000");
    EXPECT_TRUE(harness.takeMessages().isEmpty());
    EXPECT_EQ(f->fs, 8000.0);
    EXPECT_EQ(f->fc, 2000.0);
    EXPECT_EQ(f->Label2->Caption(), "fc=2000");
    EXPECT_EQ(f->Label5->Caption(), "3920");
    EXPECT_EQ(f->Label6->Caption(), "80");
    EXPECT_TRUE(f->Button2->Enabled());
    // The two plots stay; the frequency labels under them change.
    const QImage after = grabClient(f);
    EXPECT_EQ(before.copy(kImpulse), after.copy(kImpulse));
    EXPECT_EQ(before.copy(kAmplitude), after.copy(kAmplitude));
    EXPECT_NE(before.copy(QRect(160, 570, 600, 40)), after.copy(QRect(160, 570, 600, 40)));
    // The cut-off bar now works in the new unit.
    f->ScrollBar2->setPosition(40);
    EXPECT_EQ(f->Label2->Caption(), "fc=800");
    EXPECT_NEAR(f->fc / f->fs, 0.1, 1e-15);
}

TEST_F(OmbrevinTest, AZeroOrNonNumericSamplingFrequencyIsRefusedAndKeepsFcAndFs)
{
    auto* f = start();
    typeSamplingFrequency("2");
    f->ScrollBar2->setPosition(40);  // fc = 0.2
    const QImage before = grabClient(f);
    struct Case { const char* text; const char* message; } cases[] = {
        {"0", "サンプリング周波数には0以外の数値を入力して下さい。"},
        {"-0.0", "サンプリング周波数には0以外の数値を入力して下さい。"},
        {"4.9e-324", "サンプリング周波数には0以外の数値を入力して下さい。"},  // fc would vanish
        {"abc", "'abc' は有効な浮動小数点数ではありません。"},
        {"", "'' は有効な浮動小数点数ではありません。"},
    };
    for (const Case& c : cases) {
        typeSamplingFrequency(c.text);
        EXPECT_EQ(harness.takeMessages(), QStringList({QString::fromUtf8(c.message)})) << c.text;
        EXPECT_EQ(f->fs, 2.0) << c.text;
        EXPECT_DOUBLE_EQ(f->fc, 0.2) << c.text;
        EXPECT_EQ(f->Label2->Caption(), "fc=0.2");
        EXPECT_EQ(f->Label5->Caption(), "0.98");
        EXPECT_TRUE(f->Button2->Enabled()) << c.text;
    }
    // The pictures and their labels as they were (the edit box shows what
    // was typed).
    const QRect plots(170, 10, 590, 600);
    EXPECT_EQ(before.copy(plots), grabClient(f).copy(plots));
    // A good value afterwards works as ever.
    typeSamplingFrequency("10");
    EXPECT_EQ(f->Label2->Caption(), "fc=1");
    EXPECT_EQ(f->Label6->Caption(), "0.1");
}

}  // namespace
