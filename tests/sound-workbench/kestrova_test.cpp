// Kestrova driven as a user would: open a sound, tune both notch stages,
// filter with stage 1 and then stage 2, play and save; guards and pictures.
#include "kestrova/Unit2.h"

#include "program_test.h"
#include "stage_window_check.h"
#include "python_reference.h"
#include "signals.h"

#include <QFile>

#include <cmath>
#include <cstdlib>
#include <numbers>

using kestrova::Form2;
using namespace testsupport;

namespace {

// The template arguments are the window type, the address of its global pointer and the menu item
// that opens a sound. The class body is empty, so start(), load(), settle() and the other helpers
// all come from the base classes.
class KestrovaTest : public StageWindowTest<kestrova::TForm2, &kestrova::Form2, &kestrova::TForm2::WAV1> {};

TEST_F(KestrovaTest, StartsWithItsControlsAsLaidOut)
{
    auto* f = start();
    expectStageWindowLaidOut(f, "Kestrova");
    // These bars set the pole radius as r = 1 - position / 100, so the range 1 to 50 gives 0.99
    // down to 0.5, and the start position 10 gives 0.90.
    for (auto* bar : {f->ScrollBar1, f->ScrollBar3}) {
        EXPECT_EQ(bar->geometry(), QRect(25, 60, 20, 180));
        EXPECT_EQ(bar->Min(), 1);
        EXPECT_EQ(bar->Max(), 50);
        EXPECT_EQ(bar->Position(), 10);
        EXPECT_EQ(bar->cursor().shape(), Qt::ArrowCursor);
    }
    // These bars set the notch frequency as f0 = (200 - position) / 400, so it falls as the
    // position grows, from 0.4975 at 1 to 0.0025 at 199. Position 200 would mean f0 = 0, where the
    // DC gain is zero and its reciprocal in the list could not be formed.
    for (auto* bar : {f->ScrollBar2, f->ScrollBar4}) {
        EXPECT_EQ(bar->geometry(), QRect(100, 60, 20, 180));
        EXPECT_EQ(bar->Min(), 1);
        EXPECT_EQ(bar->Max(), 199);
        EXPECT_EQ(bar->Position(), 100);
    }
    EXPECT_EQ(f->ListBox1->geometry(), QRect(10, 310, 180, 100));
    EXPECT_EQ(f->ListBox2->geometry(), QRect(200, 310, 180, 100));
    EXPECT_EQ(f->Button1->geometry(), QRect(10, 430, 180, 30));
    EXPECT_EQ(f->Button2->geometry(), QRect(200, 430, 180, 30));
    EXPECT_EQ(f->Button1->Caption(), "1段目フィルタリング");
    EXPECT_EQ(f->Button2->Caption(), "2段目フィルタリング");
    EXPECT_FALSE(f->Button1->isEnabled());
    EXPECT_FALSE(f->Button2->isEnabled());
    EXPECT_EQ(f->find<vcl::TImage>("Image9")->geometry(), QRect(10, 570, 100, 50));
    // The start captions have two fixed decimals, while the text set later drops trailing zeros:
    // after a load the same radius reads "r1=0.9".
    EXPECT_EQ(f->Label1->Caption(), "r1=0.90");
    EXPECT_EQ(f->Label2->Caption(), "f01=0.25");
    // Label4 shows the radius of stage 2 and Label3 its frequency, the reverse of the order in
    // stage 1.
    EXPECT_EQ(f->Label4->Caption(), "r2=0.90");
    EXPECT_EQ(f->Label3->Caption(), "f02=0.25");
    EXPECT_FALSE(f->Label5->Caption().isEmpty());
    EXPECT_FALSE(f->Label6->Caption().isEmpty());
    EXPECT_EQ(f->OpenDialog1->Filter, "WAVファイル|*.wav");
    EXPECT_EQ(f->SaveDialog1->Filter, "WAVファイル|*.wav");
    EXPECT_EQ(f->H8, 15.0);
    EXPECT_EQ(harness.tabKeyUps(), 1);
    // The lists show both start sections: 1/dcGain = 1.81/2, b2 = 0.81, and
    // the multiples of cos(π/2) as zero.
    const QStringList start = {"G=0.905", "a0=1", "a1=0", "a2=1", "b1=0", "b2=0.81"};
    EXPECT_EQ(itemsOf(f->ListBox1), start);
    EXPECT_EQ(itemsOf(f->ListBox2), start);
    EXPECT_EQ(f->WAV1->Caption(), "WAVファイル入力");
    EXPECT_EQ(f->N1->Caption(), "終了");
    EXPECT_EQ(f->N10->Caption(), "使用方法");
    EXPECT_EQ(f->N12->Caption(), "このソフトウェアについて");
}

TEST_F(KestrovaTest, SlidersWorkBeforeALoadAndTheListsFollowAtTheNextRepaint)
{
    auto* f = start();
    // Position 11 gives r = 1 - 0.11 = 0.89, and position 152 gives f0 = 48 / 400 = 0.12. Position
    // 1 on a frequency bar gives 0.4975, which two decimals show as 0.5.
    struct Case { vcl::TScrollBar* bar; int position; vcl::TLabel* label; const char* text; } cases[] = {
        {f->ScrollBar1, 1, f->Label1, "r1=0.99"},  {f->ScrollBar1, 50, f->Label1, "r1=0.5"},
        {f->ScrollBar2, 1, f->Label2, "f01=0.5"},  {f->ScrollBar2, 60, f->Label2, "f01=0.35"},
        {f->ScrollBar3, 11, f->Label4, "r2=0.89"}, {f->ScrollBar4, 152, f->Label3, "f02=0.12"},
    };
    for (const Case& c : cases) {
        c.bar->setPosition(c.position);
        EXPECT_EQ(c.label->Caption(), c.text);
    }
    EXPECT_TRUE(harness.takeMessages().isEmpty());
    // The DC gain is the transfer function at z = 1, the sum of the numerator coefficients 1, a1,
    // 1 over the sum of the denominator coefficients 1, b1, b2. The output is divided by it, so a
    // constant signal keeps its level.
    for (const dsp::NotchSection* s : {&f->stage1, &f->stage2}) {
        const double c = std::cos(2 * std::numbers::pi * s->f0);
        EXPECT_DOUBLE_EQ(s->a1, -2 * c);
        EXPECT_DOUBLE_EQ(s->b1, -2 * s->r * c);
        EXPECT_DOUBLE_EQ(s->b2, s->r * s->r);
        EXPECT_DOUBLE_EQ(s->dcGain, (2 - 2 * c) / (1 - 2 * s->r * c + s->r * s->r));
    }
    // Each bar keeps the last position from the table, so stage 1 ends up with positions 50 and
    // 60, and stage 2 with 11 and 152.
    EXPECT_DOUBLE_EQ(f->stage1.r, 0.5);
    EXPECT_DOUBLE_EQ(f->stage1.f0, 0.35);
    EXPECT_DOUBLE_EQ(f->stage2.f0, 0.12);
    // The sliders do not repaint: the lists still show the start values.
    EXPECT_EQ(f->ListBox1->Items->Strings(5), "b2=0.81");
    f->Refresh();
    EXPECT_EQ(f->ListBox1->Items->Strings(5), "b2=0.25");
    EXPECT_EQ(f->ListBox2->Items->Strings(5), "b2=" + vcl::FormatFloat("0.########", 0.89 * 0.89));
    // The list shows the factor the output is multiplied by, which is the reciprocal of the stored
    // DC gain.
    EXPECT_EQ(f->ListBox2->Items->Strings(0), "G=" + vcl::FormatFloat("0.########", 1 / f->stage2.dcGain));

    // The first load sets every slider back and labels the frequencies in Hz.
    load(sine(8000, 0.1, 3000));
    EXPECT_EQ(f->Label1->Caption(), "r1=0.9");
    // Once the sampling rate is known, the label shows f0 times the rate: 0.25 * 8000 = 2000.
    EXPECT_EQ(f->Label2->Caption(), "f01=2000");
    EXPECT_EQ(f->Label4->Caption(), "r2=0.9");
    EXPECT_EQ(f->Label3->Caption(), "f02=2000");
    EXPECT_EQ(f->ScrollBar4->Position(), 100);
    EXPECT_TRUE(f->Button1->isEnabled());
    EXPECT_TRUE(f->Button2->isEnabled());
    // The lists are refilled by a repaint, so it has to run before they are read.
    settle();
    EXPECT_EQ(itemsOf(f->ListBox1), QStringList({"G=0.905", "a0=1", "a1=0", "a2=1", "b1=0", "b2=0.81"}));
    // Once a sound is there, the labels show Hz with two decimals at most.
    f->ScrollBar2->setPosition(61);  // f0 = 0.3475
    EXPECT_EQ(f->Label2->Caption(), "f01=2780");
    // The second load also puts the bar back to 100, and the new rate must be used at once: 0.2525
    // * 44100 = 11135.25.
    load(sine(8000, 0.1, 3000), 44100);
    f->ScrollBar2->setPosition(99);  // f0 = 0.2525 of 44100 Hz
    EXPECT_EQ(f->Label2->Caption(), "f01=11135.25");
}

TEST_F(KestrovaTest, TwoStagesMatchLfilterAppliedTwice)
{
    auto* f = start();
    std::vector<std::int16_t> x(6000);
    // Two tones plus a repeatable noise-like term between -2000 and 2000. The peak stays below
    // 16000, so the input itself fits into 16 bits.
    for (std::size_t i = 0; i < x.size(); ++i)
        x[i] = std::int16_t(8000 * std::sin(0.3 * double(i)) + 6000 * std::sin(2.2 * double(i)) + double(i * 7919 % 4001) - 2000);
    load(x);
    f->ScrollBar1->setPosition(5);    // r1 = 0.95
    f->ScrollBar2->setPosition(60);   // f01 = 0.35
    f->ScrollBar3->setPosition(2);    // r2 = 0.98
    f->ScrollBar4->setPosition(152);  // f02 = 0.12
    // Stage 2 reads the stored output of stage 1, so the buttons have to be pressed in this order.
    f->Button1->Click();
    f->Button2->Click();
    EXPECT_TRUE(harness.takeMessages().isEmpty());
    const auto y1 = samplesOf(f->stage1Samples);
    const auto y2 = samplesOf(f->stage2Samples);
    EXPECT_EQ(y1, referenceNotch(x, 0.95, 0.35));
    EXPECT_EQ(y2, referenceNotch(y1, 0.98, 0.12));

    const std::vector<double> xd(x.begin(), x.end()), y1d(y1.begin(), y1.end());
    // The script divides by the DC gain, cuts toward zero and wraps to 16 bits: 40000 becomes
    // (72768 % 65536) - 32768 = -25536. Its third output runs stage 2 on the program's own stage-1
    // samples, which separates errors made in stage 2 from those passed on by stage 1.
    auto py = testsupport::runPython(
        "from scipy.signal import lfilter\n"
        "def stage(x, r, f0):\n"
        "    c = np.cos(2*np.pi*f0)\n"
        "    g = (2-2*c)/(1-2*r*c+r*r)\n"
        "    y = np.trunc(lfilter([1, -2*c, 1], [1, -2*r*c, r*r], x) / g).astype(np.int64)\n"
        "    return (((y + 32768) % 65536) - 32768).astype(float)\n"
        "s1 = stage(inputs[0], 0.95, 0.35)\n"
        "outputs.append(s1)\n"
        "outputs.append(stage(s1, 0.98, 0.12))\n"
        "outputs.append(stage(inputs[1], 0.98, 0.12))\n",
        {xd, y1d});
    // A fatal check, since without a successful script run there are no outputs to index.
    ASSERT_TRUE(py.ok) << py.error;
    ASSERT_EQ(py.outputs[0].size(), y1.size());
    double worst1 = 0, worstChain = 0, worst2 = 0;
    for (std::size_t n = 0; n < y1.size(); ++n) {
        worst1 = std::max(worst1, std::abs(py.outputs[0][n] - y1[n]));
        worstChain = std::max(worstChain, std::abs(py.outputs[1][n] - y2[n]));
        worst2 = std::max(worst2, std::abs(py.outputs[2][n] - y2[n]));
    }
    // The two forms round differently, so a truncation may land one apart;
    // a stage-1 difference of one passes through stage 2 as a few units at most.
    EXPECT_LE(worst1, 1);
    EXPECT_LE(worst2, 1);
    EXPECT_LE(worstChain, 4);

    // Stage 2 may run again; rerunning stage 1 keeps the stage-2 output.
    f->Button2->Click();
    EXPECT_EQ(samplesOf(f->stage2Samples), y2);
    // Position 30 means r = 0.7, hence the expected b2 of 0.49 in the list below.
    f->ScrollBar1->setPosition(30);
    f->Button1->Click();
    EXPECT_NE(samplesOf(f->stage1Samples), y1);
    EXPECT_EQ(samplesOf(f->stage2Samples), y2);
    // The lists show the coefficients in use once the filtering has repainted.
    settle();
    EXPECT_EQ(f->ListBox1->Items->Strings(5), "b2=" + vcl::FormatFloat("0.########", 0.7 * 0.7));
    EXPECT_EQ(f->ListBox2->Items->Strings(1), "a0=1");
    EXPECT_EQ(f->ListBox2->Items->Strings(2), "a1=" + vcl::FormatFloat("0.########", f->stage2.a1));
}

TEST_F(KestrovaTest, StartStagesRemoveAQuarterRateToneAndWrapBeyondSixteenBits)
{
    auto* f = start();
    std::vector<std::int16_t> tone(8000);
    // The samples repeat 0, 12000, 0, -12000, a tone at a quarter of the sampling rate, exactly
    // where both stages have their notch at the start setting f0 = 0.25.
    for (int i = 0; i < 8000; ++i)
        tone[std::size_t(i)] = std::int16_t(i % 4 == 1 ? 12000 : i % 4 == 3 ? -12000 : 0);
    load(tone);
    f->Button1->Click();
    f->Button2->Click();
    const auto y = samplesOf(f->stage2Samples);
    int late = 0;
    // The first samples still hold the response to the tone being switched on. It decays roughly
    // as 0.9 to the power n, so after 400 samples nothing noticeable is left.
    for (std::size_t i = 400; i < y.size(); ++i)
        late = std::max(late, std::abs(int(y[i])));
    EXPECT_LE(late, 1);

    // A small r and a small f0 lift a high tone far beyond 16 bits: it wraps.
    std::vector<std::int16_t> x(2000);
    // The sign changes with every sample, giving the highest frequency possible, far from the low
    // notch.
    for (std::size_t i = 0; i < x.size(); ++i)
        x[i] = std::int16_t(i % 2 ? 3000 : -3000);
    load(x);
    f->ScrollBar1->setPosition(50);   // r = 0.5
    f->ScrollBar2->setPosition(199);  // f0 = 0.0025
    f->Button1->Click();
    const auto w = samplesOf(f->stage1Samples);
    EXPECT_EQ(w, referenceNotch(x, 0.5, 0.0025));
    const double c = std::cos(2 * std::numbers::pi * 0.0025);
    const double gain = (2 - 2 * c) / (1 - c + 0.25);
    // The second output sample worked out by hand. The first is -3000 before scaling, and b1 = -2
    // * 0.5 * c = -c, so the second is 3000 + 6000c - 3000c, about 6000. Dividing by a gain of
    // about 0.001 gives roughly six million.
    const long long whole = static_cast<long long>((3000 - 2 * c * -3000 + c * -3000) / gain);
    // Makes sure the chosen settings really leave the 16-bit range, as the next check would
    // otherwise say nothing about wrapping.
    ASSERT_GT(std::llabs(whole), 32768);
    // Keeping the low 16 bits and reading them as signed is the same as wrapping modulo 65536.
    EXPECT_EQ(w[1], std::int16_t(std::uint16_t(whole & 0xFFFF)));
}

TEST_F(KestrovaTest, PanelsShowTheWaveformsTimeAxesAndProgressStrips)
{
    auto* f = start();
    // Ten seconds, silent but for two full-scale samples.
    std::vector<std::int16_t> x(80000, 0);
    x[20000] = 32767;
    x[40000] = -32768;
    load(x);
    EXPECT_EQ(f->secondCount, 10);
    QImage img = grabClient(f);
    // Constant scale: 32767 reaches the top row, -32768 the bottom row.
    EXPECT_EQ(countColor(img, QRect(410 + 162, 20, 3, 1), Qt::red), 1);
    EXPECT_GT(countColor(img, QRect(410 + 324, 20 + 159, 3, 1), Qt::red), 0);
    // Red ticks every 65 pixels for seconds 1 .. 9, numbers beside them.
    for (int k = 1; k <= 9; ++k)
        EXPECT_EQ(img.pixelColor(410 + 65 * k, 20 + 155), QColor(Qt::red)) << k;
    EXPECT_TRUE(hasInk(img, QRect(390 + 17 + 65 * 9, 184, 10, 14)));  // "9"
    EXPECT_TRUE(hasInk(img, QRect(390 + 20, 184, 8, 14)));            // "0"
    // The output panels are still empty.
    EXPECT_EQ(countColor(img, QRect(410, 230, 650, 160), kFace), 650 * 160);

    f->Button1->Click();
    f->Button2->Click();
    img = grabClient(f);
    EXPECT_GT(countColor(img, QRect(410, 230, 650, 160), Qt::blue), 600);
    EXPECT_GT(countColor(img, QRect(410, 440, 650, 160), QColor(0, 128, 128)), 600);
    // The output panels have black ticks that include second 0, unlike the red ones checked from 1
    // on the input panel.
    for (int k = 0; k <= 9; ++k) {
        EXPECT_EQ(img.pixelColor(410 + 65 * k, 230 + 155), QColor(Qt::black)) << k;
        EXPECT_EQ(img.pixelColor(410 + 65 * k, 440 + 155), QColor(Qt::black)) << k;
    }
    // The two output panels repeat the input panel 210 and 420 pixels further down, so the label
    // position is shifted by the same amounts.
    EXPECT_TRUE(hasInk(img, QRect(390 + 17 + 65 * 5, 210 + 184, 10, 14)));
    EXPECT_TRUE(hasInk(img, QRect(390 + 17 + 65 * 5, 420 + 184, 10, 14)));
    // 20 segments of 32.5 pixels darkening by 5 per channel and step.
    for (int p : {0, 7, 19}) {
        // Twenty segments of 32.5 pixels fill the 650-pixel width, and the extra 10 keeps the
        // probe inside its segment. Segment 7 starts at 227, so x0 = 647, and its first colour is
        // 150 - 35 = 115, 145, 185.
        const int x0 = 410 + int(p * 32.5) + 10;
        EXPECT_EQ(img.pixelColor(x0, 205 + 7), QColor(150 - 5 * p, 180 - 5 * p, 220 - 5 * p)) << p;
        EXPECT_EQ(img.pixelColor(x0, 415 + 7), QColor(160 - 5 * p, 220 - 5 * p, 180 - 5 * p)) << p;
    }
    // Everything lies on the images and survives a repaint.
    f->Refresh();
    const QImage again = grabClient(f);
    EXPECT_EQ(again, img);
    // The picture is written to disk only when this environment variable names a directory.
    if (const char* dir = std::getenv("DSP_SCREENSHOTS"))
        again.save(QString::fromLocal8Bit(dir) + "/kestrova.png");
}

TEST_F(KestrovaTest, GuardsAnswerWithTheirMessages)
{
    auto* f = start();
    const int keyUps = harness.tabKeyUps();
    f->N6->Click();
    f->N7->Click();
    EXPECT_EQ(harness.tabKeyUps(), keyUps);  // saves send no key-up
    f->N8->Click();
    f->N5->Click();
    f->N9->Click();
    EXPECT_EQ(harness.tabKeyUps(), keyUps + 3);  // each play's message is followed by one
    // All five items give the same answer while no sound is loaded, whichever stage they belong
    // to.
    EXPECT_EQ(harness.takeMessages(), QStringList(5, "音声を入力して下さい。"));

    // A cancelled open still enables both buttons; they then ask for a sound.
    harness.nextFileName("");
    f->WAV1->Click();
    EXPECT_EQ(harness.takeMessages(), QStringList({"WAVファイルを選択して下さい。"}));
    EXPECT_TRUE(f->Button1->isEnabled());
    EXPECT_TRUE(f->Button2->isEnabled());
    settle();
    EXPECT_EQ(f->ListBox1->Items->Count(), 6);  // refilled by the repaint
    f->Button1->Click();
    f->Button2->Click();
    EXPECT_EQ(harness.takeMessages(), QStringList(2, "音声を入力して下さい。"));
    EXPECT_TRUE(f->Button1->isEnabled());
    EXPECT_TRUE(f->Button2->isEnabled());

    load(sine(4000, 0.1, 3000));
    // With a sound but no stage-1 output, stage 2 and both saves answer with k1, while the two
    // output plays use the other wording, k3. The expected list follows the order of the clicks.
    f->Button2->Click();
    f->N6->Click();
    f->N7->Click();
    f->N5->Click();
    f->N9->Click();
    const QString k1 = "1段目のノッチフィルタでフィルタリングして下さい。";
    const QString k3 = "1段目のノッチフィルタを実行して下さい。";
    EXPECT_EQ(harness.takeMessages(), QStringList({k1, k1, k1, k3, k3}));
    EXPECT_FALSE(f->stage2Samples);

    // Once stage 1 has run, the stage-2 items ask for stage 2 instead.
    f->Button1->Click();
    f->N7->Click();
    f->N9->Click();
    EXPECT_EQ(harness.takeMessages(), QStringList({"2段目のノッチフィルタでフィルタリングして下さい。",
                                                   "2段目のノッチフィルタを実行して下さい。"}));

    harness.nextFileName("");
    f->N6->Click();
    EXPECT_EQ(harness.takeMessages(), QStringList({"WAVファイルを選択またはファイル名を入力して下さい。"}));

    // The wording depends on what happened before: a refusal at the first play is an open error,
    // while a refusal after a successful play is a reopen error. Only the play in between is
    // recorded.
    harness.sound().refuseOutput(true);
    f->N8->Click();
    harness.sound().refuseOutput(false);
    f->N8->Click();
    harness.sound().refuseOutput(true);
    f->N5->Click();
    EXPECT_EQ(harness.takeMessages(), QStringList({"デバイスオープンエラー", "デバイス再オープンエラー"}));
    EXPECT_EQ(harness.sound().plays().size(), 1u);
}

TEST_F(KestrovaTest, PlaysAllThreeAndSavesBothOutputs)
{
    auto* f = start();
    // 80009 samples make ten blocks of 8000, and the nine left over are not played.
    const auto x = sine(80009, 0.02, 9000);
    load(x, 11025);
    f->Button1->Click();
    f->Button2->Click();
    const auto y1 = samplesOf(f->stage1Samples), y2 = samplesOf(f->stage2Samples);
    const int keyUps = harness.tabKeyUps();
    f->N8->Click();
    f->N5->Click();
    f->N9->Click();
    EXPECT_TRUE(harness.takeMessages().isEmpty());
    // Each play sends 10 + 1 key-ups, so three plays give 33.
    EXPECT_EQ(harness.tabKeyUps() - keyUps, 33);  // ten blocks and the end, three times
    ASSERT_EQ(harness.sound().plays().size(), 3u);
    // The order has to match the clicks above: N8 plays the input, N5 the output of stage 1 and N9
    // that of stage 2.
    const std::vector<std::int16_t>* played[] = {&x, &y1, &y2};
    for (std::size_t p = 0; p < 3; ++p) {
        const auto& play = harness.sound().plays()[p];
        EXPECT_EQ(play.format.nSamplesPerSec, 11025u);
        ASSERT_EQ(play.blocks.size(), 10u);
        for (std::size_t b = 0; b < 10; ++b) {
            ASSERT_EQ(play.blocks[b].size(), 8000u);
            EXPECT_TRUE(std::equal(play.blocks[b].begin(), play.blocks[b].end(), played[p]->begin() + std::ptrdiff_t(b * 8000)));
        }
    }

    harness.nextFileName(tempPath("first.txt"));
    f->N6->Click();
    harness.nextFileName(tempPath("second"));
    f->N7->Click();
    EXPECT_TRUE(harness.takeMessages().isEmpty());
    EXPECT_EQ(wavSamples(tempPath("first.wav")), y1);
    EXPECT_EQ(wavSamples(tempPath("second.wav")), y2);
    const auto in = readBytes(tempPath("in.wav")), out = readBytes(tempPath("second.wav"));
    // Guards the comparison below, which reads 44 bytes from both files.
    ASSERT_GE(out.size(), 44u);
    EXPECT_TRUE(std::equal(in.begin(), in.begin() + 44, out.begin()));
}

TEST_F(KestrovaTest, AFileThatIsNoSoundKeepsTheSignals)
{
    auto* f = start();
    load(sine(3000, 0.05, 5000));
    f->Button1->Click();
    const auto y1 = samplesOf(f->stage1Samples);
    const QString path = tempPath("bad.wav");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("RIFF but nothing else");
    // Closing the file flushes the text to disk before the program opens it. At 21 bytes it is
    // shorter than the 44-byte header of a sound file.
    file.close();
    harness.nextFileName(path);
    f->WAV1->Click();
    EXPECT_EQ(harness.takeMessages().size(), 1);
    // A failed open must leave the old sound and the output made from it together, since a count
    // from one file with samples from another would not fit.
    EXPECT_EQ(f->sampleCount, 3000);
    EXPECT_EQ(samplesOf(f->stage1Samples), y1);
    EXPECT_TRUE(f->Button1->isEnabled());
    EXPECT_TRUE(f->Button2->isEnabled());
    settle();
    EXPECT_EQ(f->ListBox1->Items->Count(), 6);
    // The blue stage-1 trace has to be on screen still, so the failed open may not clear the panel
    // either.
    EXPECT_GT(countColor(grabClient(f), QRect(410, 230, 650, 160), Qt::blue), 100);
}

}  // namespace
