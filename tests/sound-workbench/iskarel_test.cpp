// Iskarel driven as a user would: open or record a sound, load a cascade file,
// filter with the animation, play with the live spectrum, save.
#include "iskarel/Unit2.h"

#include "program_test.h"
#include "coefficient_filtering.h"
#include "signals.h"

#include <QFile>
#include <QMenu>

#include <cmath>
#include <numbers>

using iskarel::Form2;
using namespace testsupport;

namespace {

// A number as printf writes it (the numeric locale is "C").
QByteArray printed(const char* format, double v)
{
    // snprintf cuts the text off at 64 bytes rather than running past the buffer, and the
    // QByteArray then copies up to the terminating zero, so returning it from a local buffer is
    // fine.
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, format, v);
    return QByteArray(buffer);
}

using Section = testsupport::CascadeSection;

// load() and loadCoefficients() reach the window through the global Form2 and not through a
// parameter, so a test has to call start() before either of them.
class IskarelTest : public testsupport::ProgramTest {
protected:
    iskarel::TForm2* start() { return open(Form2); }

    void load(const std::vector<std::int16_t>& samples, int rate = 8000) { openWav(Form2->WAV3, samples, rate); }

    // Writes the layout the program reads: the section count, one gain for the whole cascade, then
    // a0, a1, a2, b1, b2 for each section, one number per line. A gain of 0.5 with one identity
    // section becomes 1, 0.5, 1, 0, 0, 0, 0. The default format keeps ten significant digits,
    // enough for the short coefficients used here to read back unchanged.
    QString cascadeFile(const QString& name, double gain, const std::vector<Section>& sections, const char* format = "%.10g")
    {
        QByteArray text = QByteArray::number(int(sections.size())) + "\r\n";
        auto number = [&](double v) { text += printed(format, v) + "\r\n"; };
        number(gain);
        for (const Section& s : sections)
            for (double v : {s.a0, s.a1, s.a2, s.b1, s.b2})
                number(v);
        return writeFile(name, text);
    }

    void loadCoefficients(const QString& path)
    {
        // The name has to be queued before the click, because the file dialog is answered while
        // Click() runs.
        harness.nextFileName(path);
        Form2->N2->Click();
    }
};

