// Grevalin driven as a user would: the clock that seeds the noise fixed, the
// cut-off set with the scroll bar, new noise from the menu; the signal, the
// filtered signal and both spectra read back from the window and checked
// against scipy's boxcar firwin taps, numpy.convolve and numpy's FFT.
#include "grevalin/Unit2.h"

#include "drawn_text.h"
#include "platform/random.h"
#include "program_test.h"
#include "python_reference.h"

#include <cmath>
#include <random>

using grevalin::Form2;
using namespace testsupport;

namespace {

// Where the boxes lie in the client area.
const QPoint kBefore(16, 8);
const QPoint kAfter(570, 8);
const QPoint kBeforeBars(16, 216);
const QPoint kAfterBars(578, 216);
const QPoint kBeforeAxis(8, 214);
const QPoint kAfterAxis(570, 214);
constexpr int kPlotHeight = 180;
constexpr int kBarsHeight = 255;

// What the window should show for one noise and one cut-off, computed by
// scipy and numpy from the generator's raw draws.
struct Reference {
    double fn = 0;
    std::vector<double> s;          // 512 samples
    std::vector<double> y;          // outputs at times 50 .. 511
    std::vector<double> before;     // |FFT| bins 0 .. 128 of s[0 .. 255]
    std::vector<double> after;      // |FFT| bins 0 .. 128 of the outputs at times 100 .. 355
};

class GrevalinTest : public testsupport::ProgramTest {
protected:
    grevalin::TForm2* start(std::time_t clock)
    {
        harness.setClock(clock);
        return open(Form2);
    }

    // The reference for the noise that a paint at `clock` draws, filtered at
    // each of the cut-offs.
    std::vector<Reference> reference(std::time_t clock, const std::vector<double>& cutoffs)
    {
        vcl::srand(unsigned(clock));
        const double fn = vcl::rand() * 0.3 / 32767 + 0.1;
        std::vector<double> noise(562);
        for (double& v : noise)
            v = (vcl::rand() / 32767.0 - 0.5) * 30000;
        auto py = runPython(
            "from scipy.signal import firwin\n"
            "noise, fn, fcs = inputs\n"
            "hp = firwin(101, fn[0], pass_zero=False, window='boxcar', scale=False, fs=1)\n"
            "n = np.arange(512)\n"
            "s = np.where((n // 32) % 2 == 0, 10000.0, -10000.0) + np.convolve(noise, hp)[50:562]\n"
            "for fc in fcs:\n"
            "    y = np.convolve(s, firwin(101, fc, window='boxcar', scale=False, fs=1))[50:512]\n"
            "    outputs += [s, y, np.abs(np.fft.fft(s[:256]))[:129], np.abs(np.fft.fft(y[50:306]))[:129]]\n",
            {noise, {fn}, cutoffs});
        EXPECT_TRUE(py.ok) << py.error;
        std::vector<Reference> out;
        for (std::size_t i = 0; py.ok && i < cutoffs.size(); ++i)
            out.push_back({fn, py.outputs[4 * i], py.outputs[4 * i + 1], py.outputs[4 * i + 2], py.outputs[4 * i + 3]});
        return out;
    }

    static int pixelY(double v) { return int(kPlotHeight / 2.0 - kPlotHeight / 2.0 * v / 32000); }

    // Whether the red curve passes within a pixel of row y in column x of a
    // time plot.
    static bool curveAt(const QImage& img, QPoint box, int x, int y)
    {
        return countColor(img, QRect(box.x() + x, box.y() + y - 1, 1, 3), Qt::red) > 0;
    }

    // The top row of the blue bar in column x of a bar box, or the box height
    // when the column holds no bar.
    static int barTop(const QImage& img, QPoint box, int x)
    {
        for (int y = 0; y < kBarsHeight; ++y)
            if (img.pixelColor(box + QPoint(x, y)) == QColor(Qt::blue))
                return y;
        return kBarsHeight;
    }

    // Every bar k = 0 .. 127 (columns 4k .. 4k + 3) stands where its
    // magnitude puts it on the scale m, within a pixel; a bar lower than a
    // pixel shows as the bottom row, a magnitude of 0 not at all.
    static void expectBars(const QImage& img, QPoint box, const std::vector<double>& mag, double m)
    {
        for (int k = 0; k < 128; ++k) {
            const int expected = int(kBarsHeight - 0.8 * kBarsHeight * mag[std::size_t(k)] / m);
            EXPECT_NEAR(barTop(img, box, 4 * k + 2), expected, 1) << "bar " << k;
        }
    }

