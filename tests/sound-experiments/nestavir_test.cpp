// Nestavir driven as a user would: open or record a sound, add band noise,
// set the band-stop edges, remove the noise, play and save.
#include "nestavir/Unit2.h"

#include "sound_program_test.h"
#include "python_reference.h"
#include "platform/random.h"
#include "signals.h"

#include <cmath>
#include <numbers>

using nestavir::Form2;
using namespace testsupport;

namespace {

// The noise test passes 30000, which leaves only 2767 below the 16-bit limit, so its sums with the
// noise go out of range and wrap.
std::vector<std::int16_t> testSound(int count, int amplitude = 25000)
{
    return sine(count, 0.01, amplitude);
}

// Form2 is read when load runs, so start has to come first. Loading goes through the program's own
// open item, N6, and so also resets both edges and can raise the order message.
class NestavirTest : public testsupport::SoundProgramTest {
protected:
    nestavir::TForm2* start() { return open(Form2); }

    void load(const std::vector<std::int16_t>& samples, int rate = 8000) { openWav(Form2->N6, samples, rate); }
};

TEST_F(NestavirTest, StartsWithItsControlsAsLaidOut)
{
    auto* f = start();
    EXPECT_EQ(f->Caption(), "Nestavir");
    EXPECT_EQ(f->ClientWidth(), 1000);
    EXPECT_EQ(f->ClientHeight(), 620);
    // A paint box and its image share one rectangle, so a change to the layout has to move both.
    struct Place { QWidget* w; QRect r; } places[] = {
        {f->PaintBox5, {200, 0, 800, 200}}, {f->Image6, {200, 0, 800, 200}},
        {f->PaintBox6, {240, 30, 720, 160}}, {f->Image7, {240, 30, 720, 160}},
        {f->PaintBox1, {200, 200, 800, 200}}, {f->Image2, {200, 200, 800, 200}},
        {f->PaintBox2, {240, 230, 720, 160}}, {f->Image3, {240, 230, 720, 160}},
        {f->PaintBox3, {200, 400, 800, 200}}, {f->Image4, {200, 400, 800, 200}},
        {f->PaintBox4, {240, 430, 720, 160}}, {f->Image5, {240, 430, 720, 160}},
        {f->PaintBox7, {0, 20, 200, 180}}, {f->Panel1, {10, 220, 180, 210}},
        {f->ScrollBar1, {30, 50, 20, 140}}, {f->ScrollBar2, {109, 50, 20, 140}},
        {f->Button1, {10, 450, 180, 30}}, {f->Image1, {10, 560, 100, 50}},
    };
    for (const Place& p : places)
        EXPECT_EQ(p.w->geometry(), p.r) << p.w->objectName().toStdString();
    struct Text { vcl::TLabel* l; const char* text; } texts[] = {
        {f->Label1, "0.5"}, {f->Label2, "0"}, {f->Label3, "0.5"}, {f->Label4, "0"},
        {f->Label5, "fc1=0.2"}, {f->Label6, "fc2=0.3"}};
    for (const Text& t : texts) {
        EXPECT_EQ(t.l->Caption(), t.text);
        EXPECT_EQ(t.l->font().pixelSize(), 15);
        EXPECT_EQ(t.l->parentWidget(), f->Panel1);
    }
    // Position p stands for the frequency (50 - p) / 100 of the sampling rate, so a lower position
    // is a higher frequency: 30 gives fc1 = 0.2 and 20 gives fc2 = 0.3. The first bar stops at 1
    // and the second at 48, so fc1 stays at or below 0.49 and fc2 at or above 0.02, which leaves
    // the other edge at least one step of room.
    EXPECT_EQ(f->ScrollBar1->Min(), 1);
    EXPECT_EQ(f->ScrollBar1->Max(), 49);
    EXPECT_EQ(f->ScrollBar1->Position(), 30);
    EXPECT_EQ(f->ScrollBar2->Min(), 0);
    EXPECT_EQ(f->ScrollBar2->Max(), 48);
    EXPECT_EQ(f->ScrollBar2->Position(), 20);
    EXPECT_EQ(f->ScrollBar1->PageSize(), 0);
    EXPECT_EQ(f->ScrollBar2->cursor().shape(), Qt::PointingHandCursor);
    EXPECT_EQ(f->Button1->Caption(), "ノイズ除去");
    EXPECT_EQ(f->Button1->font().pixelSize(), 15);
    EXPECT_TRUE(f->Button1->font().bold());
    EXPECT_FALSE(f->Button1->isEnabled());
    struct Item { vcl::TMenuItem* item; const char* caption; } items[] = {
        {f->N6, "WAVファイル入力"}, {f->N9, "録音"}, {f->N11, "原信号音声"}, {f->WAV1, "ノイズ付加音声"},
        {f->RAW1, "ノイズ除去音声"}, {f->N13, "原信号音声"}, {f->N14, "ノイズ付加音声"}, {f->N15, "ノイズ除去音声"},
        {f->N7, "パワー大"}, {f->N8, "パワー小"}, {f->N2, "終了"}, {f->N16, "使用方法"},
        {f->N17, "このソフトウェアについて"}};
    for (const Item& i : items)
        EXPECT_EQ(i.item->Caption(), QString::fromUtf8(i.caption));
    EXPECT_EQ(f->OpenDialog1->Filter, "WAVファイル|*.wav");
    EXPECT_EQ(f->SaveDialog1->Filter, "WAVファイル|*.wav");
    EXPECT_EQ(f->W7, 200.0);
    EXPECT_EQ(f->H6, 160.0);
    EXPECT_EQ(harness.tabKeyUps(), 2);  // the constructor's and the first paint's

    // The first paint: the band-stop at 0.2 .. 0.3, about 0.996 at both ends,
    // 0.51 on the markers and below 0.05 in the middle of the band.
    EXPECT_NEAR(f->amplitude[0], 0.996, 0.002);
    // Index k of the response stands for the frequency k / 600: 300 is 0.5, 120 and 180 are the
    // edges 0.2 and 0.3, and 150 is the middle of the band at 0.25.
    EXPECT_NEAR(f->amplitude[300], 0.996, 0.002);
    EXPECT_NEAR(f->amplitude[120], 0.51, 0.01);
    EXPECT_NEAR(f->amplitude[180], 0.51, 0.01);
    EXPECT_LT(f->amplitude[150], 0.05);
    const QImage img = grabClient(f);
    // The curve in purple; the markers dotted at x = 0.9W·2f + 0.05W = 82 and 118.
    EXPECT_GT(countColor(img, QRect(0, 20, 200, 180), kPurple), 150);
    for (int x : {82, 118}) {
        // The column is 108 pixels high; the two bounds together tell a dotted line from a missing
        // one and from a solid one.
        const int dots = darkPixels(img, QRect(x, 20 + 36, 1, 108));
        EXPECT_GT(dots, 20) << x;
        EXPECT_LT(dots, 100) << x;
    }
    EXPECT_GT(darkPixels(img, QRect(66, 29, 70, 18)), 20);   // 振幅特性
    EXPECT_GT(darkPixels(img, QRect(72, 20 + 147, 20, 16)), 5);  // fc1 left of its marker
    EXPECT_GT(darkPixels(img, QRect(128, 20 + 147, 20, 16)), 5); // fc2 right of its marker
    // Before any sound is loaded the three signal panels show nothing but the window's face
    // colour.
    EXPECT_EQ(countColor(img, QRect(200, 0, 800, 600), kFace), 800 * 600);

    const std::vector<double> amp(f->amplitude, f->amplitude + 301);
    // The grid is given explicitly so that it has 301 points and includes π, which freqz leaves
    // out by default. scale=False keeps the taps unnormalised; a scaled filter would have a gain
    // of exactly 1 at zero frequency instead of about 0.996.
    auto py = testsupport::runPython(
        "from scipy.signal import firwin, freqz\n"
        "h = firwin(101, [0.2, 0.3], window='boxcar', scale=False, fs=1.0)\n"
        "w, H = freqz(h, worN=np.arange(301)*np.pi/300)\n"
        "outputs.append(np.abs(H))\n", {});
    ASSERT_TRUE(py.ok) << py.error;
    for (std::size_t k = 0; k < amp.size(); ++k)
        ASSERT_NEAR(amp[k], py.outputs[0][k], 1e-9) << k;
}

TEST_F(NestavirTest, EdgesKeepTheirOrderAndTheResponseFollowsAtTheNextRepaint)
{
    auto* f = start();
    const int keyUps = harness.tabKeyUps();
    f->ScrollBar1->setPosition(40);  // fc1 = 0.1
    EXPECT_TRUE(harness.takeMessages().isEmpty());
    EXPECT_EQ(f->Label5->Caption(), "fc1=0.1");
    EXPECT_NEAR(f->amplitude[120], 0.51, 0.01);  // not redrawn yet
    // Up to the other bar: one message, put back one step below it.
    f->ScrollBar1->setPosition(20);
    // Position 20 would make fc1 equal to fc2 = 0.3, and equality already counts as a wrong order.
    // Putting the bar back to 21 must not raise a second message, hence the list of exactly one.
    EXPECT_EQ(harness.takeMessages(), QStringList({"fc1 < fc2 となるように設定してください"}));
    EXPECT_EQ(f->ScrollBar1->Position(), 21);
    EXPECT_DOUBLE_EQ(f->fc1, 0.29);
    EXPECT_EQ(f->Label5->Caption(), "fc1=0.29");
    // The second bar down onto the first: one step above it.
    f->ScrollBar2->setPosition(35);
    // Position 35 asks for fc2 = 0.15 while fc1 is 0.29, so the bar goes to 21 - 1 = 20, which is
    // 0.3 again.
    EXPECT_EQ(harness.takeMessages(), QStringList({"fc1 < fc2 となるように設定してください"}));
    EXPECT_EQ(f->ScrollBar2->Position(), 20);
    EXPECT_DOUBLE_EQ(f->fc2, 0.3);
    f->ScrollBar2->setPosition(0);
    EXPECT_EQ(f->Label6->Caption(), "fc2=0.5");
    EXPECT_EQ(harness.tabKeyUps(), keyUps);  // no key-up, no repaint
    // Moving the bars changes only the edges and their labels; the response is computed when the
    // window paints, so it has to be repainted before amplitude is read.
    f->Refresh();
    // |H| at ω = 200π/300 of the band-stop 0.29 .. 0.5, summed directly.
    const auto h = idealBandTaps(0.29, 0.5, true);
    // The angle per tap is 200π/300 = 2π/3. Only the magnitude is compared, so the delay of the
    // 101 taps drops out.
    double re = 0, im = 0;
    for (int n = 0; n <= 100; ++n) {
        re += h[std::size_t(n)] * std::cos(n * 2 * std::numbers::pi / 3);
        im -= h[std::size_t(n)] * std::sin(n * 2 * std::numbers::pi / 3);
    }
    EXPECT_NEAR(f->amplitude[200], std::hypot(re, im), 1e-9);
    EXPECT_EQ(harness.tabKeyUps(), keyUps + 1);
}

TEST_F(NestavirTest, OpeningResetsTheEdgesThroughTheOrderCheck)
{
    auto* f = start();
    // Loading resets the first bar to 30 while the second still has its old position p2, and only
    // then resets the second to 20. With p2 = 30 the first bar collides and is put at 31, so fc1 =
    // 0.19, and it stays there although fc2 then moves to 0.3. With p2 = 0 there is no collision
    // and fc1 reaches 0.2.
    struct Case { int p1, p2; int messages; double fc1; } cases[] = {
        {40, 30, 1, 0.19},  // fc2 = 0.2: fc1 ends at fc2 - 0.01
        {45, 40, 1, 0.09},  // fc2 = 0.1
        {49, 48, 1, 0.01},  // fc2 = 0.02
        {10, 0, 0, 0.2},    // fc2 = 0.5: no message
    };
    for (const Case& c : cases) {
        // The second bar goes to 0 first, fc2 = 0.5, so that the first can take any position
        // without a message. In each case p2 is below p1, so the last move is accepted too.
        f->ScrollBar2->setPosition(0);
        f->ScrollBar1->setPosition(c.p1);
        f->ScrollBar2->setPosition(c.p2);
        ASSERT_TRUE(harness.takeMessages().isEmpty());
        load(testSound(500));
        EXPECT_EQ(harness.takeMessages().size(), c.messages) << c.p2;
        EXPECT_DOUBLE_EQ(f->fc1, c.fc1) << c.p2;
        EXPECT_DOUBLE_EQ(f->fc2, 0.3);
        EXPECT_EQ(f->ScrollBar2->Position(), 20);
        EXPECT_EQ(f->Label6->Caption(), "fc2=0.3");
        EXPECT_FALSE(f->Button1->isEnabled());
        // The end labels are never rewritten.
        EXPECT_EQ(f->Label1->Caption(), "0.5");
        EXPECT_EQ(f->Label4->Caption(), "0");
    }
    EXPECT_EQ(f->count, 500);
    EXPECT_EQ(f->rate, 8000);
}

TEST_F(NestavirTest, BandNoiseAndItsRemovalMatchIndependentReferences)
{
    auto* f = start();
    const auto x = testSound(6000, 30000);
    load(x);
    // The program seeds its generator from the clock at the click, so the clock has to be set
    // before it for the draws to be repeatable.
    harness.setClock(31337);
    f->N7->Click();  // パワー大, A = 40000
    EXPECT_TRUE(harness.takeMessages().isEmpty());
    EXPECT_TRUE(f->Button1->isEnabled());

    // The same draws, independently: the band from the first value, then the noise.
    vcl::srand(31337);
    // The first draw must go to the centre, which lies between 0.05 and 0.40; taking it later
    // would shift every noise value by one draw. The noise then lies within ±20000.
    const double centre = vcl::rand() * 0.35 / 32767 + 0.05;
    std::vector<double> noise(x.size());
    for (double& v : noise)
        v = (vcl::rand() / 32767.0 - 0.5) * 40000;
    EXPECT_DOUBLE_EQ(f->band.centre, centre);
    EXPECT_DOUBLE_EQ(f->band.f1, centre - 0.02);
    EXPECT_DOUBLE_EQ(f->band.f2, centre + 0.02);
    // Exact equality holds because both sides evaluate the same double expression on the same
    // draws.
    ASSERT_EQ(f->noise, noise);
    const auto filtered = plainFir(noise, idealBandTaps(centre - 0.02, centre + 0.02, false));
    ASSERT_EQ(samplesOf(f->filteredNoise), filtered);
    const auto noisy = samplesOf(f->noisy);
    int wrapped = 0;
    for (std::size_t i = 0; i < x.size(); ++i) {
        // The sum wraps modulo 65536 and is not clamped: 30000 + 5000 = 35000 becomes -30536.
        ASSERT_EQ(noisy[i], wrap16(x[i] + filtered[i])) << i;
        wrapped += std::abs(x[i] + filtered[i]) > 32767;
    }
    // Without at least one sum out of range the comparison above would not tell wrapping from
    // plain addition.
    EXPECT_GT(wrapped, 0);

    // scipy: the band-pass taps from firwin (rectangular window, unscaled) and lfilter.
    auto py = testsupport::runPython(
        "from scipy.signal import firwin, lfilter\n"
        "c = inputs[1][0]\n"
        "h = firwin(101, [c - 0.02, c + 0.02], pass_zero=False, window='boxcar', scale=False, fs=1.0)\n"
        "y = np.trunc(lfilter(h, [1.0], inputs[0])).astype(np.int64)\n"
        "outputs.append(((y + 32768) % 65536) - 32768)\n",
        {noise, {centre}});
    ASSERT_TRUE(py.ok) << py.error;
    // Both sides cut the fraction off, so sums that differ only by rounding, such as 4.9999999 and
    // 5.0, end up one apart; hence the tolerance of 1.
    for (std::size_t i = 0; i < filtered.size(); ++i)
        ASSERT_NEAR(filtered[i], py.outputs[0][i], 1) << i;

    // Removal at edges around the noise band.
    f->ScrollBar1->setPosition(std::clamp(int(std::lround(50 - 100 * (centre - 0.03))), 1, 49));
    // For a centre of 0.2 the edges are 0.17 and 0.23, at positions 33 and 27. Rounding moves an
    // edge to the nearest hundredth.
    f->ScrollBar2->setPosition(std::clamp(int(std::lround(50 - 100 * (centre + 0.03))), 0, 48));
    const int keyUps = harness.tabKeyUps();
    f->Button1->Click();
    EXPECT_EQ(harness.tabKeyUps(), keyUps);  // no key-up
    EXPECT_TRUE(f->Button1->isEnabled());
    const auto removed = samplesOf(f->removed);
    // The reference takes the edges from the window, not from centre, because the bars hold only
    // hundredths and the order check may have moved one. The input is the wrapped 16-bit signal,
    // so the filter sees the jumps that wrapping causes.
    ASSERT_EQ(removed, plainFir(noisy, idealBandTaps(f->fc1, f->fc2, true)));
    const std::vector<double> nd(noisy.begin(), noisy.end());
    py = testsupport::runPython(
        "from scipy.signal import firwin, lfilter\n"
        "f1, f2 = inputs[1]\n"
        "h = firwin(101, [f1, f2], window='boxcar', scale=False, fs=1.0)\n"
        "y = np.trunc(lfilter(h, [1.0], inputs[0])).astype(np.int64)\n"
        "outputs.append(((y + 32768) % 65536) - 32768)\n",
        {nd, {f->fc1, f->fc2}});
    ASSERT_TRUE(py.ok) << py.error;
    for (std::size_t i = 0; i < removed.size(); ++i)
        ASSERT_NEAR(removed[i], py.outputs[0][i], 1) << i;

    // Pictures: source teal, noise-added red, noise-removed blue, with titles.
    const QImage img = grabClient(f);
    EXPECT_GT(countColor(img, QRect(240, 30, 720, 160), kTeal), 2000);
    EXPECT_GT(countColor(img, QRect(240, 230, 720, 160), Qt::red), 2000);
    EXPECT_GT(countColor(img, QRect(240, 430, 720, 160), Qt::blue), 2000);
    for (int top : {0, 200, 400})
        EXPECT_GT(darkPixels(img, QRect(560, top + 10, 100, 18)), 20) << top;
    // Twenty ticks at the bottom of each plot.
    for (int top : {30, 230, 430})
        for (int i = 1; i < 20; ++i)
            EXPECT_EQ(img.pixelColor(240 + i * 36, top + 155), QColor(Qt::black)) << top << " " << i;
    keepPicture(img, "nestavir.png");
}

TEST_F(NestavirTest, WeakNoiseAndANewDrawEachClick)
{
    auto* f = start();
    load(testSound(800));
    harness.setClock(1);
    f->N8->Click();  // パワー小, A = 12000
    vcl::srand(1);
    // This draw is thrown away: the program spent it on the band's centre, and noise[0] is the
    // second value of the sequence.
    vcl::rand();
    EXPECT_DOUBLE_EQ(f->noise[0], (vcl::rand() / 32767.0 - 0.5) * 12000);
    // The draws run from -0.5 to 0.5, so half of 12000 is the largest possible value.
    for (double v : f->noise)
        ASSERT_LE(std::abs(v), 6000);
    f->Button1->Click();
    const auto removedBefore = samplesOf(f->removed);
    // A different clock value gives a different seed, and so a new band and new noise at the next
    // click.
    harness.setClock(2);
    f->N8->Click();
    vcl::srand(2);
    EXPECT_DOUBLE_EQ(f->band.centre, vcl::rand() * 0.35 / 32767 + 0.05);
    // The earlier removal result stays until the next removal.
    EXPECT_EQ(samplesOf(f->removed), removedBefore);
    // These are the two extreme draws. Their centres are 0.05 and 0.40, so with 0.02 on each side
    // the band stays between 0 and 0.5.
    EXPECT_DOUBLE_EQ(nestavir::noiseBand(0).f1, 0.03);
    EXPECT_DOUBLE_EQ(nestavir::noiseBand(0).f2, 0.07);
    EXPECT_DOUBLE_EQ(nestavir::noiseBand(32767).f1, 0.38);
    EXPECT_DOUBLE_EQ(nestavir::noiseBand(32767).f2, 0.42);
}

TEST_F(NestavirTest, GuardsAnswerWithTheirMessagesAndAKeyUp)
{
    auto* f = start();
    int keyUps = harness.tabKeyUps();
    for (vcl::TMenuItem* item : {f->N7, f->N8, f->N11, f->WAV1, f->RAW1, f->N13, f->N14, f->N15})
        item->Click();
    EXPECT_EQ(harness.takeMessages(), QStringList(8, "音声を入力して下さい。"));
    // N7, N8 and the three play items N13, N14 and N15 give one key-up each; the three save items
    // give none.
    EXPECT_EQ(harness.tabKeyUps() - keyUps, 5);  // noise and play, not save

    load(testSound(1000));
    keyUps = harness.tabKeyUps();
    for (vcl::TMenuItem* item : {f->WAV1, f->RAW1, f->N14, f->N15})
        item->Click();
    EXPECT_EQ(harness.takeMessages(), QStringList(4, "ノイズを付加して下さい。"));
    // Only the two play items, N14 and N15, count here. The source needs no noise, so N11 and N13
    // are left out of this round.
    EXPECT_EQ(harness.tabKeyUps() - keyUps, 2);

    f->N8->Click();
    f->RAW1->Click();
    f->N15->Click();
    EXPECT_EQ(harness.takeMessages(), QStringList(2, "フィルタリングして下さい。"));

    // An empty file name stands for a cancelled dialog.
    harness.nextFileName("");
    f->N11->Click();
    EXPECT_EQ(harness.takeMessages(), QStringList({"WAVファイルを選択またはファイル名を入力して下さい。"}));

    // A cancelled open leaves the signals and disables the button, even with noise.
    EXPECT_TRUE(f->Button1->isEnabled());
    keyUps = harness.tabKeyUps();
    harness.nextFileName("");
    f->N6->Click();
    EXPECT_EQ(harness.takeMessages(), QStringList({"WAVファイルを選択して下さい。"}));
    EXPECT_EQ(harness.tabKeyUps() - keyUps, 2);
    EXPECT_FALSE(f->Button1->isEnabled());
    EXPECT_TRUE(f->noisy);
    // Adding noise again is enough to enable the button, since the cancelled open kept the sound.
    f->N8->Click();
    EXPECT_TRUE(f->Button1->isEnabled());
    // The guards answer before the device is opened, so none of the refused play items has left a
    // play behind.
    EXPECT_TRUE(harness.sound().plays().empty());
}

TEST_F(NestavirTest, SavesAndPlaysTheThreeSignals)
{
    auto* f = start();
    // The length is not a multiple of ten: ten equal blocks of 8000 samples leave five over.
    const auto x = testSound(80005);
    load(x);
    harness.setClock(77);
    f->N8->Click();
    f->Button1->Click();
    const int keyUps = harness.tabKeyUps();
    expectSavedAndPlayedInTenBlocks({
        {f->N11, f->N13, "source", x},
        {f->WAV1, f->N14, "noisy.txt", samplesOf(f->noisy)},
        {f->RAW1, f->N15, "removed", samplesOf(f->removed)},
    });
    EXPECT_TRUE(harness.takeMessages().isEmpty());
    // Three plays of ten blocks each give 3 × (10 + 1) = 33.
    EXPECT_EQ(harness.tabKeyUps() - keyUps, 33);  // ten per play and one at its end
    // No restart of the device after it is opened.
    const auto& calls = harness.sound().calls();
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "waveOutRestart"), 0);
    harness.sound().refuseOutput(true);
    f->N13->Click();
    EXPECT_EQ(harness.takeMessages(), QStringList({"デバイス再オープンエラー"}));
    // The count still starts from the same base, so 34 means that the refused play adds exactly
    // one key-up.
    EXPECT_EQ(harness.tabKeyUps() - keyUps, 34);
}

