// Norvelak driven as a user would: choose a window and move the order bar,
// then read the label, the stems, the curve and the dB plot; the values
// against scipy's symmetric windows and freqz.
#include "norvelak/Unit1.h"

#include "drawn_text.h"
#include "program_test.h"
#include "python_reference.h"

#include <cmath>

using norvelak::Form1;
using namespace testsupport;

namespace {

// Where the inner boxes lie in the client area.
const QPoint kWindowPlot(140, 70);
const QPoint kDbPlot(540, 70);
const QColor kStem(Qt::red);
const QColor kCurveColour(180, 180, 180);

class NorvelakTest : public ProgramTest {
protected:
    norvelak::TForm1* start() { return open(Form1); }

    // The order as the bar gives it: N = 22 - 2·Position.
    void setOrder(int N) { Form1->ScrollBar1->setPosition((22 - N) / 2); }

    // x of stem i of an order N inside the window plot.
    static int stemX(int i, int N) { return int(0.9 * 360 * i / N + 0.05 * 360); }
};

TEST_F(NorvelakTest, StartsWithItsControlsAndMenusAsLaidOut)
{
    auto* f = start();
    EXPECT_EQ(f->Caption(), "Norvelak");
    EXPECT_EQ(f->ClientWidth(), 920);
    EXPECT_EQ(f->ClientHeight(), 360);
    EXPECT_EQ(f->ScrollBar1->Min(), 2);
    EXPECT_EQ(f->ScrollBar1->Max(), 9);
    EXPECT_EQ(f->ScrollBar1->Position(), 9);
    EXPECT_EQ(f->Label1->Caption(), "N=4");
    EXPECT_EQ(f->Label3->Caption(), "18");
    EXPECT_EQ(f->Label2->Caption(), "4");
    EXPECT_EQ(f->RadioGroup1->ItemIndex(), 0);
    EXPECT_EQ(f->N, 4);
    // The constructor records the four boxes and sends one Tab key-up.
    EXPECT_EQ(harness.tabKeyUps(), 1);
    EXPECT_EQ(f->W1, 400.0);
    EXPECT_EQ(f->H2, 300.0);
    EXPECT_EQ(f->W3, 360.0);
    EXPECT_EQ(f->H4, 260.0);
    EXPECT_EQ(menuPath(f->N2), "終了");
    EXPECT_EQ(menuPath(f->N3), "ヘルプ/使用方法");
    EXPECT_EQ(menuPath(f->N4), "ヘルプ/このソフトウェアについて");
}

TEST_F(NorvelakTest, TheBarSetsTheOrderAndItsReadOut)
{
    auto* f = start();
    const struct { int position, N; } cases[] = {{2, 18}, {5, 12}, {8, 6}, {9, 4}};
    for (const auto& c : cases) {
        f->ScrollBar1->setPosition(c.position);
        EXPECT_EQ(f->N, c.N);
        EXPECT_EQ(f->Label1->Caption(), "N=" + QString::number(c.N));
    }
}

TEST_F(NorvelakTest, WindowsCurvesAndAmplitudesMatchScipy)
{
    // Each radio position at three orders: the stems against get_window of
    // N + 1 points, the curve against the symmetric window of 361 points
    // (t_j = N·j/360 - N/2 gives its cosines), the amplitude against freqz of
    // the window as taps, and the dB values with their floor.
    const int orders[] = {4, 10, 18};
    const auto ref = runPython(
        "from scipy.signal import get_window, freqz\n"
        "for name in ['boxcar', 'hann', 'blackman', 'hamming']:\n"
        "    for N in inputs[0].astype(int):\n"
        "        w = get_window(name, N + 1, fftbins=False)\n"
        "        outputs.append(w)\n"
        "        outputs.append(get_window(name, 361, fftbins=False))\n"
        "        _, H = freqz(w, worN=np.arange(361) * np.pi / 360)\n"
        "        a = np.abs(H)\n"
        "        outputs.append(a)\n"
        "        outputs.append(np.where(a < 1e-5, -100.0, 20 * np.log10(np.maximum(a, 1e-300))))\n",
        {{4, 10, 18}});
    ASSERT_TRUE(ref.ok) << ref.error;
    ASSERT_EQ(ref.outputs.size(), 4u * 3u * 4u);

    auto* f = start();
    std::size_t r = 0;
    for (int position = 0; position < 4; ++position) {
        f->RadioGroup1->setItemIndex(position);
        for (int N : orders) {
            SCOPED_TRACE("position " + std::to_string(position) + " N=" + std::to_string(N));
            setOrder(N == 4 ? 6 : 4);  // move away first, so that the bar repaints
            setOrder(N);
            const auto& w = ref.outputs[r];
            const auto& curve = ref.outputs[r + 1];
            const auto& amp = ref.outputs[r + 2];
            const auto& dB = ref.outputs[r + 3];
            r += 4;
            for (int i = 0; i <= N; ++i)
                ASSERT_NEAR(f->view.w[i], w[std::size_t(i)], 1e-15) << i;
            for (std::size_t j = 0; j <= 360; ++j) {
                ASSERT_NEAR(f->view.curve[j], curve[j], 1e-14) << j;
                ASSERT_NEAR(f->view.amp[j], amp[j], 1e-12) << j;
                // Where the two sides round a value next to the floor
                // differently, the floor may fall on one side only.
                if (std::fabs(amp[j] - 1e-5) > 1e-11) {
                    ASSERT_NEAR(f->view.dB[j], dB[j], 1e-6) << j;
                }
            }
        }
    }
}

TEST_F(NorvelakTest, TheRectangularWindowOfFourShowsFiveFullStemsAndStartsAbove0dB)
{
    auto* f = start();
    const QImage img = grabClient(f);
    // Five red stems reaching 0.1·H3 (the value 1) from the bottom.
    for (int i = 0; i <= 4; ++i) {
        const int x = stemX(i, 4);
        EXPECT_EQ(img.pixelColor(kWindowPlot + QPoint(x, 200)), kStem) << i;
        EXPECT_EQ(img.pixelColor(kWindowPlot + QPoint(x, 28)), kStem) << i;
        EXPECT_NE(img.pixelColor(kWindowPlot + QPoint(x, 24)), kStem) << i;
    }
    // The distances -2 .. 2 under them.
    for (int i = 0; i <= 4; ++i) {
        const QPoint at(120 + int(0.04 * 400 + 0.05 * 360 + 0.9 * 360 * i / 4), 50 + int(0.94 * 300));
        EXPECT_TRUE(showsText(img, at, QString::number(i - 2), {.inkOnly = true})) << i;
    }
    // 20·log10(5) ≈ 13.98 dB at the left end, above the 0 dB tick at 0.3·H4.
    EXPECT_NEAR(f->view.dB[0], 20 * std::log10(5.0), 1e-12);
    const int y0 = int(0.3 * 260 - 0.7 * 260 * f->view.dB[0] / 100);
    EXPECT_LT(y0, int(0.3 * 260));
    EXPECT_GT(countColor(img, QRect(kDbPlot + QPoint(0, y0 - 1), QSize(2, 3)), Qt::blue), 0);
    // The ticks at 0 dB and -50 dB and the value-1 tick of the window plot.
    EXPECT_EQ(img.pixelColor(kDbPlot + QPoint(3, int(0.3 * 260))), QColor(Qt::black));
    EXPECT_EQ(img.pixelColor(kDbPlot + QPoint(3, int(0.65 * 260))), QColor(Qt::black));
    EXPECT_EQ(img.pixelColor(kWindowPlot + QPoint(3, 26)), QColor(Qt::black));
}

TEST_F(NorvelakTest, TheRadioGroupShowsAtTheNextRepaintWithItsEnds)
{
    auto* f = start();
    // Hanning chosen alone changes nothing drawn: the end stems stay full.
    f->RadioGroup1->setItemIndex(1);
    QImage img = grabClient(f);
    EXPECT_EQ(img.pixelColor(kWindowPlot + QPoint(stemX(0, 4), 40)), kStem);

    // The bar moved (N = 18): the end stems have height 0, the centre 1, the
    // curve touches the bottom at both ends.
    setOrder(18);
    img = grabClient(f);
    EXPECT_NEAR(f->view.w[0], 0.0, 1e-16);
    EXPECT_EQ(countColor(img, QRect(kWindowPlot + QPoint(stemX(0, 18) - 1, 0), QSize(3, 255)), kStem), 0);
    EXPECT_EQ(img.pixelColor(kWindowPlot + QPoint(stemX(9, 18), 28)), kStem);
    EXPECT_EQ(img.pixelColor(kWindowPlot + QPoint(stemX(1, 18), 255)), kStem);

    // Hamming: the ends and the curve's ends stand at 0.08.
    f->RadioGroup1->setItemIndex(3);
    setOrder(16);
    img = grabClient(f);
    EXPECT_NEAR(f->view.w[0], 0.08, 1e-15);
    EXPECT_NEAR(f->view.curve[0], 0.08, 1e-15);
    EXPECT_NEAR(f->view.curve[360], 0.08, 1e-15);
    const int top = int(260 - 0.9 * 260 * f->view.w[0]);
    EXPECT_EQ(img.pixelColor(kWindowPlot + QPoint(stemX(0, 16), top + 1)), kStem);
    EXPECT_NE(img.pixelColor(kWindowPlot + QPoint(stemX(0, 16), top - 3)), kStem);
    // The curve in grey, between the stems.
    EXPECT_GT(countColor(img, QRect(kWindowPlot, QSize(360, 260)), kCurveColour), 300);
}

TEST_F(NorvelakTest, AmplitudesBelowTheFloorAreDrawnAtTheBottom)
{
    // The Blackman window of four is 0, 0.34, 1, 0.34, 0: its amplitude at
    // ω = π is 1 - 0.68 = 0.32; Hanning of four, 1 + cos ω, is 0 there.
    auto* f = start();
    f->RadioGroup1->setItemIndex(1);
    setOrder(6);
    setOrder(4);
    EXPECT_LT(f->view.amp[360], 1e-5);
    EXPECT_EQ(f->view.dB[360], -100.0);
    const QImage img = grabClient(f);
    // The last segment falls from about -88 dB (y 238) at x = 359 to -100 dB
    // at (360, 260), the bottom corner: half of its fall lies in the last
    // column (with a floor of -80 dB it would rise instead).
    EXPECT_EQ(countColor(img, QRect(kDbPlot + QPoint(359, 240), QSize(1, 10)), Qt::blue), 10);
    // The rectangular window of 18: nine deep dips that stay above the floor.
    f->RadioGroup1->setItemIndex(0);
    setOrder(18);
    EXPECT_NEAR(f->view.dB[0], 20 * std::log10(19.0), 1e-12);
    for (int j = 0; j <= 360; ++j)
        ASSERT_GT(f->view.dB[j], -100.0) << j;
}

}  // namespace
