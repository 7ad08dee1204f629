// Jovantis driven as a user would: set the parameters with the bars, run the
// two designs, read the coefficient list, the plots and the impulse window,
// and save the taps and the responses. The linear-phase taps are those of
// scipy's firls, the arbitrary-delay taps those of a weighted least-squares
// fit by quadrature in numpy; the amplitudes are freqz's. The coefficient
// file filters a sound in Halvenor as numpy's convolve does.
#include "jovantis/Unit1.h"
#include "jovantis/Unit2.h"
#include "halvenor/Unit2.h"

#include "csv_columns.h"
#include "drawn_text.h"
#include "fir_file_check.h"
#include "platform/text.h"
#include "python_reference.h"

#include <QMenu>

#include <cmath>
#include <span>
#include <cstdio>
#include <numbers>

using jovantis::Form1;
using jovantis::Form2;
using namespace testsupport;

namespace {

constexpr double pi = std::numbers::pi;
constexpr int kPoints = 360;

// Where the inner boxes lie in the design window's client area.
const QPoint kMagnitudeBox(230, 20);
const QPoint kPassBox(630, 20);
const QPoint kLevelBox(230, 330);
const QPoint kDelayBox(630, 330);
const QPoint kStemBox(20, 20);  // in the impulse window
const QColor kGreen(0, 128, 0);

struct Setting {
    int N, alpha, beta, tau;
    double fp, fs;
};

class JovantisTest : public FirFileTest {
protected:
    // Both windows as start-up makes them: the design window shown, the
    // impulse window created hidden after it.
    jovantis::TForm1* start()
    {
        open(Form1);
        vcl::Application->CreateForm(Form2);
        return Form1;
    }

    // The bars moved to a setting (edges first the one that keeps fp < fs);
    // gives the setting as the window holds it (fp = 0.5 - Position/100).
    Setting set(const Setting& s)
    {
        Form1->ScrollBar1->setPosition((100 - s.N) / 2);
        Form1->ScrollBar2->setPosition(10 - s.alpha);
        Form1->ScrollBar3->setPosition(10 - s.beta);
        Form1->ScrollBar4->setPosition(60 - s.tau);
        const int p5 = int(std::lround((0.5 - s.fp) * 100)), p6 = int(std::lround((0.5 - s.fs) * 100));
        if (p5 > Form1->ScrollBar6->Position()) {
            Form1->ScrollBar5->setPosition(p5);
            Form1->ScrollBar6->setPosition(p6);
        } else {
            Form1->ScrollBar6->setPosition(p6);
            Form1->ScrollBar5->setPosition(p5);
        }
        EXPECT_EQ(Form1->N, s.N);
        EXPECT_NEAR(Form1->fp, s.fp, 1e-12);
        EXPECT_NEAR(Form1->fs, s.fs, 1e-12);
        return {Form1->N, Form1->alpha, Form1->beta, Form1->tau, Form1->fp, Form1->fs};
    }

    std::vector<double> taps() const { return Form1->design.taps; }

    // Runs a design and checks that its record holds the setting it ran with.
    void expectRecordOf(const Setting& s, vcl::TButton* design)
    {
        design->Click();
        const jovantis::DesignParameters& p = Form1->design.parameters;
        EXPECT_EQ(p.N, s.N);
        EXPECT_EQ(p.alpha, s.alpha);
        EXPECT_EQ(p.beta, s.beta);
        EXPECT_EQ(p.tau, s.tau);
        EXPECT_EQ(p.fp, s.fp);
        EXPECT_EQ(p.fs, s.fs);
        EXPECT_EQ(Form1->design.taps.size(), std::size_t(s.N) + 1);
    }

