// Lumbrecht driven as a user would: open or record a sound, set the sine by
// bar or by typing, add it, play and save the three signals.
#include "lumbrecht/Unit2.h"

#include "program_test.h"
#include "python_reference.h"
#include "signals.h"

#include <QFile>

#include <cmath>
#include <numbers>

using lumbrecht::Form2;
using namespace testsupport;

namespace {

// A varied test sound: a slow ramp with a wobble, within ±20000.
std::vector<std::int16_t> testSound(int count)
{
    // The value climbs by 37 per sample from -20000 and starts over near the bottom once it would
    // pass 20000: sample 1081 is 19997, sample 1082 is -19967. Neighbouring stretches therefore
    // differ, so a shifted or misplaced copy does not compare equal.
    std::vector<std::int16_t> s(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i)
        s[std::size_t(i)] = std::int16_t((i * 37 % 40001) - 20000);
    return s;
}

// The helpers reach the form through the global Form2, the same pointer start() opens, so a test
// has to call start() before load() or typeFrequency().
class LumbrechtTest : public testsupport::ProgramTest {
protected:
    lumbrecht::TForm2* start() { return open(Form2); }

    // At the default rate of 8000 half the rate is 4000 Hz and one step of the frequency bar is 20
    // Hz; the numbers in the tests below rest on that.
    void load(const std::vector<std::int16_t>& samples, int rate = 8000) { openWav(Form2->WAV2, samples, rate); }