TEST_F(IskarelTest, StartsWithItsControlsAndMenusAsLaidOut)
{
    auto* f = start();
    EXPECT_EQ(f->Caption(), "Iskarel");
    EXPECT_EQ(f->ClientWidth(), 1150);
    EXPECT_EQ(f->ClientHeight(), 630);
    // The button starts disabled; opening a sound, recording or choosing the coefficient menu item
    // enables it, as the later tests check.
    EXPECT_FALSE(f->Button1->isEnabled());
    EXPECT_EQ(f->Button1->Caption(), "フィルタリング");
    EXPECT_EQ(f->Button1->cursor().shape(), Qt::PointingHandCursor);
    EXPECT_EQ(f->ScrollBar1->Position(), 50);
    EXPECT_EQ(f->ScrollBar1->Min(), 0);
    EXPECT_EQ(f->ScrollBar1->Max(), 100);
    EXPECT_EQ(f->ScrollBar1->orientation(), Qt::Horizontal);
    // The delay in milliseconds equals the scroll bar position, so the start position of 50 has to
    // show up here as well.
    EXPECT_EQ(f->animationDelay, 50);
    EXPECT_EQ(f->Label1->Caption(), "速");
    EXPECT_EQ(f->Label2->Caption(), "遅");
    // Each paint box shares its rectangle with an image. The larger frames leave room for labels
    // around the plots: the first plot starts 50 pixels right of its frame and 10 below its top.
    // The pixel positions probed in the picture tests are built from these numbers, so a layout
    // change has to be carried over there.
    struct Box { QWidget* w; QRect r; } boxes[] = {
        {f->PaintBox1, {10, 10, 680, 280}}, {f->Image1, {10, 10, 680, 280}},
        {f->PaintBox3, {60, 20, 620, 250}}, {f->Image3, {60, 20, 620, 250}},
        {f->PaintBox2, {10, 290, 680, 280}}, {f->Image2, {10, 290, 680, 280}},
        {f->PaintBox4, {60, 300, 620, 250}}, {f->Image4, {60, 300, 620, 250}},
        {f->PaintBox5, {690, 10, 460, 280}}, {f->Image5, {690, 10, 460, 280}},
        {f->PaintBox6, {710, 20, 420, 250}}, {f->Image6, {710, 20, 420, 250}},
        {f->PaintBox7, {690, 290, 460, 280}}, {f->Image7, {690, 290, 460, 280}},
        {f->PaintBox8, {710, 300, 420, 250}}, {f->Image8, {710, 300, 420, 250}},
        {f->PaintBox9, {400, 595, 180, 20}}, {f->Image9, {400, 595, 180, 20}},
        {f->PaintBox10, {600, 595, 140, 20}}, {f->Image10, {600, 595, 140, 20}},
        {f->Button1, {760, 592, 120, 25}}, {f->ScrollBar1, {950, 595, 130, 20}},
        {f->find<vcl::TImage>("Image11"), {10, 575, 100, 50}},
    };
    for (const Box& b : boxes)
        EXPECT_EQ(b.w->geometry(), b.r) << b.w->objectName().toStdString();
    EXPECT_EQ(f->Label1->pos(), QPoint(920, 595));
    EXPECT_EQ(f->Label2->pos(), QPoint(1090, 595));
    // These two are the width of PaintBox9 and the height of PaintBox10, held as floating-point
    // numbers.
    EXPECT_EQ(f->W9, 180.0);
    EXPECT_EQ(f->H10, 20.0);
    EXPECT_EQ(f->OpenDialog1->Filter, "WAVファイル|*.wav");
    EXPECT_EQ(f->SaveDialog1->Filter, "WAVファイル|*.wav");
    EXPECT_EQ(f->OpenDialog2->Filter, "テキストファイル|*.txt");
    // Opening the window already sends one key-up, which is why later tests compare differences
    // and not totals.
    EXPECT_EQ(harness.tabKeyUps(), 1);
    expectMenuPaths({
        {f->WAV3, "音声入力/WAVファイル入力"}, {f->N4, "音声入力/録音"}, {f->N2, "フィルタ係数読込"},
        {f->N6, "音声出力/WAVファイル出力/入力信号"}, {f->N7, "音声出力/WAVファイル出力/出力信号"},
        {f->N8, "音声出力/再生/入力信号"}, {f->N9, "音声出力/再生/出力信号"},
        {f->N1, "終了"}, {f->N10, "ヘルプ/使用方法"}, {f->N11, "ヘルプ/このソフトウェアについて"},
    });
}

// One window goes through all three number formats, so every pass also checks that a newly loaded
// cascade replaces the one before it.
TEST_F(IskarelTest, FilterMatchesScipyForHandWrittenFiles)
{
    auto* f = start();
    const auto x = richSound(5000);
    load(x);
    // Three stable sections (a low-pass pair and a notch) with a gain, in the
    // number forms the design programs write.
    const std::vector<Section> sections = {
        {0.0675, 0.135, 0.0675, -1.1430, 0.4128},
        {1.0, 2.0, 1.0, -1.5610, 0.6414},
        {1.0, -0.61803, 1.0, -0.58713, 0.9025},
    };
    const char* formats[] = {"%10.8f", "%e", "%.17g"};
    for (const char* format : formats) {
        loadCoefficients(cascadeFile("iir.txt", 1.7, sections, format));
        EXPECT_TRUE(harness.takeMessages().isEmpty()) << format;
        ASSERT_TRUE(f->cascade);
        EXPECT_EQ(f->cascade->sectionCount, 3);
        f->Button1->Click();
        EXPECT_TRUE(harness.takeMessages().isEmpty());
        // The file's numbers as they read back.
        std::vector<Section> read;
        // The expected output is computed from the numbers as printed and parsed again, not from
        // the literals. Any digits a format drops are then lost on both sides, and a mismatch
        // points at the filter and not at the text form.
        for (const Section& s : sections) {
            Section r{};
            // Both arrays have to list the coefficients in the same order, since the loop pairs
            // them by index alone.
            double* out[] = {&r.a0, &r.a1, &r.a2, &r.b1, &r.b2};
            const double in[] = {s.a0, s.a1, s.a2, s.b1, s.b2};
            for (int k = 0; k < 5; ++k)
                *out[k] = printed(format, in[k]).toDouble();
            read.push_back(r);
        }
        expectFilteredAsSosfilt(x, printed(format, 1.7).toDouble(), read, samplesOf(f->outputSamples));
    }
}

