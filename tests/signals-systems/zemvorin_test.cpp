// Zemvorin driven as a user would: set the coefficients and the gain with the
// scroll bars, move the marker, read the read-out and the picture, save the
// section and the amplitude. The root pairs are checked against scipy's
// tf2zpk, the amplitude and its exports against freqz of the coefficients as
// set and saved; the coefficient file filters a sound in Iskarel as sosfilt
// does.
#include "zemvorin/Unit2.h"
#include "iskarel/Unit2.h"

#include "platform/text.h"
#include "csv_columns.h"
#include "drawn_text.h"
#include "program_test.h"
#include "python_reference.h"
#include "response_export.h"
#include "signals.h"

#include <QMenu>

#include <algorithm>
#include <clocale>
#include <cmath>
#include <complex>
#include <numbers>

using zemvorin::Form2;
using namespace testsupport;

namespace {

constexpr double pi = std::numbers::pi;

// Where the boxes lie in the client area, and their sizes.
const QPoint kPlane(10, 10);
const QPoint kFrame(360, 10);
const QPoint kPlot(380, 30);
constexpr double W2 = 540, H2 = 380;
constexpr double W3 = 500, H3 = 340;

// A setting as the bars take it: coefficients in hundredths, the gain in
// two-hundredths.
struct Setting {
    int a1, a2, b1, b2, g;

    std::vector<double> values() const { return {a1 / 100.0, a2 / 100.0, b1 / 100.0, b2 / 100.0, g / 200.0}; }
};

std::vector<std::vector<double>> valuesOf(const std::vector<Setting>& settings)
{
    std::vector<std::vector<double>> values;
    for (const Setting& s : settings)
        values.push_back(s.values());
    return values;
}

class ZemvorinTest : public testsupport::ProgramTest {
protected:
    zemvorin::TForm2* start() { return open(Form2); }

    void place(const Setting& s)
    {
        Form2->ScrollBar1->setPosition(s.a1);
        Form2->ScrollBar2->setPosition(s.a2);
        Form2->ScrollBar3->setPosition(s.b1);
        Form2->ScrollBar4->setPosition(s.b2);
        Form2->ScrollBar5->setPosition(s.g);
    }

    // G·|H| of each setting by scipy's freqz on the 1001 points.
    std::vector<std::vector<double>> freqz(const std::vector<Setting>& settings)
    {
        auto py = runPython(
            "from scipy.signal import freqz\n"
            "w = np.arange(1001) * np.pi / 1000\n"
            "for a1, a2, b1, b2, g in inputs:\n"
            "    _, h = freqz([1, a1, a2], [1, b1, b2], worN=w)\n"
            "    outputs.append(g * np.abs(h))\n",
            valuesOf(settings));
        EXPECT_TRUE(py.ok) << py.error;
        return py.ok ? py.outputs : std::vector<std::vector<double>>(settings.size(), std::vector<double>(1001));
    }

    std::vector<double> amplitude() const { return std::vector<double>(Form2->amp, Form2->amp + 1001); }

    // The export through its menu item, the name typed as given; the file
    // written carries the export's extension.
    std::string exportTo(vcl::TMenuItem* item, const QString& name)
    {
        harness.nextFileName(tempPath(name));
        item->Click();
        return textOf(readBytes(vcl::ChangeFileExt(tempPath(name), item == Form2->N2 ? ".txt" : ".csv")));
    }

    // Whether a text of the canvas's default font stands at a fraction of the
    // z-plane box or of the plot's outer box.
    static bool planeShows(const QImage& img, double fx, double fy, const QString& text)
    {
        return showsText(img, kPlane + QPoint(int(fx * 350), int(fy * 350)), text,
                         {.points = 8, .visible = QRect(kPlane, QSize(350, 350))});
    }
    static bool frameShows(const QImage& img, double fx, double fy, const QString& text)
    {
        return showsText(img, kFrame + QPoint(int(fx * W2), int(fy * H2)), text,
                         {.points = 8, .visible = QRect(kFrame, QSize(int(W2), int(H2)))});
    }

