// Rostaval driven as a user would: set the taps with the scroll bars, move
// the marker, type a sampling frequency, read the labels, the plots' texts
// and curves, and save the four CSV files; the responses are checked against
// scipy's freqz and group_delay.
#include "rostaval/Unit2.h"

#include "drawn_text.h"
#include "platform/text.h"
#include "program_test.h"
#include "python_reference.h"

#include <QMenu>

#include <clocale>
#include <cmath>
#include <cstring>
#include <numbers>

using rostaval::Form2;
using namespace testsupport;

namespace {

constexpr double pi = std::numbers::pi;

// Where the boxes lie in the client area: the outer boxes, 450 × 280, and
// the inner ones, 400 × 240.
const QPoint kImpulseOuter(180, 10), kImpulse(215, 30);
const QPoint kAmplitudeOuter(630, 10), kAmplitude(665, 30);
const QPoint kPhaseOuter(180, 290), kPhase(215, 310);
const QPoint kDelayOuter(630, 290), kDelay(665, 310);
constexpr double Wo = 450, Ho = 280, W = 400, H = 240;

const QString kGuard = "インパルス応答を動かして，周波数特性を調整して下さい。";
const QString kNoName = "CSVファイル名を選択または入力して下さい。";

std::string textOf(const std::vector<unsigned char>& bytes)
{
    return std::string(bytes.begin(), bytes.end());
}

// The rows of a CSV file, each without its CR LF; false when a line does not
// end in CR LF.
bool rowsOf(const std::string& text, std::vector<std::string>& rows)
{
    rows.clear();
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t end = text.find("\r\n", at);
        if (end == std::string::npos)
            return false;
        rows.push_back(text.substr(at, end - at));
        at = end + 2;
    }
    return true;
}

// The point of an outer box at the fractions of its size where a text of the
// plots is drawn.
QPoint at(QPoint outer, double fx, double fy)
{
    return outer + QPoint(int(fx * Wo), int(fy * Ho));
}

struct Reference {
    std::vector<double> amplitude, phase, groupDelay;
};

class RostavalTest : public testsupport::ProgramTest {
protected:
    rostaval::TForm2* start() { return open(Form2); }

    vcl::TScrollBar* bar(int n) const
    {
        vcl::TScrollBar* bars[] = {Form2->ScrollBar1, Form2->ScrollBar2, Form2->ScrollBar3, Form2->ScrollBar4,
                                   Form2->ScrollBar5, Form2->ScrollBar6, Form2->ScrollBar7};
        return bars[n];
    }

    // The taps in hundredths, as the bars take them.
    void setTaps(std::initializer_list<int> hundredths)
    {
        int n = 0;
        for (int v : hundredths)
            bar(n++)->setPosition(v);
    }

    void typeRate(const QString& text)
    {
        Form2->Edit1->setText(text);
        Form2->Button1->Click();
    }

    // |H|, arg H by freqz and the group delay by group_delay on the 401
    // points, for the taps the window holds.
    Reference reference()
    {
        auto py = runPython(
            "import warnings\n"
            "from scipy.signal import freqz, group_delay\n"
            "w = np.arange(401) * np.pi / 400\n"
            "_, h = freqz(inputs[0], [1.0], worN=w)\n"
            "outputs.append(np.abs(h))\n"
            "outputs.append(np.angle(h))\n"
            "with warnings.catch_warnings():\n"
            "    warnings.simplefilter('ignore')\n"
            "    _, gd = group_delay((inputs[0], [1.0]), w=w)\n"
            "outputs.append(gd)\n",
            {std::vector<double>(Form2->h, Form2->h + 7)});
        EXPECT_TRUE(py.ok) << py.error;
        if (!py.ok)
            return {std::vector<double>(401), std::vector<double>(401), std::vector<double>(401)};
        return {py.outputs[0], py.outputs[1], py.outputs[2]};
    }