// With b2 = 0.995 the poles lie at radius sqrt(0.995), about 0.9975, so the section rings for
// hundreds of samples. Delay values left over from the first run would change the start of the
// second.
TEST_F(IskarelTest, EveryRunStartsFromClearedHistories)
{
    auto* f = start();
    const auto x = richSound(3000);
    load(x);
    // A resonant section whose memory outlasts the sound.
    const std::vector<Section> sections = {{0.05, 0, 0, -1.9, 0.995}};
    loadCoefficients(cascadeFile("res.txt", 1.0, sections));
    f->Button1->Click();
    const auto first = samplesOf(f->outputSamples);
    f->Button1->Click();
    EXPECT_EQ(samplesOf(f->outputSamples), first);
    // Two equal runs could still be equally wrong, so the first one is also compared with the
    // reference.
    expectFilteredAsSosfilt(x, 1.0, sections, first);
}

TEST_F(IskarelTest, TheCascadeEdgeCases)
{
    auto* f = start();
    struct Case {
        const char* name;
        double gain;
        std::vector<Section> sections;
        std::vector<std::int16_t> input;
        std::vector<std::int16_t> expected;
    } cases[] = {
        {"identity", 1.0, {{1, 0, 0, 0, 0}}, {5, -32768, 32767, 0, -1, 12345}, {5, -32768, 32767, 0, -1, 12345}},
        {"gain 2 wraps", 2.0, {{1, 0, 0, 0, 0}}, {20000, -20000, 100}, {-25536, 25536, 200}},
        {"toward zero", -0.7, {{1, 0, 0, 0, 0}}, {1, -1, 10}, {0, 0, -7}},
        {"toward zero up", 1.9, {{1, 0, 0, 0, 0}}, {1, -1, 3}, {1, -1, 5}},
        // Three sections each doubling, gain 0.5 applied once: 4x.
        {"gain once", 0.5, {{2, 0, 0, 0, 0}, {2, 0, 0, 0, 0}, {2, 0, 0, 0, 0}}, {100, -3, 1000}, {400, -12, 4000}},
    };
    for (const Case& c : cases) {
        // The sound comes first, because the coefficient menu item refuses to work without one.
        // These inputs are far shorter than a 512-sample block, so they also show that samples
        // outside a full block are filtered.
        load(c.input);
        loadCoefficients(cascadeFile("edge.txt", c.gain, c.sections));
        f->Button1->Click();
        EXPECT_TRUE(harness.takeMessages().isEmpty()) << c.name;
        EXPECT_EQ(samplesOf(f->outputSamples), c.expected) << c.name;
    }
}