    // Whether the curve (purple, one pixel wide) passes through pixel row y
    // of the plot's column x, give or take a pixel.
    static bool curveAt(const QImage& img, int x, double y)
    {
        return countColor(img, QRect(kPlot.x() + x, kPlot.y() + int(y) - 1, 1, 3), kPurple) > 0;
    }
};

void expectAmplitude(const std::vector<double>& reference, const std::vector<double>& got, const char* what)
{
    ASSERT_EQ(got.size(), reference.size());
    for (std::size_t k = 0; k < got.size(); ++k)
        ASSERT_NEAR(got[k], reference[k], 1e-10 * std::max(1.0, reference[k])) << what << " at " << k;
}

TEST_F(ZemvorinTest, StartsWithItsControlsAndMenusAsLaidOut)
{
    auto* f = start();
    EXPECT_EQ(f->Caption(), "Zemvorin");
    EXPECT_EQ(f->ClientWidth(), 920);
    EXPECT_EQ(f->ClientHeight(), 520);
    EXPECT_EQ(f->PaintBox1->geometry(), QRect(10, 10, 350, 350));
    EXPECT_EQ(f->PaintBox2->geometry(), QRect(360, 10, 540, 380));
    EXPECT_EQ(f->PaintBox3->geometry(), QRect(380, 30, 500, 340));
    EXPECT_EQ(f->ScrollBar6->geometry(), QRect(355, 410, 550, 20));
    EXPECT_EQ(f->Panel1->geometry(), QRect(205, 440, 700, 75));
    struct Bar { vcl::TScrollBar* bar; int min, max, position; bool hand; } bars[] = {
        {f->ScrollBar1, -200, 200, 0, true}, {f->ScrollBar2, 0, 300, 0, true}, {f->ScrollBar3, -200, 200, 0, true},
        {f->ScrollBar4, 0, 199, 0, true},    {f->ScrollBar5, 0, 200, 40, true}, {f->ScrollBar6, 0, 1000, 0, false},
    };
    for (const Bar& b : bars) {
        EXPECT_EQ(b.bar->Min(), b.min);
        EXPECT_EQ(b.bar->Max(), b.max);
        EXPECT_EQ(b.bar->Position(), b.position);
        EXPECT_EQ(b.bar->orientation(), Qt::Horizontal);
        EXPECT_EQ(b.bar->cursor().shape() == Qt::PointingHandCursor, b.hand);
    }
    EXPECT_EQ(f->Label3->Caption(), "a1=0");
    EXPECT_EQ(f->Label8->Caption(), "a2=0");
    EXPECT_EQ(f->Label15->Caption(), "b1=0");
    EXPECT_EQ(f->Label17->Caption(), "b2=0");
    EXPECT_EQ(f->Label5->Caption(), "G=0.2");
    EXPECT_EQ(f->Label14->Caption(), "周波数");
    EXPECT_FALSE(f->Image2->picture().isNull());
    EXPECT_EQ(f->SaveDialog1->Filter, "テキストファイル|*.txt");
    EXPECT_EQ(f->SaveDialog2->Filter, "CSVファイル|*.csv");
    // The constructor sends no Tab key-up; the paint reads the box sizes.
    EXPECT_EQ(harness.tabKeyUps(), 0);
    EXPECT_EQ(f->W1, 350.0);
    EXPECT_EQ(f->H3, 340.0);
    expectMenuPaths({
        {f->N2, "フィルタ係数保存"}, {f->N7, "振幅特性保存/リニア"}, {f->N8, "振幅特性保存/デシベル"},
        {f->N1, "終了"}, {f->N5, "ヘルプ/使用方法"}, {f->N6, "ヘルプ/このソフトウェアについて"},
    });
}

TEST_F(ZemvorinTest, AtStartTheAmplitudeIsTheGainEverywhere)
{
    auto* f = start();
    for (double a : amplitude())
        ASSERT_EQ(a, 0.2);
    EXPECT_EQ(f->Label16->Caption(), "f=0,  |H(f)|=0.2");
    const QImage img = grabClient(f);
    // Scale 2: the curve at y = 340 - 340·0.2/2.
    for (int x : {1, 100, 250, 499})
        EXPECT_TRUE(curveAt(img, x, H3 - H3 * 0.2 / 2)) << x;
    // The marker's point, black, at (W1/2 + 0.3·W1, H1/2); both pairs at the
    // centre, the zeros' blue square on top; the legend's circle and square.
    EXPECT_EQ(img.pixelColor(kPlane + QPoint(280, 175)), QColor(Qt::black));
    EXPECT_EQ(img.pixelColor(kPlane + QPoint(172, 172)), QColor(Qt::blue));
    EXPECT_EQ(img.pixelColor(kPlane + QPoint(12, 15)), QColor(Qt::red));
    EXPECT_EQ(img.pixelColor(kPlane + QPoint(12, 33)), QColor(Qt::blue));
    // The dashed marker line in the plot's first column.
    EXPECT_GT(countColor(img, QRect(kPlot, QSize(1, 340)), Qt::black), 150);
}

TEST_F(ZemvorinTest, SlidersSetTheCoefficientsTheGainAndTheirReadOuts)
{
    auto* f = start();
    place({-40, 100, -130, 81, 1});
    EXPECT_EQ(f->Label3->Caption(), "a1=-0.4");
    EXPECT_EQ(f->Label8->Caption(), "a2=1");
    EXPECT_EQ(f->Label15->Caption(), "b1=-1.3");
    EXPECT_EQ(f->Label17->Caption(), "b2=0.81");
    EXPECT_EQ(f->Label5->Caption(), "G=0.005");
    EXPECT_EQ(f->section, (dsp::SecondOrderSection{1.0, -0.4, 1.0, -1.3, 0.81}));
    EXPECT_EQ(f->G, 0.005);
    EXPECT_EQ(f->adjusted, 1);
    f->ScrollBar5->setPosition(200);
    EXPECT_EQ(f->Label5->Caption(), "G=1");
}

TEST_F(ZemvorinTest, TheRootPairsAreThoseOfTf2zpk)
{
    auto* f = start();
    const std::vector<Setting> cases = {
        {0, 50, -130, 81, 40},     // zeros √0.5 at ±90°, poles 0.9 at ±43.76°
        {100, 0, 50, 0, 40},       // a root at 0 beside -1 and beside -0.5: both marks on it
        {-50, 0, -200, 199, 40},   // a root at 0 beside +0.5; poles of radius √1.99
        {200, 300, 199, 150, 40},  // zeros of radius √3 outside the box
    };
    // The two roots shown for each polynomial: with a root at 0 the other one
    // twice. Sorted by imaginary part; zeros and poles of each case in turn.
    auto py = runPython(
        "from scipy.signal import tf2zpk\n"
        "def shown(r):\n"
        "    r = np.asarray(r, dtype=complex)\n"
        "    if np.min(np.abs(r)) == 0: r = np.repeat(r[np.argmax(np.abs(r))], 2)\n"
        "    r = r[np.argsort(r.imag)]\n"
        "    return [r[0].real, r[0].imag, r[1].real, r[1].imag]\n"
        "for a1, a2, b1, b2, g in inputs:\n"
        "    z, p, k = tf2zpk([1, a1, a2], [1, b1, b2])\n"
        "    outputs.append(shown(z))\n"
        "    outputs.append(shown(p))\n",
        valuesOf(cases));
    ASSERT_TRUE(py.ok) << py.error;
    for (std::size_t i = 0; i < cases.size(); ++i) {
        place(cases[i]);
        const dsp::PolarPair* pairs[] = {&f->zeros, &f->poles};
        for (std::size_t kind = 0; kind < 2; ++kind) {
            const dsp::PolarPair& pair = *pairs[kind];
            std::complex<double> marks[] = {std::polar(pair.R, pair.theta), std::polar(pair.R, -pair.theta)};
            std::sort(std::begin(marks), std::end(marks), [](auto a, auto b) { return a.imag() < b.imag(); });
            const std::vector<double>& r = py.outputs[2 * i + kind];
            for (std::size_t m = 0; m < 2; ++m) {
                EXPECT_NEAR(marks[m].real(), r[2 * m], 1e-12) << "case " << i << " kind " << kind;
                EXPECT_NEAR(marks[m].imag(), r[2 * m + 1], 1e-12) << "case " << i << " kind " << kind;
            }
        }
    }

    // The legend's read-outs: radius and absolute angle.
    place(cases[1]);
    QImage img = grabClient(f);
    EXPECT_TRUE(planeShows(img, 0.2, 0.07, "1∠±180°"));
    EXPECT_TRUE(planeShows(img, 0.2, 0.02, "0.5∠±180°"));

    // The picture of the first case: the upper zero (blue) at
    // (175, 175 - 105·√0.5) and the upper pole (red) at 0.9·105 from the
    // centre at 43.76°.
    place(cases[0]);
    img = grabClient(f);
    EXPECT_TRUE(planeShows(img, 0.2, 0.07, "0.71∠±90°"));
    EXPECT_TRUE(planeShows(img, 0.2, 0.02, "0.9∠±43.76°"));
    EXPECT_EQ(img.pixelColor(kPlane + QPoint(175 - 3, int(175 - 105 * std::sqrt(0.5)))), QColor(Qt::blue));
    const double angle = std::acos(1.3 / 1.8);
    const QPoint pole(int(175 + 94.5 * std::cos(angle)), int(175 - 94.5 * std::sin(angle)));
    EXPECT_EQ(img.pixelColor(kPlane + pole + QPoint(-3, 0)), QColor(Qt::red));
}

TEST_F(ZemvorinTest, RealRootsLeaveThePairsWhereTheyWere)
{
    auto* f = start();
    place({0, 50, 0, 50, 40});
    f->ScrollBar1->setPosition(-100);  // still complex: √0.5 at ±45°
    f->ScrollBar3->setPosition(-120);  // still complex: √0.5 at ±31.9°
    const dsp::PolarPair zeros = f->zeros, poles = f->poles;
    EXPECT_NEAR(zeros.theta, -pi / 4, 1e-15);
    f->ScrollBar2->setPosition(25);  // a double root at 0.5
    f->ScrollBar4->setPosition(35);  // roots 0.7 and 0.5
    EXPECT_EQ(f->zeros.R, zeros.R);
    EXPECT_EQ(f->zeros.theta, zeros.theta);
    EXPECT_EQ(f->poles.R, poles.R);
    EXPECT_EQ(f->poles.theta, poles.theta);
    EXPECT_EQ(f->Label8->Caption(), "a2=0.25");
    EXPECT_EQ(f->Label17->Caption(), "b2=0.35");
}

TEST_F(ZemvorinTest, TheAmplitudeAndItsReadOutAreFreqzOfTheCoefficientsAsSet)
{
    auto* f = start();
    const std::vector<Setting> cases = {
        {-40, 100, -130, 81, 60},
        {-100, 25, -120, 35, 120},  // real roots: the pairs shown are older ones
        {100, 0, 50, 0, 200},       // a root at 0 in each polynomial
        {0, 300, 0, 199, 200},      // poles outside the unit circle
        {200, 0, -200, 99, 40},     // a pole at 1.1 and one at 0.9 next to f = 0
    };
    const auto reference = freqz(cases);
    for (std::size_t i = 0; i < cases.size(); ++i) {
        place(cases[i]);
        expectAmplitude(reference[i], amplitude(), "amplitude");
    }
    // The read-out at the marker, five decimals.
    place(cases[0]);
    f->ScrollBar6->setPosition(330);
    const QString caption = f->Label16->Caption();
    const QString prefix = "f=0.165,  |H(f)|=";
    ASSERT_TRUE(caption.startsWith(prefix)) << caption.toStdString();
    EXPECT_NEAR(caption.mid(prefix.size()).toDouble(), reference[0][330], 5e-6);
}

TEST_F(ZemvorinTest, TheCurveIsDrawnOnTheEvenScaleAboveItsPeak)
{
    auto* f = start();
    place({0, 0, 0, 81, 200});  // poles 0.9 at ±90°, G = 1: the peak 1/0.19 at f = 0.25
    EXPECT_NEAR(f->amp[500], 1 / 0.19, 1e-12);
    const QImage img = grabClient(f);
    // Scale 6: y = 340 - 340·amp/6 at the peak (column 250) and at f = 0.
    EXPECT_TRUE(curveAt(img, 250, H3 - H3 * f->amp[500] / 6));
    EXPECT_TRUE(curveAt(img, 1, H3 - H3 * f->amp[2] / 6));
    EXPECT_FALSE(curveAt(img, 250, H3 - H3 * f->amp[500] / 8));
    EXPECT_TRUE(frameShows(img, 0.005, 0.92, "0"));
    EXPECT_TRUE(frameShows(img, 0.005, 0.48, "3"));
    EXPECT_TRUE(frameShows(img, 0.005, 0.04, "6"));
    EXPECT_TRUE(frameShows(img, 0.03, 0.96, "0"));
    EXPECT_TRUE(frameShows(img, 0.48, 0.96, "0.25"));
    EXPECT_TRUE(frameShows(img, 0.95, 0.96, "0.5"));
}

// A real pole on the unit circle, at z = 1 or z = -1, makes the amplitude
// infinite at that end of the grid only. Every other point follows the
// coefficients that the coefficient file holds: freqz of the file's filter
// gives them, and the read-out, the scale and the curve show them. The
// infinite point is drawn off the top of the box and read out as ∞; the
// amplitude CSV, which cannot hold it, is refused with the export's message
// and the file saved before stays. A zero at the same point cancels the
// pole: the section is then of first order and every point is finite.
TEST_F(ZemvorinTest, APoleOnTheUnitCircleIsInfiniteAtItsEndOfTheGridOnly)
{
    auto* f = start();
    struct Case { Setting s; int pole; bool cancelled; } cases[] = {
        {{-100, 25, -150, 50, 40}, 0, false},    // 1 - 1.5 + 0.5 = 0: z = 1
        {{50, 0, 100, 0, 40}, 1000, false},      // b1 = 1: z = -1
        {{50, 0, 130, 30, 40}, 1000, false},     // 1 - 1.3 + 0.3 = 0, not exact in binary
        {{-150, 50, -150, 50, 40}, 0, true},     // the zero at z = 1 cancels the pole
        {{150, 50, 150, 50, 200}, 1000, true},   // and at z = -1
    };
    const QString refused = "CSVファイルに書けない値があるため、保存できませんでした。";
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "b1=" << c.s.b1 << " b2=" << c.s.b2);
        place({20, 0, 0, 0, 40});  // a setting before, whose CSV is on disk
        const std::string before = exportTo(f->N7, "amp.csv");
        place(c.s);
        exportTo(f->N2, "section.txt");
        const std::string linear = exportTo(f->N7, "amp.csv");
        const std::string decibel = exportTo(f->N8, "db.csv");
        const QStringList messages = harness.takeMessages();

