// Ulvestra driven as a user would: the ten gain bars, the order bar and the
// window, then the staircase, the curves, the stems and the exports. The taps
// are checked against the ten ideal bands built with numpy and windowed with
// scipy's symmetric windows, the amplitude against freqz, and the coefficient
// file in Halvenor against numpy's convolution.
#include "ulvestra/Unit1.h"
#include "halvenor/Unit2.h"

#include "csv_columns.h"
#include "drawn_text.h"
#include "fir_file_check.h"
#include "response_export.h"

#include <QMenu>

#include <cmath>

using ulvestra::Form1;
using namespace testsupport;

namespace {

// The inner box of the linear plot in the client area, 400 × 280.
const QPoint kLinear(20, 30);

class UlvestraTest : public FirFileTest {
protected:
    ulvestra::TForm1* start() { return open(Form1); }

    // Gains in hundredths (0 .. 200) for the ten bands, left to right.
    void setGains(const std::vector<int>& hundredths)
    {
        vcl::TScrollBar* bars[] = {Form1->ScrollBar1, Form1->ScrollBar2, Form1->ScrollBar3, Form1->ScrollBar4,
                                   Form1->ScrollBar5, Form1->ScrollBar6, Form1->ScrollBar7, Form1->ScrollBar8,
                                   Form1->ScrollBar9, Form1->ScrollBar10};
        for (int k = 0; k < 10; ++k)
            bars[k]->setPosition(200 - hundredths[std::size_t(k)]);
    }

    // The design built from its definition: the ideal response of each band
    // from numpy's sinc, weighted by the gains, times scipy's symmetric
    // window of 2M + 1 points; then |freqz| on ω = kπ/1000.
    std::vector<std::vector<double>> reference(const std::vector<int>& hundredths, int M, const char* window)
    {
        std::vector<double> gains;
        for (int g : hundredths)
            gains.push_back(g / 100.0);
        auto py = runPython(
            std::string("from scipy.signal import freqz, get_window\n"
                        "g = inputs[0]; M = int(inputs[1][0])\n"
                        "n = np.arange(-M, M + 1)\n"
                        "low = lambda f: 2 * f * np.sinc(2 * f * n)\n"
                        "e = 0.05 * np.arange(11)\n"
                        "h = g[0] * low(e[1]) + g[9] * ((n == 0) - low(e[9]))\n"
                        "for k in range(1, 9):\n"
                        "    h = h + g[k] * (low(e[k + 1]) - low(e[k]))\n"
                        "h = h * get_window('") + window + "', 2 * M + 1, fftbins=False)\n"
            "outputs += [h, np.abs(freqz(h, worN=np.arange(1001) * np.pi / 1000)[1])]\n",
            {gains, {double(M)}});
        EXPECT_TRUE(py.ok) << py.error;
        return py.ok ? py.outputs : std::vector<std::vector<double>>{{}, {}};
    }