    // What numpy and scipy make of a run of designs, in one call: for each
    // design the taps its setting should give (scipy's firls for linear
    // phase; for arbitrary delay the weighted least-squares fit of the
    // complex response to e^{-jωτ} over the pass band and to 0 over the stop
    // band, the integrals taken by Gauss-Legendre quadrature), and |H|, its
    // level, the pass-band |H| and the group delay of the design's own taps
    // by freqz and group_delay.
    struct Reference {
        std::vector<double> taps, magnitude, level, passMagnitude, groupDelay;
    };
    std::vector<Reference> references(const std::vector<jovantis::LeastSquaresDesign>& designs)
    {
        std::vector<std::vector<double>> in;
        for (const auto& d : designs) {
            const auto& p = d.parameters;
            in.push_back({d.kind == jovantis::DesignKind::linearPhase ? 1.0 : 0.0, double(p.N), double(p.alpha),
                          double(p.beta), double(p.tau), p.fp, p.fs});
            in.push_back(d.taps);
        }
        auto py = runPython(
            "from scipy.signal import firls, freqz, group_delay\n"
            "x, w = np.polynomial.legendre.leggauss(400)\n"
            "def band(lo, hi, weight):\n"
            "    om = (hi - lo) / 2 * x + (hi + lo) / 2\n"
            "    return om, weight * w * (hi - lo) / 2\n"
            "def delay_fit(N, a, b, tau, fp, fs):\n"
            "    op, wp = band(0, 2*np.pi*fp, a)\n"
            "    os_, ws = band(2*np.pi*fs, np.pi, b)\n"
            "    om = np.concatenate([op, os_]); wt = np.sqrt(np.concatenate([wp, ws]))\n"
            "    E = np.exp(-1j * np.outer(om, np.arange(N + 1))) * wt[:, None]\n"
            "    d = np.concatenate([np.exp(-1j * op * tau), np.zeros(len(os_))]) * wt\n"
            "    A = np.vstack([E.real, E.imag]); y = np.concatenate([d.real, d.imag])\n"
            "    return np.linalg.lstsq(A, y, rcond=None)[0]\n"
            "def lsq(N, a, b, fp, fs):\n"
            "    if fs < 0.5:\n"
            "        return firls(N + 1, [0, fp, fs, 0.5], [1, 1, 0, 0], weight=[a, b], fs=1)\n"
            "    return firls(N + 1, [0, fp], [1, 1], weight=[a], fs=1)  # no stop band\n"
            "for c in range(0, len(inputs), 2):\n"
            "    linear, N, a, b, tau, fp, fs = inputs[c]; h = inputs[c + 1]; N = int(N)\n"
            "    outputs.append(lsq(N, a, b, fp, fs) if linear else delay_fit(N, a, b, tau, fp, fs))\n"
            "    _, H = freqz(h, worN=np.arange(361) * np.pi / 360)\n"
            "    outputs.append(np.abs(H)); outputs.append(20 * np.log10(np.abs(H)))\n"
            "    wp = np.arange(361) * (2 * np.pi * fp) / 360\n"
            "    _, P = freqz(h, worN=wp)\n"
            "    outputs.append(np.abs(P))\n"
            "    outputs.append(group_delay((h, [1.0]), w=wp)[1])\n",
            in);
        EXPECT_TRUE(py.ok) << py.error;
        std::vector<Reference> out;
        for (std::size_t i = 0; py.ok && i + 4 < py.outputs.size(); i += 5)
            out.push_back({py.outputs[i], py.outputs[i + 1], py.outputs[i + 2], py.outputs[i + 3], py.outputs[i + 4]});
        EXPECT_EQ(out.size(), designs.size());
        return out;
    }

    // A design's taps against the reference, its responses against freqz of
    // its taps, and its errors as the largest deviations.
    static void expectAsTheReference(const jovantis::LeastSquaresDesign& d, const Reference& r,
                                     double delayTolerance)
    {
        const int N = d.parameters.N;
        ASSERT_EQ(d.taps.size(), r.taps.size()) << N;
        for (std::size_t n = 0; n < d.taps.size(); ++n)
            ASSERT_NEAR(d.taps[n], r.taps[n], 1e-9) << "N=" << N << " n=" << n;
        ASSERT_EQ(r.magnitude.size(), 361u);
        double passError = 0, delayError = 0;
        for (int k = 0; k <= kPoints; ++k) {
            const auto i = std::size_t(k);
            ASSERT_NEAR(d.magnitude[i], r.magnitude[i], 1e-12) << N << " " << k;
            if (r.magnitude[i] > 1e-9) {
                ASSERT_NEAR(d.level[i], r.level[i], 1e-6) << N << " " << k;
            }
            ASSERT_NEAR(d.passMagnitude[i], r.passMagnitude[i], 1e-12) << N << " " << k;
            passError = std::max(passError, std::fabs(r.passMagnitude[i] - 1));
            if (d.kind == jovantis::DesignKind::arbitraryDelay) {
                ASSERT_NEAR(d.groupDelay[i], r.groupDelay[i], delayTolerance) << N << " " << k;
                delayError = std::max(delayError, std::fabs(r.groupDelay[i] - d.parameters.tau));
            } else {
                ASSERT_EQ(d.groupDelay[i], N / 2);
            }
        }
        EXPECT_NEAR(d.passError, passError, 1e-12);
        EXPECT_NEAR(d.delayError, delayError, 100 * delayTolerance);
    }

    // The export through its menu item, the name typed as given.
    std::string exportTo(vcl::TMenuItem* item, const QString& name)
    {
        harness.nextFileName(tempPath(name));
        item->Click();
        const char* extension = item == Form1->N2 ? ".txt" : ".csv";
        return textOf(readBytes(vcl::ChangeFileExt(tempPath(name), extension)));
    }