TEST_F(IskarelTest, ACascadeFileOfAnyLayoutTheDesignProgramsWriteLoads)
{
    auto* f = start();
    load(richSound(1200));
    // The fields are the file text, the expected section count, the gain and the first section.
    // The last text reads as count 1, gain 2, then a0 = 1, a1 = 0, a2 = 0, b1 = 0.5, b2 = 0.25, so
    // line ends and blanks have to separate numbers equally well.
    struct Case { const char* text; int count; double gain; Section first; } cases[] = {
        // One section, the unit gain as "1", fixed point.
        {"1\r\n1\r\n0.20657208\r\n0.41314417\r\n0.20657208\r\n-0.36952738\r\n0.19581571\r\n", 1, 1.0,
         {0.20657208, 0.41314417, 0.20657208, -0.36952738, 0.19581571}},
        // a0 written as "1.0".
        {"1\r\n0.50000000\r\n1.0\r\n-1.00000000\r\n0.50000000\r\n0.10000000\r\n0.20000000\r\n", 1, 0.5,
         {1.0, -1.0, 0.5, 0.1, 0.2}},
        // Exponent form, two sections.
        {"2\r\n9.500000e-01\r\n1.000000e+00\r\n-1.414214e+00\r\n1.000000e+00\r\n-1.343503e+00\r\n9.025000e-01\r\n"
         "1.000000e+00\r\n0.000000e+00\r\n1.000000e+00\r\n0.000000e+00\r\n8.100000e-01\r\n", 2, 0.95,
         {1.0, -1.414214, 1.0, -1.343503, 0.9025}},
        // Everything on one line, separated by blanks.
        {"1 2 1 0 0 0.5 0.25", 1, 2.0, {1, 0, 0, 0.5, 0.25}},
    };
    for (const Case& c : cases) {
        loadCoefficients(writeFile("file.txt", c.text));
        EXPECT_TRUE(harness.takeMessages().isEmpty()) << c.text;
        // A fatal check, because the lines below dereference the cascade and would not survive an
        // empty one.
        ASSERT_TRUE(f->cascade);
        EXPECT_EQ(f->cascade->sectionCount, c.count);
        EXPECT_DOUBLE_EQ(f->cascade->gain, c.gain);
        const dsp::BiquadSection& s = f->cascade->sections[0];
        EXPECT_DOUBLE_EQ(s.a0, c.first.a0);
        EXPECT_DOUBLE_EQ(s.a1, c.first.a1);
        EXPECT_DOUBLE_EQ(s.a2, c.first.a2);
        EXPECT_DOUBLE_EQ(s.b1, c.first.b1);
        EXPECT_DOUBLE_EQ(s.b2, c.first.b2);
    }
}

TEST_F(IskarelTest, ALoadShowsItsProgressStripAndText)
{
    auto* f = start();
    load(sine(2000, 0.01, 8000));
    // Opening the sound may have slept too, so the pause of the coefficient load is measured from
    // here.
    const unsigned slept = harness.sleptMs();
    loadCoefficients(cascadeFile("ok.txt", 1, {{1, 0, 0, 0, 0}}));
    EXPECT_EQ(harness.sleptMs() - slept, 1000u);  // ten steps of 100 ms
    EXPECT_TRUE(f->Button1->isEnabled());
    f->Refresh();  // what stays: the images
    const QImage img = grabClient(f);
    // Ten grey steps from 200 down to 65 across the strip.
    for (int i = 0; i < 10; ++i) {
        const int g = 200 - 15 * i;
        // The strip is 180 pixels wide and starts at x = 400, so each of the ten steps covers 18
        // pixels. Adding 9 probes the middle of a step, away from its edges, and y = 605 is the
        // middle of the 20-pixel height.
        EXPECT_EQ(img.pixelColor(400 + 18 * i + 9, 605), QColor(g, g, g)) << i;
    }
    EXPECT_TRUE(hasNonFacePixel(img, QRect(600, 595, 140, 20)));  // "フィルタ係数読込完了"
    keepPicture(img, "iskarel-load.png");
}