    // The export through its menu item, the name typed as given; the file
    // written is read under the ".csv" name.
    std::string exportTo(vcl::TMenuItem* item, const QString& name)
    {
        harness.nextFileName(tempPath(name));
        item->Click();
        return textOf(readBytes(vcl::ChangeFileExt(tempPath(name), ".csv")));
    }

    // Pixels of a colour in column x (inner-box coordinates) of a box,
    // within a pixel of height y.
    static bool inkAt(const QImage& img, QPoint box, int x, int y, QColor colour)
    {
        return countColor(img, QRect(box.x() + x, box.y() + y - 1, 1, 3), colour) > 0;
    }
};

TEST_F(RostavalTest, StartsWithItsControlsAndMenusAsLaidOut)
{
    auto* f = start();
    EXPECT_EQ(f->Caption(), "Rostaval");
    EXPECT_EQ(f->ClientWidth(), 1100);
    EXPECT_EQ(f->ClientHeight(), 630);
    struct Box { vcl::TPaintBox* box; QPoint at; QSize size; } boxes[] = {
        {f->PaintBox5, kImpulseOuter, {450, 280}}, {f->PaintBox6, kImpulse, {400, 240}},
        {f->PaintBox1, kAmplitudeOuter, {450, 280}}, {f->PaintBox2, kAmplitude, {400, 240}},
        {f->PaintBox3, kPhaseOuter, {450, 280}}, {f->PaintBox4, kPhase, {400, 240}},
        {f->PaintBox7, kDelayOuter, {450, 280}}, {f->PaintBox8, kDelay, {400, 240}},
    };
    for (const Box& b : boxes)
        EXPECT_EQ(b.box->geometry(), QRect(b.at, b.size)) << b.box->objectName().toStdString();
    // The constructor caches the eight boxes' sizes and sends one Tab key-up.
    EXPECT_EQ(harness.tabKeyUps(), 1);
    EXPECT_EQ(f->W1, 450.0);
    EXPECT_EQ(f->H2, 240.0);
    EXPECT_EQ(f->W5, 450.0);
    EXPECT_EQ(f->H8, 240.0);

    vcl::TLabel* tapLabels[] = {f->Label8, f->Label9, f->Label10, f->Label11, f->Label12, f->Label13, f->Label14};
    const int barY[] = {60, 120, 180, 250, 320, 390, 460};
    for (int n = 0; n < 7; ++n) {
        EXPECT_EQ(bar(n)->geometry(), QRect(16, barY[n], 150, 15));
        EXPECT_EQ(bar(n)->Min(), -100);
        EXPECT_EQ(bar(n)->Max(), 100);
        EXPECT_EQ(bar(n)->Position(), 0);
        EXPECT_EQ(bar(n)->cursor().shape(), Qt::PointingHandCursor);
        EXPECT_EQ(bar(n)->orientation(), Qt::Horizontal);
        EXPECT_EQ(tapLabels[n]->Caption(), "h" + QString::number(n) + "=0");
    }
    EXPECT_EQ(f->ScrollBar8->geometry(), QRect(640, 580, 450, 20));
    EXPECT_EQ(f->ScrollBar8->Max(), 400);
    EXPECT_EQ(f->ScrollBar8->orientation(), Qt::Horizontal);
    EXPECT_EQ(f->Panel1->lineWidth(), 2);
    EXPECT_EQ(f->Panel2->frameShadow(), QFrame::Sunken);
    EXPECT_EQ(f->Edit1->Text(), "1");
    EXPECT_EQ(f->Button1->Caption(), "更新");
    EXPECT_EQ(f->Label29->Caption(), "サンプリング周波数");
    EXPECT_EQ(f->SaveDialog1->Filter, "CSVファイル|*.csv");
    expectMenuPaths({
        {f->N3, "振幅特性保存"}, {f->N4, "位相特性保存"}, {f->N5, "群遅延特性保存"}, {f->N6, "インパルス応答保存"},
        {f->N1, "終了"}, {f->N7, "ヘルプ/使用方法"}, {f->N8, "ヘルプ/このソフトウェアについて"},
    });
}

