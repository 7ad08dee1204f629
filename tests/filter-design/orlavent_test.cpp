// Orlavent driven as a user would: open the design dialog from the viewer's
// menu, type the prototype, design; read the viewer's list, labels and
// picture, switch the markers and the analog curve, save the four files.
// The section is checked against the closed form of the sampled analog
// impulse response and scipy's cont2discrete(method='impulse'), the
// responses against freqz, group_delay, lfilter and freqs, and the
// coefficient file filters a sound in Iskarel as sosfilt does. The checks it
// shares with Fenwara are in iir_designer_checks.h.
#include "orlavent/Unit1.h"
#include "orlavent/Unit2.h"
#include "iskarel/Unit2.h"

#include "csv_columns.h"
#include "drawn_text.h"
#include "iir_designer_checks.h"
#include "python_reference.h"
#include "signals.h"

#include <cmath>
#include <cstdio>
#include <numbers>
#include <string>

using orlavent::Form1;
using orlavent::Form2;
using namespace testsupport;

namespace {

constexpr double pi = std::numbers::pi;

// Where the boxes lie in the viewer's client area.
const QPoint kAmplitudeFrame(260, 0);
// The inner box of a plot starts 20 pixels right of its frame and 30 below it. Curves are located
// from the inner box, axis texts from the frame.
const QPoint kAmplitude(280, 30);
const QPoint kDelayFrame(660, 0);
const QPoint kDelay(680, 30);
const QPoint kPlane(10, 25);

// Orlavent for the checks both designers share: its dialog has no choices,
// and its list shows the five zero coefficients before a design.
struct OrlaventProgram {
    // Returns the global pointer itself by reference, not a copy, so code that holds it sees the
    // form once it has been created.
    static orlavent::TForm2*& viewer() { return Form2; }
    static orlavent::TForm1*& dialog() { return Form1; }
    static void choose(orlavent::TForm1*, const Typed&) {}
    static QStringList listBeforeDesign() { return {"a0=0", "a1=0", "a2=0", "b1=0", "b2=0"}; }
    static QPoint amplitudePlot() { return kAmplitude; }
    static QPoint delayPlot() { return kDelay; }
    static constexpr const char* name = "Orlavent";
    static constexpr const char* section = "3.3.2";
};

// Runs the type-parameterised tests of IirDesignerTest with OrlaventProgram; the first argument is
// a prefix that keeps their names apart from another program's.
INSTANTIATE_TYPED_TEST_SUITE_P(Orlavent, IirDesignerTest, OrlaventProgram);

// Derives from the same fixture as the shared tests, so the tests below work with the same forms
// and add what is particular to this design method.
class OrlaventTest : public IirDesignerTest<OrlaventProgram> {
protected:
    // The impulse-invariant section of the prototype at the angular cut-off W
    // in closed form and by cont2discrete, with its responses.
    struct Reference {
        // The fields are filled by position from the Python outputs, so their order has to match
        // the list there. b and a are the closed form, b2 and a2 scipy's. The responses have 351
        // points from 0 to π, the impulse responses 101 samples.
        std::vector<double> b, a, b2, a2, amplitude, groupDelay, impulse, sampled, analog;
    };
    // Needs c1² < 4·c2, a true pole pair; otherwise wd is 0 or not a number. The sampling interval
    // is 1. For W = 1, c1 = 1.414214 and c2 = 1, sg is -0.7071 and wd 0.7071, so b1 =
    // 0.493069·0.649637/0.7071 ≈ 0.4530.
    static Reference reference(double W, double A, double c1, double c2)
    {
        auto py = runPython(
            "from scipy.signal import cont2discrete, freqz, group_delay, lfilter, freqs\n"
            "W, A, c1, c2 = inputs[0]\n"
            "sg = -c1*W/2; wd = W*np.sqrt(4*c2 - c1*c1)/2\n"
            "b = np.array([0, A*W*W*np.exp(sg)*np.sin(wd)/wd, 0])\n"
            "a = np.array([1, -2*np.exp(sg)*np.cos(wd), np.exp(2*sg)])\n"
            "bd, ad, _ = cont2discrete(([A*W*W], [1, c1*W, c2*W*W]), 1, method='impulse')\n"
            "w = np.arange(351)*np.pi/350\n"
            "_, h = freqz(b, a, worN=w)\n"
            "_, gd = group_delay((b, a), w=w)\n"
            "x = np.zeros(101); x[0] = 1\n"
            "n = np.arange(101)\n"
            "_, ha = freqs([A*W*W], [1, c1*W, c2*W*W], worN=w)\n"
            "outputs += [b, a, bd.ravel(), ad, np.abs(h), gd, lfilter(b, a, x),\n"
            "            A*W*W*np.exp(sg*n)*np.sin(wd*n)/wd, np.abs(ha)]\n",
            {{W, A, c1, c2}});
        EXPECT_TRUE(py.ok) << py.error;
        // The vectors are empty after a failure, so a caller has to check their sizes before it
        // indexes them.
        if (!py.ok)
            return {};
        const auto& o = py.outputs;
        return {o[0], o[1], o[2], o[3], o[4], o[5], o[6], o[7], o[8]};
    }
};

TEST_F(OrlaventTest, StartsWithItsSizesAndFirstPicture)
{
    start();
    EXPECT_EQ(Form2->ClientWidth(), 1060);
    EXPECT_EQ(Form2->ClientHeight(), 570);
    EXPECT_EQ(Form1->ClientWidth(), 180);
    EXPECT_EQ(Form1->ClientHeight(), 200);
    EXPECT_EQ(Form1->Button2->geometry(), QRect(30, 170, 130, 25));
    EXPECT_EQ(Form2->ListBox1->geometry(), QRect(10, 300, 180, 120));
    EXPECT_EQ(Form2->PaintBox7->geometry(), QRect(260, 300, 800, 270));
    EXPECT_EQ(Form2->result.groupDelayScale, 3);

    // Before a design: the list shows the five zero coefficients, the pole
    // pair stands at ±90° on the circle, the scale is 3.
    EXPECT_EQ(itemsOf(Form2->ListBox1), QStringList({"a0=0", "a1=0", "a2=0", "b1=0", "b2=0"}));
    const QImage img = grabClient(Form2);
    EXPECT_TRUE(showsText(img, kPlane + QPoint(37, 3), "1∠±90°", {.points = 9}));
    EXPECT_TRUE(showsText(img, kDelayFrame + QPoint(4, 24), "3", {.points = 9}));
    // The circle has its centre at (125, 125) of the plane and a radius of 105, so the pole at
    // +90° stands straight above the centre.
    EXPECT_EQ(img.pixelColor(kPlane + QPoint(125, 125 - 105)), QColor(Qt::red));
}

TEST_F(OrlaventTest, TheDesignButtonComesBackOnEveryPath)
{
    start();
    // The typed order is fs, fc, A, c1, c2. A message of "-" stands for a design without any
    // message, and an empty one for exactly one message whose text isn't compared. In the first
    // case A, c1 and c2 are all empty and only A is named, so A is examined before the other two.
    struct Case { Typed typed; QString message; } cases[] = {
        {{"1", "0", "", "", ""}, "Aを入力してください"},
        {{"1", "", "1", "1", "1"}, "fcを入力してください"},
        {{"1", "0", "1", "", "1"}, "c1を入力してください"},
        {{"1", "0", "1", "1", ""}, "c2を入力してください"},
        {{"1.5", "0", "1", "1", "1"}, ""},  // fs must be an integer: a conversion error
        {{"1", "0", "1", "2", "1"}, "無効な浮動小数点演算が行われました。"},     // c1² = 4·c2: no pole pair
        {{"1", "0", "1", "3", "1"}, "無効な浮動小数点演算が行われました。"},     // real poles
        {{"8000", "0", "1", "1.4", "1"}, "無効な浮動小数点演算が行われました。"},  // W = 0
        {{"0", "1", "1", "1.4", "1"}, "浮動小数点演算で0による除算が発生しました。"},  // fs = 0
        {{"1", "0", "1e308", "1.414214", "1"}, "浮動小数点演算でオーバーフローが発生しました。"},  // A beyond range
        {{"1", "0", "1", "1.414214", "1"}, "-"},                              // a design
    };
    for (const Case& c : cases) {
        design(c.typed);
        const QStringList m = harness.takeMessages();
        if (c.message == "-") {
            EXPECT_TRUE(m.isEmpty());
        } else {
            ASSERT_EQ(m.size(), 1) << c.message.toStdString();
            if (!c.message.isEmpty()) {
                EXPECT_EQ(m[0], c.message);
            }
        }
        // Checked after failures as well as after the design: an error that left the button
        // disabled would keep the user from trying again.
        EXPECT_TRUE(Form1->Button1->isEnabled()) << c.message.toStdString();
        // The one successful case stands last, so a failed attempt can't find the flag already set
        // by an earlier design.
        EXPECT_EQ(Form2->result.designed, c.message == "-" ? 1 : 0) << c.message.toStdString();
    }
    EXPECT_TRUE(Form2->isVisible());
}

TEST_F(OrlaventTest, TheWorkedDesignsGiveTheirSections)
{
    start();
    design({"1", "0", "1", "1.414214", "1"});
    // A reference to the viewer's result, so it shows each later design as well; the values of one
    // design have to be read before the next.
    const auto& r = Form2->result;
    // With fs 1 an fc of 0 gives W = 1, whereas with fs 8000 the same fc gives W = 0, which the
    // design refuses.
    EXPECT_EQ(r.analogW, 1.0);
    EXPECT_EQ(r.numerator[0], 0.0);
    EXPECT_NEAR(r.numerator[1], 0.452995, 5e-7);
    EXPECT_EQ(r.numerator[2], 0.0);
    EXPECT_NEAR(r.denominator[1], -0.749706, 5e-7);
    EXPECT_NEAR(r.denominator[2], 0.243117, 5e-7);
    // The radius is the root of the last coefficient: √0.243117 = 0.493069.
    EXPECT_NEAR(r.poleRadius, 0.493069, 5e-7);
    EXPECT_NEAR(r.poleAngle * 180 / pi, 40.51, 5e-3);
    // At frequency 0 the amplitude is 0.452995 / (1 - 0.749706 + 0.243117) = 0.918088. The analog
    // prototype has A/c2 = 1 there; sampling its impulse response doesn't keep that value.
    EXPECT_NEAR(r.amplitude[0], 0.918088, 5e-7);
    const QImage img = grabClient(Form2);
    EXPECT_TRUE(showsText(img, kPlane + QPoint(37, 3), "0.49∠±40.51°", {.points = 9}));

    design({"1", "0.1", "1", "1.414214", "1"});
    EXPECT_NEAR(r.analogW, 2 * pi * 0.1, 1e-15);
    EXPECT_NEAR(r.numerator[1], 0.244920, 5e-7);
    EXPECT_NEAR(r.denominator[1], -1.158046, 5e-7);
    EXPECT_NEAR(r.denominator[2], 0.411241, 5e-7);
    EXPECT_NEAR(r.amplitude[0], 0.967320, 5e-7);
    // The list calls the numerator a and the denominator b, the reverse of scipy's names. The
    // format shows up to eight decimals and drops trailing zeros, so a zero coefficient reads 0.
    EXPECT_EQ(itemsOf(Form2->ListBox1),
              QStringList({"a0=0", "a1=" + vcl::FormatFloat("0.########", r.numerator[1]), "a2=0",
                           "b1=" + vcl::FormatFloat("0.########", r.denominator[1]),
                           "b2=" + vcl::FormatFloat("0.########", r.denominator[2])}));

    // fs 8000, fc 1000: the cut-off 0.125 and W = π/4; the labels show fs/4
    // and fs/2 from the integer fs.
    design({"8000", "1000", "1", "1.414214", "1"});
    EXPECT_EQ(r.cutoff, 0.125);
    EXPECT_NEAR(r.analogW, pi / 4, 1e-15);
    EXPECT_TRUE(showsText(grabClient(Form2), kAmplitudeFrame + QPoint(188, 285), "2000", {.points = 9}));
}

TEST_F(OrlaventTest, DesignsMatchTheSampledAnalogResponse)
{
    start();
    // W is given beside the typed texts because the reference takes the angular cut-off, 2π·fc/fs,
    // which the first case with its fc of 0 doesn't follow. The last case has little damping, so
    // its impulse response dies away slowly.
    struct Case { Typed typed; double W; } cases[] = {
        {{"1", "0", "1", "1.414214", "1"}, 1.0},
        {{"1", "0.1", "2", "0.5", "1.5"}, 2 * pi * 0.1},
        {{"1", "0.3", "0.7", "1.2", "0.8"}, 2 * pi * 0.3},  // ω_d beyond π/2
        {{"44100", "3000", "1", "0.1", "1"}, 2 * pi * 3000 / 44100},
    };
    for (const Case& c : cases) {
        const Typed& t = c.typed;
        SCOPED_TRACE(std::string(t.fs) + " " + t.fc + " " + t.c1);
        design(t);
        // Has to stop here: after a refused design the comparisons below would not be about this
        // case.
        ASSERT_TRUE(harness.takeMessages().isEmpty());
        const auto& r = Form2->result;
        const Reference ref = reference(c.W, std::stod(t.A), std::stod(t.c1), std::stod(t.c2));
        ASSERT_EQ(ref.b.size(), 3u);
        ASSERT_EQ(ref.b2.size(), 3u);
        for (int j = 0; j < 3; ++j) {
            // The closed form is held to 1e-14. cont2discrete reaches the same section by another
            // route and gets a hundred times more room for rounding.
            EXPECT_NEAR(r.numerator[j], ref.b[j], 1e-14);
            EXPECT_NEAR(r.denominator[j], ref.a[j], 1e-14);
            EXPECT_NEAR(r.numerator[j], ref.b2[j], 1e-12);
            EXPECT_NEAR(r.denominator[j], ref.a2[j], 1e-12);
        }
        double largest = 0;
        for (int k = 0; k <= 350; ++k) {
            ASSERT_NEAR(r.amplitude[k], ref.amplitude[k], 1e-11) << k;
            ASSERT_NEAR(r.groupDelay[k], ref.groupDelay[k], 1e-9) << k;
            // The tolerance grows with the value above 1, since a lightly damped prototype peaks
            // well over it: with c1 = 0.1 the peak is about 10.
            ASSERT_NEAR(r.analogAmplitude[k], ref.analog[k], 1e-11 * std::max(1.0, ref.analog[k])) << k;
            largest = std::max(largest, ref.groupDelay[k]);
        }
        // Truncating and adding 1 gives a whole number strictly above the largest delay, so the
        // curve stays below the top of its plot: 2.4 gives 3, and exactly 3 would give 4.
        EXPECT_EQ(r.groupDelayScale, int(largest) + 1);
        for (int n = 0; n < 101; ++n) {
            ASSERT_NEAR(r.impulse[n], ref.impulse[n], 1e-12) << n;
            ASSERT_NEAR(r.impulse[n], ref.sampled[n], 1e-12) << n;
        }
        // The roots are a conjugate pair, so either one will do: both have the same radius, and
        // the absolute value removes the sign of the angle.
        auto py = runPython("r = np.roots(inputs[0])[0]\noutputs.append([abs(r), abs(np.angle(r))])\n", {ref.a});
        ASSERT_TRUE(py.ok) << py.error;
        EXPECT_NEAR(r.poleRadius, py.outputs[0][0], 1e-12);
        EXPECT_NEAR(r.poleAngle, py.outputs[0][1], 1e-9);
    }
}

TEST_F(OrlaventTest, CurvesReachTheRightEdge)
{
    start();
    design({"1", "0.1", "1", "1.414214", "1"});
    const auto& r = Form2->result;
    // The last segment, from point 349 to point 350, is drawn.
    const QImage img = grabClient(Form2);
    const int yEnd = int(250 - 200 * r.amplitude[349]);
    EXPECT_GT(countColor(img, QRect(kAmplitude + QPoint(356, yEnd - 2), QSize(3, 5)), QColor(Qt::blue)), 0);
    // The delay is drawn relative to the current scale, with 250 pixels for the full scale; a
    // delay of half the scale lies at 125.
    const int delayEnd = int(250 - 250 * r.groupDelay[349] / r.groupDelayScale);
    EXPECT_GT(countColor(img, QRect(kDelay + QPoint(356, delayEnd - 2), QSize(3, 5)), QColor(Qt::red)), 0);
}

TEST_F(OrlaventTest, TheFilesHoldTheSectionAndTheResponses)
{
    start();
    design({"1", "0.1", "1", "1.414214", "1"});
    const auto& r = Form2->result;
    char line[32];
    // After the two lines of 1 come the three numerator coefficients and then the last two of the
    // denominator; its leading 1 isn't written. Lines end in CR LF.
    std::string expected = "1\r\n1\r\n0.00000000\r\n";
    std::snprintf(line, sizeof line, "%10.8f\r\n", r.numerator[1]);
    expected += line;
    expected += "0.00000000\r\n";
    for (double v : {r.denominator[1], r.denominator[2]}) {
        std::snprintf(line, sizeof line, "%10.8f\r\n", v);
        expected += line;
    }
    EXPECT_EQ(exportTo(Form2->N1, "ii"), expected);
    // The expected text is built from the result itself, so this ties it to the known value
    // 0.244920 of the design.
    EXPECT_NE(expected.find("\r\n0.24492"), std::string::npos);

    const CsvColumns amplitude = csvColumns(exportTo(Form2->N3, "amp"));
    const CsvColumns delay = csvColumns(exportTo(Form2->N4, "gd"));
    const CsvColumns impulse = csvColumns(exportTo(Form2->N13, "h"));
    ASSERT_EQ(amplitude.y.size(), 351u);
    ASSERT_EQ(delay.y.size(), 351u);
    ASSERT_EQ(impulse.y.size(), 101u);
    for (int k = 0; k <= 350; ++k) {
        // The frequency column is normalised to the sampling frequency and ends at 0.5. The
        // tolerance of 5e-9 is half a unit of the eighth decimal.
        ASSERT_NEAR(amplitude.x[k], k * 0.5 / 350, 5e-9);
        ASSERT_NEAR(amplitude.y[k], r.amplitude[k], 5e-9);
        ASSERT_NEAR(delay.y[k], r.groupDelay[k], 5e-9);
    }
    EXPECT_EQ(impulse.rows[0], "0, 0.000000e+00");
    // This file uses exponent notation with six decimals, so its error is relative to the value.
    // The tiny constant keeps the bound above zero for samples that are 0, such as the first.
    for (int n = 0; n < 101; ++n)
        ASSERT_NEAR(impulse.y[n], r.impulse[n], 1e-6 * std::fabs(r.impulse[n]) + 1e-300);
    EXPECT_TRUE(harness.takeMessages().isEmpty());
}

TEST_F(OrlaventTest, TheCoefficientFileFiltersASoundInIskarelAsSosfilt)
{
    start();
    design({"8000", "1000", "1", "1.414214", "1"});
    exportTo(Form2->N1, "section.txt");
    ASSERT_TRUE(harness.takeMessages().isEmpty());

    auto* iskarel = open(iskarel::Form2);
    const auto x = richSound(6000);
    openWav(iskarel->WAV3, x, 8000);
    // The name has to be set before the click that asks for a file, and it is the one the section
    // was saved under above.
    harness.nextFileName(tempPath("section.txt"));
    iskarel->N2->Click();
    iskarel->Button1->Click();
    EXPECT_TRUE(harness.takeMessages().isEmpty());
    // Both checks come before the output is compared: the cascade must exist before it is
    // dereferenced, and the file must have been read as a single section.
    ASSERT_TRUE(iskarel->cascade);
    ASSERT_EQ(iskarel->cascade->sectionCount, 1);

    const auto& r = Form2->result;
    // The file carries only eight decimals, so the reference has to filter with the coefficients
    // rounded in the same way, not with the full ones in r.
    auto rounded = [](double v) { return std::round(v * 1e8) / 1e8; };
    // The row for sosfilt is b0, b1, b2, 1, a1, a2 in scipy's names. The output is cut towards
    // zero and then wrapped to 16 bits: 32768 becomes 65536 mod 65536 - 32768 = -32768.
    auto py = runPython(
        "from scipy.signal import sosfilt\n"
        "a1, b1, b2 = inputs[1]\n"
        "y = np.trunc(sosfilt(np.array([[0.0, a1, 0.0, 1.0, b1, b2]]), inputs[0]))\n"
        "outputs.append(((y.astype(np.int64) + 32768) % 65536) - 32768)\n",
        {std::vector<double>(x.begin(), x.end()),
         {rounded(r.numerator[1]), rounded(r.denominator[1]), rounded(r.denominator[2])}});
    ASSERT_TRUE(py.ok) << py.error;
    // A step of one is allowed because truncation turns a tiny rounding difference next to a whole
    // number into a difference of 1.
    expectWithinOneStepWrapped(py.outputs[0], samplesOf(iskarel->outputSamples));
}

}  // namespace