TEST_F(IskarelTest, AFileThatCannotBeUsedKeepsTheCascadeAndSaysWhy)
{
    auto* f = start();
    const auto x = richSound(2000);
    load(x);
    const std::vector<Section> good = {{0.3, 0.3, 0, -0.2, 0}};
    loadCoefficients(cascadeFile("good.txt", 1.5, good));
    ASSERT_TRUE(f->cascade);
    // A copy of the value and not a pointer to it, so that a failed load which changed the cascade
    // in place would be noticed.
    const dsp::BiquadCascade before = *f->cascade;

    // All 41 sections are complete, which leaves the count as the only thing wrong with this file:
    // 40 is the largest number accepted.
    QByteArray tooMany = "41\r\n1\r\n";
    for (int k = 0; k < 41; ++k)
        tooMany += "1\r\n0\r\n0\r\n0\r\n0\r\n";
    // A first word that is no number is reported like an empty file. "short.txt" promises two
    // sections but ends after the gain and one section, and "bad.txt" has a letter where a2
    // belongs. Counts of 41 and 0 get the range message.
    struct Case { QString path; const char* message; } cases[] = {
        {writeFile("empty.txt", ""), "空ファイルです。"},
        {writeFile("word.txt", "gain\r\n1\r\n"), "空ファイルです。"},
        {writeFile("short.txt", "2\r\n1\r\n1\r\n0\r\n0\r\n0\r\n0\r\n"),
         "フィルタ係数のファイルが壊れています（数値が足りないか、数値でないものがあります）。"},
        {writeFile("bad.txt", "1\r\n1\r\n1\r\n0\r\nx\r\n0\r\n0\r\n"),
         "フィルタ係数のファイルが壊れています（数値が足りないか、数値でないものがあります）。"},
        {writeFile("many.txt", tooMany), "2次セクションの数は1から40までです。フィルタ係数のファイルを確かめて下さい。"},
        {writeFile("none.txt", "0\r\n1\r\n"), "2次セクションの数は1から40までです。フィルタ係数のファイルを確かめて下さい。"},
        {tempPath("missing.txt"), "フィルタ係数のファイルを開くことができません。"},
    };
    for (const Case& c : cases) {
        const unsigned slept = harness.sleptMs();
        loadCoefficients(c.path);
        EXPECT_EQ(harness.takeMessages(), QStringList({QString::fromUtf8(c.message)})) << c.path.toStdString();
        EXPECT_EQ(f->cascade, before);
        EXPECT_TRUE(f->cascade);
        EXPECT_TRUE(f->Button1->isEnabled());
        EXPECT_EQ(harness.sleptMs(), slept);  // no progress strip
        // No completion text for a load that did not happen.
        f->Refresh();
        // The good load at the start drew both the strip and its text, and these stay after a
        // successful load. Blank areas therefore mean that the failed load removed them.
        const QImage img = grabClient(f);
        EXPECT_FALSE(hasNonFacePixel(img, QRect(600, 595, 140, 20))) << c.path.toStdString();
        EXPECT_FALSE(hasNonFacePixel(img, QRect(400, 595, 180, 20)));
    }
    // The cascade loaded before still filters.
    f->Button1->Click();
    expectFilteredAsSosfilt(x, 1.5, good, samplesOf(f->outputSamples));
}

// Walks through the states in order: no sound, a sound without coefficients, both without a filter
// run, and an output dropped by a new sound. The messages depend on what is still lacking, so the
// order of the steps matters.
TEST_F(IskarelTest, GuardsAnswerWithTheirMessages)
{
    auto* f = start();
    // Loading coefficients before any sound enables the button; it then answers too.
    f->N2->Click();
    EXPECT_EQ(harness.takeMessages(), QStringList({"入力信号を読み込んで下さい。"}));
    EXPECT_TRUE(f->Button1->isEnabled());
    const QImage blank = grabClient(f);
    f->Button1->Click();
    EXPECT_EQ(harness.takeMessages(), QStringList({"入力信号を読み込んで下さい。"}));
    EXPECT_EQ(grabClient(f), blank);  // nothing drawn
    f->N6->Click();
    f->N7->Click();
    f->N8->Click();
    f->N9->Click();
    EXPECT_EQ(harness.takeMessages(),
              QStringList({"音声を入力して下さい。", "音声を入力後，フィルタ係数を読み込みフィルタリングして下さい。",
                           "音声を入力して下さい。", "音声を入力して下さい。"}));
    // An empty name stands for a file dialog that was cancelled.
    harness.nextFileName("");
    f->WAV3->Click();
    EXPECT_EQ(harness.takeMessages(), QStringList({"WAVファイルを選択して下さい。"}));

    load(sine(1000, 0.1, 1000));
    f->Button1->Click();
    EXPECT_EQ(harness.takeMessages(), QStringList({"フィルタ係数を読み込んで下さい。"}));
    EXPECT_TRUE(f->Button1->isEnabled());
    EXPECT_FALSE(f->outputSamples);
    harness.nextFileName("");
    f->N2->Click();
    EXPECT_EQ(harness.takeMessages(), QStringList({"フィルタ係数のファイルを選択して下さい。"}));
    EXPECT_TRUE(f->Button1->isEnabled());
    // With a sound loaded, the save and play items for the output now ask for filtering and no
    // longer for a sound.
    f->N7->Click();
    f->N9->Click();
    EXPECT_EQ(harness.takeMessages(), QStringList({"フィルタリングして下さい。", "フィルタリングして下さい。"}));

    // An open after a filter run drops the output; the coefficients stay.
    loadCoefficients(cascadeFile("c.txt", 1, {{1, 0, 0, 0, 0}}));
    f->Button1->Click();
    ASSERT_TRUE(f->outputSamples);
    // The output belongs to the sound it was made from, so a new sound has to discard it, while
    // the cascade depends on no sound and is kept.
    load(sine(1000, 0.2, 1000));
    EXPECT_FALSE(f->outputSamples);
    EXPECT_TRUE(f->cascade);
    f->N9->Click();
    EXPECT_EQ(harness.takeMessages(), QStringList({"フィルタリングして下さい。"}));
    harness.nextFileName("");
    f->N6->Click();
    EXPECT_EQ(harness.takeMessages(), QStringList({"WAVファイルを選択またはファイル名を入力して下さい。"}));
    // None of the refused play requests may have reached the sound device.
    EXPECT_TRUE(harness.sound().plays().empty());
}