TEST_F(RostavalTest, AtStartEverythingIsZeroOnTheSmallestScalesAndExportsAreRefused)
{
    auto* f = start();
    for (int k = 0; k <= 400; ++k) {
        ASSERT_EQ(f->amp[k], 0.0);
        ASSERT_EQ(f->phase[k], 0.0);
        ASSERT_EQ(f->gd[k], 0.0);
    }
    EXPECT_EQ(f->Label30->Caption(), "f=0,   |H(f)|=0,   τ(f)=0");
    const QImage img = grabClient(f);
    // The scales beside each box, then the titles above them.
    struct Label { QPoint outer; double fx, fy; const char* text; } labels[] = {
        {kAmplitudeOuter, 0.05, 0.05, "2"}, {kAmplitudeOuter, 0.05, 0.48, "1"}, {kAmplitudeOuter, 0.05, 0.9, "0"},
        {kDelayOuter, 0.05, 0.05, "1"}, {kDelayOuter, 0.05, 0.48, "0"}, {kDelayOuter, 0.04, 0.9, "-1"},
        {kPhaseOuter, 0.02, 0.05, "180°"}, {kPhaseOuter, 0.01, 0.9, "-180°"},
        {kImpulseOuter, 0.45, 0.01, "インパルス応答"}, {kAmplitudeOuter, 0.48, 0.01, "振幅特性"},
        {kPhaseOuter, 0.48, 0.01, "位相特性"}, {kDelayOuter, 0.47, 0.01, "群遅延特性"},
    };
    for (const Label& l : labels)
        EXPECT_TRUE(showsText(img, at(l.outer, l.fx, l.fy), QString::fromUtf8(l.text), {.inkOnly = true})) << l.text;
    for (QPoint outer : {kAmplitudeOuter, kPhaseOuter, kDelayOuter}) {
        EXPECT_TRUE(showsText(img, at(outer, 0.08, 0.95), "0", {.inkOnly = true}));
        EXPECT_TRUE(showsText(img, at(outer, 0.5, 0.95), "0.25", {.inkOnly = true}));
        EXPECT_TRUE(showsText(img, at(outer, 0.93, 0.95), "0.5", {.inkOnly = true}));
    }
    // The amplitude 0 lies at y = H, just below the box; the group delay on
    // the middle.
    EXPECT_EQ(countColor(img, QRect(kAmplitude, QSize(400, 240)), Qt::red), 0);
    EXPECT_TRUE(inkAt(img, kDelay, 200, 120, kMaroon));

    for (vcl::TMenuItem* item : {f->N3, f->N4, f->N5, f->N6})
        item->Click();
    EXPECT_EQ(harness.takeMessages(), QStringList({kGuard, kGuard, kGuard, kGuard}));
}

TEST_F(RostavalTest, EachBarSetsItsTapAndItsReadOut)
{
    auto* f = start();
    setTaps({100, -25, 7, 0, -100, 50, 1});
    const double expected[] = {1, -0.25, 0.07, 0, -1, 0.5, 0.01};
    const char* labels[] = {"h0=1", "h1=-0.25", "h2=0.07", "h3=0", "h4=-1", "h5=0.5", "h6=0.01"};
    vcl::TLabel* tapLabels[] = {f->Label8, f->Label9, f->Label10, f->Label11, f->Label12, f->Label13, f->Label14};
    for (int n = 0; n < 7; ++n) {
        EXPECT_EQ(f->h[n], expected[n]) << n;
        EXPECT_EQ(tapLabels[n]->Caption(), labels[n]);
    }
    EXPECT_EQ(f->adjusted, 1);
    // The stems in teal: h0 = 1 reaches the top of the box at x = 10, h4 = -1
    // the bottom at x = 4·380/6 + 10.
    const QImage img = grabClient(f);
    EXPECT_GT(countColor(img, QRect(kImpulse.x() + 10, kImpulse.y() + 5, 1, 100), kTeal), 90);
    EXPECT_GT(countColor(img, QRect(kImpulse.x() + 263, kImpulse.y() + 125, 1, 110), kTeal), 100);
    EXPECT_EQ(countColor(img, QRect(kImpulse.x() + 263, kImpulse.y() + 5, 1, 100), kTeal), 0);
}

