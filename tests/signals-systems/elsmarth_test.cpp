// Elsmarth driven as a user would: set the five coefficients with the bars,
// read the read-outs, the value list and the stems, save the impulse response,
// clear it. The sequence is checked against scipy's lfilter of an impulse.
#include "elsmarth/Unit2.h"

#include "platform/text.h"
#include "csv_columns.h"
#include "drawn_text.h"
#include "program_test.h"
#include "python_reference.h"

#include <QFontMetrics>
#include <QListWidget>
#include <QMenu>
#include <QStyle>

#include <clocale>
#include <cmath>
#include <string>

using elsmarth::Form2;
using namespace testsupport;

namespace {

// Where the stem plot lies in the client area, and its size.
const QPoint kPlot(40, 10);
constexpr double W2 = 720, H2 = 340;

// Bar positions for b1, b2, a0, a1, a2: a coefficient is -Position/100.
struct Setting {
    int b1, b2, a0, a1, a2;

    std::vector<double> values() const { return {-b1 / 100.0, -b2 / 100.0, -a0 / 100.0, -a1 / 100.0, -a2 / 100.0}; }
};

// x of stem i: from 2 % to 98 % of the width.
int stemX(int i)
{
    return int((W2 - 0.04 * W2) * i / 14 + 0.02 * W2);
}

class ElsmarthTest : public testsupport::ProgramTest {
protected:
    elsmarth::TForm2* start() { return open(Form2); }

    vcl::TScrollBar* bar(int i) const
    {
        vcl::TScrollBar* bars[] = {Form2->ScrollBar1, Form2->ScrollBar2, Form2->ScrollBar3, Form2->ScrollBar4,
                                   Form2->ScrollBar5};
        return bars[i];
    }

    void place(const Setting& s)
    {
        const int positions[] = {s.b1, s.b2, s.a0, s.a1, s.a2};
        for (int i = 0; i < 5; ++i)
            bar(i)->setPosition(positions[i]);
    }

    // h(0) .. h(100) of each setting: scipy's lfilter of a unit impulse.
    std::vector<std::vector<double>> lfilter(const std::vector<Setting>& settings)
    {
        std::vector<std::vector<double>> inputs;
        for (const Setting& s : settings)
            inputs.push_back(s.values());
        auto py = runPython(
            "from scipy.signal import lfilter\n"
            "x = np.zeros(101)\n"
            "x[0] = 1\n"
            "for b1, b2, a0, a1, a2 in inputs:\n"
            "    outputs.append(lfilter([a0, a1, a2], [1, b1, b2], x))\n",
            inputs);
        EXPECT_TRUE(py.ok) << py.error;
        return py.ok ? py.outputs : std::vector<std::vector<double>>(settings.size(), std::vector<double>(101));
    }

