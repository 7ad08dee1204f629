// Spectrum bars and the animated filter run, read back from the window's
// pixels and checked against numpy's FFT magnitudes of the same blocks.
#include "ui/spectrum_display.h"

#include "program_test.h"
#include "support/python_reference.h"

#include <algorithm>
#include <cmath>

namespace {

class SpectraForm : public vcl::TForm {
public:
    SpectraForm() : TForm(":/sharedtests/Spectra.ui")
    {
        for (int k = 1; k <= 10; ++k) {
            box[k] = find<vcl::TPaintBox>(qPrintable(QStringLiteral("PaintBox%1").arg(k)));
            image[k] = find<vcl::TImage>(qPrintable(QStringLiteral("Image%1").arg(k)));
        }
    }
    ui::CoveredBox covered(int k) const { return {box[k], image[k], double(box[k]->Width()), double(box[k]->Height())}; }
    vcl::TPaintBox* box[11] = {};
    vcl::TImage* image[11] = {};
};
SpectraForm* Spectra = nullptr;

const QColor maroon(128, 0, 0);
const QColor navy(0, 0, 128);
const QColor activeCaption(153, 180, 209);
const QColor face(240, 240, 240);

// |FFT| of each whole block of n samples (numpy), row after row.
std::vector<double> numpyBlockMagnitudes(const std::vector<std::int16_t>& x, int n)
{
    const auto r = testsupport::runPython(
        "n = int(inputs[1][0]); x = inputs[0]\n"
        "outputs.append(np.abs(np.fft.fft(x[:len(x)//n*n].reshape(-1, n), axis=1)))",
        {std::vector<double>(x.begin(), x.end()), {double(n)}});
    EXPECT_TRUE(r.ok) << r.error;
    return r.ok ? r.outputs[0] : std::vector<double>();
}

// The rows counted up from the bottom edge of a box that have the colour in
// column x: the height of a bar drawn there.
int barHeight(const QImage& img, QPoint origin, int x, int H, QColor colour)
{
    int h = 0;
    while (h < H && img.pixelColor(origin + QPoint(x, H - 1 - h)) == colour)
        ++h;
    return h;
}

// The pixel height of a bar of magnitude mag scaled by maximum in a box of
// height H: from row trunc(H - H·mag/maximum) down to the bottom.
int expectedHeight(double mag, double maximum, int H) { return H - int(H - H * mag / maximum); }

class SpectrumDisplayTest : public testsupport::ProgramTest {
protected:
    void SetUp() override { open(Spectra); }
    QPoint origin(int k) const { return Spectra->box[k]->pos(); }