        // freqz of the filter that the coefficient file holds.
        auto py = runPython(
            "import warnings\n"
            "from scipy.signal import freqz\n"
            "v = [float(t) for t in open('" + tempPath("section.txt").toStdString() + "').read().split()]\n"
            "g, a0, a1, a2, b1, b2 = v[1:7]\n"
            "with warnings.catch_warnings():\n"
            "    warnings.simplefilter('ignore')\n"
            "    _, h = freqz([a0, a1, a2], [1, b1, b2], worN=np.arange(1001) * np.pi / 1000)\n"
            "    outputs.append(g * np.abs(h))\n",
            {});
        ASSERT_TRUE(py.ok) << py.error;
        const std::vector<double>& reference = py.outputs[0];
        int infinite = 0;
        double largest = 0;
        for (int k = 0; k <= 1000; ++k) {
            if (!std::isfinite(f->amp[k])) {
                ++infinite;
                EXPECT_EQ(k, c.pole);
                continue;
            }
            largest = std::max(largest, f->amp[k]);
            if (std::isfinite(reference[std::size_t(k)]) && k != c.pole) {
                ASSERT_NEAR(f->amp[k], reference[std::size_t(k)], 1e-9 * std::max(1.0, reference[std::size_t(k)]))
                    << k;
            }
        }
        EXPECT_EQ(infinite, c.cancelled ? 0 : 1);
        if (c.cancelled) {
            // What remains, G·(1 - a2·z^-1)/(1 - b2·z^-1), is G at every point.
            EXPECT_NEAR(f->amp[c.pole], c.s.g / 200.0, 1e-15);
            EXPECT_TRUE(messages.isEmpty());
            for (const std::string* csv : {&linear, &decibel}) {
                const CsvColumns rows = csvColumns(*csv);
                ASSERT_EQ(rows.y.size(), 1001u);
                for (std::size_t k = 0; k < 1001; ++k) {
                    const double want = reference[k];
                    if (std::isfinite(want)) {
                        ASSERT_NEAR(csv == &linear ? rows.y[k] : std::pow(10, rows.y[k] / 20), want, 5e-8) << k;
                    }
                }
            }
            continue;
        }
        // Both amplitude exports refused; the CSV saved before is untouched.
        EXPECT_EQ(messages, QStringList({refused, refused}));
        EXPECT_EQ(linear, before);