    static bool redAt(const QImage& img, int x, int y) { return img.pixelColor(kPlot + QPoint(x, y)) == Qt::red; }
};

TEST_F(ElsmarthTest, StartsWithItsControlsAndMenusAsLaidOut)
{
    auto* f = start();
    EXPECT_EQ(f->Caption(), "Elsmarth");
    EXPECT_EQ(f->ClientWidth(), 1000);
    EXPECT_EQ(f->ClientHeight(), 600);
    EXPECT_EQ(f->PaintBox1->geometry(), QRect(10, 0, 780, 360));
    EXPECT_EQ(f->PaintBox2->geometry(), QRect(40, 10, 720, 340));
    EXPECT_EQ(f->ListBox1->geometry(), QRect(795, 10, 200, 580));
    EXPECT_EQ(f->Panel1->geometry(), QRect(390, 375, 370, 215));
    const char* readouts[] = {"b1=0", "b2=0", "a0=0", "a1=0", "a2=0"};
    vcl::TLabel* labels[] = {f->Label26, f->Label27, f->Label28, f->Label29, f->Label30};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(bar(i)->geometry(), QRect(35 + 70 * i, 27, 20, 180));
        EXPECT_EQ(bar(i)->orientation(), Qt::Vertical);
        EXPECT_EQ(bar(i)->Min(), -200);
        EXPECT_EQ(bar(i)->Max(), 200);
        EXPECT_EQ(bar(i)->Position(), 0);
        EXPECT_EQ(bar(i)->cursor().shape(), Qt::PointingHandCursor);
        EXPECT_EQ(labels[i]->Caption(), readouts[i]);
        const char* marks[] = {"2", "1", "0", "-1", "-2"};
        for (int j = 0; j < 5; ++j)
            EXPECT_EQ(f->find<vcl::TLabel>(("Label" + std::to_string(5 * i + j + 1)).c_str())->Caption(), marks[j]);
    }
    EXPECT_FALSE(f->Image2->picture().isNull());
    EXPECT_EQ(f->SaveDialog1->Filter, "CSVファイル|*.csv");
    // The constructor sends no Tab key-up; the paint reads the box sizes.
    EXPECT_EQ(harness.tabKeyUps(), 0);
    EXPECT_EQ(f->W1, 780.0);
    EXPECT_EQ(f->H2, 340.0);
    expectMenuPaths({
        {f->N2, "インパルス応答保存"}, {f->N4, "インパルス応答クリア"}, {f->N1, "終了"},
        {f->N5, "ヘルプ/使用方法"},   {f->N6, "ヘルプ/このソフトウェアについて"},
    });
}

TEST_F(ElsmarthTest, AtStartTheResponseIsZeroAndItsExportIsRefused)
{
    auto* f = start();
    QStringList expected{"インパルス応答"};
    for (int n = 0; n <= 25; ++n)
        expected << QString("h%1 = 0").arg(n);
    EXPECT_EQ(itemsOf(f->ListBox1), expected);
    // The stems have no length: nothing red away from the zero line.
    const QImage img = grabClient(f);
    // The values beside the plot, the indices under the zero line.
    const QPoint frame(10, 0);
    const QRect frameBox(frame, QSize(780, 360));
    EXPECT_TRUE(showsText(img, frame + QPoint(15, 36), "2", {.points = 8, .visible = frameBox}));
    EXPECT_TRUE(showsText(img, frame + QPoint(15, 172), "0", {.points = 8, .visible = frameBox}));
    EXPECT_TRUE(showsText(img, frame + QPoint(11, 309), "-2", {.points = 8, .visible = frameBox}));
    for (int i : {0, 7, 14})
        EXPECT_TRUE(showsText(img, kPlot + QPoint(stemX(i) - 5, 180), QString::number(i),
                              {.points = 8, .background = vcl::clWhite, .visible = QRect(kPlot, QSize(720, 340))}))
            << i;
    EXPECT_EQ(countColor(img, QRect(kPlot, QSize(720, 160)), Qt::red), 0);
    EXPECT_EQ(countColor(img, QRect(kPlot + QPoint(0, 180), QSize(720, 160)), Qt::red), 0);
    f->N2->Click();
    EXPECT_EQ(harness.takeMessages(), QStringList({"係数を動かして，インパルス応答を作って下さい。"}));
    EXPECT_EQ(harness.pendingFileNames(), 0);
}

// The values of an unstable recursion grow past what the list's width holds
// with eight decimals ("h22 = -161502272.20903…" was cut): every line shows
// whole in the list's text area, with fewer decimals or in exponent form, and
// still reads as the value within its shown digits.
TEST_F(ElsmarthTest, EveryLineOfTheValueListShowsWhole)
{
    auto* f = start();
    double largest = 0;
    for (const Setting& s : {Setting{-37, -163, -25, 199, -88}, Setting{200, 200, 200, 200, 200},
                             Setting{-200, -200, -200, -200, -200}}) {
        place(s);
        const QFontMetrics fm(f->ListBox1->font());
        const int margin = f->ListBox1->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, f->ListBox1) + 1;
        for (int row = 1; row < f->ListBox1->count(); ++row) {
            QListWidgetItem* item = f->ListBox1->item(row);
            const QString text = item->text();
            SCOPED_TRACE(text.toStdString());
            EXPECT_LE(fm.horizontalAdvance(text), f->ListBox1->visualItemRect(item).width() - 2 * margin);
            const double shown = text.section(" = ", 1).toDouble();
            const double value = f->h[row - 1];
            EXPECT_NEAR(shown, value, 1e-6 * std::max(1.0, std::fabs(value)));
            largest = std::max(largest, std::fabs(value));
        }
    }
    EXPECT_GT(largest, 1e8);  // the lines that did not fit are among them
}