// Only full blocks of 512 samples get a spectrum and a pause: 600 samples make one block, and 5200
// make ten with 80 left over.
TEST_F(IskarelTest, TheAnimationDrawsOneSpectrumPairPerBlock)
{
    auto* f = start();
    struct Case { int count; int delay; unsigned blocks; } cases[] = {
        {600, 50, 1},     // the last 88 samples are traced only
        {5120, 0, 10},    // no pauses at all
        {5200, 100, 10},
    };
    for (const Case& c : cases) {
        load(sine(c.count, 0.0625, 12000));
        loadCoefficients(cascadeFile("c.txt", 0.5, {{1, 0, 0, 0, 0}}));
        f->ScrollBar1->setPosition(c.delay);
        EXPECT_EQ(f->animationDelay, c.delay);
        // The counters are read after both loads, so the second of progress animation is left out
        // of the pauses measured below.
        const unsigned slept = harness.sleptMs();
        const int keyUps = harness.tabKeyUps();
        f->Button1->Click();
        // Each block sleeps once for the chosen delay: 5200 samples at 100 ms give 10 * 100 = 1000
        // ms, and a delay of 0 gives no sleep at all.
        EXPECT_EQ(harness.sleptMs() - slept, c.blocks * unsigned(c.delay)) << c.count;
        // There is one key-up per block and one more for the run as a whole, so 600 samples give
        // two.
        EXPECT_EQ(harness.tabKeyUps() - keyUps, int(c.blocks) + 1) << c.count;
    }
}

TEST_F(IskarelTest, FinalPictureShowsTracesSpectraAndLabels)
{
    auto* f = start();
    // Bin 32 of a 512-point block: the tallest input bar, reaching the top.
    load(sine(16000, 32.0 / 512, 20000), 11025);
    loadCoefficients(cascadeFile("half.txt", 0.5, {{1, 0, 0, 0, 0}}));
    f->Button1->Click();
    f->Refresh();
    const QImage img = grabClient(f);
    keepPicture(img, "iskarel.png");
    EXPECT_GT(countColor(img, QRect(60, 20, 620, 250), Qt::red), 2000);
    EXPECT_GT(countColor(img, QRect(60, 300, 620, 250), Qt::blue), 2000);
    EXPECT_GT(countColor(img, QRect(710, 20, 420, 250), kMaroon), 20);
    EXPECT_GT(countColor(img, QRect(710, 300, 420, 250), kNavy), 20);
    // Slot 32 of 256 spans x = 31·420/256 .. 32·420/256 (50.8 .. 52.5) of the box.
    EXPECT_EQ(img.pixelColor(710 + 51, 20 + 1), kMaroon);
    // The output is half the input: its bar reaches half the height.
    EXPECT_EQ(img.pixelColor(710 + 51, 300 + 130), kNavy);
    EXPECT_EQ(img.pixelColor(710 + 51, 300 + 120), QColor(Qt::white));
    // Seconds 0 and 1 on both waveform frames; amplitude labels; "0" and
    // "5512.5" under both spectra.
    EXPECT_TRUE(hasNonFacePixel(img, QRect(10 + 47, 276, 10, 13)));        // "0" under the input
    // 16000 samples at 11025 Hz last 1.45 s and the time axis covers two seconds, so one second
    // takes 620 / 2 = 310 pixels. The 47 starts the probe three pixels left of the plot edge,
    // which leaves room for a digit centred on its tick.
    EXPECT_TRUE(hasNonFacePixel(img, QRect(10 + 310 + 47, 556, 10, 13)));  // "1" under the output
    EXPECT_FALSE(hasNonFacePixel(img, QRect(10 + 620 + 47, 556, 10, 13))); // no "2": the sound lasts 1.45 s
    EXPECT_TRUE(hasNonFacePixel(img, QRect(23, 18, 40, 14)));              // "32768"
    EXPECT_TRUE(hasNonFacePixel(img, QRect(20, 290 + 246, 40, 14)));       // "-32768"
    EXPECT_TRUE(hasNonFacePixel(img, QRect(690 + 18, 276, 10, 13)));
    EXPECT_TRUE(hasNonFacePixel(img, QRect(690 + 423, 556, 30, 13)));
}