    // Checks the bars of slots 1 .. N/2 - 1 in box k against magnitudes scaled by maximum.
    void expectBars(const QImage& img, int k, const double* mag, int N, double maximum, QColor colour)
    {
        const int W = Spectra->box[k]->Width(), H = Spectra->box[k]->Height();
        for (int bin = 1; bin < N / 2; ++bin) {
            const int x = (bin - 1) * W / (N / 2);
            SCOPED_TRACE(bin);
            EXPECT_NEAR(barHeight(img, origin(k), x, H, colour), expectedHeight(mag[bin], maximum, H), 1);
        }
    }
};

TEST_F(SpectrumDisplayTest, BarsFollowNumpyMagnitudesAndLeaveBinsZeroAndHalfOut)
{
    // Blocks of 64 samples on a 512-pixel box: 32 slots of 16 pixels.
    constexpr int m = 6, N = 64;
    struct Case {
        const char* name;
        int binCount;
        double initialMaximum;
        std::function<double(int)> signal;
    } cases[] = {
        // The alternating part makes bin N/2 the maximum and the constant part
        // bin 0 the next: neither shows as a bar, so no bar reaches the top.
        {"dc and half rate", N, 0,
         [](int n) { return 3000 + 9000.0 * (n % 2 ? -1 : 1) + 2500 * std::sin(2 * M_PI * 7 * n / N); }},
        // A cosine on bin 5: its magnitude is the maximum and reaches the top.
        {"one cosine", N / 2, 100, [](int n) { return 12000 * std::cos(2 * M_PI * 5 * n / N); }},
        {"mixture", N / 2 + 1, 0,
         [](int n) { return 7000 * std::sin(0.9 * n) + 4000 * std::cos(2.3 * n + 1) + 300 * (n % 5); }},
        // Silence with a maximum that is still 0: no bar at all.
        {"silence", N / 2, 0, [](int) { return 0.0; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::int16_t> block(N);
        for (int n = 0; n < N; ++n)
            block[std::size_t(n)] = std::int16_t(std::lround(c.signal(n)));
        const std::vector<double> reference = numpyBlockMagnitudes(block, N);
        ASSERT_EQ(reference.size(), std::size_t(N));

        ui::SpectrumWork work(m);
        double maximum = c.initialMaximum;
        ui::blockSpectrum(block.data(), work, c.binCount, maximum);
        double expectedMaximum = c.initialMaximum;
        for (int k = 0; k < c.binCount; ++k) {
            EXPECT_NEAR(work.mag[std::size_t(k)], reference[std::size_t(k)], 1e-9 * (1 + reference[std::size_t(k)]));
            expectedMaximum = std::max(expectedMaximum, reference[std::size_t(k)]);
        }
        EXPECT_NEAR(maximum, expectedMaximum, 1e-9 * expectedMaximum);

        vcl::TCanvas* canvas = Spectra->box[6]->Canvas;
        canvas->Pen->Color = vcl::clBlack;
        ui::drawSpectrumBars(canvas, 512, 200, work.mag.data(), N, maximum, vcl::clMaroon);
        EXPECT_EQ(canvas->Pen->Color, vcl::clBlack);
        EXPECT_EQ(canvas->Brush->Color, vcl::clWhite);
        const QImage img = grabClient(Spectra);
        if (maximum > 0)
            expectBars(img, 6, work.mag.data(), N, maximum, maroon);
        // The last slot (from 31·16 to the right edge) stays white inside the frame.
        EXPECT_EQ(testsupport::countColor(img, QRect(origin(6) + QPoint(31 * 16, 1), QSize(15, 198)), Qt::white), 15 * 198);
        const std::string name = c.name;
        if (name == "one cosine") {
            EXPECT_EQ(barHeight(img, origin(6), 4 * 16, 200, maroon), 200);  // bin 5 reaches the top edge
        }
        if (name == "dc and half rate") {
            EXPECT_EQ(testsupport::countColor(img, QRect(origin(6), QSize(512, 1)), maroon), 0);
        }
        if (name == "silence") {
            EXPECT_EQ(testsupport::countColor(img, QRect(origin(6), QSize(512, 200)), maroon), 0);
        }
    }
}

// A test signal with a loud stretch at the start, so that the maximum of the
// run comes from an early block and later bars are drawn against it.
std::vector<std::int16_t> testSignal(int count)
{
    std::vector<std::int16_t> x(std::size_t(count), 0);
    for (int n = 0; n < count; ++n) {
        const double loud = n >= 5120 && n < 5632 ? 9000 * std::sin(2 * M_PI * 0.2 * n) : 0;
        x[std::size_t(n)] = std::int16_t(std::lround(3000 * std::sin(2 * M_PI * 0.031 * n) +
                                                   1500 * std::cos(2 * M_PI * 0.17 * n + 0.4) + loud));
    }
    return x;
}

ui::BlockAnimation animation(const std::vector<std::int16_t>& x, const std::vector<std::int16_t>& y,
                              ui::SpectrumWork& in, ui::SpectrumWork& out)
{
    ui::BlockAnimation a;
    a.input = x.data();
    a.output = y.data();
    a.count = int(x.size());
    a.trace = Spectra->covered(4);
    a.inputSpectrum = Spectra->covered(6);
    a.outputSpectrum = Spectra->covered(8);
    a.inputLabelBox = Spectra->covered(5);
    a.outputLabelBox = Spectra->covered(7);
    a.labels.rateText = "4000";
    a.binCount = 256;
    a.initialMaximum = 3276.8;
    a.delay = 7;
    a.inputWork = &in;
    a.outputWork = &out;
    a.prepareImages = [] {
        for (int k : {5, 7}) {
            Spectra->image[k]->Canvas->Brush->Color = vcl::clBtnFace;
            Spectra->image[k]->Canvas->Pen->Color = vcl::clBtnFace;
            Spectra->image[k]->Canvas->Rectangle(0, 0, 560, 240);
        }
        for (int k : {6, 8}) {
            Spectra->image[k]->Canvas->Brush->Color = vcl::clWhite;
            Spectra->image[k]->Canvas->Pen->Color = vcl::clBlack;
        }
    };
    return a;
}

TEST_F(SpectrumDisplayTest, AnimationOfEightyThousandSamplesDraws156PairsAndKeepsTheFinalPicture)
{
    const std::vector<std::int16_t> x = testSignal(80000);
    std::vector<std::int16_t> y(x.size());
    for (std::size_t n = 0; n < x.size(); ++n)
        y[n] = std::int16_t(2 * x[n]);  // the output is louder: the maximum comes from it
    ui::SpectrumWork in(9), out(9);
    ui::BlockAnimation a = animation(x, y, in, out);

    const unsigned slept = harness.sleptMs();
    const int keyUps = harness.tabKeyUps();
    const double maximum = ui::animateBlockSpectra(a);
    EXPECT_EQ(harness.sleptMs() - slept, 156u * 7);  // one pause per complete block
    EXPECT_EQ(harness.tabKeyUps() - keyUps, 156);

    // The maximum over all 156 blocks of both signals, bins 0 .. 255.
    const std::vector<double> mx = numpyBlockMagnitudes(x, 512);
    const std::vector<double> my = numpyBlockMagnitudes(y, 512);
    ASSERT_EQ(mx.size(), 156u * 512);
    double expected = 3276.8;
    for (int b = 0; b < 156; ++b)
        for (int k = 0; k < 256; ++k)
            expected = std::max({expected, mx[std::size_t(b * 512 + k)], my[std::size_t(b * 512 + k)]});
    EXPECT_NEAR(maximum, expected, 1e-9 * expected);

    // After a repaint the images show the final picture: the bars of the last
    // complete block (samples 79360 .. 79871) against the run's maximum, which
    // the loud early block set and nothing lowered since, the output trace and
    // the labels.
    Spectra->Refresh();
    const QImage img = grabClient(Spectra);
    expectBars(img, 6, mx.data() + 155 * 512, 512, maximum, maroon);
    expectBars(img, 8, my.data() + 155 * 512, 512, maximum, navy);
    for (int column : {1, 150, 298})
        EXPECT_GT(testsupport::countColor(img, QRect(origin(4) + QPoint(column, 0), QSize(1, 200)), Qt::blue), 0);
    for (int k : {5, 7})  // "0" at (0.04 W, 0.95 H) and "4000" at (0.92 W, 0.95 H)
        for (double fx : {0.04, 0.92})
            EXPECT_LT(testsupport::countColor(img, QRect(origin(k) + QPoint(int(fx * 560), 228), QSize(8, 11)), face), 88);

    // A second run of a quieter sound starts again from its initial maximum.
    std::vector<std::int16_t> quiet(3000, 0);
    for (std::size_t n = 0; n < quiet.size(); ++n)
        quiet[n] = std::int16_t(n % 7);
    a.input = a.output = quiet.data();
    a.count = int(quiet.size());
    EXPECT_EQ(ui::animateBlockSpectra(a), 3276.8);
}

TEST_F(SpectrumDisplayTest, ProgressStripMarksEachBlockWhileItsSpectraShow)
{
    // Three complete blocks and 100 samples more; the strip and the live
    // input spectrum are read at each pause.
    const int count = 3 * 512 + 100;
    const std::vector<std::int16_t> x = testSignal(count);
    std::vector<std::int16_t> y(x.size());
    for (std::size_t n = 0; n < x.size(); ++n)
        y[n] = std::int16_t(2 * x[n]);
    ui::SpectrumWork in(9), out(9);
    ui::BlockAnimation a = animation(x, y, in, out);
    a.initialMaximum = 0;
    a.keyUpPerBlock = false;
    a.progress = Spectra->box[9];
    a.progressWidth = 300;
    a.progressHeight = 12;

    std::vector<QImage> pauses;
    vcl::testing::setSleepHook([&](unsigned) { pauses.push_back(grabNow(Spectra)); });
    const int keyUps = harness.tabKeyUps();
    const double maximum = ui::animateBlockSpectra(a);
    EXPECT_EQ(harness.tabKeyUps(), keyUps);
    ASSERT_EQ(pauses.size(), 3u);

    const QPoint strip = origin(9);
    for (int b = 0; b < 3; ++b) {
        SCOPED_TRACE(b);
        const int i = (b + 1) * 512 - 1;  // the block's last sample
        const int from = (i - 512) * 300 / count, to = i * 300 / count;
        for (int px = 0; px < 300; ++px)
            ASSERT_EQ(pauses[std::size_t(b)].pixelColor(strip + QPoint(px, 6)), px >= from && px < to ? activeCaption : face)
                << px;
    }
    // At the first pause the input bars are scaled by the maximum of the input
    // block alone (the louder output block has not raised it yet): the tallest
    // reaches the top. The final picture scales them by the run's maximum.
    const std::vector<double> mx = numpyBlockMagnitudes(x, 512);
    int tallest = 0;
    for (int bin = 1; bin < 256; ++bin)
        tallest = std::max(tallest, barHeight(pauses[0], origin(6), 2 * (bin - 1), 200, maroon));
    EXPECT_EQ(tallest, 200);
    const QImage end = grabClient(Spectra);
    // The samples after the last block cleared the strip again.
    EXPECT_EQ(testsupport::countColor(end, QRect(strip, QSize(300, 12)), face), 300 * 12);
    Spectra->Refresh();
    expectBars(grabClient(Spectra), 6, mx.data() + 2 * 512, 512, maximum, maroon);
}

}  // namespace