    std::string exportTo(vcl::TMenuItem* item, const QString& name)
    {
        harness.nextFileName(tempPath(name));
        item->Click();
        const char* extension = item == Form1->N6 ? ".txt" : ".csv";
        return textOf(readBytes(vcl::ChangeFileExt(tempPath(name), extension)));
    }
};

TEST_F(UlvestraTest, StartsWithItsControlsAndMenusAsLaidOut)
{
    auto* f = start();
    EXPECT_EQ(f->Caption(), "Ulvestra");
    EXPECT_EQ(f->ClientWidth(), 900);
    EXPECT_EQ(f->ClientHeight(), 620);
    EXPECT_EQ(f->PaintBox2->geometry(), QRect(20, 30, 400, 280));
    EXPECT_EQ(f->PaintBox4->geometry(), QRect(460, 30, 420, 280));
    EXPECT_EQ(f->PaintBox6->geometry(), QRect(460, 370, 420, 180));
    EXPECT_EQ(harness.tabKeyUps(), 1);
    EXPECT_EQ(f->W6, 420.0);
    EXPECT_EQ(f->bandWidthPx, 40.0);
    EXPECT_EQ(f->ScrollBar1->geometry(), QRect(10, 40, 40, 160));
    EXPECT_EQ(f->ScrollBar10->geometry(), QRect(370, 40, 40, 160));
    EXPECT_EQ(f->ScrollBar10->orientation(), Qt::Vertical);
    EXPECT_EQ(f->ScrollBar10->Max(), 200);
    EXPECT_EQ(f->ScrollBar10->Position(), 200);
    EXPECT_EQ(f->ScrollBar11->Min(), 5);
    EXPECT_EQ(f->ScrollBar11->Max(), 200);
    EXPECT_EQ(f->ScrollBar11->Position(), 25);
    EXPECT_EQ(f->Label3->Caption(), "N=50");
    EXPECT_EQ(f->RadioGroup1->ItemIndex(), 0);
    EXPECT_EQ(f->SaveDialog1->Filter, "CSVファイル|*.csv");
    EXPECT_EQ(f->SaveDialog2->Filter, "テキストファイル|*.txt");
    expectMenuPaths({
        {f->N4, "振幅特性保存/リニア"}, {f->N5, "振幅特性保存/デシベル"}, {f->N6, "フィルタ係数保存"},
        {f->N2, "終了"}, {f->N7, "ヘルプ/使用方法"}, {f->N8, "ヘルプ/このソフトウェアについて"},
    });
}

TEST_F(UlvestraTest, AtStartTheDesignIsZeroAndTheFirstExportIsRefusedOnce)
{
    auto* f = start();
    ASSERT_EQ(f->taps.size(), 51u);
    for (double h : f->taps)
        ASSERT_EQ(h, 0.0);
    for (std::size_t k = 0; k < 1001; ++k) {
        ASSERT_EQ(f->linear[k], 0.0);
        ASSERT_EQ(f->decibels[k], -80.0);
    }
    EXPECT_EQ(f->peak, 0.00001);
    EXPECT_FALSE(f->designed);
    // The curves lie on the bottom of their boxes; the stems have no height.
    const QImage img = grabClient(f);
    // (-80 dB at y = H4, the edge just below the box.)
    EXPECT_EQ(countColor(img, QRect(460, 30, 420, 280), Qt::red), 0);
    EXPECT_EQ(countColor(img, QRect(460 + 10, 370 + 2, 400, 85), Qt::blue), 0);

    f->N6->Click();
    EXPECT_EQ(harness.takeMessages(), QStringList({"フィルタを設計して下さい。"}));
    EXPECT_EQ(harness.pendingFileNames(), 0);
    EXPECT_TRUE(f->designed);
    std::string zeros = "50\r\n";
    for (int n = 0; n <= 50; ++n)
        zeros += "0.000000e+00\r\n";
    EXPECT_EQ(exportTo(f->N6, "zero"), zeros);
    EXPECT_TRUE(harness.takeMessages().isEmpty());
}

TEST_F(UlvestraTest, TheTapsAndTheAmplitudeMatchTheBandsWindowedAndFreqz)
{
    auto* f = start();
    struct Case { std::vector<int> gains; int M, window; const char* scipyWindow; } cases[] = {
        {{100, 100, 100, 100, 100, 100, 100, 100, 100, 100}, 25, 3, "blackman"},
        {{200, 150, 0, 37, 100, 0, 0, 180, 5, 200}, 25, 0, "boxcar"},
        {{0, 0, 0, 0, 0, 0, 0, 0, 0, 200}, 5, 1, "hann"},
        {{50, 120, 200, 200, 10, 0, 90, 90, 60, 30}, 37, 2, "hamming"},
        {{200, 200, 0, 0, 0, 0, 0, 0, 100, 100}, 200, 3, "blackman"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scipyWindow);
        f->RadioGroup1->setItemIndex(c.window);
        f->ScrollBar11->setPosition(c.M);
        setGains(c.gains);
        f->Refresh();
        const auto ref = reference(c.gains, c.M, c.scipyWindow);
        ASSERT_EQ(f->taps.size(), ref[0].size());
        for (std::size_t n = 0; n < ref[0].size(); ++n)
            ASSERT_NEAR(f->taps[n], ref[0][n], 1e-12) << n;
        for (std::size_t k = 0; k < 1001; ++k)
            ASSERT_NEAR(f->linear[k], ref[1][k], 1e-10) << k;
    }
    // All gains 1 give the unit impulse: 1 (0 dB) at every frequency.
    setGains({100, 100, 100, 100, 100, 100, 100, 100, 100, 100});
    EXPECT_NEAR(f->taps[200], 1.0, 1e-12);
    for (double dB : f->decibels)
        ASSERT_NEAR(dB, 0.0, 1e-9);
}

TEST_F(UlvestraTest, TheStaircaseTheCurveAndTheStemsAreDrawnToScale)
{
    auto* f = start();
    f->RadioGroup1->setItemIndex(3);  // Blackman: no overshoot to cover the label
    setGains({0, 0, 0, 200, 0, 0, 0, 0, 0, 0});
    const QImage img = grabClient(f);
    const QColor moneyGreen(192, 220, 192);
    // Band 3 (x 120 .. 160) at gain 2 reaches 0.1·H2 = 28; its neighbours are
    // empty.
    EXPECT_EQ(img.pixelColor(kLinear + QPoint(125, 30)), moneyGreen);
    EXPECT_EQ(img.pixelColor(kLinear + QPoint(125, 26)), QColor(Qt::white));
    EXPECT_EQ(img.pixelColor(kLinear + QPoint(100, 200)), QColor(Qt::white));
    // Its label "2" stands 25 pixels above the top, 10 in from the left.
    EXPECT_TRUE(showsText(img, kLinear + QPoint(130, 3), "2", {.points = 8, .background = vcl::clWhite}));
    // The designed amplitude in black on the staircase's scale, at x = 100,
    // 140 and 180 (k = 250, 350, 450).
    for (int x : {100, 140, 180}) {
        const int y = int(280 - 0.45 * 280 * f->linear[std::size_t(x * 1000 / 400)]);
        EXPECT_GT(countColor(img, QRect(kLinear + QPoint(x, y - 2), QSize(1, 5)), Qt::black), 0) << x;
    }
    // The largest tap (the centre, 0.2) stands at 0.45 of the box height
    // above the axis: x = 0.02·420 + 0.96·420·25/50, y = 90 - 81.
    EXPECT_NEAR(f->peak, 0.2, 1e-12);
    EXPECT_GT(countColor(img, QRect(460 + 209, 370 + 9, 3, 3), Qt::blue), 0);
    EXPECT_EQ(countColor(img, QRect(460 + 209, 370 + 2, 3, 5), Qt::blue), 0);
}

TEST_F(UlvestraTest, TheOrderBarReallocatesAndRelabels)
{
    auto* f = start();
    f->ScrollBar11->setPosition(5);
    EXPECT_EQ(f->Label3->Caption(), "N=10");
    EXPECT_EQ(f->taps.size(), 11u);
    EXPECT_FALSE(f->designed);  // the order alone does not lift the guard
    setGains({0, 100, 0, 0, 0, 0, 0, 0, 0, 0});
    f->ScrollBar11->setPosition(200);
    EXPECT_EQ(f->Label3->Caption(), "N=400");
    EXPECT_EQ(f->taps.size(), 401u);
    const std::string text = exportTo(f->N6, "long.txt");
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 402);
    EXPECT_EQ(text.substr(0, 5), "400\r\n");
}

