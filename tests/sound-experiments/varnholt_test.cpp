// Varnholt driven as a user would: open or record a sound, draw its
// spectrogram, play it with a live spectrogram, set the colour gain, save it.
#include "varnholt/Unit2.h"

#include "sound_program_test.h"
#include "python_reference.h"


#include <cstring>

#include <algorithm>
#include <cmath>
#include <numbers>

using testsupport::countColor;
using testsupport::inkedPixels;
using testsupport::kFace;
using testsupport::kMaroon;
using varnholt::Form2;

namespace {

// These rectangles are in window coordinates and repeat the form's layout by hand, so a control
// that moves needs its rectangle changed here too. Label positions further down are written as a
// frame's corner plus an offset.
const QRect kWaveFrame(10, 5, 780, 200);
const QRect kWavePlot(60, 15, 720, 160);
const QRect kStrip(60, 200, 720, 20);
const QRect kSpectrogramFrame(10, 215, 780, 260);
const QRect kBox(60, 225, 720, 220);
// The cell area is the box less one pixel on each side, so the box's border never counts as a
// cell.
const QRect kCells(61, 226, 718, 218);
// Kept as doubles because column and row sizes are fractions: 20 columns are 35.9 pixels wide
// each.
constexpr double kW5 = 718, kH5 = 218;

// Tones of several strengths that come and go, and a little pseudo-random
// noise: levels from white to beyond the deepest blue.
std::vector<std::int16_t> testSound(int count)
{
    std::vector<std::int16_t> s(static_cast<std::size_t>(count));
    // A fixed start value makes the sound the same on every run, and a shorter sound is the
    // beginning of a longer one.
    unsigned state = 987654;
    for (int i = 0; i < count; ++i) {
        // Unsigned arithmetic wraps without being undefined, which this generator relies on.
        state = state * 1103515245u + 12345u;
        const double noise = double((state >> 16) & 0x7FFF) / 32767.0 - 0.5;
        const double swell = 0.5 + 0.5 * std::sin(2 * std::numbers::pi * i / 1700.0);
        // The peaks add up to at most 4000 + 700 + 150 + 150 = 5000, so the cast below cannot
        // overflow. In frames of 256 the tones fall near bins 26, 69 and 105; the first swells and
        // fades every 1700 samples.
        const double v = 4000 * std::sin(2 * std::numbers::pi * 0.1 * i) * swell +
                         700 * std::sin(2 * std::numbers::pi * 0.27 * i) + 150 * std::sin(2 * std::numbers::pi * 0.41 * i) +
                         300 * noise;
        s[std::size_t(i)] = std::int16_t(v);
    }
    return s;
}

// The unrounded levels |X|·gain·255/32768 of numpy's spectra of the
// Blackman-windowed frames: the analysis's half-overlapping frames
// (start (j-1)·128, j = 1 .. n-1, bins 0 .. 128), or the blocks of 256
// (bins 0 .. 127) of a recording or playback.
std::vector<double> numpyLevels(const std::vector<std::int16_t>& x, double gain, bool analysis)
{
    // The result is one flat list, row after row: bin k of column j is at (j-1)*129 + k for the
    // analysis, and bin k of block b at b*128 + k otherwise.
    std::vector<double> xd(x.begin(), x.end());
    // Samples that do not fill a last half-frame or block are dropped by the integer divisions.
    // For 5197 samples n is 40, which gives 39 frames, the last one ending at 40 * 128. The
    // windowed spectrum has 129 bins; the block form cuts off the last.
    auto py = testsupport::runPython(
        "from scipy.signal import get_window\n"
        "x, gain, analysis = inputs[0], inputs[1][0], inputs[1][1] > 0\n"
        "w = get_window('blackman', 256)\n"
        "if analysis:\n"
        "    n = len(x) // 128\n"
        "    frames = np.array([x[(j-1)*128:(j-1)*128+256] for j in range(1, n)]).reshape(-1, 256)\n"
        "    X = np.abs(np.fft.rfft(frames * w, axis=1))\n"
        "else:\n"
        "    B = len(x) // 256\n"
        "    X = np.abs(np.fft.rfft(x[:B*256].reshape(B, 256) * w, axis=1))[:, :128]\n"
        "outputs.append(X * (gain * 255) / 32768)\n",
        {xd, {gain, analysis ? 1.0 : 0.0}});
    EXPECT_TRUE(py.ok) << py.error;
    // A failed script gives an empty list, so callers assert the size before they index into it.
    return py.ok ? py.outputs[0] : std::vector<double>();
}

// A level against the reference: truncated and held to 0 .. 255, allowing one
// step where the reference lies on a step boundary within rounding.
void expectLevel(int level, double reference, const std::string& where)
{
    // Truncated first and then limited: 254.99 gives 254 and 300.7 gives 255.
    const int want = std::clamp(int(std::trunc(reference)), 0, 255);
    // Near a whole number the last bits decide which way truncation falls: a reference of
    // 100.00000001 may come out of the program as 99.99999999 and so as level 99. Elsewhere the
    // level must match exactly.
    if (std::abs(reference - std::round(reference)) < 1e-6 * std::max(1.0, reference))
        EXPECT_LE(std::abs(level - want), 1) << where;
    else
        EXPECT_EQ(level, want) << where << " reference " << reference;
}

// Red and green fall together while blue stays full, so level 0 is white, 100 is (155, 155, 255)
// and 255 is pure blue.
QColor shade(int level) { return QColor(255 - level, 255 - level, 255); }

// Adds this form's start and load to the shared sound fixture. start() has to run before load(),
// which reads the menu item through the global Form2.
class VarnholtTest : public testsupport::SoundProgramTest {
protected:
    varnholt::TForm2* start() { return open(Form2); }

