// Yostrane driven as a user would: place the pairs and the gain with the
// scroll bars, move the marker, read the labels and the picture, save the
// section and the amplitude; the coefficient file filters a sound in Iskarel
// as scipy's sosfilt does.
#include "yostrane/Unit2.h"
#include "iskarel/Unit2.h"

#include "csv_columns.h"
#include "platform/text.h"
#include "program_test.h"
#include "python_reference.h"
#include "response_export.h"
#include "signals.h"

#include <QMenu>

#include <clocale>
#include <cmath>
#include <cstring>
#include <numbers>

using yostrane::Form2;
using namespace testsupport;

namespace {

constexpr double pi = std::numbers::pi;

// Where the boxes lie in the client area.
const QPoint kPlane(10, 9);
const QPoint kPlot(340, 40);

class YostraneTest : public testsupport::ProgramTest {
protected:
    yostrane::TForm2* start() { return open(Form2); }

    // Radii and gain in hundredths, angles in degrees, as the bars take them.
    void place(int rz, int thetaZ, int rp, int thetaP, int gain)
    {
        Form2->ScrollBar1->setPosition(rz);
        Form2->ScrollBar2->setPosition(thetaZ);
        Form2->ScrollBar3->setPosition(rp);
        Form2->ScrollBar4->setPosition(thetaP);
        Form2->ScrollBar6->setPosition(gain);
    }

    // G·|H| of the section by scipy's freqz on the 381 points.
    std::vector<double> freqz(double rz, double thetaZ, double rp, double thetaP, double gain)
    {
        auto py = runPython(
            "from scipy.signal import freqz\n"
            "rz, tz, rp, tp, g = inputs[0]\n"
            "_, h = freqz([1, -2*rz*np.cos(tz), rz*rz], [1, -2*rp*np.cos(tp), rp*rp], worN=np.arange(381)*np.pi/380)\n"
            "outputs.append(g * np.abs(h))\n",
            {{rz, thetaZ, rp, thetaP, gain}});
        EXPECT_TRUE(py.ok) << py.error;
        return py.ok ? py.outputs[0] : std::vector<double>(381);
    }

    std::vector<double> amplitude() const { return std::vector<double>(Form2->amp, Form2->amp + 381); }

    // The export through its menu item, the name typed as given; the file
    // written carries the export's extension.
    std::string exportTo(vcl::TMenuItem* item, const QString& name)
    {
        harness.nextFileName(tempPath(name));
        item->Click();
        const char* extension = item == Form2->N2 ? ".txt" : ".csv";
        return textOf(readBytes(vcl::ChangeFileExt(tempPath(name), extension)));
    }