        // The read-out at the pole and next to it.
        f->ScrollBar6->setPosition(c.pole);
        const QString at = "f=" + vcl::FloatToStr(c.pole * 0.5 / 1000) + ",  |H(f)|=";
        EXPECT_EQ(f->Label16->Caption(), at + "∞");
        const int next = c.pole == 0 ? 1 : 999;
        f->ScrollBar6->setPosition(next);
        EXPECT_EQ(f->Label16->Caption(), "f=" + vcl::FloatToStr(next * 0.5 / 1000) + ",  |H(f)|=" +
                                             vcl::FormatFloat("0.#####", reference[std::size_t(next)]));
        // The scale of the finite points, the curve on it, and the curve
        // running up off the top of the box at the pole's end.
        f->ScrollBar6->setPosition(700);
        const int S = 2 * (int(largest) / 2 + 1);
        const QImage img = grabClient(f);
        EXPECT_TRUE(frameShows(img, 0.005, 0.04, vcl::IntToStr(S)));
        EXPECT_TRUE(curveAt(img, 250, H3 - H3 * f->amp[500] / S));
        const int edge = c.pole == 0 ? 0 : 496;
        EXPECT_GT(countColor(img, QRect(kPlot + QPoint(edge, 0), QSize(4, 3)), kPurple), 0);
    }
}