    void load(const std::vector<std::int16_t>& samples, int rate = 8000) { openWav(Form2->WAV2, samples, rate); }

    // A pixel inside cell (column c, bin k) in window coordinates.
    static QPoint cellPixel(double columnWidth, int c, int k)
    {
        // Bin 0 is at the bottom and bin 128 at the top, each row 218 / 129, about 1.69 pixels,
        // high. The result is the pixel that holds the cell's top left corner: bin 128 gives y =
        // 226 and bin 0 gives y = 442. Callers with wide columns add half a width to get away from
        // the edge.
        const double rowH = kH5 / 129;
        return QPoint(61 + int(c * columnWidth), 226 + int(kH5 - (k + 1) * rowH));
    }
};

TEST_F(VarnholtTest, StartsWithItsControlsAsLaidOut)
{
    auto* f = start();
    EXPECT_EQ(f->Caption(), "Varnholt");
    EXPECT_EQ(f->ClientWidth(), 800);
    EXPECT_EQ(f->ClientHeight(), 530);
    // As with the cells further down, a paint box and its image must cover the same rectangle.
    EXPECT_EQ(f->PaintBox1->geometry(), kWaveFrame);
    EXPECT_EQ(f->Image2->geometry(), kWaveFrame);
    EXPECT_EQ(f->PaintBox2->geometry(), kWavePlot);
    EXPECT_EQ(f->Image3->geometry(), kWavePlot);
    EXPECT_EQ(f->PaintBox6->geometry(), kStrip);
    EXPECT_EQ(f->PaintBox3->geometry(), kSpectrogramFrame);
    EXPECT_EQ(f->Image4->geometry(), kSpectrogramFrame);
    EXPECT_EQ(f->PaintBox4->geometry(), kBox);
    EXPECT_EQ(f->Image5->geometry(), kBox);
    EXPECT_EQ(f->PaintBox5->geometry(), kCells);
    EXPECT_EQ(f->Image6->geometry(), kCells);
    EXPECT_EQ(f->Image1->geometry(), QRect(10, 475, 100, 50));
    EXPECT_FALSE(f->Image1->picture().isNull());
    EXPECT_EQ(f->ScrollBar1->geometry(), QRect(400, 495, 150, 20));
    EXPECT_EQ(f->ScrollBar1->orientation(), Qt::Horizontal);
    EXPECT_EQ(f->ScrollBar1->Min(), 1);
    EXPECT_EQ(f->ScrollBar1->Max(), 200);
    // The slider counts in hundredths of the gain, so the starting position 50 goes with the gain
    // of 0.5 checked at the end.
    EXPECT_EQ(f->ScrollBar1->Position(), 50);
    EXPECT_EQ(f->Label2->Caption(), "薄");
    EXPECT_EQ(f->Label2->pos(), QPoint(370, 495));
    EXPECT_EQ(f->Label1->Caption(), "濃");
    EXPECT_EQ(f->Label1->pos(), QPoint(560, 495));
    EXPECT_TRUE(f->Label1->font().bold());
    EXPECT_EQ(f->Label1->font().pixelSize(), 16);
    EXPECT_EQ(f->Button1->geometry(), QRect(619, 490, 160, 30));
    EXPECT_EQ(f->Button1->Caption(), "スペクトログラム");
    EXPECT_TRUE(f->Button1->font().bold());
    EXPECT_EQ(f->Button1->font().pixelSize(), 16);
    EXPECT_FALSE(f->Button1->isEnabled());
    EXPECT_EQ(f->OpenDialog1->Filter, "WAVファイル|*.wav");
    EXPECT_EQ(f->SaveDialog1->Filter, "WAVファイル|*.wav");
    EXPECT_EQ(f->WAV2->Caption(), "WAVファイル入力");
    EXPECT_EQ(f->N3->Caption(), "録音");
    EXPECT_EQ(f->WAV3->Caption(), "WAVファイル出力");
    EXPECT_EQ(f->N5->Caption(), "再生");
    EXPECT_EQ(f->N2->Caption(), "終了");
    EXPECT_EQ(f->N6->Caption(), "使用方法");
    EXPECT_EQ(f->N7->Caption(), "このソフトウェアについて");
    // The sizes the drawing code calculates with must agree with the control sizes above, or cells
    // and traces would miss their areas.
    EXPECT_EQ(f->W1, 780.0);
    EXPECT_EQ(f->H2, 160.0);
    EXPECT_EQ(f->W5, 718.0);
    EXPECT_EQ(f->H5, 218.0);
    EXPECT_EQ(f->W6, 720.0);
    EXPECT_DOUBLE_EQ(f->gain, 0.5);
    EXPECT_EQ(harness.tabKeyUps(), 1);
}

TEST_F(VarnholtTest, TheWindowAndTheLevelFormula)
{
    const auto w = varnholt::blackmanWindow();
    // The sum is written in this order because the comparison is exact and floating-point sums
    // depend on order. The value is a rounding remainder, not necessarily 0, which is why the next
    // check allows a tolerance.
    EXPECT_EQ(w[0], 0.0 + 0.42 - 0.5 + 0.08);
    EXPECT_NEAR(w[0], 0.0, 1e-15);
    EXPECT_DOUBLE_EQ(w[128], 1.0);
    // The peak is at 128 and not between 127 and 128, so the window repeats with period 256, as a
    // spectrum needs. Sample 0 has no partner and is left out.
    for (int i = 1; i < 128; ++i)
        EXPECT_NEAR(w[std::size_t(128 - i)], w[std::size_t(128 + i)], 1e-15) << i;

    // The level is magnitude * gain * 255 / 32768, truncated. At gain 0.5 a magnitude of 65536
    // gives exactly 255 and 65535 gives 254.996, hence 254. The 1e9 case would give millions and
    // has to be held at 255.
    struct Case { double magnitude; double gain; int level; } cases[] = {
        {0, 0.5, 0},
        {65536, 0.5, 255},         // full blue
        {65535, 0.5, 254},
        {65793, 0.5, 255},         // would wrap to white; held at the deepest blue
        {1e9, 2.0, 255},
        {32768.0 / 255 * 10, 1.0, 10},
        {1000, 0.01, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(varnholt::spectrogramLevel(c.magnitude, c.gain), c.level) << c.magnitude << " " << c.gain;
    EXPECT_EQ(varnholt::levelColour(0), vcl::clWhite);
    EXPECT_EQ(varnholt::levelColour(255), vcl::clBlue);
    EXPECT_EQ(varnholt::levelColour(100), vcl::RGB(155, 155, 255));
}

TEST_F(VarnholtTest, OpeningDrawsTheWaveformWithItsAxesOnly)
{
    auto* f = start();
    load(testSound(24000));
    EXPECT_TRUE(harness.takeMessages().isEmpty());
    EXPECT_EQ(f->sampleCount, 24000);
    EXPECT_EQ(f->secondCount, 3);
    // 720 pixels over 24000 samples is 0.03 pixels per sample, or 240 per second, the tick spacing
    // used below.
    EXPECT_DOUBLE_EQ(f->pixelsPerSecond, 8000 * (720.0 / 24000));
    EXPECT_TRUE(f->Button1->isEnabled());
    // One key-up from the start and two from the open.
    EXPECT_EQ(harness.tabKeyUps(), 3);
    const QImage img = grabClient(f);
    EXPECT_GT(countColor(img, kWavePlot, Qt::red), 3000);
    // Ticks at 0, 1 and 2 s from the bottom of the plot; labels under them.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(img.pixelColor(60 + 240 * i, 15 + 157), QColor(Qt::black)) << i;
        EXPECT_GT(inkedPixels(img, QRect(10 + int(240 * i + 60 - 11.7), 5 + 176, 9, 14)), 3) << i;
    }
    EXPECT_GT(inkedPixels(img, QRect(10 + 7, 5 + 10, 40, 14)), 5);  // 32768
    EXPECT_GT(inkedPixels(img, QRect(10 + 3, 5 + 160, 44, 14)), 5); // -32768
    // The spectrogram area is left as it was.
    EXPECT_EQ(countColor(img, kSpectrogramFrame, kFace), 780 * 260);
}

// The direct DFT of one frame as it reads: a cosine and a sine called for
// every term, the sums taken in increasing order from 0.
varnholt::Spectrum directDft(const std::int16_t* frame, const varnholt::BlackmanWindow& w)
{
    varnholt::Spectrum magnitudes;
    const double delta = 2 * 3.141592653589793 / 256;
    for (int k = 0; k < 129; ++k) {
        double re = 0, im = 0;
        for (int l = 0; l < 256; ++l) {
            // The order of operations is part of the reference: k * l is an exact whole number
            // before it is multiplied by delta, and sample times window is formed before the
            // cosine is applied. Regrouping could change the last bit, and the comparison with the
            // program is made on bits.
            re += std::cos(double(k) * l * delta) * (frame[l] * w[std::size_t(l)]);
            im -= std::sin(double(k) * l * delta) * (frame[l] * w[std::size_t(l)]);
        }
        magnitudes[std::size_t(k)] = std::sqrt(re * re + im * im);
    }
    return magnitudes;
}

// Frames that reach every corner of the sums: tones and noise, full scale of
// both signs, an impulse at the window's peak, silence, a lone last sample.
std::vector<std::vector<std::int16_t>> edgeFrames()
{
    std::vector<std::vector<std::int16_t>> frames;
    const auto x = testSound(13 * 256);
    // Starts 0 and 128 overlap by half, as frames of the analysis do, while 1000 and 2817 are no
    // multiples of 128. The last one ends at 3073, inside the 3328 samples.
    for (int start : {0, 128, 1000, 2817})
        frames.emplace_back(x.begin() + start, x.begin() + start + 256);
    std::vector<std::int16_t> f(256);
    for (int i = 0; i < 256; ++i)
        f[std::size_t(i)] = i % 2 ? -32768 : 32767;
    frames.push_back(f);
    frames.emplace_back(256, std::int16_t(-32768));
    f.assign(256, 0);
    frames.push_back(f);
    // The window is 1 at index 128, so this impulse gives the same magnitude, 32767, in every bin.
    f[128] = 32767;
    frames.push_back(f);
    f.assign(256, 0);
    // The window is almost 0 at the last index, so this frame checks very small terms and that the
    // sum reaches the end of the frame.
    f[255] = -1;
    frames.push_back(f);
    return frames;
}

TEST_F(VarnholtTest, AnalysisSpectrumIsTheDirectDftToTheLastBitAndMatchesNumpy)
{
    const auto w = varnholt::blackmanWindow();
    const auto frames = edgeFrames();
    // All frames go to numpy in one list, to be split into rows of 256 there, which saves starting
    // Python once per frame.
    std::vector<double> all;
    for (const auto& f : frames)
        all.insert(all.end(), f.begin(), f.end());
    auto py = testsupport::runPython(
        "from scipy.signal import get_window\n"
        "X = np.abs(np.fft.rfft(inputs[0].reshape(-1, 256) * get_window('blackman', 256), axis=1))\n"
        "outputs.append(X)\n"
        "outputs.append(np.abs(inputs[0].reshape(-1, 256)).sum(axis=1))\n",
        {all});
    ASSERT_TRUE(py.ok) << py.error;
    ASSERT_EQ(py.outputs[0].size(), frames.size() * 129);
    for (std::size_t i = 0; i < frames.size(); ++i) {
        varnholt::Spectrum got;
        // The program's spectrum is held to two references: the direct sum bit for bit, and numpy
        // within a tolerance, since an FFT adds its terms in another order.
        varnholt::analysisSpectrum(frames[i].data(), w, got);
        const varnholt::Spectrum want = directDft(frames[i].data(), w);
        // The window's values and the sums round to a few units in the last
        // place of the largest a term could be: that of Σ|x|.
        const double tolerance = 1e-13 * py.outputs[1][i];
        for (std::size_t k = 0; k < 129; ++k) {
            // Comparing bytes is stricter than ==, which takes 0 and -0 as equal.
            ASSERT_EQ(std::memcmp(&got[k], &want[k], sizeof(double)), 0)
                << "frame " << i << " bin " << k << ": " << got[k] << " vs " << want[k];
            EXPECT_NEAR(got[k], py.outputs[0][i * 129 + k], tolerance) << "frame " << i << " bin " << k;
        }
    }
}

// A sound of a few thousand columns through the button: every column's
// levels are those of the direct DFT's magnitudes, whatever the gain.
TEST_F(VarnholtTest, AnalysisColumnsAreThoseOfTheDirectDft)
{
    auto* f = start();
    // The 55 samples beyond the last half-frame must not add a column, so the count stays at 3000.
    const auto x = testSound(3000 * 128 + 55);
    load(x, 44100);
    const auto w = varnholt::blackmanWindow();
    for (int position : {50, 200, 3}) {
        f->ScrollBar1->setPosition(position);
        f->Button1->Click();
        ASSERT_EQ(f->columnLevels.size(), 3000u);
        // The columns run from 1: column j holds the frame that starts at (j-1)*128, and the last,
        // 2999, ends exactly at sample 3000 * 128. Entry 0 belongs to no frame and is not
        // compared.
        for (int j = 1; j < 3000; ++j) {
            const varnholt::Spectrum m = directDft(x.data() + (j - 1) * 128, w);
            for (std::size_t k = 0; k < 129; ++k)
                ASSERT_EQ(f->columnLevels[std::size_t(j)][k], varnholt::spectrogramLevel(m[k], 0.01 * position))
                    << "gain " << position << " column " << j << " bin " << k;
        }
    }
}

TEST_F(VarnholtTest, AnalysisLevelsMatchANumpySpectrogram)
{
    auto* f = start();
    // 5197 samples make 40 half-frames and therefore 39 overlapping frames; the 77 left over are
    // ignored.
    const auto x = testSound(40 * 128 + 77);
    load(x);
    struct Case { int position; double gain; } cases[] = {{50, 0.5}, {150, 1.5}, {7, 0.07}};
    for (const Case& c : cases) {
        f->ScrollBar1->setPosition(c.position);
        EXPECT_DOUBLE_EQ(f->gain, c.gain);
        const int keyUps = harness.tabKeyUps();
        f->Button1->Click();
        EXPECT_TRUE(f->Button1->isEnabled());
        const int n = 40;
        ASSERT_EQ(f->columnLevels.size(), std::size_t(n));
        // Two key-ups for each of the 39 columns drawn, 78 in all.
        EXPECT_EQ(harness.tabKeyUps() - keyUps, 2 * (n - 1));
        const auto ref = numpyLevels(x, c.gain, true);
        ASSERT_EQ(ref.size(), std::size_t((n - 1) * 129));
        int clamped = 0, shaded = 0;
        for (int j = 1; j < n; ++j)
            for (int k = 0; k < 129; ++k) {
                const double r = ref[std::size_t((j - 1) * 129 + k)];
                expectLevel(f->columnLevels[std::size_t(j)][std::size_t(k)], r,
                            "gain " + std::to_string(c.gain) + " column " + std::to_string(j) + " bin " + std::to_string(k));
                // Counts references that no longer fit into 8 bits, and beside them the levels
                // strictly between white and full blue. The checks below use both counts to make
                // sure that the sound really reaches these ranges and the comparison is not an
                // empty one.
                clamped += r >= 256;
                shaded += r >= 1 && r < 255;
            }
        if (c.position == 150) {
            EXPECT_GT(clamped, 50);  // loud bins held at the deepest blue
        }
        EXPECT_GT(shaded, 100);
    }
}

TEST_F(VarnholtTest, AnalysisCellsShowTheLevelsAtTheirPlaces)
{
    auto* f = start();
    const auto x = testSound(20 * 128);
    load(x);
    f->ScrollBar1->setPosition(120);
    f->Button1->Click();
    const double colW = kW5 / 20;
    EXPECT_DOUBLE_EQ(f->columnWidth, colW);
    const QImage img = grabClient(f);
    int blue = 0;
    for (int j = 1; j < 20; ++j)
        for (int k = 0; k < 129; k += 4) {
            const int level = f->columnLevels[std::size_t(j)][std::size_t(k)];
            // The analysis numbers its columns from 1 but draws from the left edge, so column j is
            // at place j - 1. Half a column width moves the probe to the middle of the cell.
            const QPoint p = cellPixel(colW, j - 1, k) + QPoint(int(colW / 2), 0);
            ASSERT_EQ(img.pixelColor(p), shade(level)) << "column " << j << " bin " << k;
            blue += level == 255;
        }
    EXPECT_GT(blue, 5);  // the loud tone is deep blue, not white
    // The top row (bin 128) is drawn; the last column place stays white.
    EXPECT_EQ(img.pixelColor(cellPixel(colW, 0, 128) + QPoint(5, 0)), shade(f->columnLevels[1][128]));
    // With 19 frames on 20 places, the last place, from about x = 743, holds no cell. The extra
    // pixel steps over the edge of column 19.
    EXPECT_EQ(countColor(img, QRect(61 + int(19 * colW) + 1, 226, 718 - int(19 * colW) - 1, 218), Qt::white),
              (718 - int(19 * colW) - 1) * 218);
    // Frequency labels at the left of the box: 1000 .. 4000.
    for (int i = 1; i <= 4; ++i)
        EXPECT_GT(inkedPixels(img, QRect(10 + 7, 215 + int(0.85 * 260 - 0.245 * i * 220), 40, 13)), 5) << i;
    // The picture is kept: a repaint of the window shows the same.
    f->Refresh();
    EXPECT_EQ(grabClient(f), img);
}

TEST_F(VarnholtTest, SoundsShorterThanTwoFramesDrawOnlyTheAxes)
{
    auto* f = start();
    // 200 samples hold just one half-frame of 128, so there is no full frame of 256 and the column
    // loop has nothing to do.
    load(testSound(200));
    f->Button1->Click();
    const QImage img = grabClient(f);
    EXPECT_EQ(countColor(img, kCells, Qt::white), 718 * 218);
    EXPECT_GT(inkedPixels(img, QRect(10, 215, 45, 200)), 20);  // the frequency labels
    EXPECT_TRUE(f->Button1->isEnabled());
}

TEST_F(VarnholtTest, TheGainSliderRecoloursOnlyLaterRuns)
{
    auto* f = start();
    load(testSound(10 * 128));
    f->Button1->Click();
    const QImage before = grabClient(f);
    f->ScrollBar1->setPosition(200);
    EXPECT_DOUBLE_EQ(f->gain, 2.0);
    // The comparison stops at row 475 because the slider itself, lower in the window, does look
    // different after the move.
    EXPECT_EQ(grabClient(f).copy(0, 0, 800, 475), before.copy(0, 0, 800, 475));
    f->Button1->Click();
    EXPECT_NE(grabClient(f).copy(kCells), before.copy(kCells));
}

TEST_F(VarnholtTest, RecordingDrawsAColumnPerBlockAndKeepsThemAll)
{
    auto* f = start();
    const auto fed = testSound(80000);
    harness.sound().feedInput(fed);
    const int keyUps = harness.tabKeyUps();
    f->N3->Click();
    EXPECT_TRUE(harness.takeMessages().isEmpty());
    // 80000 samples are 312 full blocks of 256; the half block left over is dropped, which leaves
    // 79872 samples, or 159744 bytes in the header.
    EXPECT_EQ(f->sampleCount, 79872);
    EXPECT_EQ(f->samplingRate, 8000);
    EXPECT_EQ(f->secondCount, 10);
    EXPECT_EQ(f->header.dataSize, 159744);
    ASSERT_EQ(f->samples.size(), 79872u);
    EXPECT_TRUE(std::equal(fed.begin(), fed.begin() + 79872, f->samples.data()));
    EXPECT_TRUE(f->Button1->isEnabled());
    // Two key-ups before, one per block, one per kept column and one at the end.
    EXPECT_EQ(harness.tabKeyUps() - keyUps, 2 + 312 + 312 + 1);
    const auto& rec = harness.sound().recordings().back();
    // The buffer length is in bytes: 512 bytes hold one block of 256 samples.
    EXPECT_EQ(rec.bufferLengths.front(), 512u);

    ASSERT_EQ(f->columnLevels.size(), 312u);
    // The reference gets the kept samples alone and uses blocks that do not overlap, unlike the
    // analysis behind the button.
    const auto ref = numpyLevels(std::vector<std::int16_t>(fed.begin(), fed.begin() + 79872), 0.5, false);
    ASSERT_EQ(ref.size(), 312u * 128);
    for (int b = 0; b < 312; ++b) {
        for (int k = 0; k < 128; ++k)
            expectLevel(f->columnLevels[std::size_t(b)][std::size_t(k)], ref[std::size_t(b * 128 + k)],
                        "block " + std::to_string(b) + " bin " + std::to_string(k));
        // The live spectra fill bins 0 .. 127, and the entry for bin 128 has to stay 0 so that its
        // row is white.
        EXPECT_EQ(f->columnLevels[std::size_t(b)][128], 0);
    }

    // Every block, block 0 included, stays at the column where it was drawn.
    const QImage img = grabClient(f);
    const double colW = kW5 / 312;
    // Blocks count from 0 and block b is at place b, without the shift by one of the analysis. The
    // list takes both ends, where a missing or overdrawn column would show, and one in the middle.
    for (int b : {0, 1, 2, 155, 310, 311})
        for (int k = 0; k < 128; k += 9)
            ASSERT_EQ(img.pixelColor(cellPixel(colW, b, k)), shade(f->columnLevels[std::size_t(b)][std::size_t(k)]))
                << "block " << b << " bin " << k;
    // The top row stays white; the whole recording and its axes are kept.
    EXPECT_EQ(countColor(img, QRect(61, 226, 718, 1), Qt::white), 718);
    EXPECT_GT(countColor(img, kWavePlot, Qt::red), 3000);
    // The kept 79872 samples last 9.984 seconds, so a second is 720 / 9.984 = 72.1 pixels wide and
    // not 72.
    for (int i = 0; i < 10; ++i)
        EXPECT_GT(inkedPixels(img, QRect(10 + int(i * 72.1 + 60 - 11.7), 5 + 176, 9, 14)), 3) << i;
    EXPECT_GT(inkedPixels(img, QRect(10 + int(9 * 72.1) + 40, 215 + 234, 10, 14)), 3);  // time label 9 under the spectrogram
}

TEST_F(VarnholtTest, PlaybackDrawsAColumnPerBlockAndKeepsThemAll)
{
    auto* f = start();
    // The 100 samples after the 50th block are not played, but they stay part of the sound, as the
    // sample count checked below shows.
    const auto x = testSound(50 * 256 + 100);
    load(x, 11025);
    f->ScrollBar1->setPosition(80);
    const int keyUps = harness.tabKeyUps();
    f->N5->Click();
    EXPECT_TRUE(harness.takeMessages().isEmpty());
    const int B = 50;
    // One key-up for each block, one more for each kept column, and one at the end: 101.
    EXPECT_EQ(harness.tabKeyUps() - keyUps, B + B + 1);
    const auto& play = harness.sound().plays().back();
    EXPECT_EQ(play.format.nSamplesPerSec, 11025u);
    EXPECT_TRUE(play.closed);
    ASSERT_EQ(play.blocks.size(), std::size_t(B));
    for (int b = 0; b < B; ++b)
        ASSERT_TRUE(std::equal(play.blocks[std::size_t(b)].begin(), play.blocks[std::size_t(b)].end(),
                               x.begin() + std::ptrdiff_t(b) * 256));
    // Restarted after opening, reset only at the end.
    const auto& calls = harness.sound().calls();
    // Searching backwards and taking base() gives the position just after the last write, which
    // splits the call list into what came up to it and what came after. A reset in the first part
    // would cut the sound off.
    const auto lastWrite = std::find(calls.rbegin(), calls.rend(), "waveOutWrite").base();
    EXPECT_EQ(std::count(calls.begin(), lastWrite, "waveOutReset"), 0);
    EXPECT_EQ(std::count(lastWrite, calls.end(), "waveOutReset"), 1);
    EXPECT_EQ(f->sampleCount, 50 * 256 + 100);
    // After a playback the time scale fits the cell area: 718 pixels over the 12800 samples
    // played, not over the whole sound of 12900.
    EXPECT_DOUBLE_EQ(f->pixelsPerSecond, 11025 * (718.0 / (256 * B)));

    const auto ref = numpyLevels(x, 0.8, false);
    ASSERT_EQ(ref.size(), std::size_t(B * 128));
    for (int b = 0; b < B; ++b)
        for (int k = 0; k < 128; ++k)
            expectLevel(f->columnLevels[std::size_t(b)][std::size_t(k)], ref[std::size_t(b * 128 + k)],
                        "block " + std::to_string(b) + " bin " + std::to_string(k));

    const QImage img = grabClient(f);
    const double colW = kW5 / B;
    EXPECT_DOUBLE_EQ(f->columnWidth, colW);
    for (int b : {0, 1, 25, 49})
        for (int k = 0; k < 128; k += 5)
            ASSERT_EQ(img.pixelColor(cellPixel(colW, b, k) + QPoint(int(colW / 2), 0)),
                      shade(f->columnLevels[std::size_t(b)][std::size_t(k)]))
                << "block " << b << " bin " << k;
    EXPECT_EQ(countColor(img, QRect(61, 226, 718, 1), Qt::white), 718);
    // The strip marks the last block.
    EXPECT_GT(countColor(img, QRect(60 + int(49 * colW) + 1, 200, 10, 20), kMaroon), 100);
    EXPECT_EQ(countColor(img, QRect(60, 200, int(49 * colW) - 1, 20), kMaroon), 0);
}

TEST_F(VarnholtTest, ASoundShorterThanABlockPlaysNothing)
{
    auto* f = start();
    load(testSound(200));
    // With no full block the scale of a playback would divide by 256 * 0, so the one set by the
    // open has to stay in place.
    const double scale = f->pixelsPerSecond;
    f->N5->Click();
    EXPECT_TRUE(harness.takeMessages().isEmpty());
    // The device was opened, but no block was written to it.
    ASSERT_EQ(harness.sound().plays().size(), 1u);
    EXPECT_TRUE(harness.sound().plays()[0].blocks.empty());
    EXPECT_TRUE(std::isfinite(f->pixelsPerSecond));
    EXPECT_DOUBLE_EQ(f->pixelsPerSecond, scale);
    EXPECT_EQ(countColor(grabClient(f), kCells, Qt::white), 718 * 218);
}

TEST_F(VarnholtTest, NoCellOfAnEarlierRunIsLeftBehind)
{
    auto* f = start();
    // An analysis fills the top row and every column place but the last ...
    load(testSound(10 * 128));
    // The highest gain, 2.0, colours even weak bins, so that the top row is clearly not white
    // before the recording.
    f->ScrollBar1->setPosition(200);
    f->Button1->Click();
    QImage img = grabClient(f);
    EXPECT_LT(countColor(img, QRect(61, 226, 718, 1), Qt::white), 600);
    // ... a recording draws neither: its top row is white.
    harness.sound().feedInput(testSound(80000));
    f->N3->Click();
    img = grabClient(f);
    EXPECT_EQ(countColor(img, QRect(61, 226, 718, 1), Qt::white), 718);
    // An analysis after the recording leaves its last column place white.
    load(testSound(8 * 128));
    f->Button1->Click();
    img = grabClient(f);
    // The last place starts at 61 + int(628.25) = 689, plus one pixel for the edge; the cell area
    // ends at x = 779, which is excluded.
    const int lastPlace = 61 + int(7 * kW5 / 8) + 1;
    EXPECT_EQ(countColor(img, QRect(lastPlace, 226, 779 - lastPlace, 218), Qt::white), (779 - lastPlace) * 218);
}

TEST_F(VarnholtTest, GuardsAnswerWithTheirMessages)
{
    auto* f = start();
    int keyUps = harness.tabKeyUps();
    f->N5->Click();
    EXPECT_EQ(harness.tabKeyUps() - keyUps, 1);
    f->WAV3->Click();
    EXPECT_EQ(harness.takeMessages(), QStringList({"音声を入力して下さい。", "音声を入力して下さい。"}));
    EXPECT_TRUE(harness.sound().plays().empty());

    harness.nextFileName("");
    f->WAV2->Click();
    EXPECT_EQ(harness.takeMessages(), QStringList({"WAVファイルを選択して下さい。"}));
    EXPECT_TRUE(f->Button1->isEnabled());

    load(testSound(3000));
    harness.nextFileName("");
    f->WAV3->Click();
    EXPECT_EQ(harness.takeMessages(), QStringList({"WAVファイルを選択またはファイル名を入力して下さい。"}));

    keyUps = harness.tabKeyUps();
    expectPlayDeviceFailuresReported(f->N5);
    EXPECT_EQ(f->sampleCount, 3000);

    // The refusal has to be off again, so that the play gets past opening the device and meets the
    // stalled output instead.
    harness.sound().refuseOutput(false);
    harness.sound().stallOutput(true);
    harness.setPollMargin(0.05);
    f->N5->Click();
    EXPECT_EQ(harness.takeMessages(), QStringList({QString::fromUtf8(ui::kPlaybackStalledText)}));
}

TEST_F(VarnholtTest, AFileThatIsNoSoundChangesNothing)
{
    auto* f = start();
    load(testSound(3000));
    f->Button1->Click();
    // The spectrogram is drawn first, so the picture compared at the end shows that cells, axes
    // and waveform all survive the failed open.
    const QImage before = grabClient(f);
    openFileThatIsNoSound(f->WAV2);
    EXPECT_EQ(f->sampleCount, 3000);
    EXPECT_TRUE(f->Button1->isEnabled());
    EXPECT_EQ(grabClient(f), before);
}

TEST_F(VarnholtTest, SavesTheSoundWithItsHeader)
{
    auto* f = start();
    load(testSound(80000));
    f->N5->Click();  // plays 79872, the save still writes all 80000
    // The name has no extension; the file is then looked for as saved.wav.
    harness.nextFileName(tempPath("saved"));
    f->WAV3->Click();
    EXPECT_TRUE(harness.takeMessages().isEmpty());
    // Equality over the whole file covers header and samples together, and shows that the playback
    // before did not shorten the sound or change its header.
    EXPECT_EQ(readBytes(tempPath("saved.wav")), readBytes(tempPath("in.wav")));
}

}  // namespace