    // Whether the curve (grey, two pixels wide) passes through pixel y of the
    // plot's column x, give or take a pixel.
    bool curveAt(const QImage& img, int x, int y) const
    {
        return countColor(img, QRect(kPlot.x() + x, kPlot.y() + y - 1, 1, 3), QColor(128, 128, 128)) > 0;
    }
};

TEST_F(YostraneTest, StartsWithItsControlsAndMenusAsLaidOut)
{
    auto* f = start();
    EXPECT_EQ(f->Caption(), "Yostrane");
    EXPECT_EQ(f->ClientWidth(), 880);
    EXPECT_EQ(f->ClientHeight(), 530);
    EXPECT_EQ(f->PaintBox1->geometry(), QRect(10, 9, 280, 280));
    EXPECT_EQ(f->PaintBox2->geometry(), QRect(320, 10, 540, 420));
    EXPECT_EQ(f->PaintBox3->geometry(), QRect(340, 40, 510, 370));
    EXPECT_EQ(f->ScrollBar5->geometry(), QRect(315, 450, 560, 20));
    struct Bar { vcl::TScrollBar* bar; int max, position; } bars[] = {
        {f->ScrollBar1, 200, 0}, {f->ScrollBar2, 180, 0}, {f->ScrollBar3, 100, 0},
        {f->ScrollBar4, 180, 0}, {f->ScrollBar5, 380, 0}, {f->ScrollBar6, 200, 100},
    };
    for (const Bar& b : bars) {
        EXPECT_EQ(b.bar->Min(), 0);
        EXPECT_EQ(b.bar->Max(), b.max);
        EXPECT_EQ(b.bar->Position(), b.position);
    }
    EXPECT_EQ(f->ScrollBar1->cursor().shape(), Qt::PointingHandCursor);
    EXPECT_EQ(f->Label3->Caption(), "Rz=0.0");
    EXPECT_EQ(f->Label8->Caption(), "θz=0.0°");
    EXPECT_EQ(f->Label15->Caption(), "Rp=0.0");
    EXPECT_EQ(f->Label17->Caption(), "θp=0.0°");
    EXPECT_EQ(f->Label16->Caption(), "G=1.0");
    EXPECT_EQ(f->SaveDialog1->Filter, "テキストファイル|*.txt");
    EXPECT_EQ(f->SaveDialog2->Filter, "CSVファイル|*.csv");
    // The constructor sends no Tab key-up; the paint reads the box sizes.
    EXPECT_EQ(harness.tabKeyUps(), 0);
    EXPECT_EQ(f->W1, 280.0);
    EXPECT_EQ(f->H3, 370.0);
    expectMenuPaths({
        {f->N2, "フィルタ係数保存"}, {f->N7, "振幅特性保存/リニア"}, {f->N8, "振幅特性保存/デシベル"},
        {f->N1, "終了"}, {f->N5, "ヘルプ/使用方法"}, {f->N6, "ヘルプ/このソフトウェアについて"},
    });
}

TEST_F(YostraneTest, AtStartTheAmplitudeIsOneAndTheGuidesRunFromTheCentre)
{
    auto* f = start();
    for (double a : amplitude())
        ASSERT_EQ(a, 1.0);
    const QImage img = grabClient(f);
    // The curve runs level with the middle tick (scale 2): y = 370 - 370/2.
    for (int x : {1, 100, 255, 500})
        EXPECT_TRUE(curveAt(img, x, 185)) << x;
    // The marker's point at (W1/2 + 0.3·W1, H1/2), green; the dotted guide
    // from the centre runs along the real axis to it.
    EXPECT_EQ(img.pixelColor(kPlane + QPoint(224, 140)), QColor(0, 128, 0));
    EXPECT_GT(countColor(img, QRect(kPlane + QPoint(146, 140), QSize(72, 1)), Qt::black), 15);
    // All four marks lie on the centre, the blue squares drawn last.
    EXPECT_EQ(img.pixelColor(kPlane + QPoint(140, 136)), QColor(Qt::blue));
    // The dashed green marker line at x = 0 of the plot, the zero-pair
    // legend's blue square, the pole legend's red circle.
    EXPECT_GT(countColor(img, QRect(kPlot.x(), kPlot.y(), 2, 370), QColor(0, 128, 0)), 100);
    EXPECT_EQ(img.pixelColor(kPlane + QPoint(int(0.035 * 280), int(0.095 * 280))), QColor(Qt::blue));
    EXPECT_EQ(img.pixelColor(kPlane + QPoint(int(0.035 * 280), int(0.045 * 280))), QColor(Qt::red));
}

TEST_F(YostraneTest, SlidersSetThePairsTheGainAndTheirReadOuts)
{
    auto* f = start();
    place(150, 120, 99, 45, 37);
    EXPECT_EQ(f->Label3->Caption(), "Rz=1.5");
    EXPECT_EQ(f->Label8->Caption(), "θz=120°");
    EXPECT_EQ(f->Label15->Caption(), "Rp=0.99");
    EXPECT_EQ(f->Label17->Caption(), "θp=45°");
    EXPECT_EQ(f->Label16->Caption(), "G=0.37");
    EXPECT_DOUBLE_EQ(f->zeros.theta, 120 * pi / 180);
    EXPECT_EQ(f->poles.R, 0.99);
    EXPECT_EQ(f->G, 0.37);
    EXPECT_EQ(f->adjusted, 1);
    f->ScrollBar1->setPosition(7);
    EXPECT_EQ(f->Label3->Caption(), "Rz=0.07");
}

TEST_F(YostraneTest, TheAmplitudeIsFreqzOfTheSection)
{
    auto* f = start();
    struct Case { int rz, tz, rp, tp, g; } cases[] = {
        {0, 0, 99, 90, 100},
        {100, 180, 50, 0, 50},
        {137, 61, 88, 150, 171},
        {200, 0, 99, 180, 200},
    };
    for (const Case& c : cases) {
        place(c.rz, c.tz, c.rp, c.tp, c.g);
        const auto reference = freqz(c.rz / 100.0, c.tz * pi / 180, c.rp / 100.0, c.tp * pi / 180, c.g / 100.0);
        const auto got = amplitude();
        for (std::size_t k = 0; k < got.size(); ++k)
            ASSERT_NEAR(got[k], reference[k], 1e-10 * std::max(1.0, reference[k])) << k;
    }
    (void)f;
}

TEST_F(YostraneTest, ThePolePairNextToTheCircleGivesTheWorkedPeakAndItsScale)
{
    auto* f = start();
    place(0, 0, 99, 90, 100);
    EXPECT_NEAR(f->amp[190], 1 / (1 - 0.9801), 1e-9);  // about 50.25
    // Scale 52 (labels 0, 26, 52): the peak at x = 190·510/380 stands at
    // y = 370 - 370·50.25/52, and the curve at f = 0 at 370 - 370·amp[0]/52.
    const QImage img = grabClient(f);
    EXPECT_TRUE(curveAt(img, 255, int(370 - 370 * f->amp[190] / 52)));
    EXPECT_TRUE(curveAt(img, 1, int(370 - 370 * f->amp[1] / 52)));

    // The pole pair moved onto the unit circle: nothing is recomputed, the
    // last curve stays and is drawn on the scale 2.
    const auto before = amplitude();
    f->ScrollBar3->setPosition(100);
    EXPECT_EQ(f->Label15->Caption(), "Rp=1");
    EXPECT_EQ(amplitude(), before);
    const QImage onCircle = grabClient(f);
    EXPECT_TRUE(curveAt(onCircle, 1, int(370 - 370 * f->amp[1] / 2)));
    EXPECT_FALSE(curveAt(onCircle, 255, int(370 - 370 * f->amp[190] / 52)));
}

TEST_F(YostraneTest, TheMarkerMovesItsLineAndItsPointOnTheCircle)
{
    auto* f = start();
    f->ScrollBar5->setPosition(380);
    EXPECT_EQ(f->marker, 380);
    EXPECT_EQ(f->adjusted, 0);  // the marker alone does not lift the export guard
    const QImage img = grabClient(f);
    // At f = 0.5 the point is the left end of the real axis.
    EXPECT_EQ(img.pixelColor(kPlane + QPoint(140 - 84, 140)), QColor(0, 128, 0));
    EXPECT_EQ(img.pixelColor(kPlane + QPoint(224, 140)).green() == 128 &&
                  img.pixelColor(kPlane + QPoint(224, 140)).red() == 0,
              false);
    // Its line stands on the right edge of the plot, outside the box; at
    // f = 0.25 it stands in the middle.
    EXPECT_EQ(countColor(img, QRect(kPlot.x(), kPlot.y(), 510, 370), QColor(0, 128, 0)), 0);
    f->ScrollBar5->setPosition(190);
    EXPECT_GT(countColor(grabClient(f), QRect(kPlot.x() + 255, kPlot.y(), 1, 370), QColor(0, 128, 0)), 100);
}

TEST_F(YostraneTest, TheCoefficientFileHoldsTheSectionInSevenLines)
{
    auto* f = start();
    place(100, 180, 50, 0, 50);
    const std::string text = exportTo(f->N2, "section");
    EXPECT_TRUE(harness.takeMessages().isEmpty());
    EXPECT_EQ(text, "1\r\n0.50000000\r\n1.0\r\n2.00000000\r\n1.00000000\r\n-1.00000000\r\n0.25000000\r\n");
    EXPECT_EQ(f->section.a1, 2.0);
    EXPECT_EQ(f->section.b2, 0.25);
}

TEST_F(YostraneTest, TheAmplitudeExportsAreTheLastPaintsValuesAsFreqzGivesThem)
{
    auto* f = start();
    place(137, 61, 88, 150, 171);
    const auto reference = freqz(1.37, 61 * pi / 180, 0.88, 150 * pi / 180, 1.71);
    const std::string linear = exportTo(f->N7, "amp.txt");  // the extension is replaced
    const std::string decibel = exportTo(f->N8, "db");
    EXPECT_TRUE(harness.takeMessages().isEmpty());
    ASSERT_EQ(reference.size(), 381u);
    expectAmplitudeExports(csvColumns(linear), csvColumns(decibel), reference);
    // The rows as printf writes them, the last one with its CR LF too.
    char row[64];
    std::snprintf(row, sizeof row, "%10.8f, %10.8f\r\n", 0.0, f->amp[0]);
    EXPECT_EQ(linear.substr(0, std::strlen(row)), row);
    std::snprintf(row, sizeof row, "%10.8f, %10.8f\r\n", 0.5, 20 * std::log10(f->amp[380]));
    EXPECT_EQ(decibel.substr(decibel.size() - std::strlen(row)), row);
}

TEST_F(YostraneTest, AZeroAmplitudeExportsTheFloorNeverMinusInfinity)
{
    auto* f = start();
    f->ScrollBar6->setPosition(0);
    EXPECT_EQ(f->Label16->Caption(), "G=0");
    const std::string decibel = exportTo(f->N8, "zero.csv");
    const CsvColumns d = csvColumns(decibel);
    ASSERT_EQ(d.y.size(), 381u);
    for (double v : d.y)
        ASSERT_EQ(v, -100.0);
    EXPECT_EQ(decibel.substr(0, 27), "0.00000000, -100.00000000\r\n");
    EXPECT_EQ(decibel.find("inf"), std::string::npos);
    EXPECT_EQ(decibel.find("nan"), std::string::npos);
}

TEST_F(YostraneTest, ExportsKeepTheirPointUnderADecimalCommaLocale)
{
    auto* f = start();
    place(100, 180, 50, 0, 50);
    const std::string coefficients = exportTo(f->N2, "c.txt");
    const std::string linear = exportTo(f->N7, "c.csv");
    if (!std::setlocale(LC_NUMERIC, "de_DE.UTF-8") && !std::setlocale(LC_NUMERIC, "de_DE.utf8"))
        GTEST_SKIP() << "no de_DE locale (tools/test.sh generates it)";
    const std::string coefficientsDe = exportTo(f->N2, "d.txt");
    const std::string linearDe = exportTo(f->N7, "d.csv");
    std::setlocale(LC_NUMERIC, "C");
    EXPECT_EQ(coefficientsDe, coefficients);
    EXPECT_EQ(linearDe, linear);
}

TEST_F(YostraneTest, ACancelShowsTheEmptyNameMessageAndLeavesTheEarlierFile)
{
    auto* f = start();
    place(30, 40, 50, 60, 70);
    const std::string first = exportTo(f->N7, "keep.csv");
    harness.nextFileName("");
    f->N7->Click();
    harness.nextFileName("");
    f->N2->Click();
    EXPECT_EQ(harness.takeMessages(), QStringList({"CSVファイルを選択またはファイル名を入力して下さい。",
                                                   "テキストファイルを選択またはファイル名を入力して下さい。"}));
    EXPECT_EQ(textOf(readBytes(tempPath("keep.csv"))), first);
    // Saving again to the same name replaces it whole.
    f->ScrollBar6->setPosition(0);
    const std::string second = exportTo(f->N7, "keep.csv");
    EXPECT_EQ(second.size(), first.size());
    EXPECT_NE(second, first);
}

TEST_F(YostraneTest, TheCoefficientFileFiltersASoundInIskarelAsSosfilt)
{
    auto* f = start();
    place(100, 150, 93, 40, 37);  // a notch near f = 0.42, a resonance near f = 0.11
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

    const dsp::SecondOrderSection s = dsp::sectionOf(f->zeros, f->poles);
    auto py = runPython(
        "from scipy.signal import sosfilt\n"
        "a1, a2, b1, b2, g = inputs[1]\n"
        "sos = np.array([[1.0, a1, a2, 1.0, b1, b2]])\n"
        "y = np.trunc(g * sosfilt(sos, inputs[0]))\n"
        "outputs.append(((y.astype(np.int64) + 32768) % 65536) - 32768)\n",
        {std::vector<double>(x.begin(), x.end()),
         // the numbers as the file carries them, eight decimals
         {std::round(s.a1 * 1e8) / 1e8, std::round(s.a2 * 1e8) / 1e8, std::round(s.b1 * 1e8) / 1e8,
          std::round(s.b2 * 1e8) / 1e8, 0.37}});
    ASSERT_TRUE(py.ok) << py.error;
    expectWithinOneStepWrapped(py.outputs[0], samplesOf(iskarel->outputSamples));
}

}  // namespace