    static double largest(const std::vector<double>& v, double from = 0)
    {
        for (double x : v)
            from = std::max(from, x);
        return from;
    }
};

TEST_F(GrevalinTest, StartsWithItsControlsAndMenusAsLaidOut)
{
    auto* f = start(1);
    EXPECT_EQ(f->Caption(), "Grevalin");
    EXPECT_EQ(f->ClientWidth(), 1110);
    EXPECT_EQ(f->ClientHeight(), 580);
    const std::pair<vcl::TPaintBox*, QRect> boxes[] = {
        {f->PaintBox1, {16, 8, 512, 180}},   {f->PaintBox4, {570, 8, 512, 180}},
        {f->PaintBox2, {8, 214, 540, 280}},  {f->PaintBox3, {16, 216, 512, 255}},
        {f->PaintBox5, {570, 214, 540, 280}}, {f->PaintBox6, {578, 216, 512, 255}},
    };
    for (const auto& [box, place] : boxes)
        EXPECT_EQ(box->geometry(), place) << box->objectName().toStdString();
    EXPECT_EQ(f->ScrollBar1->Min(), 1);
    EXPECT_EQ(f->ScrollBar1->Max(), 500);
    EXPECT_EQ(f->ScrollBar1->Position(), 500);
    EXPECT_EQ(f->Label1->Caption(), "fc=0.5");
    EXPECT_EQ(f->Label2->Caption(), "0.5");
    EXPECT_EQ(f->Label3->Caption(), "0.001");
    EXPECT_EQ(f->Label4->Caption(), "フィルタリング前");
    EXPECT_EQ(f->Label5->Caption(), "フィルタリング後");
    EXPECT_EQ(f->fc, 0.5);
    // The constructor records the box sizes and sends one Tab key-up.
    EXPECT_EQ(harness.tabKeyUps(), 1);
    EXPECT_EQ(f->W1, 512.0);
    EXPECT_EQ(f->H2, 280.0);
    EXPECT_EQ(f->H6, 255.0);
    const std::pair<QAction*, const char*> items[] = {
        {f->N1, "ノイズ更新"}, {f->N2, "終了"}, {f->N4, "ヘルプ/使用方法"}, {f->N5, "ヘルプ/このソフトウェアについて"},
    };
    for (const auto& [item, path] : items)
        EXPECT_EQ(menuPath(item), QString::fromUtf8(path));
}

TEST_F(GrevalinTest, TheScrollBarSetsTheCutOffAndItsReadOut)
{
    auto* f = start(1);
    const std::pair<int, const char*> cases[] = {{1, "fc=0.001"}, {123, "fc=0.123"}, {250, "fc=0.25"}, {499, "fc=0.499"}};
    for (const auto& [position, caption] : cases) {
        f->ScrollBar1->setPosition(position);
        EXPECT_EQ(f->Label1->Caption(), caption);
        EXPECT_EQ(f->fc, position / 1000.0);
    }
    EXPECT_TRUE(harness.takeMessages().isEmpty());
}

TEST_F(GrevalinTest, SignalFilteredSignalAndCurvesMatchNumpy)
{
    auto* f = start(20261218);
    const std::vector<std::pair<int, double>> settings = {{250, 0.25}, {123, 0.123}, {37, 0.037}};
    std::vector<double> cutoffs;
    for (const auto& s : settings)
        cutoffs.push_back(s.second);
    const auto refs = reference(20261218, cutoffs);
    ASSERT_EQ(refs.size(), settings.size());
    EXPECT_DOUBLE_EQ(f->signal.frequency, refs[0].fn);

    for (std::size_t c = 0; c < settings.size(); ++c) {
        f->ScrollBar1->setPosition(settings[c].first);
        const Reference& r = refs[c];
        ASSERT_EQ(f->signal.s.size(), 512u);
        for (int i = 0; i < 512; ++i)
            ASSERT_NEAR(f->signal.s[std::size_t(i)], r.s[std::size_t(i)], 1e-7) << i;
        for (int i = 0; i < grevalin::kOutputs; ++i)
            ASSERT_NEAR(f->y[i], r.y[std::size_t(i)], 1e-7) << "fc " << settings[c].second << " i " << i;

        const QImage img = grabClient(f);
        for (int i = 0; i < 511; ++i)
            ASSERT_TRUE(curveAt(img, kBefore, i, pixelY(r.s[std::size_t(i)]))) << i;
        for (int i = 0; i < 461; ++i)
            ASSERT_TRUE(curveAt(img, kAfter, i, pixelY(r.y[std::size_t(i)]))) << "fc " << settings[c].second << " i " << i;
        // The output curve ends at the signal's last sample (output time 511).
        EXPECT_EQ(countColor(img, QRect(kAfter.x() + 462, kAfter.y(), 50, kPlotHeight), Qt::red), 0);
    }
}

TEST_F(GrevalinTest, SpectrumBarsAreNumpysFftScaledByTheLargestMagnitude)
{
    auto* f = start(777);
    const auto refs = reference(777, {0.25, 0.001});
    ASSERT_EQ(refs.size(), 2u);
    for (std::size_t c = 0; c < 2; ++c) {
        f->ScrollBar1->setPosition(c == 0 ? 250 : 1);
        const Reference& r = refs[c];
        // The before-spectrum on its own maximum, the after-spectrum on the
        // larger of both (bin 128 included, though it has no bar).
        const double mBefore = largest(r.before);
        const double mBoth = largest(r.after, mBefore);
        EXPECT_NEAR(f->m, mBoth, 1e-6 * mBoth);
        for (int k = 0; k < grevalin::kBins; ++k)
            ASSERT_NEAR(f->mag[k], r.after[std::size_t(k)], 1e-6 * mBoth) << k;
        const QImage img = grabClient(f);
        expectBars(img, kBeforeBars, r.before, mBefore);
        expectBars(img, kAfterBars, r.after, mBoth);
    }
    // At fc = 0.001 only bin 4, the square wave's fundamental, rises above the
    // bottom row of the after-spectrum.
    const QImage img = grabClient(f);
    for (int k = 5; k < 128; ++k)
        EXPECT_GE(barTop(img, kAfterBars, 4 * k + 2), kBarsHeight - 1) << k;
    EXPECT_LT(barTop(img, kAfterBars, 4 * 4 + 2), kBarsHeight - 1);
}

TEST_F(GrevalinTest, AtTheInitialCutOffTheAfterCurveRepeatsTheBeforeCurve)
{
    auto* f = start(5);
    for (int i = 0; i < grevalin::kOutputs; ++i)
        ASSERT_NEAR(f->y[i], f->signal.s[std::size_t(i)], 1e-9) << i;
    const QImage img = grabClient(f);
    const QImage before = img.copy(QRect(kBefore, QSize(461, kPlotHeight)));
    const QImage after = img.copy(QRect(kAfter, QSize(461, kPlotHeight)));
    EXPECT_EQ(before, after);
    EXPECT_GT(countColor(before, before.rect(), Qt::red), 1000);
}

TEST_F(GrevalinTest, AxisTextsStandUnderBothSpectra)
{
    auto* f = start(5);
    const QImage img = grabClient(f);
    for (QPoint box : {kBeforeAxis, kAfterAxis}) {
        EXPECT_TRUE(showsText(img, box + QPoint(int(0.02 * 540), int(0.95 * 280)), "0", {.inkOnly = true}));
        EXPECT_TRUE(showsText(img, box + QPoint(int(0.48 * 540), int(0.95 * 280)), "0.25", {.inkOnly = true}));
        EXPECT_TRUE(showsText(img, box + QPoint(int(0.95 * 540), int(0.95 * 280)), "0.5", {.inkOnly = true}));
    }
}

TEST_F(GrevalinTest, NoiseIsDrawnOnceAndRenewedOnlyByTheMenuCommand)
{
    auto* f = start(100);
    const std::vector<double> first = f->signal.s;
    vcl::srand(100);
    EXPECT_DOUBLE_EQ(f->signal.frequency, vcl::rand() * 0.3 / 32767 + 0.1);

    // Repaints, a cut-off change and a later clock keep the signal.
    harness.setClock(101);
    f->Refresh();
    f->ScrollBar1->setPosition(300);
    settle();
    EXPECT_EQ(f->signal.s, first);

    // A new noise within the same second of the clock is the same noise.
    harness.setClock(100);
    f->N1->Click();
    EXPECT_EQ(f->signalBuilt, 1);
    EXPECT_EQ(f->signal.s, first);

    // In another second it is the sequence seeded with that second.
    harness.setClock(102);
    const QImage old = grabClient(f);
    f->N1->Click();
    EXPECT_NE(f->signal.s, first);
    vcl::srand(102);
    EXPECT_DOUBLE_EQ(f->signal.frequency, vcl::rand() * 0.3 / 32767 + 0.1);
    EXPECT_NE(grabClient(f).copy(QRect(kBefore, QSize(512, kPlotHeight))),
              old.copy(QRect(kBefore, QSize(512, kPlotHeight))));
    EXPECT_TRUE(harness.takeMessages().isEmpty());
}

TEST_F(GrevalinTest, TheDirectDftIsNumpysFftAndOnlyRaisesTheMaximum)
{
    std::mt19937 engine(3);
    std::uniform_real_distribution<double> value(-20000, 20000);
    std::vector<double> x(256);
    for (double& v : x)
        v = value(engine);
    auto py = runPython("X = np.fft.fft(inputs[0])[:129]\noutputs += [X.real, X.imag, np.abs(X)]\n", {x});
    ASSERT_TRUE(py.ok) << py.error;
    double re[129], im[129], mag[129];
    double m = 0;
    grevalin::dftMagnitude256(x.data(), re, im, mag, m);
    for (int k = 0; k < 129; ++k) {
        ASSERT_NEAR(re[k], py.outputs[0][std::size_t(k)], 1e-6) << k;
        ASSERT_NEAR(im[k], py.outputs[1][std::size_t(k)], 1e-6) << k;
        ASSERT_NEAR(mag[k], py.outputs[2][std::size_t(k)], 1e-6) << k;
    }
    EXPECT_NEAR(m, largest(py.outputs[2]), 1e-6);
    // A maximum above every magnitude stays as it was.
    double high = 1e12;
    grevalin::dftMagnitude256(x.data(), re, im, mag, high);
    EXPECT_EQ(high, 1e12);
}

}  // namespace