TEST_F(IskarelTest, RecordingGivesTenSecondsInBlocksOf512)
{
    auto* f = start();
    const auto fed = richSound(80000);
    // The input is supplied before the click, because the whole recording runs inside it.
    harness.sound().feedInput(fed);
    const int keyUps = harness.tabKeyUps();
    f->N4->Click();
    EXPECT_TRUE(harness.takeMessages().isEmpty());
    // Ten seconds at 8000 Hz are 80000 samples, but only whole blocks are kept: 156 * 512 = 79872,
    // and the last 128 samples are dropped.
    EXPECT_EQ(f->sampleCount, 79872);
    EXPECT_EQ(f->samplingRate, 8000);
    // A started second counts in full: 79872 / 8000 = 9.984 is shown as 10.
    EXPECT_EQ(f->secondCount, 10);
    // Two bytes per sample give 2 * 79872 = 159744. The RIFF size adds 36 for the rest of the
    // header, and the saved file checked further down is 44 bytes longer than the data.
    EXPECT_EQ(f->header.dataSize, 159744);
    EXPECT_EQ(f->header.riffSize, 159780);
    EXPECT_EQ(samplesOf(f->inputSamples), std::vector<std::int16_t>(fed.begin(), fed.begin() + 79872));
    EXPECT_TRUE(f->Button1->isEnabled());
    ASSERT_EQ(harness.sound().recordings().size(), 1u);
    // The device buffer length is in bytes: 512 samples of 16 bits are 1024.
    EXPECT_EQ(harness.sound().recordings()[0].bufferLengths.front(), 1024u);
    // Two key-ups per block, one before the device starts, one after its start
    // and one at the end.
    EXPECT_EQ(harness.tabKeyUps() - keyUps, 2 * 156 + 3);

    f->Refresh();
    const QImage img = grabClient(f);
    EXPECT_GT(countColor(img, QRect(60, 20, 620, 250), Qt::red), 5000);
    EXPECT_GT(countColor(img, QRect(710, 20, 420, 250), kMaroon), 100);  // the last block's bars
    // The last of ten ticks stands at 9/10 of the width.
    EXPECT_EQ(img.pixelColor(60 + 558, 20 + 245), QColor(Qt::black));

    // Save and filter the recording.
    harness.nextFileName(tempPath("rec"));
    f->N6->Click();
    EXPECT_EQ(readBytes(tempPath("rec.wav")).size(), 159788u);
    loadCoefficients(cascadeFile("c.txt", 1, {{1, 0, 0, 0, 0}}));
    f->Button1->Click();
    EXPECT_EQ(samplesOf(f->outputSamples), samplesOf(f->inputSamples));
}