TEST_F(ElsmarthTest, TheSequenceTheListAndTheReadOutsFollowTheCoefficientsAsLfilterDoes)
{
    auto* f = start();
    const std::vector<Setting> cases = {
        {0, 0, -100, 0, 0},          // a0 = 1: a single 1
        {200, -100, -100, 0, 0},     // a double pole at z = 1: n + 1
        {120, -81, -100, -50, 0},    // poles 0.9 at ±48°, a zero
        {-37, -163, -25, 199, -88},  // unstable: the values grow
    };
    const auto reference = lfilter(cases);
    for (std::size_t c = 0; c < cases.size(); ++c) {
        place(cases[c]);
        for (int n = 0; n < 101; ++n)
            ASSERT_NEAR(f->h[n], reference[c][std::size_t(n)], 1e-12 * std::max(1.0, std::fabs(reference[c][std::size_t(n)])))
                << "case " << c << " n " << n;
        // The list: the heading, then h0 .. h25 with up to eight decimals.
        const QStringList items = itemsOf(f->ListBox1);
        ASSERT_EQ(items.size(), 27);
        EXPECT_EQ(items[0], "インパルス応答");
        for (int n = 0; n <= 25; ++n) {
            const QString prefix = QString("h%1 = ").arg(n);
            ASSERT_TRUE(items[n + 1].startsWith(prefix)) << items[n + 1].toStdString();
            const double shown = items[n + 1].mid(prefix.size()).toDouble();
            EXPECT_NEAR(shown, reference[c][std::size_t(n)], 5e-9 * std::max(1.0, std::fabs(shown))) << n;
        }
    }
    EXPECT_EQ(itemsOf(f->ListBox1)[1], "h0 = 0.25");
    EXPECT_EQ(f->Label26->Caption(), "b1=0.37");
    EXPECT_EQ(f->Label27->Caption(), "b2=1.63");
    EXPECT_EQ(f->Label28->Caption(), "a0=0.25");
    EXPECT_EQ(f->Label29->Caption(), "a1=-1.99");
    EXPECT_EQ(f->Label30->Caption(), "a2=0.88");
    place(cases[1]);
    EXPECT_EQ(itemsOf(f->ListBox1)[26], "h25 = 26");
}

TEST_F(ElsmarthTest, TheStemsFollowTheValuesAndStopShortOfTheEdges)
{
    auto* f = start();
    place({0, 0, -100, 0, 0});  // a0 = 1
    QImage img = grabClient(f);
    // The first stem reaches 0.2·H2 above the zero line (y = 102); the
    // others have no length.
    EXPECT_TRUE(redAt(img, stemX(0), 103));
    EXPECT_TRUE(redAt(img, stemX(0), 150));
    EXPECT_FALSE(redAt(img, stemX(0), 96));
    EXPECT_FALSE(redAt(img, stemX(1), 160));

    // n + 1: from the third stem on the values reach past the top, and the
    // stems stop at 10 pixels from it.
    place({200, -100, -100, 0, 0});
    img = grabClient(f);
    EXPECT_TRUE(redAt(img, stemX(1), int(170 - 0.2 * H2 * 2) + 1));
    EXPECT_FALSE(redAt(img, stemX(1), int(170 - 0.2 * H2 * 2) - 4));
    for (int i = 2; i < 15; ++i) {
        EXPECT_TRUE(redAt(img, stemX(i), 11)) << i;
        EXPECT_FALSE(redAt(img, stemX(i), 5)) << i;
    }
    // (-1)^n·(n + 1): the downward stems stop 10 pixels above the bottom.
    f->ScrollBar1->setPosition(-200);
    img = grabClient(f);
    EXPECT_TRUE(redAt(img, stemX(3), 329));
    EXPECT_FALSE(redAt(img, stemX(3), 335));
    EXPECT_TRUE(redAt(img, stemX(2), 11));
}

