// Fenwara driven as a user would: open the design dialog from the viewer's
// menu, type the prototype, choose pre-warping and the stages, design; read
// the viewer's list, labels and picture, switch the markers and the analog
// curve, save the four files. The design is checked against scipy's bilinear
// transform, freqz, group_delay, lfilter and freqs, and the coefficient file
// filters a sound in Iskarel as sosfilt does. The checks it shares with
// Orlavent are in iir_designer_checks.h.
#include "fenwara/Unit1.h"
#include "fenwara/Unit2.h"
#include "iskarel/Unit2.h"

#include "dsp/iir_design.h"

#include "csv_columns.h"
#include "drawn_text.h"
#include "iir_designer_checks.h"
#include "python_reference.h"
#include "signals.h"

#include <cmath>
#include <cstdio>
#include <numbers>
#include <optional>
#include <string>

using fenwara::Form1;
using fenwara::Form2;
using namespace testsupport;

namespace {

constexpr double pi = std::numbers::pi;

// Where the boxes lie in the viewer's client area.
const QPoint kAmplitudeFrame(260, 30);
const QPoint kAmplitude(280, 60);
const QPoint kDelayFrame(660, 30);
const QPoint kDelay(680, 60);
const QPoint kPlane(10, 40);
const QPoint kImpulse(280, 360);

// Fenwara for the checks both designers share: the dialog's pre-warping and
// stage choices are set from what is typed.
struct FenwaraProgram {
    static fenwara::TForm2*& viewer() { return Form2; }
    static fenwara::TForm1*& dialog() { return Form1; }
    static void choose(fenwara::TForm1* d, const Typed& t)
    {
        d->RadioGroup1->setItemIndex(t.prewarp ? 0 : 1);
        d->RadioGroup2->setItemIndex(t.stages - 1);
    }
    static QStringList listBeforeDesign() { return {}; }
    static constexpr const char* name = "Fenwara";
    static constexpr const char* section = "3.4.2";
    static QPoint amplitudePlot() { return kAmplitude; }
    static QPoint delayPlot() { return kDelay; }
};

INSTANTIATE_TYPED_TEST_SUITE_P(Fenwara, IirDesignerTest, FenwaraProgram);

class FenwaraTest : public IirDesignerTest<FenwaraProgram> {
protected:
    // scipy's design of the same filter. Wa is the unwarped angular cut-off;
    // W (after pre-warping) is worked out here from it.
    struct Reference {
        std::vector<double> b, a, amplitude, groupDelay, impulse, analog;
    };
    static Reference reference(double Wa, bool prewarp, double A, double c1, double c2, int stages)
    {
        auto py = runPython(
            "import warnings\n"
            "warnings.simplefilter('ignore')\n"
            "from scipy.signal import bilinear, freqz, group_delay, lfilter, freqs\n"
            "Wa, pre, A, c1, c2, st = inputs[0]\n"
            "st = int(st)\n"
            "W = 2*np.tan(Wa/2) if pre else Wa\n"
            "b, a = bilinear([A*W*W], [1, c1*W, c2*W*W], fs=1)\n"
            "w = np.arange(351)*np.pi/350\n"
            "_, h = freqz(b, a, worN=w)\n"
            "_, gd = group_delay((b, a), w=w)\n"
            "x = np.zeros(101); x[0] = 1\n"
            "for _ in range(st): x = lfilter(b, a, x)\n"
            "_, ha = freqs([A*Wa*Wa], [1, c1*Wa, c2*Wa*Wa], worN=w)\n"
            "outputs += [b, a, np.abs(h)**st, st*gd, x, np.abs(ha)**st]\n",
            {{Wa, prewarp ? 1.0 : 0.0, A, c1, c2, double(stages)}});
        EXPECT_TRUE(py.ok) << py.error;
        if (!py.ok)
            return {};
        return {py.outputs[0], py.outputs[1], py.outputs[2], py.outputs[3], py.outputs[4], py.outputs[5]};
    }
};

TEST_F(FenwaraTest, StartsWithItsSizesChoicesAndFirstPicture)
{
    start();
    EXPECT_EQ(Form2->ClientWidth(), 1060);
    EXPECT_EQ(Form2->ClientHeight(), 600);
    EXPECT_EQ(Form1->ClientWidth(), 360);
    EXPECT_EQ(Form1->ClientHeight(), 180);
    EXPECT_EQ(Form1->RadioGroup1->ItemIndex(), 1);
    EXPECT_EQ(Form1->RadioGroup2->ItemIndex(), 0);
    EXPECT_EQ(Form2->RadioGroup2->ItemIndex(), 0);
    EXPECT_EQ(Form2->PaintBox8->geometry(), QRect(280, 360, 760, 220));
    EXPECT_EQ(Form2->ListBox1->geometry(), QRect(30, 300, 210, 230));

    // Before a design: an empty list, the default pole pair on the circle at
    // ±90° with its read-out, the scale 4 and the frequency labels of fs = 1.
    EXPECT_TRUE(itemsOf(Form2->ListBox1).isEmpty());
    const QImage img = grabClient(Form2);
    EXPECT_TRUE(showsText(img, kPlane + QPoint(37, 2), "1∠±90°", {.points = 9}));
    EXPECT_TRUE(showsText(img, kDelayFrame + QPoint(4, 24), "4", {.points = 9}));
    EXPECT_TRUE(showsText(img, kDelayFrame + QPoint(188, 285), "0.25", {.points = 9}));
    EXPECT_TRUE(showsText(img, kAmplitudeFrame + QPoint(364, 285), "0.5", {.points = 9}));
    EXPECT_EQ(img.pixelColor(kPlane + QPoint(125, 125 - 105)), QColor(Qt::red));
    EXPECT_EQ(img.pixelColor(kPlane + QPoint(125, 125 + 105)), QColor(Qt::red));
}

TEST_F(FenwaraTest, TheWorkedDesignShowsItsCoefficientsAndPolePair)
{
    start();
    design({"1", "0", "1", "1.414214", "1", false, 1});
    const auto& r = Form2->result;
    EXPECT_EQ(r.analogW, 1.0);
    EXPECT_NEAR(r.cutoff, 1 / (2 * pi), 1e-15);
    EXPECT_NEAR(r.numerator[0], 0.127740, 5e-7);
    EXPECT_NEAR(r.numerator[1], 0.255479, 5e-7);
    EXPECT_NEAR(r.denominator[1], -0.766437, 5e-7);
    EXPECT_NEAR(r.denominator[2], 0.277396, 5e-7);
    EXPECT_NEAR(r.poleRadius, 0.526684, 5e-7);
    EXPECT_NEAR(r.poleAngle * 180 / pi, 43.31, 5e-3);
    EXPECT_EQ(itemsOf(Form2->ListBox1),
              QStringList({"a10=0.12773957", "a11=0.25547913", "a12=0.12773957", "b11=-0.7664374", "b12=0.27739567"}));
    const QImage img = grabClient(Form2);
    EXPECT_TRUE(showsText(img, kPlane + QPoint(37, 2), "0.53∠±43.31°", {.points = 9}));
    // The poles at 105·R·e^{±jθ} from the centre of the z-plane.
    const double px = 125 + 105 * r.poleRadius * std::cos(r.poleAngle);
    const double py = 105 * r.poleRadius * std::sin(r.poleAngle);
    EXPECT_EQ(img.pixelColor(kPlane + QPoint(int(px), int(125 - py))), QColor(Qt::red));
    EXPECT_EQ(img.pixelColor(kPlane + QPoint(int(px), int(125 + py))), QColor(Qt::red));
    EXPECT_NE(img.pixelColor(kPlane + QPoint(125, 20)), QColor(Qt::red));

    // With pre-warping: W = 2·tan(0.5).
    design({"1", "0", "1", "1.414214", "1", true, 1});
    EXPECT_NEAR(r.analogW, 1.092605, 5e-7);
    EXPECT_NEAR(r.numerator[0], 0.144105, 5e-7);
    EXPECT_NEAR(r.denominator[1], -0.677491, 5e-7);
    EXPECT_NEAR(r.denominator[2], 0.253911, 5e-7);
}

TEST_F(FenwaraTest, DesignsMatchScipysBilinearTransformAndResponses)
{
    start();
    struct Case {
        Typed typed;
        double Wa;  // the unwarped angular cut-off the typed values stand for
    } cases[] = {
        {{"1", "0", "1", "1.414214", "1", false, 1}, 1.0},
        {{"1", "0", "1", "1.414214", "1", true, 2}, 1.0},
        {{"8000", "1000", "1", "1.414214", "1", true, 3}, 2 * pi * 0.125},
        {{"1", "0.2", "1.5", "0.5", "2", false, 3}, 2 * pi * 0.2},
        {{"48000", "0.05", "0.8", "0.3", "0.9", true, 2}, 2 * pi * 0.05},  // below 0.5: already normalised
        {{"1", "0.1", "1", "3", "1", false, 2}, 2 * pi * 0.1},              // real poles
    };
    for (const Case& c : cases) {
        const Typed& t = c.typed;
        SCOPED_TRACE(std::string(t.fs) + " " + t.fc + " " + t.c1 + " " + std::to_string(t.stages));
        design(t);
        ASSERT_TRUE(harness.takeMessages().isEmpty());
        const auto& r = Form2->result;
        const Reference ref = reference(c.Wa, t.prewarp, std::stod(t.A), std::stod(t.c1), std::stod(t.c2), t.stages);
        ASSERT_EQ(ref.b.size(), 3u);
        for (int j = 0; j < 3; ++j) {
            EXPECT_NEAR(r.numerator[j], ref.b[j], 1e-13);
            EXPECT_NEAR(r.denominator[j], ref.a[j], 1e-13);
        }
        EXPECT_EQ(r.stageCount, t.stages);
        for (int k = 0; k <= 350; ++k) {
            ASSERT_NEAR(r.amplitude[k], ref.amplitude[k], 1e-11) << k;
            ASSERT_NEAR(r.analogAmplitude[k], ref.analog[k], 1e-11 * std::max(1.0, ref.analog[k])) << k;
        }
        // The group delay at ω = π is 0/0 at the double zero there: the
        // previous point's value stands in.
        double largest = 0;
        for (int k = 0; k < 350; ++k) {
            ASSERT_NEAR(r.groupDelay[k], ref.groupDelay[k], 1e-9) << k;
            largest = std::max(largest, ref.groupDelay[k]);
        }
        EXPECT_EQ(r.groupDelay[350], r.groupDelay[349]);
        EXPECT_EQ(r.groupDelayScale, int(largest) + 1);
        for (int n = 0; n < 101; ++n)
            ASSERT_NEAR(r.impulse[n], ref.impulse[n], 1e-12) << n;
        // The list shows every stage with the same five coefficients.
        const QStringList list = itemsOf(Form2->ListBox1);
        ASSERT_EQ(list.size(), 5 * t.stages);
        EXPECT_EQ(list.last(), "b" + QString::number(t.stages) + "2=" + vcl::FormatFloat("0.########", ref.a[2]));
        // The pole pair: the upper root of z² + b1·z + b2, or the real root
        // of the larger magnitude.
        auto py = runPython("r = np.roots(inputs[0]); r = r[np.argmax(np.abs(r))]\n"
                            "outputs.append([abs(r), abs(np.angle(r))])\n",
                            {ref.a});
        ASSERT_TRUE(py.ok) << py.error;
        EXPECT_NEAR(r.poleRadius, py.outputs[0][0], 1e-12);
        EXPECT_NEAR(r.poleAngle, py.outputs[0][1], 1e-9);
    }
}

TEST_F(FenwaraTest, DelaysBeyondAHundredSamplesRepeatThePreviousPoint)
{
    start();
    // c1 = 0.002: the poles lie next to the unit circle, and c2 puts their
    // angle on point 100, where the delay of one section is above 1000.
    design({"1", "0", "1", "0.002", "0.9276", false, 2});
    ASSERT_TRUE(harness.takeMessages().isEmpty());
    const auto& r = Form2->result;
    auto py = runPython("import warnings\n"
                        "warnings.simplefilter('ignore')\n"
                        "from scipy.signal import group_delay\n"
                        "_, gd = group_delay((inputs[0], inputs[1]), w=np.arange(351)*np.pi/350)\n"
                        "outputs.append(gd)\n",
                        {{r.numerator[0], r.numerator[1], r.numerator[2]}, {1.0, r.denominator[1], r.denominator[2]}});
    ASSERT_TRUE(py.ok) << py.error;
    const std::vector<double>& single = py.outputs[0];
    double expected = 0, largest = 0;
    int replaced = 0;
    for (int k = 0; k < 350; ++k) {
        if (std::fabs(single[k]) > 100)
            ++replaced;
        else
            expected = 2 * single[k];
        ASSERT_NEAR(r.groupDelay[k], expected, 1e-6 * std::max(1.0, std::fabs(expected))) << k;
        largest = std::max(largest, expected);
    }
    EXPECT_GT(replaced, 0);
    EXPECT_EQ(r.groupDelay[350], r.groupDelay[349]);
    EXPECT_EQ(r.groupDelayScale, int(largest) + 1);
}

// The pole pair shown for every kind of denominator: complex roots, two
// real roots on either side, a double root, a root at the origin.
TEST(IirPolePair, IsTheUpperRootOrTheRealRootOfTheLargerMagnitude)
{
    const std::vector<double> b1 = {-0.766437, 0.9, -1.7, 1.7, 0.3, -2.0, 0.0, 0.5};
    const std::vector<double> b2 = {0.277396, 0.5, 0.6, 0.6, -0.4, 1.0, 0.0, 0.0};
    auto py = runPython("out = []\n"
                        "for p, q in zip(inputs[0], inputs[1]):\n"
                        "    r = np.roots([1, p, q]); r = r[np.argmax(np.abs(r) + 1e-9*np.imag(r))]\n"
                        "    out += [abs(r), abs(np.angle(r))]\n"
                        "outputs.append(out)\n",
                        {b1, b2});
    ASSERT_TRUE(py.ok) << py.error;
    for (std::size_t i = 0; i < b1.size(); ++i) {
        const dsp::PolarPair pair = dsp::polePairOf(b1[i], b2[i]);
        EXPECT_NEAR(pair.R, py.outputs[0][2 * i], 1e-7) << i;
        EXPECT_NEAR(pair.theta, py.outputs[0][2 * i + 1], 1e-7) << i;
    }
}

TEST_F(FenwaraTest, TheCutoffIsNormalisedAsTyped)
{
    start();
    struct Case { const char *fs, *fc; double cutoff; } cases[] = {
        {"8000", "1000", 0.125}, {"8000", "0.3", 0.3}, {"1", "0.7", 0.7}, {"8000", "0", 1 / (2 * pi)},
        {"10", "1", 0.1},
    };
    for (const Case& c : cases) {
        design({c.fs, c.fc, "1", "1.414214", "1", true, 1});
        EXPECT_EQ(harness.takeMessages(), QStringList()) << c.fs << " " << c.fc;
        EXPECT_NEAR(Form2->result.cutoff, c.cutoff, 1e-15) << c.fs << " " << c.fc;
        EXPECT_EQ(Form2->result.fs, std::stod(c.fs));
    }
    // fs 10, fc 1, pre-warped: the amplitude at ω = 2π·0.1 (point 70) is the
    // prototype's at its cut-off, 1/√2 for c1 = √2 and c2 = 1.
    EXPECT_NEAR(Form2->result.amplitude[70], 1 / std::sqrt(2.0), 1e-6);
    EXPECT_NEAR(Form2->result.analogW, 2 * std::tan(pi * 0.1), 1e-15);
    // fs 8000, fc 1000: W = 2·tan(π/8) and the labels show fs/4 and fs/2.
    design({"8000", "1000", "1", "1.414214", "1", true, 1});
    EXPECT_NEAR(Form2->result.analogW, 0.828427, 5e-7);
    const QImage img = grabClient(Form2);
    EXPECT_TRUE(showsText(img, kAmplitudeFrame + QPoint(188, 285), "2000", {.points = 9}));
    EXPECT_TRUE(showsText(img, kDelayFrame + QPoint(364, 285), "4000", {.points = 9}));
}

TEST_F(FenwaraTest, ImpossibleValuesAreReportedAndNothingIsDrawnFromThem)
{
    start();
    design({"1", "0", "1", "1.414214", "1", false, 1});
    const double a0 = Form2->result.numerator[0];
    struct Case { Typed typed; QString report; } cases[] = {
        // W = 0: the numerator vanishes everywhere, its delay is 0/0.
        {{"1", "0.0", "1", "1.414214", "1", false, 1}, "無効な浮動小数点演算が行われました。"},
        // D = 4 + 2·c1·W + c2·W² = 0.
        {{"1", "0", "1", "-2", "0", false, 1}, "浮動小数点演算で0による除算が発生しました。"},
        {{"", "0", "1", "1", "1", false, 1}, ""},  // a conversion error
        {{"1", "0", "x", "1", "1", false, 1}, ""},
    };
    for (const Case& c : cases) {
        design(c.typed);
        const QStringList m = harness.takeMessages();
        ASSERT_EQ(m.size(), 1);
        if (!c.report.isEmpty()) {
            EXPECT_EQ(m[0], c.report);
        }
        EXPECT_EQ(Form2->result.numerator[0], a0);
    }
    // The record still holds finite values only, and the files write.
    const std::string delay = exportTo(Form2->N4, "gd");
    EXPECT_EQ(csvColumns(delay).y.size(), 351u);
    EXPECT_EQ(delay.find("nan"), std::string::npos);
}

TEST_F(FenwaraTest, TheDisplayChoiceShowsAtTheNextRepaint)
{
    start();
    design({"1", "0.1", "1", "1.414214", "1", true, 1});
    auto curveAt = [](const QImage& img, int k, double value) {
        const int x = int(k * 360.0 / 350), y = int(value);
        return countColor(img, QRect(kAmplitude.x() + x, kAmplitude.y() + y - 1, 2, 3), QColor(Qt::blue)) > 0;
    };
    const double a = Form2->result.amplitude[175];
    const double dB = 20 * std::log10(a);
    const double linearY = 250 - 200 * a, decibelY = 250 - (dB / 80 + 1) * 200;
    EXPECT_TRUE(curveAt(grabClient(Form2), 175, linearY));

    Form2->RadioGroup2->setItemIndex(1);
    QImage img = grabClient(Form2);
    EXPECT_TRUE(curveAt(img, 175, linearY));
    EXPECT_TRUE(showsText(img, kAmplitudeFrame + QPoint(8, 72), "1", {.points = 9}));

    Form2->N6->Click();  // any repaint
    img = grabClient(Form2);
    EXPECT_TRUE(curveAt(img, 175, decibelY));
    EXPECT_FALSE(curveAt(img, 175, linearY));
    EXPECT_TRUE(showsText(img, kAmplitudeFrame + QPoint(0, 270), "-80", {.points = 9}));
    EXPECT_TRUE(showsText(img, kAmplitudeFrame + QPoint(8, 72), "0", {.points = 9}));
}

TEST_F(FenwaraTest, MarkersAndTheAnalogCurveFollowTheirMenuItems)
{
    start();
    design({"1", "0.1", "4", "1.414214", "1", false, 1});
    auto blackRun = [](const QImage& img, QPoint box, int x) {
        return countColor(img, QRect(box.x() + x, box.y() + 1, 1, 248), Qt::black);
    };
    // The cut-off marker stands at the cut-off frequency (0.1 of 0.5): x = 72,
    // whatever the gain.
    Form2->N6->Click();
    QImage img = grabClient(Form2);
    EXPECT_GT(blackRun(img, kAmplitude, 72), 240);
    EXPECT_GT(blackRun(img, kDelay, 72), 240);
    EXPECT_LT(blackRun(img, kAmplitude, 144), 20);
    Form2->N7->Click();
    EXPECT_LT(blackRun(grabClient(Form2), kAmplitude, 72), 20);

    // The -3 dB line: at 250 - 200/√2 in the linear view, at 250 - 200·0.9625
    // in decibels.
    auto rowInk = [](const QImage& img, int y) {
        return countColor(img, QRect(kAmplitude.x() + 100, kAmplitude.y() + y, 200, 1), Qt::black);
    };
    Form2->N3dB1->Click();
    EXPECT_EQ(rowInk(grabClient(Form2), int(250 - 200 / std::sqrt(2.0))), 200);
    Form2->RadioGroup2->setItemIndex(1);
    Form2->N3dB1->Click();  // setting it again repaints
    EXPECT_EQ(rowInk(grabClient(Form2), int(250 - 200 * 0.9625)), 200);
    Form2->N3dB2->Click();
    EXPECT_LT(rowInk(grabClient(Form2), int(250 - 200 * 0.9625)), 20);

    // The prototype's curve, dashed teal, only while shown; a new design keeps
    // the switches.
    const QRect plot(kAmplitude, QSize(360, 250));
    EXPECT_EQ(countColor(grabClient(Form2), plot, kTeal), 0);
    Form2->N11->Click();
    EXPECT_GT(countColor(grabClient(Form2), plot, kTeal), 100);
    design({"1", "0.2", "1", "1.414214", "1", false, 1});
    EXPECT_EQ(Form2->flags.showAnalog, 1);
    EXPECT_GT(countColor(grabClient(Form2), plot, kTeal), 100);
    Form2->N12->Click();
    EXPECT_EQ(countColor(grabClient(Form2), plot, kTeal), 0);
}

TEST_F(FenwaraTest, TheImpulseStemsStandOnTheTimeAxis)
{
    start();
    design({"1", "0.1", "1", "1.414214", "1", false, 1});
    const auto& r = Form2->result;
    const QImage img = grabClient(Form2);
    const double h = 0.8 * 220 / 3, d = 660.0 / 50;
    int checked = 0;
    for (int n = 0; n <= 50; ++n) {
        if (std::fabs(r.impulse[n] * h) < 6)
            continue;
        const int x = int(50 + n * d), y = int(110 - h * r.impulse[n] / 2);
        EXPECT_EQ(img.pixelColor(kImpulse + QPoint(x, y)), QColor(0, 128, 0)) << n;
        ++checked;
    }
    EXPECT_GE(checked, 4);
    EXPECT_TRUE(showsText(img, kImpulse + QPoint(22, 44), "1", {.points = 9, .background = vcl::clWhite}));
}

TEST_F(FenwaraTest, TheFilesHoldTheCascadeAndTheResponses)
{
    start();
    design({"1", "0", "1", "1.414214", "1", false, 3});
    const auto& r = Form2->result;
    const std::string coefficients = exportTo(Form2->N1, "design");
    std::string expected = "3\r\n1\r\n";
    char line[32];
    for (int s = 0; s < 3; ++s) {
        for (double v : {r.numerator[0], r.numerator[1], r.numerator[2], r.denominator[1], r.denominator[2]}) {
            std::snprintf(line, sizeof line, "%10.8f\r\n", v);
            expected += line;
        }
    }
    EXPECT_EQ(coefficients, expected);
    EXPECT_EQ(itemsOf(Form2->ListBox1).size(), 15);

    const CsvColumns amplitude = csvColumns(exportTo(Form2->N3, "amp.txt"));
    const CsvColumns delay = csvColumns(exportTo(Form2->N4, "gd"));
    ASSERT_EQ(amplitude.y.size(), 351u);
    ASSERT_EQ(delay.y.size(), 351u);
    for (int k = 0; k <= 350; ++k) {
        ASSERT_NEAR(amplitude.x[k], k * 0.5 / 350, 5e-9);
        ASSERT_NEAR(amplitude.y[k], r.amplitude[k], 5e-9);
        ASSERT_NEAR(delay.y[k], r.groupDelay[k], 5e-9);
    }
    EXPECT_EQ(amplitude.rows[0], "0.00000000, 1.00000000");
    const std::string impulse = exportTo(Form2->N13, "h.csv");
    const CsvColumns rows = csvColumns(impulse);
    ASSERT_EQ(rows.y.size(), 101u);
    std::snprintf(line, sizeof line, "100, %e\r\n", r.impulse[100]);
    EXPECT_EQ(impulse.substr(impulse.size() - std::strlen(line)), line);
    std::snprintf(line, sizeof line, "0, %e\r\n", r.impulse[0]);
    EXPECT_EQ(impulse.substr(0, std::strlen(line)), line);
    EXPECT_TRUE(harness.takeMessages().isEmpty());

    // A cancelled dialog names the kind of file and writes nothing.
    harness.nextFileName("");
    Form2->N3->Click();
    harness.nextFileName("");
    Form2->N1->Click();
    EXPECT_EQ(harness.takeMessages(), QStringList({"CSVファイルを選択またはファイル名を入力して下さい。",
                                                   "テキストファイルを選択またはファイル名を入力して下さい。"}));
}

TEST_F(FenwaraTest, TheCoefficientFileFiltersASoundInIskarelAsSosfilt)
{
    start();
    design({"8000", "1000", "1", "1.414214", "1", true, 2});
    exportTo(Form2->N1, "lowpass.txt");
    ASSERT_TRUE(harness.takeMessages().isEmpty());

    auto* iskarel = open(iskarel::Form2);
    const auto x = richSound(6000);
    openWav(iskarel->WAV3, x, 8000);
    harness.nextFileName(tempPath("lowpass.txt"));
    iskarel->N2->Click();
    iskarel->Button1->Click();
    EXPECT_TRUE(harness.takeMessages().isEmpty());
    ASSERT_TRUE(iskarel->cascade);
    ASSERT_EQ(iskarel->cascade->sectionCount, 2);

    const auto& r = Form2->result;
    auto rounded = [](double v) { return std::round(v * 1e8) / 1e8; };  // as the file carries them
    auto py = runPython(
        "from scipy.signal import sosfilt\n"
        "row = list(inputs[1][:3]) + [1.0] + list(inputs[1][3:])\n"
        "y = np.trunc(sosfilt(np.array([row, row]), inputs[0]))\n"
        "outputs.append(((y.astype(np.int64) + 32768) % 65536) - 32768)\n",
        {std::vector<double>(x.begin(), x.end()),
         {rounded(r.numerator[0]), rounded(r.numerator[1]), rounded(r.numerator[2]), rounded(r.denominator[1]),
          rounded(r.denominator[2])}});
    ASSERT_TRUE(py.ok) << py.error;
    expectWithinOneStepWrapped(py.outputs[0], samplesOf(iskarel->outputSamples));
}

// The program as it starts: the dialog is created hidden, comes back with
// its values after its caption's close button, and the viewer's Exit ends
// the program with the dialog open.
TEST_F(FenwaraTest, TheDialogHidesAndComesBackAndTheViewerEndsTheProgram)
{
    bool hiddenAtStart = false, shown = false, hiddenAfterClose = false, keptValues = false;
    const auto result = runProgram([] { return ui::startApplication(Form2, Form1); }, [&] {
        hiddenAtStart = Form2->isVisible() && !Form1->isVisible();
        design({"1", "0.2", "2", "1", "1", true, 2});
        shown = Form1->isVisible() && Form2->result.designed == 1;
        Form1->close();
        hiddenAfterClose = !Form1->isVisible() && Form2->isVisible();
        Form2->N8->Click();
        keptValues = Form1->isVisible() && Form1->Edit2->Text() == "2" && Form1->RadioGroup1->ItemIndex() == 0 &&
                     Form1->RadioGroup2->ItemIndex() == 1;
        Form2->N2->Click();
    });
    EXPECT_EQ(result, std::optional<int>(0));
    EXPECT_TRUE(hiddenAtStart);
    EXPECT_TRUE(shown);
    EXPECT_TRUE(hiddenAfterClose);
    EXPECT_TRUE(keptValues);
    EXPECT_FALSE(Form2->isVisible());
}

}  // namespace