TEST_F(ZemvorinTest, TheMiddleOfTheB2BarIsRefusedAndChangesNothing)
{
    auto* f = start();
    f->ScrollBar4->setPosition(100);
    EXPECT_EQ(f->Label17->Caption(), "b2=0");
    EXPECT_EQ(f->section.b2, 0.0);
    EXPECT_EQ(f->adjusted, 0);
    f->ScrollBar4->setPosition(99);
    const dsp::PolarPair poles = f->poles;
    f->ScrollBar4->setPosition(100);
    EXPECT_EQ(f->ScrollBar4->Position(), 100);
    EXPECT_EQ(f->Label17->Caption(), "b2=0.99");
    EXPECT_EQ(f->section.b2, 0.99);
    EXPECT_EQ(f->poles.R, poles.R);
    f->ScrollBar4->setPosition(101);
    EXPECT_EQ(f->Label17->Caption(), "b2=1.01");
}

TEST_F(ZemvorinTest, TheMarkerMovesItsPointItsLineAndTheReadOut)
{
    auto* f = start();
    f->ScrollBar6->setPosition(1000);
    EXPECT_EQ(f->marker, 1000);
    EXPECT_EQ(f->adjusted, 0);  // the marker alone does not lift the export guard
    EXPECT_EQ(f->Label16->Caption(), "f=0.5,  |H(f)|=0.2");
    QImage img = grabClient(f);
    // At f = 0.5 the point is the left end of the real axis.
    EXPECT_EQ(img.pixelColor(kPlane + QPoint(175 - 105, 171)), QColor(Qt::black));
    EXPECT_EQ(img.pixelColor(kPlane + QPoint(175 + 105, 171)), kFace);
    f->ScrollBar6->setPosition(500);
    EXPECT_EQ(f->Label16->Caption(), "f=0.25,  |H(f)|=0.2");
    img = grabClient(f);
    EXPECT_EQ(img.pixelColor(kPlane + QPoint(175, 175 - 105)), QColor(Qt::black));
    EXPECT_GT(countColor(img, QRect(kPlot + QPoint(250, 0), QSize(1, 340)), Qt::black), 150);
}