TEST_F(NestavirTest, RecordsTenSecondsAndResetsTheEdges)
{
    auto* f = start();
    load(testSound(500));
    f->N7->Click();
    f->ScrollBar1->setPosition(45);
    // fc2 becomes 0.25, above the 0.2 that fc1 is reset to, so the reset meets no collision and
    // both edges reach their defaults without a message.
    f->ScrollBar2->setPosition(25);
    std::vector<std::int16_t> fed(80000);
    for (std::size_t i = 0; i < fed.size(); ++i)
        fed[i] = std::int16_t(15000 * std::sin(2 * std::numbers::pi * 440 * double(i) / 8000));
    harness.sound().feedInput(fed);
    // Earlier messages are dropped here so that the check after the recording speaks for the
    // recording alone.
    harness.takeMessages();
    f->N9->Click();
    EXPECT_TRUE(harness.takeMessages().isEmpty());
    EXPECT_EQ(samplesOf(f->source), fed);
    // The old noise belonged to a sound of 500 samples and must not outlive it; the new recording
    // has to be given noise again before anything can be removed.
    EXPECT_FALSE(f->noisy);
    EXPECT_TRUE(f->noise.empty());
    EXPECT_EQ(f->count, 80000);
    EXPECT_EQ(f->rate, 8000);
    // 80000 samples of two bytes each.
    EXPECT_EQ(f->header.dataSize, 160000);
    EXPECT_DOUBLE_EQ(f->fc1, 0.2);
    EXPECT_DOUBLE_EQ(f->fc2, 0.3);
    EXPECT_FALSE(f->Button1->isEnabled());
    const QImage img = grabClient(f);
    EXPECT_GT(countColor(img, QRect(240, 30, 720, 160), kTeal), 10000);
    f->N8->Click();
    // The noise takes the length of the recording, not that of the sound loaded before it.
    EXPECT_EQ(f->noise.size(), 80000u);
}

}  // namespace