TEST_F(RostavalTest, TheResponseIsFreqzAndGroupDelayOfTheTaps)
{
    auto* f = start();
    const std::initializer_list<int> cases[] = {
        {100, 0, 0, 0, 0, 0, 0},
        {0, 0, 0, 100, 0, 0, 0},
        {100, 100, 100, 100, 100, 100, 100},
        {-10, 20, 50, 80, 50, 20, -10},
        {33, -71, 12, 95, -4, -58, 26},
        {0, 0, 0, 0, 0, 0, -1},
    };
    for (const auto& taps : cases) {
        setTaps(taps);
        const Reference r = reference();
        for (int k = 0; k <= 400; ++k) {
            ASSERT_NEAR(f->amp[k], r.amplitude[k], 1e-12) << k;
            // The phase, once the two agree on which side of ±π they lie.
            const double d = std::remainder(f->phase[k] - r.phase[k], 2 * pi);
            ASSERT_NEAR(d, 0.0, 1e-9) << k;
            ASSERT_GE(f->phase[k], -pi);
            ASSERT_LE(f->phase[k], pi);
            ASSERT_NEAR(f->gd[k], r.groupDelay[k], 1e-8 * std::max(1.0, std::fabs(r.groupDelay[k]))) << k;
        }
    }
}

TEST_F(RostavalTest, OneCentreTapDelaysByThreeAndWrapsThePhase)
{
    auto* f = start();
    f->ScrollBar4->setPosition(100);
    EXPECT_EQ(f->G, 4);
    EXPECT_EQ(f->M, 1);
    for (int k = 0; k <= 400; ++k) {
        ASSERT_NEAR(f->amp[k], 1.0, 1e-12);
        ASSERT_NEAR(f->gd[k], 3.0, 1e-12);
    }
    const QImage img = grabClient(f);
    EXPECT_TRUE(showsText(img, at(kDelayOuter, 0.05, 0.05), "4", {.inkOnly = true}));
    EXPECT_TRUE(showsText(img, at(kDelayOuter, 0.04, 0.9), "-4", {.inkOnly = true}));
    // The group delay at 3 of ±4: y = 120 - 120·3/4; the amplitude at 1 of 2.
    EXPECT_TRUE(inkAt(img, kDelay, 200, 30, kMaroon));
    EXPECT_TRUE(inkAt(img, kAmplitude, 200, 120, Qt::red));
    // The phase -3ω falls from 0 and reaches -180° at ω = π/3 (point 133.3),
    // then comes back from the top: a vertical line there joins both edges.
    EXPECT_TRUE(inkAt(img, kPhase, 1, 120, Qt::blue));
    EXPECT_TRUE(inkAt(img, kPhase, 66, 180, Qt::blue));
    EXPECT_GT(countColor(img, QRect(kPhase.x() + 133, kPhase.y(), 2, 240), Qt::blue), 200);
}

TEST_F(RostavalTest, AllTapsOneGiveSevenAtZeroOnTheScaleEight)
{
    auto* f = start();
    setTaps({100, 100, 100, 100, 100, 100, 100});
    EXPECT_EQ(f->amp[0], 7.0);
    EXPECT_EQ(f->M, 4);
    const QImage img = grabClient(f);
    EXPECT_TRUE(showsText(img, at(kAmplitudeOuter, 0.05, 0.05), "8", {.inkOnly = true}));
    EXPECT_TRUE(showsText(img, at(kAmplitudeOuter, 0.05, 0.48), "4", {.inkOnly = true}));
    // 7 of 8 next to the left edge (where the marker stands): y = 240 - 7·240/8 = 30.
    EXPECT_TRUE(inkAt(img, kAmplitude, 2, 30, Qt::red));
}