TEST_F(UlvestraTest, TheAmplitudeExportsWriteTheLastPaintsValues)
{
    auto* f = start();
    const std::vector<int> gains = {0, 0, 0, 0, 0, 0, 0, 0, 0, 200};
    f->ScrollBar11->setPosition(5);
    f->RadioGroup1->setItemIndex(1);
    setGains(gains);
    const auto ref = reference(gains, 5, "hann");
    const CsvColumns lin = csvColumns(exportTo(f->N4, "lin"));
    const std::string dBText = exportTo(f->N5, "db.csv");
    const CsvColumns dB = csvColumns(dBText);
    EXPECT_TRUE(harness.takeMessages().isEmpty());
    ASSERT_EQ(ref[1].size(), 1001u);
    // An amplitude of exactly 0 is written as the floor, -80 dB.
    const ResponseExportCheck check{
        .linear = [](double r) { return 1e-6 * r + 1e-15; },
        .decibels = [](double r) { return 1e-5 * std::max(1.0, r == 0 ? 80 : std::fabs(20 * std::log10(r))); },
        .zeroDecibels = -80,
    };
    expectLinearExport(lin, ref[1], check);
    expectDecibelExport(dB, ref[1], check);
    // "%10.8f, %e": the row at f = 0.5.
    char row[64];
    std::snprintf(row, sizeof row, "%10.8f, %e\r\n", 0.5, f->decibels[1000]);
    EXPECT_EQ(dBText.substr(dBText.size() - std::strlen(row)), row);

    harness.nextFileName("");
    f->N4->Click();
    harness.nextFileName("");
    f->N6->Click();
    EXPECT_EQ(harness.takeMessages(), QStringList({"CSVファイルを選択またはファイル名を入力して下さい。",
                                                   "テキストファイルを選択またはファイル名を入力して下さい。"}));
}

TEST_F(UlvestraTest, TheCoefficientFileFiltersASoundInHalvenorAsConvolve)
{
    auto* f = start();
    f->ScrollBar11->setPosition(30);
    f->RadioGroup1->setItemIndex(2);
    setGains({200, 150, 0, 37, 100, 0, 0, 180, 5, 200});
    exportTo(f->N6, "taps.txt");
    ASSERT_TRUE(harness.takeMessages().isEmpty());
    expectHalvenorFiltersAsConvolve(tempPath("taps.txt"), 60);
}

}  // namespace