    // Text goes in first because the button's handler reads the edit when clicked. The handler may
    // empty the edit again, so tests look at it afterwards to tell a refused text from an accepted
    // one.
    void typeFrequency(const QString& text)
    {
        Form2->Edit1->setText(text);
        Form2->Button2->Click();
    }
};

TEST_F(LumbrechtTest, StartsWithItsControlsAsLaidOut)
{
    auto* f = start();
    EXPECT_EQ(f->Caption(), "Lumbrecht");
    EXPECT_EQ(f->ClientWidth(), 720);
    EXPECT_EQ(f->ClientHeight(), 610);
    // Paint boxes and images come in pairs with the same rectangle. Three outer frames of 600 by
    // 200 stack at y = 0, 200 and 400, and the plots sit 20 pixels inside them. The pixel tests
    // further down count colours in exactly these rectangles.
    struct Place { QWidget* w; QRect r; } places[] = {
        {f->PaintBox1, {120, 0, 600, 200}}, {f->Image2, {120, 0, 600, 200}},
        {f->PaintBox2, {140, 20, 560, 160}}, {f->Image3, {140, 20, 560, 160}},
        {f->PaintBox3, {120, 200, 600, 200}}, {f->Image4, {120, 200, 600, 200}},
        {f->PaintBox4, {140, 220, 560, 160}}, {f->Image5, {140, 220, 560, 160}},
        {f->PaintBox5, {120, 400, 600, 200}}, {f->Image6, {120, 400, 600, 200}},
        {f->PaintBox6, {140, 420, 560, 160}}, {f->Image7, {140, 420, 560, 160}},
        {f->Panel1, {10, 10, 100, 220}}, {f->Panel2, {10, 240, 100, 220}},
        {f->ScrollBar1, {15, 60, 20, 150}}, {f->ScrollBar2, {15, 60, 20, 150}},
        {f->Button1, {10, 465, 100, 25}}, {f->Edit1, {30, 500, 80, 24}},
        {f->Button2, {10, 530, 100, 25}}, {f->Image1, {10, 555, 100, 50}},
    };
    for (const Place& p : places)
        EXPECT_EQ(p.w->geometry(), p.r) << p.w->objectName().toStdString();
    struct LabelAt { vcl::TLabel* l; QPoint at; const char* text; } labels[] = {
        {f->Label1, {25, 10}, "周波数"}, {f->Label2, {40, 60}, "0.5"}, {f->Label3, {40, 180}, "0"},
        {f->Label4, {15, 35}, "f=0"}, {f->Label5, {15, 10}, "振幅倍率"}, {f->Label6, {40, 60}, "1.0"},
        {f->Label7, {40, 180}, "0"}, {f->Label8, {15, 35}, "A=0.0"}, {f->Label9, {10, 502}, "f="},
    };
    // pos() is relative to the parent widget, which is why Label2 and Label6 can share (40, 60):
    // the parent checks below show that the two groups live on different panels.
    for (const LabelAt& l : labels) {
        EXPECT_EQ(l.l->pos(), l.at) << l.text;
        EXPECT_EQ(l.l->Caption(), QString::fromUtf8(l.text));
    }
    EXPECT_EQ(f->Label4->parentWidget(), f->Panel1);
    EXPECT_EQ(f->Label8->parentWidget(), f->Panel2);
    EXPECT_EQ(f->Label1->font().pixelSize(), 15);
    EXPECT_TRUE(f->Label1->font().bold());
    EXPECT_EQ(f->Label9->font().pixelSize(), 13);
    EXPECT_EQ(f->Edit1->font().pixelSize(), 13);
    // The bars run upside down: the smallest position is the top and stands for the largest value.
    // Starting at 199 and 100 therefore means the lowest frequency and amplitude zero.
    EXPECT_EQ(f->ScrollBar1->Min(), 1);
    EXPECT_EQ(f->ScrollBar1->Max(), 199);
    EXPECT_EQ(f->ScrollBar1->Position(), 199);
    EXPECT_EQ(f->ScrollBar2->Min(), 0);
    EXPECT_EQ(f->ScrollBar2->Max(), 100);
    EXPECT_EQ(f->ScrollBar2->Position(), 100);
    EXPECT_EQ(f->ScrollBar1->PageSize(), 0);
    EXPECT_EQ(f->Button1->Caption(), "正弦波付加");
    EXPECT_EQ(f->Button2->Caption(), "周波数設定");
    EXPECT_FALSE(f->Button1->isEnabled());
    EXPECT_FALSE(f->Button2->isEnabled());
    EXPECT_TRUE(f->Edit1->Text().isEmpty());
    EXPECT_EQ(f->OpenDialog1->Filter, "WAVファイル|*.wav");
    EXPECT_EQ(f->SaveDialog1->Filter, "WAVファイル|*.wav");
    EXPECT_EQ(f->W1, 600.0);
    EXPECT_EQ(f->H6, 160.0);
    // These are the values before a sound exists; loading or recording replaces them with the real
    // rate and with 32767.
    EXPECT_EQ(f->samplingRate, 1);
    EXPECT_EQ(f->fullScale, 1000);
    EXPECT_FALSE(f->soundPresent);
    EXPECT_EQ(harness.tabKeyUps(), 1);
    struct Item { vcl::TMenuItem* item; const char* caption; } items[] = {
        {f->WAV2, "WAVファイル入力"}, {f->N7, "録音"}, {f->N8, "源信号音声"}, {f->N9, "正弦波信号"},
        {f->N10, "正弦波付加音声"}, {f->N11, "源信号音声"}, {f->N12, "正弦波信号"}, {f->N13, "正弦波付加音声"},
        {f->N1, "終了"}, {f->N6, "使用方法"}, {f->N14, "このソフトウェアについて"},
    };
    for (const Item& i : items)
        EXPECT_EQ(i.item->Caption(), QString::fromUtf8(i.caption));
    // The panels are blank: nothing but the face colour where they lie.
    const QImage img = grabClient(f);
    // The count must equal the full area, so a single stray pixel in one of the three panels fails
    // the test.
    EXPECT_EQ(countColor(img, QRect(120, 0, 600, 600), kFace), 600 * 600);
}

TEST_F(LumbrechtTest, BarsBeforeAnySoundOnlyComplain)
{
    auto* f = start();
    f->ScrollBar1->setPosition(100);
    // Three real changes of position give three messages. Two different values are used for this
    // bar because setting a position it already has would not count as a move.
    f->ScrollBar2->setPosition(50);
    f->ScrollBar2->setPosition(40);
    EXPECT_EQ(harness.takeMessages(), QStringList(3, "音声を入力して下さい。"));
    EXPECT_EQ(f->sineFrequency, 0);
    EXPECT_EQ(f->sineAmplitude, 0);
    EXPECT_EQ(f->Label4->Caption(), "f=0");
    EXPECT_EQ(f->Label8->Caption(), "A=0.0");
    EXPECT_EQ(f->ScrollBar1->Position(), 100);  // the bar keeps where it was moved
    EXPECT_EQ(f->ScrollBar2->Position(), 40);
}

TEST_F(LumbrechtTest, OpeningLabelsTheRangeOfTheSoundsRate)
{
    auto* f = start();
    // A cancelled open enables both buttons; without a sound they only answer.
    harness.nextFileName("");
    f->WAV2->Click();
    EXPECT_EQ(harness.takeMessages(), QStringList({"WAVファイルを選択して下さい。"}));
    EXPECT_TRUE(f->Button1->isEnabled());
    EXPECT_TRUE(f->Button2->isEnabled());
    // The amplitude check comes before the check for a sound: with both missing, this button
    // complains about A, while the frequency button complains about the sound.
    f->Button1->Click();
    typeFrequency("100");
    EXPECT_EQ(harness.takeMessages(), QStringList({"Aは0より大きく設定して下さい。", "音声を入力して下さい。"}));
    EXPECT_TRUE(f->Edit1->Text().isEmpty());

    // The cases share one form and run in order, since each starts from the bar position the
    // previous one left. The labels are cut to whole numbers: at 44100 one step is 44100 / 400 =
    // 110.25, so the top is 199 * 110.25 = 21939.75, shown as 21939. If the bar does not move, f
    // takes the whole number 110; if it does, its handler computes 110.25.
    struct Case { int rate; int moveBarTo; const char* top; const char* bottom; const char* fLabel; double f; } cases[] = {
        {8000, -1, "3980", "20", "f=20", 20},
        {44100, -1, "21939", "110", "f=110", 110},     // the bar already stands at its bottom
        {44100, 100, "21939", "110", "f=110.25", 110.25},  // moved back there: f from the bar
        {8000, 100, "3980", "20", "f=20", 20},
    };
    for (const Case& c : cases) {
        if (c.moveBarTo >= 0)
            f->ScrollBar1->setPosition(c.moveBarTo);
        // The amplitude bar is moved off its resting place so that the checks below prove the load
        // puts it back to 100.
        f->ScrollBar2->setPosition(30);
        harness.takeMessages();  // before the first sound the bar only complains
        load(testSound(1000), c.rate);
        EXPECT_TRUE(harness.takeMessages().isEmpty());
        EXPECT_EQ(f->Label2->Caption(), c.top);
        EXPECT_EQ(f->Label3->Caption(), c.bottom);
        EXPECT_EQ(f->Label4->Caption(), c.fLabel);
        EXPECT_DOUBLE_EQ(f->sineFrequency, c.f);
        EXPECT_EQ(f->ScrollBar1->Position(), 199);
        EXPECT_EQ(f->ScrollBar2->Position(), 100);
        EXPECT_EQ(f->sineAmplitude, 0);
        // This text is built from the number, so it reads "A=0" and not the "A=0.0" of the initial
        // layout.
        EXPECT_EQ(f->Label8->Caption(), "A=0");
        EXPECT_EQ(f->samplingRate, c.rate);
        EXPECT_EQ(f->fullScale, 32767);
        EXPECT_TRUE(f->soundPresent);
        EXPECT_FALSE(f->sineSamples);
        // Until a sine is added, the sum signal is simply the source, and there is no sine buffer
        // at all.
        EXPECT_EQ(samplesOf(f->sineAddedSamples), testSound(1000));
    }
}

TEST_F(LumbrechtTest, TheBarsSetFrequencyAndAmplitude)
{
    auto* f = start();
    load(testSound(100));
    // At rate R the bars give f = (200 - pos1) * R / 400 and A = (100 - pos2) / 100. For the third
    // case that is 49 * 20 = 980 and 93 / 100 = 0.93. Successive cases differ in both positions,
    // so both handlers run each time.
    struct Case { int pos1; int pos2; double freq; double amp; const char* fLabel; const char* aLabel; } cases[] = {
        {1, 0, 3980, 1, "f=3980", "A=1"},
        {199, 100, 20, 0, "f=20", "A=0"},
        {151, 7, 980, 0.93, "f=980", "A=0.93"},
        {100, 50, 2000, 0.5, "f=2000", "A=0.5"},
    };
    for (const Case& c : cases) {
        f->ScrollBar1->setPosition(c.pos1);
        f->ScrollBar2->setPosition(c.pos2);
        EXPECT_DOUBLE_EQ(f->sineFrequency, c.freq);
        EXPECT_DOUBLE_EQ(f->sineAmplitude, c.amp);
        EXPECT_EQ(f->Label4->Caption(), c.fLabel);
        EXPECT_EQ(f->Label8->Caption(), c.aLabel);
    }
    EXPECT_TRUE(harness.takeMessages().isEmpty());
}

TEST_F(LumbrechtTest, TypedFrequencyMovesTheBarOrIsRefused)
{
    auto* f = start();
    load(testSound(100));
    const int keyUps = harness.tabKeyUps();
    // Order matters: a refused text must leave the bar and frequency of the case before it. The
    // limit is half the rate and is itself refused, so 4000 fails and 3999.9 passes. There is no
    // lower limit; zero and negative values are accepted with the bar held at its end, 199.
    struct Case { const char* text; int bar; double freq; const char* message; } cases[] = {
        {"1000", 151, 1000, nullptr},
        {"4000", 151, 1000, "周波数は4000 [Hz] 未満に設定して下さい。"},
        {"3999.9", 2, 3999.9, nullptr},
        {"-100", 199, -100, nullptr},
        {"1e300", 199, -100, "周波数は4000 [Hz] 未満に設定して下さい。"},
        {"-1e300", 199, -1e300, nullptr},
        {"0", 199, 0, nullptr},
    };
    for (const Case& c : cases) {
        typeFrequency(c.text);
        const QStringList m = harness.takeMessages();
        if (c.message) {
            EXPECT_EQ(m, QStringList({c.message})) << c.text;
            EXPECT_TRUE(f->Edit1->Text().isEmpty());
        } else {
            EXPECT_TRUE(m.isEmpty()) << c.text;
            EXPECT_EQ(f->Label4->Caption(), "f=" + vcl::FloatToStr(c.freq));
            EXPECT_EQ(f->Edit1->Text(), c.text);
        }
        EXPECT_EQ(f->ScrollBar1->Position(), c.bar) << c.text;
        // The typed value must survive the bar's move. Typing 1000 puts the bar at 151, which by
        // itself means 980, yet the frequency has to stay 1000.
        EXPECT_DOUBLE_EQ(f->sineFrequency, c.freq) << c.text;
        EXPECT_TRUE(f->Button2->isEnabled());
    }
    EXPECT_EQ(harness.tabKeyUps(), keyUps);  // no key-up from this button

    // A text that is not a number: the conversion error is reported, the edit
    // emptied and the button enabled again; the frequency stays.
    typeFrequency("1000");
    // The 1000 typed just before gives the failed conversion a value to preserve; the loop above
    // ended on 0.
    typeFrequency("abc");
    // Calling back() on an empty log would be undefined, so the test stops here if nothing was
    // logged.
    ASSERT_FALSE(harness.log().empty());
    EXPECT_EQ(harness.log().back().kind, vcl::testing::LoggedMessage::Report);
    EXPECT_EQ(harness.takeMessages(), QStringList({"'abc' は有効な浮動小数点数ではありません。"}));
    EXPECT_TRUE(f->Edit1->Text().isEmpty());
    EXPECT_TRUE(f->Button2->isEnabled());
    EXPECT_EQ(f->sineFrequency, 1000);
    // A valid number after the error shows that the handler recovered fully.
    typeFrequency("500");
    EXPECT_EQ(f->sineFrequency, 500);
}

TEST_F(LumbrechtTest, AddedSineMatchesTheFormulaAndWrapsIn16Bits)
{
    auto* f = start();
    // Three large levels of both signs repeat every 3 samples while the sine repeats every 8, so
    // the peaks meet different levels. Even at half amplitude sums leave the 16-bit range in both
    // directions: 30000 + 16383 and -25000 - 16383.
    std::vector<std::int16_t> x(4000);
    for (std::size_t i = 0; i < x.size(); ++i)
        x[i] = std::int16_t(i % 3 == 0 ? 20000 : i % 3 == 1 ? -25000 : 30000);
    load(x);
    typeFrequency("1000");
    f->ScrollBar2->setPosition(50);  // A = 0.5
    const int keyUps = harness.tabKeyUps();
    f->Button1->Click();
    EXPECT_TRUE(harness.takeMessages().isEmpty());
    EXPECT_EQ(harness.tabKeyUps() - keyUps, 1);
    EXPECT_TRUE(f->Button1->isEnabled());
    const auto s = samplesOf(f->sineSamples);
    // 1000 Hz at 8000 samples per second is 8 samples per period. The peak is 32767 * 0.5 =
    // 16383.5, cut to 16383, and sin(45°) gives 11584.9, cut to 11584. Cutting goes toward zero,
    // so the negative half mirrors the positive one; rounding down would give -11585.
    const std::int16_t firstPeriod[] = {0, 11584, 16383, 11584, 0, -11584, -16383, -11584};
    for (std::size_t i = 0; i < 64; ++i)
        ASSERT_EQ(s[i], firstPeriod[i % 8]) << i;

    // The whole sine and the sum against numpy: trunc(sin(2π f i / R)·F·A),
    // then the sound plus the sine kept in 16 bits.
    auto check = [&](double freq, double amp) {
        std::vector<double> xd(x.begin(), x.end());
        // Adding 32768 before the modulo and taking it off afterwards folds the sum into
        // -32768..32767. For example 46383 becomes 79151, then 13615, then -19153, which is 46383
        // - 65536. numpy's % is never negative for a positive divisor, so sums that are too low
        // wrap upward the same way.
        auto py = testsupport::runPython(
            "f, A, R, F = inputs[1][0], inputs[1][1], 8000, 32767\n"
            "i = np.arange(len(inputs[0]))\n"
            "s = np.trunc(np.sin(2*np.pi*f*i/R) * (F*A)).astype(np.int64)\n"
            "outputs.append(s)\n"
            "outputs.append(((inputs[0].astype(np.int64) + s + 32768) % 65536) - 32768)\n",
            {xd, {freq, amp}});
        // A failed ASSERT inside the lambda leaves only the lambda; the test itself carries on
        // after the call.
        ASSERT_TRUE(py.ok) << py.error;
        const auto sine = samplesOf(f->sineSamples);
        const auto sum = samplesOf(f->sineAddedSamples);
        ASSERT_EQ(sine.size(), x.size());
        for (std::size_t i = 0; i < x.size(); ++i) {
            ASSERT_NEAR(sine[i], py.outputs[0][i], 1) << i;  // last-bit rounding of sin may differ
            // The sum is compared exactly with the program's own sine, so the tolerance of 1
            // allowed against numpy cannot hide a wrong addition.
            ASSERT_EQ(sum[i], wrap16(x[i] + sine[i])) << i;
            ASSERT_NEAR(sum[i], py.outputs[1][i], 1) << i;
        }
    };
    check(1000, 0.5);

    // Adding again with other settings: only the new sine is in the sum.
    typeFrequency("2000");
    f->ScrollBar2->setPosition(0);  // A = 1
    f->Button1->Click();
    // At 2000 Hz a period is 4 samples, so samples 1 and 5 are positive peaks at full scale, while
    // 2 and 4 fall on zero crossings.
    EXPECT_EQ(f->sineSamples[1], 32767);
    // If the new sine were added to the old sum, the earlier 11584 would show up here as well.
    EXPECT_EQ(f->sineAddedSamples[1], 7767);    // -25000 + 32767
    EXPECT_EQ(f->sineAddedSamples[5], -2769);   // 30000 + 32767 wraps around
    EXPECT_EQ(f->sineAddedSamples[4], wrap16(-25000 + f->sineSamples[4]));
    EXPECT_EQ(f->sineAddedSamples[2], wrap16(30000 + f->sineSamples[2]));
    check(2000, 1);

    // One step beyond either end comes back at the other: 40000 - 65536 = -25536 and -32769 +
    // 65536 = 32767.
    EXPECT_EQ(lumbrecht::addSamples(20000, 20000), -25536);
    EXPECT_EQ(lumbrecht::addSamples(-32768, -1), 32767);

    // Pictures: the sine in blue in the middle panel, the sum in olive below.
    const QImage img = grabClient(f);
    // A flat line across the plot is 560 pixels, so a count above 2000 means a real curve was
    // drawn.
    EXPECT_GT(countColor(img, QRect(140, 220, 560, 160), Qt::blue), 2000);
    EXPECT_GT(countColor(img, QRect(140, 420, 560, 160), kOlive), 2000);
    EXPECT_GT(countColor(img, QRect(140, 20, 560, 160), Qt::red), 2000);
    keepPicture(img, "lumbrecht_sine.png");
}

TEST_F(LumbrechtTest, AmplitudeZeroAddsNothing)
{
    auto* f = start();
    load(testSound(500));
    // Loading leaves the amplitude bar at 100, which is A = 0, so the click must be refused
    // without creating a sine buffer.
    f->Button1->Click();
    EXPECT_EQ(harness.takeMessages(), QStringList({"Aは0より大きく設定して下さい。"}));
    EXPECT_FALSE(f->sineSamples);
    EXPECT_TRUE(f->Button1->isEnabled());
}

TEST_F(LumbrechtTest, GuardsAnswerWithTheirMessages)
{
    auto* f = start();
    const int keyUps = harness.tabKeyUps();
    // N8 to N10 save and N11 to N13 play the source, the sine and the sum.
    for (vcl::TMenuItem* item : {f->N8, f->N9, f->N10, f->N11, f->N12, f->N13})
        item->Click();
    EXPECT_EQ(harness.takeMessages(), QStringList(6, "音声を入力して下さい。"));
    load(testSound(500));
    const int afterOpen = harness.tabKeyUps();
    // The two source items are left out because a loaded sound is enough for them; the other four
    // also need a sine.
    for (vcl::TMenuItem* item : {f->N9, f->N10, f->N12, f->N13})
        item->Click();
    EXPECT_EQ(harness.takeMessages(), QStringList(4, "正弦波を生成して下さい。"));
    // The plays of this program send no key-up after a message.
    EXPECT_EQ(afterOpen - keyUps, 2);
    EXPECT_EQ(harness.tabKeyUps(), afterOpen);
    harness.nextFileName("");
    f->N8->Click();
    // The missing sine is reported before a file name is asked for, so this click gives a
    // different message from the cancelled save above.
    f->N9->Click();
    EXPECT_EQ(harness.takeMessages(), QStringList({"WAVファイルを選択またはファイル名を入力して下さい。", "正弦波を生成して下さい。"}));
    EXPECT_TRUE(harness.sound().plays().empty());
}

TEST_F(LumbrechtTest, SavesEachSignalWithTheLoadedHeader)
{
    auto* f = start();
    const auto x = testSound(3000);
    load(x, 11025);
    typeFrequency("700");
    f->ScrollBar2->setPosition(20);
    f->Button1->Click();
    // The names cover a foreign extension, none, and the right one; the expected file ends in .wav
    // in all three cases. The samples are copied before saving, so a save that altered the buffers
    // would be noticed.
    struct Case { vcl::TMenuItem* item; const char* name; std::vector<std::int16_t> samples; } cases[] = {
        {f->N8, "source.txt", x},
        {f->N9, "sine", samplesOf(f->sineSamples)},
        {f->N10, "sum.wav", samplesOf(f->sineAddedSamples)},
    };
    const auto in = readBytes(tempPath("in.wav"));
    for (const Case& c : cases) {
        harness.nextFileName(tempPath(c.name));
        c.item->Click();
        const QString saved = tempPath(QString(c.name).section('.', 0, 0) + ".wav");
        const auto bytes = readBytes(saved);
        // 3000 samples of two bytes follow a 44-byte header. The size is asserted first because
        // the comparison below reads the first 44 bytes.
        ASSERT_EQ(bytes.size(), 44u + 6000u) << c.name;
        EXPECT_TRUE(std::equal(in.begin(), in.begin() + 44, bytes.begin()));
        EXPECT_EQ(samplesOfWav(bytes), c.samples) << c.name;
    }
    EXPECT_TRUE(harness.takeMessages().isEmpty());
}

TEST_F(LumbrechtTest, PlaysTenBlocksWithAKeyUpPerBlockOnly)
{
    auto* f = start();
    // The ten blocks are a tenth of the sound each, rounded down: 8005 / 10 = 800. The last five
    // samples are not played.
    const auto x = testSound(8005);
    load(x);
    typeFrequency("440");
    f->ScrollBar2->setPosition(60);
    f->Button1->Click();
    const int keyUps = harness.tabKeyUps();
    f->N11->Click();
    f->N12->Click();
    f->N13->Click();
    EXPECT_TRUE(harness.takeMessages().isEmpty());
    // Three plays of ten blocks, one key-up per block.
    EXPECT_EQ(harness.tabKeyUps() - keyUps, 30);
    ASSERT_EQ(harness.sound().plays().size(), 3u);
    const std::vector<std::int16_t> played[] = {x, samplesOf(f->sineSamples), samplesOf(f->sineAddedSamples)};
    for (std::size_t p = 0; p < 3; ++p) {
        const auto& play = harness.sound().plays()[p];
        EXPECT_EQ(play.format.nSamplesPerSec, 8000u);
        ASSERT_EQ(play.blocks.size(), 10u);
        for (std::size_t b = 0; b < 10; ++b) {
            ASSERT_EQ(play.blocks[b].size(), 800u);
            EXPECT_TRUE(std::equal(play.blocks[b].begin(), play.blocks[b].end(), played[p].begin() + std::ptrdiff_t(b * 800)));
        }
    }
    // The device has already been opened by the plays above, so a refusal now gives the reopening
    // message; the next test covers the first opening, which has its own. The refused play adds no
    // key-up.
    harness.sound().refuseOutput(true);
    f->N11->Click();
    EXPECT_EQ(harness.takeMessages(), QStringList({"デバイス再オープンエラー"}));
    EXPECT_EQ(harness.tabKeyUps() - keyUps, 30);
}

TEST_F(LumbrechtTest, FirstPlayThatCannotOpenTheDevice)
{
    auto* f = start();
    load(testSound(100));
    harness.sound().refuseOutput(true);
    f->N11->Click();
    EXPECT_EQ(harness.takeMessages(), QStringList({"デバイスオープンエラー"}));
}

TEST_F(LumbrechtTest, RecordsTenSecondsAndDrawsThePanels)
{
    auto* f = start();
    // A sound at another rate, with a sine already added, comes first so that the recording has
    // old state to replace: rate, range labels, bars, sine and sum.
    load(testSound(300), 44100);
    typeFrequency("1000");
    f->ScrollBar2->setPosition(10);
    f->Button1->Click();
    // Ten seconds at 8000 samples per second. The input has to be queued before the click, because
    // the whole recording is checked as soon as the click returns.
    std::vector<std::int16_t> fed(80000);
    for (std::size_t i = 0; i < fed.size(); ++i)
        fed[i] = std::int16_t(12000 * std::sin(2 * std::numbers::pi * 300 * double(i) / 8000));
    harness.sound().feedInput(fed);
    const int keyUps = harness.tabKeyUps();
    f->N7->Click();
    EXPECT_TRUE(harness.takeMessages().isEmpty());
    EXPECT_EQ(harness.tabKeyUps() - keyUps, 2);  // no key-up per block
    ASSERT_EQ(harness.sound().recordings().size(), 1u);
    EXPECT_EQ(harness.sound().recordings()[0].format.nSamplesPerSec, 8000u);
    EXPECT_EQ(samplesOf(f->sourceSamples), fed);
    EXPECT_EQ(samplesOf(f->sineAddedSamples), fed);
    EXPECT_FALSE(f->sineSamples);
    EXPECT_EQ(f->sampleCount, 80000);
    EXPECT_EQ(f->samplingRate, 8000);
    EXPECT_EQ(f->secondCount, 10);
    // The header is rebuilt for the recording: 80000 samples of two bytes each.
    EXPECT_EQ(f->header.dataSize, 160000);
    EXPECT_EQ(f->header.sampleRate, 8000);
    EXPECT_EQ(f->fullScale, 32767);
    EXPECT_EQ(f->Label2->Caption(), "3980");
    EXPECT_EQ(f->Label3->Caption(), "20");
    EXPECT_EQ(f->Label4->Caption(), "f=20");
    EXPECT_EQ(f->Label8->Caption(), "A=0");
    EXPECT_EQ(f->ScrollBar1->Position(), 199);
    EXPECT_EQ(f->ScrollBar2->Position(), 100);
    EXPECT_TRUE(f->Button1->isEnabled());
    EXPECT_TRUE(f->Button2->isEnabled());

    const QImage img = grabClient(f);
    EXPECT_GT(countColor(img, QRect(140, 20, 560, 160), Qt::red), 5000);
    // Without a sine the middle plot holds a line one pixel high across its width of 560, so the
    // count is exact.
    EXPECT_EQ(countColor(img, QRect(140, 220, 560, 160), Qt::blue), 560);  // the zero line only
    EXPECT_GT(countColor(img, QRect(140, 420, 560, 160), kOlive), 5000);
    // Twenty ticks at the bottom of the sound's plot, ten pixels high.
    for (int i = 1; i < 20; ++i)
        EXPECT_EQ(img.pixelColor(140 + i * 28, 20 + 155), QColor(Qt::black)) << i;
    // "0" at the left and "10" at the right of each panel's frame.
    for (int top : {0, 200, 400}) {
        // The strip lies just below the plot, which ends at top + 180. A small minimum of dark
        // pixels is enough to show a digit is there without depending on how the font is drawn.
        EXPECT_GT(darkPixels(img, QRect(138, top + 180, 12, 20)), 5) << top;
        EXPECT_GT(darkPixels(img, QRect(696, top + 180, 20, 20)), 5) << top;
    }
    keepPicture(img, "lumbrecht.png");

    // The sine works on the recording.
    f->ScrollBar1->setPosition(100);  // f = 2000
    f->ScrollBar2->setPosition(50);
    f->Button1->Click();
    // At 2000 Hz and rate 8000 sample 1 is the peak: 32767 * 0.5 = 16383.5, cut to 16383.
    EXPECT_EQ(f->sineSamples[1], 16383);
}

}  // namespace