TEST_F(RostavalTest, TheMarkerAndTheSamplingFrequencyChangeTheReadOutAndTheLabels)
{
    auto* f = start();
    setTaps({50, 0, 0, 0, 0, 0, 0});
    typeRate("8000");
    EXPECT_EQ(f->fs, 8000.0);
    EXPECT_TRUE(f->Button1->Enabled());
    f->ScrollBar8->setPosition(400);
    EXPECT_EQ(f->marker, 400);
    EXPECT_EQ(f->Label30->Caption(), "f=4000,   |H(f)|=0.5,   τ(f)=0");
    QImage img = grabClient(f);
    for (QPoint outer : {kAmplitudeOuter, kPhaseOuter, kDelayOuter}) {
        EXPECT_TRUE(showsText(img, at(outer, 0.5, 0.95), "2000", {.inkOnly = true}));
        EXPECT_TRUE(showsText(img, at(outer, 0.93, 0.95), "4000", {.inkOnly = true}));
    }
    // The dashed black marker on the right edge of the amplitude and group
    // delay boxes, none on the phase.
    f->ScrollBar8->setPosition(100);
    EXPECT_EQ(f->Label30->Caption(), "f=1000,   |H(f)|=0.5,   τ(f)=0");
    img = grabClient(f);
    EXPECT_GT(countColor(img, QRect(kAmplitude.x() + 100, kAmplitude.y() + 1, 1, 238), Qt::black), 60);
    EXPECT_GT(countColor(img, QRect(kDelay.x() + 100, kDelay.y() + 1, 1, 238), Qt::black), 60);
    EXPECT_EQ(countColor(img, QRect(kPhase.x() + 100, kPhase.y() + 1, 1, 100), Qt::black), 0);

    // The read-out's amplitude and delay at five decimals, f in the typed unit.
    setTaps({30, 100, -20});
    typeRate("44100");
    f->ScrollBar8->setPosition(77);
    const Reference r = reference();
    EXPECT_EQ(f->Label30->Caption(), "f=" + vcl::FloatToStr(77 * 22050.0 / 400) + ",   |H(f)|=" +
                                         vcl::FormatFloat("0.#####", r.amplitude[77]) + ",   τ(f)=" +
                                         vcl::FormatFloat("0.#####", r.groupDelay[77]));
    EXPECT_EQ(f->Label30->Caption().left(10), "f=4244.625");
}

TEST_F(RostavalTest, ARateThatIsNotANumberIsReportedAndTheButtonWorksAgain)
{
    auto* f = start();
    typeRate("8000");
    typeRate("8 kHz");
    const auto& log = harness.log();
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.back().kind, vcl::testing::LoggedMessage::Report);
    EXPECT_EQ(log.back().text, "'8 kHz' は有効な浮動小数点数ではありません。");
    EXPECT_EQ(f->fs, 8000.0);
    EXPECT_TRUE(f->Button1->Enabled());
    // 0 and a negative rate are taken and only change the labels.
    typeRate("0");
    EXPECT_EQ(f->fs, 0.0);
    typeRate("-2");
    EXPECT_EQ(f->fs, -2.0);
    const QImage img = grabClient(f);
    EXPECT_TRUE(showsText(img, at(kAmplitudeOuter, 0.5, 0.95), "-0.5", {.inkOnly = true}));
    EXPECT_TRUE(showsText(img, at(kAmplitudeOuter, 0.93, 0.95), "-1", {.inkOnly = true}));
    // The largest rate a double holds still gives a number at the marker.
    typeRate("1.7e308");
    f->ScrollBar8->setPosition(400);
    EXPECT_EQ(f->Label30->Caption(), "f=8.5E307,   |H(f)|=0,   τ(f)=0");
}