    // Whether a pixel of the colour lies in column x of an inner box within
    // a pixel of row y.
    static bool curveAt(const QImage& img, QPoint box, int x, int y, QColor colour)
    {
        return countColor(img, QRect(box.x() + x, box.y() + y - 1, 1, 3), colour) > 0;
    }
};

TEST_F(JovantisTest, StartsWithBothWindowsAsLaidOutAndNothingDesigned)
{
    auto* f = start();
    EXPECT_EQ(f->Caption(), "Jovantis");
    EXPECT_EQ(f->ClientWidth(), 1200);
    EXPECT_EQ(f->ClientHeight(), 620);
    EXPECT_FALSE(Form2->isVisible());
    EXPECT_EQ(Form2->Caption(), "インパルス応答");
    EXPECT_EQ(Form2->ClientWidth(), 800);
    EXPECT_EQ(Form2->ClientHeight(), 260);
    EXPECT_EQ(f->PaintBox7->geometry(), QRect(600, 310, 400, 310));
    EXPECT_EQ(f->PaintBox8->geometry(), QRect(630, 330, 360, 260));
    EXPECT_EQ(f->ListBox1->geometry(), QRect(1010, 40, 180, 570));
    EXPECT_EQ(f->Button3->geometry(), QRect(10, 500, 180, 30));
    EXPECT_EQ(f->Button1->Caption(), "直線位相設計");
    EXPECT_EQ(f->Button2->Caption(), "任意遅延設計");
    EXPECT_EQ(f->Label7->Caption(), "フィルタ係数");
    struct Bar { vcl::TScrollBar* bar; int min, max, position; vcl::TLabel* label; const char* readout; } bars[] = {
        {f->ScrollBar1, 0, 49, 45, f->Label1, "N=10"}, {f->ScrollBar2, 0, 9, 9, f->Label2, "α=1"},
        {f->ScrollBar3, 0, 9, 9, f->Label3, "β=1"},    {f->ScrollBar4, 0, 59, 56, f->Label4, "τ=4"},
        {f->ScrollBar5, 1, 49, 30, f->Label5, "fp=0.2"}, {f->ScrollBar6, 0, 48, 25, f->Label6, "fs=0.25"},
    };
    for (const Bar& b : bars) {
        EXPECT_EQ(b.bar->Min(), b.min);
        EXPECT_EQ(b.bar->Max(), b.max);
        EXPECT_EQ(b.bar->Position(), b.position);
        EXPECT_EQ(b.bar->orientation(), Qt::Vertical);
        EXPECT_EQ(b.bar->cursor().shape(), Qt::PointingHandCursor);
        EXPECT_EQ(b.label->Caption(), QString::fromUtf8(b.readout));
    }
    EXPECT_EQ(f->SaveDialog1->Filter, "CSVファイル|*.csv");
    EXPECT_EQ(f->SaveDialog2->Filter, "テキストファイル|*.txt");
    expectMenuPaths({
        {f->N2, "フィルタ係数保存"}, {f->N4, "振幅特性保存/リニア"}, {f->N5, "振幅特性保存/デシベル"},
        {f->N6, "群遅延特性保存"}, {f->N1, "終了"}, {f->N8, "ヘルプ/使用方法"},
        {f->N9, "ヘルプ/このソフトウェアについて"}, {Form2->N1, "閉じる"}, {Form2->N2, "ヘルプ"},
    });
    EXPECT_EQ(harness.tabKeyUps(), 1);  // the design window's, not the impulse window's
    EXPECT_EQ(f->W2, 360.0);
    EXPECT_EQ(Form2->W2, 760.0);
    EXPECT_DOUBLE_EQ(f->wp, 2 * pi * 0.2);
    EXPECT_DOUBLE_EQ(f->ws, 2 * pi * 0.25);
    // Nothing designed: an empty list and plot areas in the window colour.
    EXPECT_EQ(f->designed, 0);
    EXPECT_EQ(f->ListBox1->Items->Count(), 0);
    const QImage img = grabClient(f);
    EXPECT_FALSE(hasNonFacePixel(img, QRect(200, 0, 800, 620)));
}

TEST_F(JovantisTest, BarsSetTheParametersAndTheirReadOutsButDoNotRedesign)
{
    auto* f = start();
    f->Button1->Click();
    const auto designedTaps = taps();
    const QStringList list = itemsOf(f->ListBox1);
    const QImage before = grabClient(f).copy(200, 0, 800, 620);
    struct Case { vcl::TScrollBar* bar; int position; vcl::TLabel* label; const char* readout; } cases[] = {
        {f->ScrollBar1, 0, f->Label1, "N=100"}, {f->ScrollBar1, 49, f->Label1, "N=2"},
        {f->ScrollBar2, 0, f->Label2, "α=10"},  {f->ScrollBar3, 4, f->Label3, "β=6"},
        {f->ScrollBar4, 0, f->Label4, "τ=60"},  {f->ScrollBar4, 59, f->Label4, "τ=1"},
        {f->ScrollBar6, 0, f->Label6, "fs=0.5"}, {f->ScrollBar5, 1, f->Label5, "fp=0.49"},
        {f->ScrollBar5, 49, f->Label5, "fp=0.01"}, {f->ScrollBar6, 48, f->Label6, "fs=0.02"},
        {f->ScrollBar6, 20, f->Label6, "fs=0.3"}, {f->ScrollBar5, 37, f->Label5, "fp=0.13"},
    };
    for (const Case& c : cases) {
        c.bar->setPosition(c.position);
        EXPECT_EQ(c.label->Caption(), QString::fromUtf8(c.readout)) << c.readout;
    }
    EXPECT_TRUE(harness.takeMessages().isEmpty());  // the edges were moved in a valid order
    EXPECT_EQ(f->N, 2);
    EXPECT_EQ(f->M, 1);
    EXPECT_EQ(f->alpha, 10);
    EXPECT_EQ(f->beta, 6);
    EXPECT_EQ(f->tau, 1);
    EXPECT_DOUBLE_EQ(f->wp, 2 * pi * 0.13);
    EXPECT_DOUBLE_EQ(f->ws, 2 * pi * 0.3);
    // The last design stands as it was, in the list and the plots.
    EXPECT_EQ(taps(), designedTaps);
    EXPECT_EQ(itemsOf(f->ListBox1), list);
    EXPECT_EQ(grabClient(f).copy(200, 0, 800, 620), before);
}

TEST_F(JovantisTest, EdgesThatMeetAreSetOneStepApartWithOneMessage)
{
    auto* f = start();
    // fp dragged onto fs (0.25): one message, fp one step below fs.
    f->ScrollBar5->setPosition(25);
    EXPECT_EQ(harness.takeMessages(), QStringList({"fpはfsより小さく設定してください"}));
    EXPECT_EQ(f->ScrollBar5->Position(), 26);
    EXPECT_EQ(f->fp, 0.24);
    EXPECT_EQ(f->Label5->Caption(), "fp=0.24");
    EXPECT_DOUBLE_EQ(f->wp, 2 * pi * 0.24);
    // fp dragged past fs, to the top.
    f->ScrollBar5->setPosition(1);
    EXPECT_EQ(harness.takeMessages(), QStringList({"fpはfsより小さく設定してください"}));
    EXPECT_EQ(f->ScrollBar5->Position(), 26);
    EXPECT_EQ(f->Label5->Caption(), "fp=0.24");
    // fs dragged onto fp (0.24) and below it.
    for (int position : {26, 48}) {
        f->ScrollBar6->setPosition(position);
        EXPECT_EQ(harness.takeMessages(), QStringList({"fsはfpより大きく設定してください"}));
        EXPECT_EQ(f->ScrollBar6->Position(), 25);
        EXPECT_EQ(f->fs, 0.25);
        EXPECT_EQ(f->Label6->Caption(), "fs=0.25");
        EXPECT_DOUBLE_EQ(f->ws, 2 * pi * 0.25);
    }
    EXPECT_LT(f->fp, f->fs);
}

TEST_F(JovantisTest, LinearPhaseTapsAreThoseOfFirlsAndTheResponsesThoseOfFreqz)
{
    auto* f = start();
    const Setting cases[] = {
        {10, 1, 1, 4, 0.2, 0.25},   // the start
        {2, 1, 1, 4, 0.2, 0.25},    // the smallest order
        {30, 3, 7, 4, 0.1, 0.2},
        {24, 10, 1, 4, 0.33, 0.41},
        {100, 2, 9, 4, 0.24, 0.25},  // the largest order, a narrow transition
        {8, 1, 1, 4, 0.2, 0.5},      // no stop band: still well posed at this order
    };
    std::vector<jovantis::LeastSquaresDesign> designs;
    for (const Setting& c : cases) {
        expectRecordOf(set(c), f->Button1);
        EXPECT_TRUE(harness.takeMessages().isEmpty());
        ASSERT_EQ(f->designed, 1);
        const auto h = taps();
        for (std::size_t n = 0; n < h.size(); ++n)
            ASSERT_EQ(h[n], h[h.size() - 1 - n]) << c.N;  // symmetric to the bit
        EXPECT_EQ(f->design.delayError, 0.0);
        designs.push_back(f->design);
    }
    const auto reference = references(designs);
    for (std::size_t i = 0; i < reference.size(); ++i)
        expectAsTheReference(designs[i], reference[i], 0);
}

TEST_F(JovantisTest, TheStartDesignHasConstantDelayFiveAndItsCosineSumAtZero)
{
    auto* f = start();
    f->Button1->Click();
    const auto& d = f->design;
    for (double gd : d.groupDelay)
        ASSERT_EQ(gd, 5.0);
    double sum = 0;
    for (double h : d.taps)
        sum += h;
    EXPECT_NEAR(sum, d.magnitude[0], 1e-14);
    // The list: one line per tap, "0.##########".
    const QStringList list = itemsOf(f->ListBox1);
    ASSERT_EQ(list.size(), 11);
    for (int n = 0; n <= 10; ++n) {
        char expected[64];
        std::snprintf(expected, sizeof expected, "%.10f", d.taps[std::size_t(n)]);
        QString value = QString::fromLatin1(expected);
        while (value.endsWith('0'))
            value.chop(1);
        if (value.endsWith('.'))
            value.chop(1);
        EXPECT_EQ(list[n], "h(" + QString::number(n) + ")=" + value);
    }
    // The delay plot: a flat green line at mid-height, M - 1, M, M + 1 up the side.
    const QImage img = grabClient(f);
    for (int x : {0, 100, 359})
        EXPECT_EQ(img.pixelColor(kDelayBox + QPoint(x, 130)), kGreen) << x;
    const QPoint outer(600, 310);
    const QRect outerBox(outer, QSize(400, 310));
    EXPECT_TRUE(showsText(img, outer + QPoint(12, 269), "4", {.points = 8, .visible = outerBox}));
    EXPECT_TRUE(showsText(img, outer + QPoint(12, 142), "5", {.points = 8, .visible = outerBox}));
    EXPECT_TRUE(showsText(img, outer + QPoint(12, 15), "6", {.points = 8, .visible = outerBox}));
    EXPECT_TRUE(showsText(img, outer + QPoint(380, 285), "0.2", {.points = 8, .visible = outerBox}));
}

TEST_F(JovantisTest, ArbitraryDelayTapsAreTheWeightedFitOfTheDelay)
{
    auto* f = start();
    const Setting cases[] = {
        {10, 1, 1, 4, 0.2, 0.25},
        {2, 1, 1, 60, 0.2, 0.25},    // τ beyond the order: no row takes α·ωp
        {20, 5, 2, 7, 0.15, 0.3},
        {40, 1, 8, 30, 0.3, 0.35},   // τ beyond the centre
        {100, 1, 1, 30, 0.24, 0.25},  // the largest system, 101 equations
    };
    std::vector<jovantis::LeastSquaresDesign> designs;
    for (const Setting& c : cases) {
        expectRecordOf(set(c), f->Button2);
        EXPECT_TRUE(harness.takeMessages().isEmpty());
        ASSERT_EQ(f->designed, 1);
        EXPECT_EQ(f->design.kind, jovantis::DesignKind::arbitraryDelay);
        EXPECT_TRUE(f->Button2->isEnabled());
        designs.push_back(f->design);
    }
    const auto reference = references(designs);
    for (std::size_t i = 0; i < reference.size(); ++i)
        expectAsTheReference(designs[i], reference[i], 1e-7);
}

TEST_F(JovantisTest, DelayFourAtOrderTenIsNotSymmetricAndDelaysAboutFour)
{
    auto* f = start();
    f->Button2->Click();
    const auto& d = f->design;
    EXPECT_GT(std::fabs(d.taps[0] - d.taps[10]), 1e-3);
    EXPECT_GT(d.delayError, 0.0);
    EXPECT_NEAR(d.groupDelay[0], 4.0, 0.5);
    // The delay plot centres τ and prints the largest error; only τ stands
    // beside it.
    const QImage img = grabClient(f);
    const QPoint outer(600, 310);
    const QRect outerBox(outer, QSize(400, 310));
    EXPECT_TRUE(showsText(img, outer + QPoint(12, 142), "4", {.points = 8, .visible = outerBox}));
    EXPECT_FALSE(hasInk(img, QRect(outer + QPoint(12, 269), QSize(10, 12))));
    EXPECT_TRUE(showsText(img, kDelayBox + QPoint(108, 239),
                          "通過域最大群遅延誤差=" + vcl::FormatFloat("0.#########", d.delayError),
                          {.points = 8, .background = vcl::clWhite, .visible = QRect(kDelayBox, QSize(360, 260))}));
    // The curve: τ + error at the top edge, τ - error at the bottom.
    for (int k : {0, 90, 200, 359}) {
        const int y = int(130 - 130 * (d.groupDelay[std::size_t(k)] - 4) / d.delayError);
        EXPECT_TRUE(curveAt(img, kDelayBox, k, y, kGreen)) << k;
    }
}

TEST_F(JovantisTest, TheCurvesStandWhereTheRecordPutsThemAndSurviveARepaint)
{
    auto* f = start();
    set({20, 1, 1, 4, 0.15, 0.3});
    f->Button1->Click();
    const auto& d = f->design;
    f->Refresh();  // a repaint draws the last design again
    const QImage img = grabClient(f);
    for (int k : {0, 30, 54, 100, 250, 359}) {
        const auto i = std::size_t(k);
        EXPECT_TRUE(curveAt(img, kMagnitudeBox, k, int(260 - 0.9 * 260 * d.magnitude[i]), Qt::red)) << k;
        if (d.level[i] > -100) {
            EXPECT_TRUE(curveAt(img, kLevelBox, k, int(260 - 0.9 * 260 * (d.level[i] + 100) / 100), Qt::blue)) << k;
        }
        EXPECT_TRUE(curveAt(img, kPassBox, k, int(130 - 130 * (d.passMagnitude[i] - 1) / d.passError), kPurple))
            << k;
    }
    // Dotted guides at the designed edges (x = 360·f/0.5) and at magnitude 1.
    EXPECT_GT(countColor(img, QRect(kMagnitudeBox + QPoint(108, 1), QSize(1, 258)), Qt::black), 50);
    EXPECT_GT(countColor(img, QRect(kMagnitudeBox + QPoint(216, 1), QSize(1, 258)), Qt::black), 50);
    EXPECT_GT(countColor(img, QRect(kLevelBox + QPoint(1, 26), QSize(358, 1)), Qt::black), 100);
    // The -50 dB tick and the texts of the level panel.
    EXPECT_EQ(img.pixelColor(kLevelBox + QPoint(5, 143)), QColor(Qt::black));
    const QRect levelOuter(200, 310, 400, 310);
    EXPECT_TRUE(showsText(img, QPoint(204, 579), "-100", {.points = 8, .visible = levelOuter}));
    EXPECT_TRUE(showsText(img, QPoint(360, 313), "振幅特性（デシベル）", {.points = 8, .visible = levelOuter}));
    EXPECT_TRUE(showsText(img, kPassBox + QPoint(108, 239),
                          "通過域端絶対値誤差=" + vcl::FormatFloat("0.#########", d.passError),
                          {.points = 8, .background = vcl::clWhite, .visible = QRect(kPassBox, QSize(360, 260))}));
}

TEST_F(JovantisTest, DelayOfHalfTheOrderIsRefusedAndChangesNothing)
{
    auto* f = start();
    f->ScrollBar4->setPosition(55);  // τ = 5 = N/2
    f->Button2->Click();
    EXPECT_EQ(harness.takeMessages(), QStringList({jovantis::kLinearPhaseConditionMessage}));
    EXPECT_TRUE(f->Button2->isEnabled());
    EXPECT_EQ(f->designed, 0);
    EXPECT_EQ(f->ListBox1->Items->Count(), 0);
    f->N2->Click();
    EXPECT_EQ(harness.takeMessages(), QStringList({jovantis::kNoDesignMessage}));

    f->Button1->Click();
    const auto designedTaps = taps();
    const QImage before = grabClient(f);
    f->Button2->Click();
    EXPECT_EQ(harness.takeMessages(), QStringList({jovantis::kLinearPhaseConditionMessage}));
    EXPECT_EQ(f->design.kind, jovantis::DesignKind::linearPhase);
    EXPECT_EQ(taps(), designedTaps);
    EXPECT_EQ(itemsOf(f->ListBox1).size(), 11);
    EXPECT_EQ(grabClient(f), before);
}

// Wide transition bands at high orders give normal equations close to
// singular (condition numbers of 1e15 and more), whose elimination still
// gives taps that meet both bands: they are designed. The band errors are
// those of freqz of the taps; in the pass band the linear-phase taps respond
// as firls's do.
TEST_F(JovantisTest, NearlySingularEquationsThatEliminationSolvesAreDesignedAndMeetTheirBands)
{
    auto* f = start();
    const Setting linear[] = {{40, 1, 1, 4, 0.1, 0.35}, {80, 1, 1, 4, 0.2, 0.35}, {100, 1, 1, 30, 0.1, 0.3},
                              {60, 1, 1, 10, 0.01, 0.49}};
    const Setting delayed[] = {{40, 1, 1, 15, 0.1, 0.35}, {60, 1, 1, 10, 0.01, 0.49}};
    std::vector<jovantis::LeastSquaresDesign> designs;
    for (const auto& [settings, button] : {std::pair{std::span<const Setting>(linear), f->Button1},
                                           std::pair{std::span<const Setting>(delayed), f->Button2}}) {
        for (const Setting& c : settings) {
            expectRecordOf(set(c), button);
            EXPECT_TRUE(harness.takeMessages().isEmpty()) << c.N << " " << c.fp << " " << c.fs;
            ASSERT_EQ(f->designed, 1);
            EXPECT_EQ(itemsOf(f->ListBox1).size(), c.N + 1);
            designs.push_back(f->design);
        }
    }
    std::vector<std::vector<double>> in;
    for (const auto& d : designs) {
        const auto& p = d.parameters;
        in.push_back({d.kind == jovantis::DesignKind::linearPhase ? 1.0 : 0.0, double(p.N), double(p.tau), p.fp, p.fs});
        in.push_back(d.taps);
    }
    // Per design: the largest pass-band error, the stop-band peak in dB, the
    // largest delay error, and for linear phase the largest pass-band
    // difference from firls's taps (0 otherwise).
    auto py = runPython(
        "import warnings\n"
        "from scipy.signal import firls, freqz, group_delay\n"
        "for c in range(0, len(inputs), 2):\n"
        "    linear, N, tau, fp, fs = inputs[c]; h = inputs[c + 1]; N = int(N)\n"
        "    wp = np.arange(361) * (2 * np.pi * fp) / 360\n"
        "    ws = np.linspace(2 * np.pi * fs, np.pi, 2001)\n"
        "    _, P = freqz(h, worN=wp); _, S = freqz(h, worN=ws)\n"
        "    gd = group_delay((h, [1.0]), w=wp)[1]\n"
        "    diff = 0.0\n"
        "    if linear:\n"
        "        with warnings.catch_warnings():\n"
        "            warnings.simplefilter('ignore')\n"
        "            g = firls(N + 1, [0, fp, fs, 0.5], [1, 1, 0, 0], fs=1)\n"
        "        diff = np.max(np.abs(P - freqz(g, worN=wp)[1]))\n"
        "    outputs.append([np.max(np.abs(np.abs(P) - 1)), 20 * np.log10(np.max(np.abs(S))),\n"
        "                    np.max(np.abs(gd - (N / 2 if linear else tau))), diff])\n",
        in);
    ASSERT_TRUE(py.ok) << py.error;
    ASSERT_EQ(py.outputs.size(), designs.size());
    for (std::size_t i = 0; i < designs.size(); ++i) {
        const auto& d = designs[i];
        const auto& p = d.parameters;
        const auto& r = py.outputs[i];
        SCOPED_TRACE(testing::Message() << "N=" << p.N << " tau=" << p.tau << " fp=" << p.fp << " fs=" << p.fs);
        // The pass band within 1e-6 of 1 and the stop band below -120 dB: the
        // worst of these systems (N = 100) keeps only about seven digits
        // through elimination; the others reach 1e-8 and -150 dB.
        EXPECT_LT(r[0], 1e-6);
        EXPECT_LT(r[1], -120.0);
        EXPECT_NEAR(d.passError, r[0], 1e-12);
        if (d.kind == jovantis::DesignKind::linearPhase) {
            for (std::size_t n = 0; n < d.taps.size(); ++n)
                ASSERT_EQ(d.taps[n], d.taps[d.taps.size() - 1 - n]);
            EXPECT_LT(r[3], 1e-6);
        } else {
            EXPECT_LT(r[2], 1e-4);  // a delay of τ samples over the pass band
            EXPECT_NEAR(d.delayError, r[2], 1e-6);
        }
    }
}

// Where elimination loses the solution, the taps it gives do not satisfy
// their equations: no stop band at the largest order, and the delay fit of a
// wide transition band at that order. Those are refused, and the previous
// design stands in the list, the plots and every export.
TEST_F(JovantisTest, EquationsThatEliminationCannotSolveAreRefusedAndKeepThePreviousDesign)
{
    auto* f = start();
    f->Button1->Click();
    const auto designedTaps = taps();
    const QStringList list = itemsOf(f->ListBox1);
    const QImage plots = grabClient(f).copy(200, 0, 800, 620);
    const std::string file = exportTo(f->N2, "kept.txt");
    const std::string csv = exportTo(f->N5, "kept.csv");
    struct Case { Setting s; std::vector<vcl::TButton*> refused; } cases[] = {
        {{100, 1, 1, 30, 0.2, 0.5}, {f->Button1, f->Button2}},
        {{100, 1, 1, 30, 0.1, 0.3}, {f->Button2}},
    };
    for (const Case& c : cases) {
        set(c.s);
        for (vcl::TButton* design : c.refused) {
            design->Click();
            EXPECT_EQ(harness.takeMessages(), QStringList({jovantis::kSingularMessage})) << c.s.N << " " << c.s.fp;
            EXPECT_TRUE(design->isEnabled());
            EXPECT_EQ(taps(), designedTaps);
            EXPECT_EQ(f->design.parameters.N, 10);
            EXPECT_EQ(itemsOf(f->ListBox1), list);
            EXPECT_EQ(grabClient(f).copy(200, 0, 800, 620), plots);
        }
    }
    // Every export still writes the kept design.
    EXPECT_EQ(exportTo(f->N2, "again.txt"), file);
    EXPECT_EQ(exportTo(f->N5, "again.csv"), csv);
    for (double v : f->design.magnitude)
        ASSERT_TRUE(std::isfinite(v));
}

TEST_F(JovantisTest, TheImpulseWindowShowsTheStemsOfTheLastDesign)
{
    auto* f = start();
    f->Button3->Click();
    EXPECT_TRUE(Form2->isVisible());
    EXPECT_TRUE(f->Button3->isEnabled());
    // Before any design: eleven stems of no height, so nothing green.
    QImage img = grabClient(Form2);
    EXPECT_EQ(countColor(img, QRect(kStemBox, QSize(760, 220)), kGreen), 0);
    EXPECT_TRUE(showsText(img, kStemBox + QPoint(22, 15), "1", {.points = 8, .background = vcl::clWhite}));
    EXPECT_TRUE(showsText(img, kStemBox + QPoint(19, 191), "-1", {.points = 8, .background = vcl::clWhite}));

    struct Case { int N; bool linear; } cases[] = {{2, true}, {100, true}, {12, false}};
    for (const Case& c : cases) {
        set({c.N, 1, 1, 4, 0.24, 0.25});
        (c.linear ? f->Button1 : f->Button2)->Click();
        ASSERT_EQ(f->designed, 1);
        f->ScrollBar1->setPosition(45);  // the bar moved on: the stems stay those of the design
        f->Button3->Click();
        img = grabClient(Form2);
        const double step = (760.0 - 100) / c.N;
        const double a = 0.8 * 220 / 2;
        int stems = 0;
        for (int i = 0; i <= c.N; ++i) {
            const double h = f->design.taps[std::size_t(i)];
            const int x = int(50 + step * i);
            // Half-way up each stem, green; a stem less than 3 pixels long is
            // not checked.
            if (std::fabs(a * h) < 3)
                continue;
            const int y = int(110 - a * h / 2);
            EXPECT_EQ(img.pixelColor(kStemBox + QPoint(x, y)), kGreen) << c.N << " " << i;
            ++stems;
        }
        EXPECT_GT(stems, 0);
        // Nothing green between the stems when they lie far apart.
        if (c.N == 2) {
            EXPECT_EQ(countColor(img, QRect(kStemBox + QPoint(60, 0), QSize(260, 220)), kGreen), 0);
        }
    }
    Form2->N1->Click();
    EXPECT_FALSE(Form2->isVisible());
    EXPECT_TRUE(f->isVisible());
}

TEST_F(JovantisTest, ExportsWriteTheLastDesignWhateverTheBarsShowNow)
{
    auto* f = start();
    set({20, 2, 3, 7, 0.15, 0.3});
    f->Button2->Click();
    const jovantis::LeastSquaresDesign d = f->design;
    // The bars move on after the design; nothing of that reaches the files.
    set({40, 1, 1, 4, 0.3, 0.4});
    const std::string coefficients = exportTo(f->N2, "taps");
    const std::string linear = exportTo(f->N4, "lin.txt");
    const std::string decibel = exportTo(f->N5, "db");
    const std::string delay = exportTo(f->N6, "gd");
    EXPECT_TRUE(harness.takeMessages().isEmpty());

    std::string expected = "20\r\n";
    char line[64];
    for (double h : d.taps) {
        std::snprintf(line, sizeof line, "%e\r\n", h);
        expected += line;
    }
    EXPECT_EQ(coefficients, expected);

    struct Csv { const std::string& text; const std::array<double, 361>& y; double span; } csvs[] = {
        {linear, d.magnitude, 0.5}, {decibel, d.level, 0.5}, {delay, d.groupDelay, d.parameters.fp},
    };
    for (const Csv& c : csvs) {
        std::string rows;
        for (int k = 0; k <= kPoints; ++k) {
            std::snprintf(line, sizeof line, "%f, %10.8f\r\n", k * c.span / 360, c.y[std::size_t(k)]);
            rows += line;
        }
        EXPECT_EQ(c.text, rows);
    }
    EXPECT_EQ(csvColumns(delay).x.back(), 0.15);
    EXPECT_EQ(linear.substr(0, 12), "0.000000, 0.");
}

TEST_F(JovantisTest, ACancelShowsTheEmptyNameMessageAndWritesNothing)
{
    auto* f = start();
    f->Button1->Click();
    const std::string first = exportTo(f->N4, "keep.csv");
    harness.nextFileName("");
    f->N4->Click();
    harness.nextFileName("");
    f->N2->Click();
    EXPECT_EQ(harness.takeMessages(), QStringList({"CSVファイルを選択またはファイル名を入力して下さい。",
                                                   "テキストファイルを選択またはファイル名を入力して下さい。"}));
    EXPECT_EQ(textOf(readBytes(tempPath("keep.csv"))), first);
    // A file that cannot be created is reported.
    harness.nextFileName(tempPath("no/such/folder/x.csv"));
    f->N5->Click();
    EXPECT_EQ(harness.takeMessages().size(), 1);
}

TEST_F(JovantisTest, TheCoefficientFileFiltersASoundInHalvenorAsConvolve)
{
    auto* f = start();
    struct Case { Setting s; bool linear; } cases[] = {
        {{30, 1, 4, 4, 0.15, 0.2}, true},
        {{24, 1, 1, 9, 0.2, 0.3}, false},
    };
    for (const Case& c : cases) {
        set(c.s);
        (c.linear ? f->Button1 : f->Button2)->Click();
        exportTo(f->N2, "fir.txt");
        ASSERT_TRUE(harness.takeMessages().isEmpty());

        expectHalvenorFiltersAsConvolve(tempPath("fir.txt"), c.s.N);
        halvenor::Form2->close();
    }
}

// The elimination on its own: solutions as numpy gives them, the relative
// residual as numpy computes it from the system and the solution, and the
// systems it must refuse.
TEST(JovantisSolveTest, SolvesAsNumpyAndRefusesSingularSystems)
{
    // A matrix that needs row exchanges (a zero first pivot) and one of
    // mixed scales.
    const std::vector<std::vector<double>> matrices = {
        {0, 2, 1, 1, 1, 3, 4, 0, 2},
        {1e-3, 5, -2, 7, 1e3, 0.5, -4, 2, 9},
    };
    const std::vector<double> rhs = {1, -2, 3};
    for (const auto& m : matrices) {
        jovantis::LinearSystem s;
        s.n = 3;
        for (int i = 0; i < 3; ++i) {
            for (int j = 0; j < 3; ++j)
                s.at(i, j) = m[std::size_t(3 * i + j)];
            s.b[std::size_t(i)] = rhs[std::size_t(i)];
        }
        const jovantis::LinearSystem filled = s;
        ASSERT_TRUE(jovantis::solveLinearSystem(s));
        const std::vector<double> x(s.b.begin(), s.b.begin() + 3);
        // A solution nudged off the true one, for a residual well above
        // rounding.
        const std::vector<double> nudged = {x[0] * (1 + 1e-6), x[1], x[2]};
        auto py = runPython(
            "A = inputs[0].reshape(3, 3); b = inputs[1]\n"
            "outputs.append(np.linalg.solve(A, b))\n"
            "def eta(x):\n"
            "    return np.max(np.abs(A @ x - b)) / (np.max(np.sum(np.abs(A), 1)) * np.max(np.abs(x)) + np.max(np.abs(b)))\n"
            "outputs.append([eta(inputs[2])])\n",
            {m, rhs, nudged});
        ASSERT_TRUE(py.ok) << py.error;
        for (int i = 0; i < 3; ++i)
            EXPECT_NEAR(x[std::size_t(i)], py.outputs[0][std::size_t(i)], 1e-12);
        EXPECT_LT(jovantis::relativeResidual(filled, x.data()), 1e-15);
        EXPECT_NEAR(jovantis::relativeResidual(filled, nudged.data()), py.outputs[1][0], 1e-6 * py.outputs[1][0]);
        EXPECT_GT(py.outputs[1][0], 1e-9);
    }
    // Exactly singular (a zero column, two equal rows with different right
    // sides), and not a number: either the elimination stops or what it
    // gives does not satisfy the equations.
    struct Refused { const char* what; std::vector<double> m; } refused[] = {
        {"zero column", {1, 0, 2, 3, 0, 4, 5, 0, 6}},
        {"equal rows", {1, 2, 3, 1, 2, 3, 4, 5, 7}},
        {"nan", {1, 0, 0, 0, std::nan(""), 0, 0, 0, 1}},
    };
    for (const Refused& r : refused) {
        jovantis::LinearSystem s;
        s.n = 3;
        for (int i = 0; i < 9; ++i)
            s.at(i / 3, i % 3) = r.m[std::size_t(i)];
        for (int i = 0; i < 3; ++i)
            s.b[std::size_t(i)] = rhs[std::size_t(i)];
        const jovantis::LinearSystem filled = s;
        const bool solved = jovantis::solveLinearSystem(s);
        EXPECT_TRUE(!solved || jovantis::relativeResidual(filled, s.b.data()) > jovantis::kMaxResidual) << r.what;
    }
}

}  // namespace
