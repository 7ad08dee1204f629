// Selvodan driven as a user would: order, cut-off and bit bars, the window,
// the list window and the exports. The taps are checked against numpy's sinc
// times scipy's symmetric windows, the quantized taps against truncation of
// the magnitude to the chosen fraction bits, the amplitudes against freqz, and
// the coefficient file in Halvenor against numpy's convolution.
#include "selvodan/Unit1.h"
#include "selvodan/Unit2.h"
#include "halvenor/Unit2.h"

#include "csv_columns.h"
#include "fir_file_check.h"
#include "response_export.h"

#include <QMenu>

#include <cmath>
#include <cstring>

using selvodan::Form1;
using selvodan::Form2;
using namespace testsupport;

namespace {

struct Reference {
    std::vector<double> taps, quantized, fullBefore, fullAfter, passAfter;
};

class SelvodanTest : public FirFileTest {
protected:
    selvodan::TForm1* start()
    {
        open(Form1);
        vcl::Application->CreateForm(Form2);  // created hidden, as the start-up does
        return Form1;
    }

    // Bar positions as the user moves them: N = 100 - 2p, fc = 0.5 - p/100,
    // BITS = 16 - p.
    void set(int nPosition, int fcPosition, int bitsPosition, int window)
    {
        Form1->RadioGroup1->setItemIndex(window);
        Form1->ScrollBar1->setPosition(nPosition);
        Form1->ScrollBar2->setPosition(fcPosition);
        Form1->ScrollBar3->setPosition(bitsPosition);
        Form1->Refresh();
    }

    // The low-pass taps 2fc·sinc(2fc·n) times scipy's symmetric window of
    // N + 1 points; the quantized taps sign(v)·trunc(|v|·2^bits)/2^bits (0
    // counts as negative); the dB amplitudes by freqz on ω = kπ/360 (floors
    // -100 below 1e-5 before and -80 below 1e-4 after quantization) and on
    // ω = 2π·fc·k/360 after quantization.
    Reference reference(int N, double fc, int bits, const char* window)
    {
        auto py = runPython(
            std::string("from scipy.signal import freqz, get_window\n"
                        "N = int(inputs[0][0]); fc = inputs[0][1]; bits = int(inputs[0][2])\n"
                        "n = np.arange(-N // 2, N // 2 + 1)\n"
                        "h = 2 * fc * np.sinc(2 * fc * n) * get_window('") + window + "', N + 1, fftbins=False)\n"
            "q = np.trunc(np.abs(h) * 2.0**bits) / 2.0**bits\n"
            "q = np.where(h > 0, q, -q)\n"
            "dB = lambda a, below, floor: np.where(a < below, floor, 20 * np.log10(np.maximum(a, 1e-300)))\n"
            "full = lambda t: np.abs(freqz(t, worN=np.arange(361) * np.pi / 360)[1])\n"
            "passb = np.abs(freqz(q, worN=2 * np.pi * fc * np.arange(361) / 360)[1])\n"
            "outputs += [h, q, dB(full(h), 1e-5, -100), dB(full(q), 1e-4, -80), dB(passb, 1e-5, -100)]\n",
            {{double(N), fc, double(bits)}});
        EXPECT_TRUE(py.ok) << py.error;
        if (!py.ok)
            return {};
        return {py.outputs[0], py.outputs[1], py.outputs[2], py.outputs[3], py.outputs[4]};
    }