TEST_F(RostavalTest, GroupDelaysBeyondTwoHundredRepeatThePreviousPointAndTheFirstIsZero)
{
    auto* f = start();
    setTaps({100, 0, 0, 0, 0, 0, -99});
    const Reference r = reference();
    // Beyond the limit at both ends: the last point repeats the one before,
    // the first has none before it and is 0.
    ASSERT_GT(std::fabs(r.groupDelay[0]), 200);
    ASSERT_GT(std::fabs(r.groupDelay[400]), 200);
    ASSERT_LT(std::fabs(r.groupDelay[399]), 200);
    EXPECT_EQ(f->gd[0], 0.0);
    EXPECT_EQ(f->gd[400], f->gd[399]);
    for (int k = 1; k <= 400; ++k) {
        if (std::fabs(r.groupDelay[k]) > 200)
            ASSERT_EQ(f->gd[k], f->gd[k - 1]) << k;
        else
            ASSERT_NEAR(f->gd[k], r.groupDelay[k], 1e-8 * std::max(1.0, std::fabs(r.groupDelay[k]))) << k;
    }
    double largest = 0;
    for (double v : f->gd)
        largest = std::max(largest, std::fabs(v));
    EXPECT_EQ(f->G, int(largest) + 1);
    EXPECT_GE(f->G, 100);
    EXPECT_EQ(f->Label30->Caption(), "f=0,   |H(f)|=0.01,   τ(f)=0");
    // Labels of three digits and more stand whole left of the inner box, at
    // their rows.
    const QImage img = grabClient(f);
    auto wholeLeftOfTheBox = [&](double fy, const QString& text) {
        for (int x = 0; x < 35; ++x)
            if (showsText(img, kDelayOuter + QPoint(x, int(fy * Ho)), text, {.inkOnly = true}))
                return true;
        return false;
    };
    EXPECT_TRUE(wholeLeftOfTheBox(0.05, QString::number(f->G)));
    EXPECT_TRUE(wholeLeftOfTheBox(0.9, QString::number(-f->G)));

    // Taps whose sum is almost but not exactly 0: an enormous delay at the
    // first point, which is 0 too, and nothing infinite anywhere.
    setTaps({10, 20, -30, 0, 0, 0, 0});
    EXPECT_NE(f->h[0] + f->h[1] + f->h[2], 0.0);
    EXPECT_EQ(f->gd[0], 0.0);
    EXPECT_EQ(f->Label30->Caption(), "f=0,   |H(f)|=0,   τ(f)=0");
    const std::string delay = exportTo(f->N5, "gd");
    EXPECT_EQ(delay.find("inf"), std::string::npos);
    EXPECT_EQ(delay.find("nan"), std::string::npos);
    for (double v : f->gd)
        ASSERT_LE(std::fabs(v), 200.0);
}