TEST_F(ZemvorinTest, ACancelledExportNamesItsKindOfFile)
{
    auto* f = start();
    // The empty-name message of each kind of file.
    f->ScrollBar5->setPosition(41);
    harness.nextFileName("");
    f->N2->Click();
    harness.nextFileName("");
    f->N8->Click();
    EXPECT_EQ(harness.takeMessages(), QStringList({"テキストファイルを選択またはファイル名を入力して下さい。",
                                                   "CSVファイルを選択またはファイル名を入力して下さい。"}));
}

TEST_F(ZemvorinTest, TheCoefficientFileHoldsTheCoefficientsAsSet)
{
    auto* f = start();
    place({-100, 25, -120, 35, 120});  // real roots: the pairs shown do not follow
    EXPECT_EQ(exportTo(f->N2, "section"),
              "1\r\n0.60000000\r\n1.0\r\n-1.00000000\r\n0.25000000\r\n-1.20000000\r\n0.35000000\r\n");
    EXPECT_TRUE(harness.takeMessages().isEmpty());
}

TEST_F(ZemvorinTest, TheAmplitudeExportsAreFreqzOfTheSavedCoefficients)
{
    auto* f = start();
    const Setting s{-100, 25, -120, 35, 120};
    place(s);
    const auto reference = freqz({s})[0];
    const std::string linear = exportTo(f->N7, "amp.txt");  // the extension is replaced
    const std::string decibel = exportTo(f->N8, "db");
    EXPECT_TRUE(harness.takeMessages().isEmpty());
    ASSERT_EQ(reference.size(), 1001u);
    expectAmplitudeExports(csvColumns(linear), csvColumns(decibel), reference, {.decibels = within(5e-8)});
    char row[64];
    std::snprintf(row, sizeof row, "%10.8f, %10.8f\r\n", 0.0, f->amp[0]);
    EXPECT_EQ(linear.substr(0, std::strlen(row)), row);
    std::snprintf(row, sizeof row, "%10.8f, %10.8f\r\n", 0.5, 20 * std::log10(f->amp[1000]));
    EXPECT_EQ(decibel.substr(decibel.size() - std::strlen(row)), row);

    // G = 0: every amplitude is exactly 0, written as -100 dB.
    f->ScrollBar5->setPosition(0);
    const std::string zero = exportTo(f->N8, "zero.csv");
    for (double v : csvColumns(zero).y)
        ASSERT_EQ(v, -100.0);
    EXPECT_EQ(zero.find("inf"), std::string::npos);

    // A decimal-comma locale changes nothing in the files.
    f->ScrollBar5->setPosition(120);
    const std::string linearC = exportTo(f->N7, "c.csv");
    const std::string sectionC = exportTo(f->N2, "c.txt");
    if (!std::setlocale(LC_NUMERIC, "de_DE.UTF-8") && !std::setlocale(LC_NUMERIC, "de_DE.utf8"))
        GTEST_SKIP() << "no de_DE locale (tools/test.sh generates it)";
    const std::string linearDe = exportTo(f->N7, "d.csv");
    const std::string sectionDe = exportTo(f->N2, "d.txt");
    std::setlocale(LC_NUMERIC, "C");
    EXPECT_EQ(linearDe, linearC);
    EXPECT_EQ(sectionDe, sectionC);
}