    std::string exportTo(vcl::TMenuItem* item, const QString& name)
    {
        harness.nextFileName(tempPath(name));
        item->Click();
        const char* extension = item == Form1->N4 ? ".txt" : ".csv";
        return textOf(readBytes(vcl::ChangeFileExt(tempPath(name), extension)));
    }
};

TEST_F(SelvodanTest, StartsWithItsControlsAndMenusAsLaidOut)
{
    auto* f = start();
    EXPECT_EQ(f->Caption(), "Selvodan");
    EXPECT_EQ(f->ClientWidth(), 710);
    EXPECT_EQ(f->ClientHeight(), 600);
    EXPECT_EQ(f->PaintBox2->geometry(), QRect(320, 10, 360, 260));
    EXPECT_EQ(f->PaintBox4->geometry(), QRect(320, 310, 360, 260));
    EXPECT_EQ(harness.tabKeyUps(), 1);
    EXPECT_EQ(f->W4, 360.0);
    EXPECT_EQ(f->H1, 300.0);
    struct Bar { vcl::TScrollBar* bar; int min, max, position; } bars[] = {
        {f->ScrollBar1, 0, 49, 30}, {f->ScrollBar2, 1, 49, 30}, {f->ScrollBar3, 0, 12, 8}};
    for (const Bar& b : bars) {
        EXPECT_EQ(b.bar->Min(), b.min);
        EXPECT_EQ(b.bar->Max(), b.max);
        EXPECT_EQ(b.bar->Position(), b.position);
        EXPECT_EQ(b.bar->orientation(), Qt::Vertical);
    }
    EXPECT_EQ(f->Label5->Caption(), "N=40");
    EXPECT_EQ(f->Label6->Caption(), "fc=0.2");
    EXPECT_EQ(f->Label9->Caption(), "ビット長 BITS=8");
    EXPECT_EQ(f->Button1->Caption(), "フィルタ係数表示＆更新");
    EXPECT_EQ(f->SaveDialog1->Filter, "CSVファイル|*.csv");
    EXPECT_EQ(f->SaveDialog2->Filter, "テキストファイル|*.txt");
    expectMenuPaths({
        {f->N3, "量子化後振幅特性保存"}, {f->N4, "量子化フィルタ係数保存"}, {f->N1, "終了"},
        {f->N5, "ヘルプ/使用方法"}, {f->N6, "ヘルプ/このソフトウェアについて"}, {Form2->N1, "閉じる"},
    });
    // The list window waits hidden.
    EXPECT_FALSE(Form2->isVisible());
    EXPECT_EQ(Form2->Caption(), "フィルタ係数値");
    EXPECT_EQ(Form2->ClientWidth(), 400);
    EXPECT_EQ(Form2->ClientHeight(), 650);
}

TEST_F(SelvodanTest, TapsQuantizationAndAmplitudesMatchTheReference)
{
    auto* f = start();
    struct Case { int nPosition, fcPosition, bitsPosition, window; const char* scipyWindow; } cases[] = {
        {30, 30, 8, 0, "boxcar"},     // the start: N = 40, fc = 0.2, 8 bits
        {0, 1, 0, 2, "blackman"},     // N = 100, fc = 0.49, 16 bits
        {45, 40, 12, 1, "hann"},      // N = 10, fc = 0.1, 4 bits
        {49, 20, 5, 3, "hamming"},    // N = 2: three taps
        {20, 49, 12, 0, "boxcar"},    // fc = 0.01, 4 bits: every tap becomes -0
    };
    for (const Case& c : cases) {
        set(c.nPosition, c.fcPosition, c.bitsPosition, c.window);
        const int N = 100 - 2 * c.nPosition, bits = 16 - c.bitsPosition;
        const double fc = 0.5 - c.fcPosition / 100.0;
        SCOPED_TRACE(testing::Message() << "N=" << N << " fc=" << fc << " bits=" << bits << " " << c.scipyWindow);
        ASSERT_EQ(f->N, N);
        const Reference ref = reference(N, fc, bits, c.scipyWindow);
        ASSERT_EQ(ref.taps.size(), std::size_t(N + 1));
        for (int n = 0; n <= N; ++n) {
            ASSERT_NEAR(f->taps[n], ref.taps[std::size_t(n)], 1e-14) << n;
            // Exactly, sign of zero included.
            ASSERT_EQ(f->quantized[n], ref.quantized[std::size_t(n)]) << n;
            ASSERT_EQ(std::signbit(f->quantized[n]), std::signbit(ref.quantized[std::size_t(n)])) << n;
        }
        for (int k = 0; k <= 360; ++k) {
            ASSERT_NEAR(f->fullBand[k], ref.fullAfter[std::size_t(k)], 1e-7) << k;
            ASSERT_NEAR(f->passBand[k], ref.passAfter[std::size_t(k)], 1e-7) << k;
        }
    }
}

TEST_F(SelvodanTest, TheListWindowShowsBothTapListsAsOfItsLastRefill)
{
    auto* f = start();
    f->Button1->Click();
    EXPECT_TRUE(Form2->isVisible());
    EXPECT_TRUE(f->Button1->isEnabled());
    QStringList before = itemsOf(Form2->ListBox1), after = itemsOf(Form2->ListBox2);
    ASSERT_EQ(before.size(), 41);
    ASSERT_EQ(after.size(), 41);
    EXPECT_EQ(before[20], "h(20)=0.4");
    EXPECT_EQ(after[20], "h(20)=0.3984375");  // trunc(0.4·256)/256
    EXPECT_EQ(after[0], "h(0)=0");            // 0.2·sinc(4) is 0 up to rounding, truncated to 0

    // Moving a bar redraws the main window but not the lists.
    f->ScrollBar1->setPosition(45);  // N = 10
    EXPECT_EQ(itemsOf(Form2->ListBox1).size(), 41);
    f->Button1->Click();
    EXPECT_EQ(itemsOf(Form2->ListBox1).size(), 11);

    // Closing hides the window; the next press shows it again.
    Form2->N1->Click();
    EXPECT_FALSE(Form2->isVisible());
    f->Button1->Click();
    EXPECT_TRUE(Form2->isVisible());
    EXPECT_EQ(itemsOf(Form2->ListBox2).size(), 11);
}

TEST_F(SelvodanTest, TheCurvesShowBothFloorsAndMeetAtTheCutOff)
{
    auto* f = start();
    set(30, 30, 12, 0);  // 4 bits: the stopband rises toward -80 dB
    const Reference ref = reference(40, 0.2, 4, "boxcar");
    const QImage img = grabClient(f);
    // Before quantization the red curve reaches below -80 dB somewhere in the
    // stopband; every blue point stays at or above -80 dB (y = 0.1·260 + 0.9·260·0.8).
    EXPECT_LT(*std::min_element(ref.fullBefore.begin(), ref.fullBefore.end()), -80.0);
    EXPECT_GE(*std::min_element(f->fullBand, f->fullBand + 361), -80.0);
    EXPECT_GT(countColor(img, QRect(320, 10 + 214, 360, 46), Qt::red), 0);
    EXPECT_EQ(countColor(img, QRect(320, 10 + 214, 360, 45), Qt::blue), 0);
    // Both passband curves end at the same height at fc: 130 + 130/1.5.
    EXPECT_GT(countColor(img, QRect(320 + 356, 310 + 214, 4, 5), Qt::blue), 0);
    keepPicture(img, "selvodan.png");
}

TEST_F(SelvodanTest, TheExportsWriteTheQuantizedAmplitudeAndTaps)
{
    auto* f = start();
    set(45, 40, 12, 1);  // N = 10, fc = 0.1, 4 bits, Hanning: h[0] = h[10] = 0
    const Reference ref = reference(10, 0.1, 4, "hann");
    const std::string csv = exportTo(f->N3, "amp");
    const CsvColumns c = csvColumns(csv);
    ASSERT_EQ(ref.fullAfter.size(), 361u);
    expectLinearExport(c, ref.fullAfter, {.linear = within(5e-8)});  // in decibels as the reference gives them
    char row[64];
    std::snprintf(row, sizeof row, "%10.8f, %10.8f\r\n", 0.5, f->fullBand[360]);
    EXPECT_EQ(csv.substr(csv.size() - std::strlen(row)), row);

    const std::string taps = exportTo(f->N4, "taps.txt");
    EXPECT_EQ(taps.substr(0, 19), "10\r\n-0.000000e+00\r\n");
    EXPECT_EQ(taps.substr(taps.size() - 15), "-0.000000e+00\r\n");
    EXPECT_TRUE(harness.takeMessages().isEmpty());
    EXPECT_TRUE(f->Button1->isEnabled());

    harness.nextFileName("");
    f->N3->Click();
    harness.nextFileName("");
    f->N4->Click();
    EXPECT_EQ(harness.takeMessages(), QStringList({"CSVファイルを選択またはファイル名を入力して下さい。",
                                                   "テキストファイルを選択またはファイル名を入力して下さい。"}));
    EXPECT_TRUE(f->Button1->isEnabled());
}

TEST_F(SelvodanTest, TheCoefficientFileFiltersASoundInHalvenorAsConvolve)
{
    auto* f = start();
    set(10, 35, 6, 2);  // N = 80, fc = 0.15, 10 bits, Blackman
    exportTo(f->N4, "q.txt");
    ASSERT_TRUE(harness.takeMessages().isEmpty());
    expectHalvenorFiltersAsConvolve(tempPath("q.txt"), 80);
}

}  // namespace