TEST_F(IskarelTest, PlaysWithALiveSpectrum)
{
    auto* f = start();
    load(sine(80000, 0.1, 15000), 11025);
    // An identity cascade makes the output equal to the input, so both plays below can be compared
    // with the same samples.
    loadCoefficients(cascadeFile("c.txt", 1, {{1, 0, 0, 0, 0}}));
    f->Button1->Click();
    f->Refresh();
    f->N8->Click();
    EXPECT_TRUE(harness.takeMessages().isEmpty());
    QImage img = grabClient(f);
    // The input spectrum shows live in maroon, labelled 0 .. 5512.
    EXPECT_GT(countColor(img, QRect(710, 20, 420, 250), kMaroon), 100);
    EXPECT_TRUE(hasNonFacePixel(img, QRect(690 + 423, 276, 30, 13)));
    f->N9->Click();
    EXPECT_TRUE(harness.takeMessages().isEmpty());
    ASSERT_EQ(harness.sound().plays().size(), 2u);
    const auto x = samplesOf(f->inputSamples);
    for (const auto& play : harness.sound().plays()) {
        EXPECT_EQ(play.format.nSamplesPerSec, 11025u);
        ASSERT_EQ(play.blocks.size(), 156u);  // 79872 of the 80000 samples
        for (std::size_t b = 0; b < 156; ++b) {
            ASSERT_EQ(play.blocks[b].size(), 512u);
            // Block b has to start at sample 512 * b, which shows that nothing is skipped or
            // repeated between blocks.
            EXPECT_TRUE(std::equal(play.blocks[b].begin(), play.blocks[b].end(), x.begin() + std::ptrdiff_t(512 * b)));
        }
    }
    img = grabClient(f);
    EXPECT_GT(countColor(img, QRect(710, 300, 420, 250), kNavy), 100);

    harness.sound().refuseOutput(true);
    f->N8->Click();
    EXPECT_EQ(harness.takeMessages(), QStringList({"デバイス再オープンエラー"}));
}

TEST_F(IskarelTest, SavesBothSignalsWithTheHeader)
{
    auto* f = start();
    const auto x = richSound(3000);
    load(x, 11025);
    // Each output sample is a quarter of the sum of the current and the previous input sample. It
    // differs from the input but reaches at most half its range, so nothing wraps.
    loadCoefficients(cascadeFile("c.txt", 0.25, {{1, 1, 0, 0, 0}}));
    f->Button1->Click();
    const auto in = readBytes(tempPath("in.wav"));
    // One name carries a wrong extension and the other none; both have to end in .wav.
    harness.nextFileName(tempPath("a.dat"));
    f->N6->Click();
    harness.nextFileName(tempPath("b"));
    f->N7->Click();
    EXPECT_TRUE(harness.takeMessages().isEmpty());
    const auto a = readBytes(tempPath("a.wav")), b = readBytes(tempPath("b.wav"));
    ASSERT_EQ(a.size(), in.size());
    EXPECT_EQ(a, in);
    ASSERT_EQ(b.size(), in.size());
    // The output has the rate and length of the input, so its 44 header bytes have to be
    // identical.
    EXPECT_TRUE(std::equal(in.begin(), in.begin() + 44, b.begin()));
    const auto y = samplesOf(f->outputSamples);
    // Samples follow the header with the low byte first, so sample i is put together from bytes 44
    // + 2i and 45 + 2i.
    for (std::size_t i = 0; i < y.size(); ++i)
        ASSERT_EQ(std::int16_t(b[44 + 2 * i] | (b[45 + 2 * i] << 8)), y[i]);
}

TEST_F(IskarelTest, TheOpenForcesTheWavExtension)
{
    auto* f = start();
    writeMonoWav("voice.wav", sine(1234, 0.01, 5000), 8000);
    // Only voice.wav was written, so a successful open proves that the .dat ending was replaced.
    harness.nextFileName(tempPath("voice.dat"));
    f->WAV3->Click();
    EXPECT_TRUE(harness.takeMessages().isEmpty());
    EXPECT_EQ(f->sampleCount, 1234);
    // 1234 samples at 8000 Hz last about 0.15 s, and the started second still counts as one.
    EXPECT_EQ(f->secondCount, 1);
}

}  // namespace