TEST_F(ElsmarthTest, TheExportWritesTheHundredAndOneValuesAsLfilterGivesThem)
{
    auto* f = start();
    const Setting s{-37, -163, -25, 199, -88};
    place(s);
    const auto reference = lfilter({s})[0];
    harness.nextFileName(tempPath("impulse"));
    f->N2->Click();
    EXPECT_TRUE(harness.takeMessages().isEmpty());
    const std::string text = textOf(readBytes(tempPath("impulse.csv")));
    const CsvColumns c = csvColumns(text);
    ASSERT_EQ(c.y.size(), 101u);
    for (std::size_t n = 0; n < 101; ++n) {
        ASSERT_EQ(c.x[n], double(n));
        ASSERT_NEAR(c.y[n], reference[n], 5e-7 * std::fabs(reference[n])) << n;
    }
    EXPECT_EQ(text.substr(0, 17), "0, 2.500000e-01\r\n");
    char last[64];
    std::snprintf(last, sizeof last, "100, %e\r\n", f->h[100]);
    EXPECT_EQ(text.substr(text.size() - std::strlen(last)), last);

    // A cancel: the program's own empty-name message, the file stays.
    harness.nextFileName("");
    f->N2->Click();
    EXPECT_EQ(harness.takeMessages(), QStringList({"CSVファイル名を選択または入力して下さい。"}));
    EXPECT_EQ(textOf(readBytes(tempPath("impulse.csv"))), text);

    // A decimal-comma locale changes nothing in the file.
    if (!std::setlocale(LC_NUMERIC, "de_DE.UTF-8") && !std::setlocale(LC_NUMERIC, "de_DE.utf8"))
        GTEST_SKIP() << "no de_DE locale (tools/test.sh generates it)";
    harness.nextFileName(tempPath("de.csv"));
    f->N2->Click();
    std::setlocale(LC_NUMERIC, "C");
    EXPECT_EQ(textOf(readBytes(tempPath("de.csv"))), text);
}

TEST_F(ElsmarthTest, ABarMovedBackToZeroStillAllowsTheExport)
{
    auto* f = start();
    f->ScrollBar4->setPosition(30);
    f->ScrollBar4->setPosition(0);
    EXPECT_EQ(f->Label29->Caption(), "a1=0");
    harness.nextFileName(tempPath("zeros.csv"));
    f->N2->Click();
    EXPECT_TRUE(harness.takeMessages().isEmpty());
    const std::string text = textOf(readBytes(tempPath("zeros.csv")));
    EXPECT_EQ(csvColumns(text).y, std::vector<double>(101, 0.0));
    EXPECT_EQ(text.substr(0, 34), "0, 0.000000e+00\r\n1, 0.000000e+00\r\n");
}

TEST_F(ElsmarthTest, ClearSetsEveryCoefficientAndBarToZeroAndRefusesTheExportAgain)
{
    auto* f = start();
    place({120, -81, -100, -50, 70});
    f->N4->Click();
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(bar(i)->Position(), 0) << i;
    EXPECT_EQ(f->coefficients, dsp::SecondOrderSection{});
    EXPECT_EQ(f->Label26->Caption(), "b1=0");
    EXPECT_EQ(f->Label30->Caption(), "a2=0");
    EXPECT_EQ(itemsOf(f->ListBox1)[1], "h0 = 0");
    EXPECT_EQ(f->moved, 0);
    f->N2->Click();
    EXPECT_EQ(harness.takeMessages(), QStringList({"係数を動かして，インパルス応答を作って下さい。"}));
    EXPECT_EQ(countColor(grabClient(f), QRect(kPlot, QSize(720, 160)), Qt::red), 0);
}

}  // namespace