TEST_F(ZemvorinTest, TheCoefficientFileFiltersASoundInIskarelAsSosfilt)
{
    auto* f = start();
    const Setting s{-100, 25, -120, 35, 119};  // real roots in both polynomials; G = 0.595
    place(s);
    exportTo(f->N2, "section.txt");
    ASSERT_TRUE(harness.takeMessages().isEmpty());

    auto* iskarel = open(iskarel::Form2);
    const auto x = richSound(6000);
    openWav(iskarel->WAV3, x, 8000);
    harness.nextFileName(tempPath("section.txt"));
    iskarel->N2->Click();
    iskarel->Button1->Click();
    EXPECT_TRUE(harness.takeMessages().isEmpty());
    ASSERT_TRUE(iskarel->cascade);
    ASSERT_EQ(iskarel->cascade->sectionCount, 1);

    auto py = runPython(
        "from scipy.signal import sosfilt\n"
        "a1, a2, b1, b2, g = inputs[1]\n"
        "sos = np.array([[1.0, a1, a2, 1.0, b1, b2]])\n"
        "y = np.trunc(g * sosfilt(sos, inputs[0]))\n"
        "outputs.append(((y.astype(np.int64) + 32768) % 65536) - 32768)\n",
        {std::vector<double>(x.begin(), x.end()), s.values()});
    ASSERT_TRUE(py.ok) << py.error;
    expectWithinOneStepWrapped(py.outputs[0], samplesOf(iskarel->outputSamples));
}

}  // namespace