TEST_F(RostavalTest, TheFourExportsHoldTheLastPaintsValuesRowByRow)
{
    auto* f = start();
    setTaps({33, -71, 12, 95, -4, -58, 26});
    const Reference r = reference();
    const std::string amplitude = exportTo(f->N3, "amp");
    const std::string phase = exportTo(f->N4, "phase.txt");  // the extension is replaced
    const std::string delay = exportTo(f->N5, "gd.csv");
    const std::string taps = exportTo(f->N6, "taps");
    EXPECT_TRUE(harness.takeMessages().isEmpty());

    std::vector<std::string> rows;
    char row[64];
    ASSERT_TRUE(rowsOf(amplitude, rows));
    ASSERT_EQ(rows.size(), 401u);
    for (int k = 0; k <= 400; ++k) {
        std::snprintf(row, sizeof row, "%10.8f, %10.8f", k * 0.5 / 400, f->amp[k]);
        ASSERT_EQ(rows[k], row) << k;
        ASSERT_NEAR(std::stod(rows[k].substr(12)), r.amplitude[k], 5e-9);
    }
    EXPECT_EQ(rows[0].substr(0, 12), "0.00000000, ");

    ASSERT_TRUE(rowsOf(phase, rows));
    ASSERT_EQ(rows.size(), 400u);
    for (int k = 1; k <= 400; ++k) {
        std::snprintf(row, sizeof row, "%10.8f, %10.8f", k * 0.5 / 400, 180 * f->phase[k] / pi);
        ASSERT_EQ(rows[k - 1], row) << k;
        const double d = std::remainder(std::stod(rows[k - 1].substr(12)) - 180 * r.phase[k] / pi, 360.0);
        ASSERT_NEAR(d, 0.0, 5e-8) << k;
    }
    EXPECT_EQ(rows[0].substr(0, 12), "0.00125000, ");

    ASSERT_TRUE(rowsOf(delay, rows));
    ASSERT_EQ(rows.size(), 400u);
    for (int k = 1; k <= 400; ++k) {
        std::snprintf(row, sizeof row, "%10.8f, %10.8f", k * 0.5 / 400, f->gd[k]);
        ASSERT_EQ(rows[k - 1], row) << k;
        ASSERT_NEAR(std::stod(rows[k - 1].substr(12)), r.groupDelay[k],
                    1e-7 * std::max(1.0, std::fabs(r.groupDelay[k])));
    }

    EXPECT_EQ(taps, "0, 0.33000000\r\n1, -0.71000000\r\n2, 0.12000000\r\n3, 0.95000000\r\n"
                    "4, -0.04000000\r\n5, -0.58000000\r\n6, 0.26000000\r\n");
}

TEST_F(RostavalTest, ExportsKeepTheirPointUnderADecimalCommaLocale)
{
    auto* f = start();
    setTaps({12, 34, 56, 78, 90, -12, -34});
    const std::string amplitude = exportTo(f->N3, "c1");
    const std::string taps = exportTo(f->N6, "c2");
    if (!std::setlocale(LC_NUMERIC, "de_DE.UTF-8") && !std::setlocale(LC_NUMERIC, "de_DE.utf8"))
        GTEST_SKIP() << "no de_DE locale (tools/test.sh generates it)";
    const std::string amplitudeDe = exportTo(f->N3, "d1");
    const std::string tapsDe = exportTo(f->N6, "d2");
    std::setlocale(LC_NUMERIC, "C");
    EXPECT_EQ(amplitudeDe, amplitude);
    EXPECT_EQ(tapsDe, taps);
}

TEST_F(RostavalTest, ACancelOrAFailedWriteLeavesTheEarlierFile)
{
    auto* f = start();
    setTaps({20, 40});
    const std::string first = exportTo(f->N6, "keep.csv");
    ASSERT_FALSE(first.empty());
    harness.nextFileName("");
    f->N6->Click();
    EXPECT_EQ(harness.takeMessages(), QStringList({kNoName}));
    EXPECT_EQ(textOf(readBytes(tempPath("keep.csv"))), first);
    // A folder that does not exist: a message, and no file anywhere.
    harness.nextFileName(tempPath("missing/taps.csv"));
    f->N6->Click();
    EXPECT_EQ(harness.takeMessages(), QStringList({"CSVファイルを保存できませんでした。"}));
    EXPECT_TRUE(readBytes(tempPath("missing/taps.csv")).empty());
    // Saving again to the same name replaces it whole.
    setTaps({-20});
    const std::string second = exportTo(f->N6, "keep.csv");
    EXPECT_EQ(second.substr(0, 17), "0, -0.20000000\r\n1");
    EXPECT_EQ(second.size(), first.size() + 1);
}

}  // namespace
