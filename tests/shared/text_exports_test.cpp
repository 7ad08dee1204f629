// The CSV layouts and the save steps of the plot programs: rows byte for byte
// as the C library's printf writes them, CR LF, no header, the C locale under
// a decimal-comma locale too; the save-name step and failed saves.
#include "dsp/text_exports.h"
#include "program_test.h"
#include "ui/text_exports.h"

#include <QFile>

#include <algorithm>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <limits>
#include <random>

namespace {

// Makes the reference text with the C library itself. The longest value used, 1e300, takes 310
// characters in %10.8f, so two columns fit in the 800 bytes. The decimal sign follows the current
// LC_NUMERIC locale.
std::string printed(const char* format, double x, double y)
{
    char buffer[800];
    std::snprintf(buffer, sizeof buffer, format, x, y);
    return buffer;
}

// The overload for sequence rows, chosen when the first value is an int. The index must stay an
// int, because %d with a double is undefined.
std::string printed(const char* format, int n, double v)
{
    char buffer[800];
    std::snprintf(buffer, sizeof buffer, format, n, v);
    return buffer;
}

// Values that show the formats' corners: signs, rounding of the last digit,
// the width of ten, large and tiny magnitudes.
std::vector<double> awkwardValues()
{
    // -1e-9 rounds to zero at eight decimals but keeps its sign, as -0.00000000. 2.5e-310 is below
    // the normal range of a double and needs a three-digit exponent in %e.
    std::vector<double> v = {0.0, -0.0, 1.0, -1.0, 0.5, 0.123456785, 0.123456775, 1e-9, -1e-9, 99.999999995,
                             12345678.9, -50.25, 1e300, 2.5e-310, 0.1 + 0.2, 1.0 / 3.0};
    // A fixed seed gives the same values on each run, so a failure can be repeated.
    std::mt19937_64 random(7);
    std::uniform_real_distribution<double> exponent(-12, 12);
    // The exponents are spread evenly from -12 to 12, so small and large magnitudes come equally
    // often, with alternating signs.
    for (int i = 0; i < 200; ++i)
        v.push_back((i % 2 ? -1 : 1) * std::pow(10.0, exponent(random)));
    return v;
}

// Compares every row format with printf for the awkward values.
void expectRowsAsPrintfWrites()
{
    const std::vector<double> v = awkwardValues();
    for (std::size_t i = 0; i < v.size(); ++i) {
        const double x = v[i];
        // Reading the list backwards for y pairs different values in one row and still takes each
        // value through both columns: the first of the 216 goes with the last.
        const double y = v[v.size() - 1 - i];
        EXPECT_EQ(dsp::responseRow(dsp::ResponseRowFormat::fixed, x, y), printed("%10.8f, %10.8f\r\n", x, y));
        EXPECT_EQ(dsp::responseRow(dsp::ResponseRowFormat::sixDecimalX, x, y), printed("%f, %10.8f\r\n", x, y));
        EXPECT_EQ(dsp::responseRow(dsp::ResponseRowFormat::exponentY, x, y), printed("%10.8f, %e\r\n", x, y));
        EXPECT_EQ(dsp::sequenceRow(dsp::SequenceRowFormat::fixed, int(i), y), printed("%d, %10.8f\r\n", int(i), y));
        // The negated index covers a minus sign in the integer column.
        EXPECT_EQ(dsp::sequenceRow(dsp::SequenceRowFormat::exponent, -int(i), y), printed("%d, %e\r\n", -int(i), y));
    }
}

TEST(CsvRows, AreWhatPrintfWritesInTheCLocale)
{
    // The reference rows come from printf, so this comparison needs LC_NUMERIC to be "C".
    expectRowsAsPrintfWrites();
}

TEST(CsvRows, KeepTheirPointUnderADecimalCommaLocale)
{
    // printf itself follows the locale: the reference is taken in "C" first.
    const double x = 0.25, y = -1.5;
    const std::string row = printed("%10.8f, %10.8f\r\n", x, y);
    // Systems spell the locale's name in either way. A failed setlocale leaves the locale as it
    // was, so the skip has nothing to restore.
    if (!std::setlocale(LC_NUMERIC, "de_DE.UTF-8") && !std::setlocale(LC_NUMERIC, "de_DE.utf8"))
        GTEST_SKIP() << "no de_DE locale (tools/test.sh generates it)";
    char probe[16];
    std::snprintf(probe, sizeof probe, "%.1f", 1.5);
    // Proves that the comma is really in force; without it the rows below would keep their point
    // under any implementation.
    EXPECT_STREQ(probe, "1,5");
    const std::string got = dsp::responseRow(dsp::ResponseRowFormat::fixed, x, y);
    const std::string sequence = dsp::sequenceRow(dsp::SequenceRowFormat::exponent, 3, 0.000125);
    // The locale belongs to the whole process. It is put back before the results are compared, so
    // that later tests take their printf references with a point.
    std::setlocale(LC_NUMERIC, "C");
    EXPECT_EQ(got, row);
    EXPECT_EQ(sequence, "3, 1.250000e-04\r\n");
}

TEST(ResponseCsv, RowsOverTheGridWithTheirFrequencies)
{
    std::vector<double> amp(381);
    // The values 1 / (1 + k) differ at each point, so a row taken from the wrong index shows:
    // point 380 gives 1 / 381 = 0.00262467.
    for (int k = 0; k <= 380; ++k)
        amp[std::size_t(k)] = 1.0 / (1 + k);
    const auto text = dsp::textOf(dsp::responseCsv(amp.data(), 0, 380, 380));
    ASSERT_TRUE(text);
    // A row here has 24 characters: two numbers of ten, a comma with a space, and CR LF.
    EXPECT_EQ(text->substr(0, 24), "0.00000000, 1.00000000\r\n");
    // Without a scale argument x runs to 0.5 at the last grid point, 380 of 380.
    EXPECT_EQ(text->substr(text->size() - 24), "0.50000000, 0.00262467\r\n");
    std::size_t rows = 0;
    for (std::size_t at = 0; (at = text->find("\r\n", at)) != std::string::npos; at += 2)
        ++rows;
    EXPECT_EQ(rows, 381u);
    EXPECT_EQ(std::count(text->begin(), text->end(), '\n'), 381);  // every line end is CR LF

    // A range that starts at point 1, and x in the user's unit (fs = 8000).
    const auto phase = dsp::responseCsv(amp.data(), 1, 400 - 20, 380, dsp::ResponseRowFormat::sixDecimalX, 8000 * 0.5);
    // Points 1 to 380, both ends included.
    ASSERT_EQ(phase.x.size(), 380u);
    // The scale 4000 is the x of grid point 380, so point 1 lies at 4000 / 380 = 10.526316. The
    // first y is amp[1], not amp[0].
    EXPECT_EQ(dsp::responseRow(phase.format, phase.x[0], phase.y[0]), "10.526316, 0.50000000\r\n");
    EXPECT_EQ(dsp::responseRow(phase.format, phase.x.back(), 0), "4000.000000, 0.00000000\r\n");
}

// One value that is not finite withholds the whole text, not just its row: the valid 1.0 before it
// is not returned either.
TEST(ResponseCsv, NoInfinityOrNanIsWritten)
{
    const double inf = std::numeric_limits<double>::infinity();
    for (double bad : {inf, -inf, std::numeric_limits<double>::quiet_NaN()}) {
        const double y[] = {1.0, bad};
        EXPECT_FALSE(dsp::textOf(dsp::responseCsv(y, 0, 1, 1)));
        EXPECT_FALSE(dsp::textOf(dsp::sequenceCsv(y, 2)));
    }
    const double seq[] = {1.0, -0.5, 0.0};
    EXPECT_EQ(*dsp::textOf(dsp::sequenceCsv(seq, 3, dsp::SequenceRowFormat::exponent)),
              "0, 1.000000e+00\r\n1, -5.000000e-01\r\n2, 0.000000e+00\r\n");
}

class TextExportTest : public testsupport::ProgramTest {};

TEST_F(TextExportTest, TheSaveNameStepClearsAsksAndForcesTheExtension)
{
    vcl::TSaveDialog dialog;
    const double y[] = {2.0};
    const dsp::ResponseCsv csv = dsp::responseCsv(y, 0, 0, 10);

    // A name left from before must not be used, which the check for earlier.csv below confirms.
    dialog.FileName = tempPath("earlier.csv");
    // The answers are queued and taken in order, one for each save that follows.
    harness.nextFileName(tempPath("data.txt"));
    harness.nextFileName(tempPath("noext"));
    ASSERT_TRUE(ui::saveResponseCsv(&dialog, csv));
    ASSERT_TRUE(ui::saveResponseCsv(&dialog, csv, ui::kNoCsvNameMessage));
    EXPECT_TRUE(harness.takeMessages().isEmpty());
    // The extension .txt is replaced and a missing one is added, so the two saves of the same data
    // end in data.csv and noext.csv.
    EXPECT_EQ(readBytes(tempPath("data.csv")), readBytes(tempPath("noext.csv")));
    EXPECT_FALSE(QFile::exists(tempPath("data.txt")));
    EXPECT_FALSE(QFile::exists(tempPath("earlier.csv")));

    // A cancel after a save: the empty-name message of the writer, nothing written.
    harness.nextFileName("");
    harness.nextFileName("");
    harness.nextFileName("");
    EXPECT_FALSE(ui::saveResponseCsv(&dialog, csv, ui::kNoCsvNameMessage));
    EXPECT_FALSE(ui::saveSequenceCsv(&dialog, dsp::sequenceCsv(y, 1)));
    dsp::BiquadCascade cascade;
    cascade.sectionCount = 1;
    EXPECT_FALSE(ui::saveBiquadCascade(&dialog, cascade, dsp::BiquadFileStyle::fixedPoint));
    // The messages come in the order of the saves. The first is the text passed in by the caller;
    // the other two are the writers' own, one for CSV and one for text files.
    EXPECT_EQ(harness.takeMessages(),
              QStringList({"CSVファイル名を選択または入力して下さい。", "CSVファイルを選択またはファイル名を入力して下さい。",
                           "テキストファイルを選択またはファイル名を入力して下さい。"}));
    // The name of the last successful save is gone, so a cancelled dialog cannot lead to that file
    // being written again.
    EXPECT_EQ(dialog.FileName, "");
}

TEST_F(TextExportTest, AFailedSaveIsReportedAndLeavesTheOldFile)
{
    vcl::TSaveDialog dialog;
    const double y[] = {2.0, 3.0};
    const QString path = writeFile("old.csv", "old contents\r\n");

    // The folder does not exist, so the file cannot be created.
    harness.nextFileName(tempPath("no/such/folder/out.csv"));
    EXPECT_FALSE(ui::saveResponseCsv(&dialog, dsp::responseCsv(y, 0, 1, 1)));
    EXPECT_EQ(harness.takeMessages(), QStringList({"CSVファイルを保存できませんでした。"}));

    // Values that are not numbers: refused, and the old file stays.
    const double bad[] = {1.0, std::nan("")};
    harness.nextFileName(path);
    EXPECT_FALSE(ui::saveSequenceCsv(&dialog, dsp::sequenceCsv(bad, 2)));
    EXPECT_EQ(harness.takeMessages(), QStringList({"CSVファイルに書けない値があるため、保存できませんでした。"}));
    // The refusal must come before the old file is emptied or replaced; its 14 bytes are
    // unchanged.
    EXPECT_EQ(readBytes(path), std::vector<unsigned char>({'o', 'l', 'd', ' ', 'c', 'o', 'n', 't', 'e', 'n', 't',
                                                           's', '\r', '\n'}));

    dsp::FirCoefficients fir;
    // Order 0 goes with a single tap, the shortest filter that can be written.
    fir.order = 0;
    fir.taps = {0.5};
    // A name of 300 characters is longer than the 255 that common file systems allow, so creating
    // the file fails.
    harness.nextFileName(tempPath(QString(300, 'x')));
    EXPECT_FALSE(ui::saveFirCoefficients(&dialog, fir));
    EXPECT_EQ(harness.takeMessages(), QStringList({"フィルタ係数のファイルを保存できませんでした。"}));

    // Saving twice to one name leaves only the second file.
    harness.nextFileName(path);
    harness.nextFileName(path);
    ASSERT_TRUE(ui::saveResponseCsv(&dialog, dsp::responseCsv(y, 0, 1, 1)));
    // The coefficient writer forces .txt as the CSV writer forces .csv. Given the same old.csv it
    // writes old.txt, and the CSV from the save before stays beside it.
    ASSERT_TRUE(ui::saveFirCoefficients(&dialog, fir));
    EXPECT_TRUE(QFile::exists(path));
    // The order stands on a line of its own, followed by one line for each tap: 17 bytes here.
    EXPECT_EQ(readBytes(tempPath("old.txt")).size(), std::string("0\r\n5.000000e-01\r\n").size());
    EXPECT_EQ(readBytes(path).size(), std::string("0.00000000, 2.00000000\r\n1.00000000, 3.00000000\r\n").size());
}

TEST_F(TextExportTest, AnAmplitudeExportsAllItsPointsAsItIsOrInDecibelsWithTheFloor)
{
    vcl::TSaveDialog dialog;
    const double amp[] = {1.0, 0.00005, 0.0, 10.0};
    // Turns the raw bytes into a string, so that the comparisons below cover the line ends too.
    auto text = [&](const char* name) {
        const std::vector<unsigned char> b = readBytes(tempPath(name));
        return std::string(b.begin(), b.end());
    };
    harness.nextFileName(tempPath("lin"));
    harness.nextFileName(tempPath("db"));
    harness.nextFileName(tempPath("db80"));
    // The 3 is the index of the last point, not a count: four values are written, at x = 0, 1/6,
    // 1/3 and 1/2.
    ASSERT_TRUE(ui::saveAmplitudeCsv(&dialog, amp, 3, ui::AmplitudeUnit::linear));
    ASSERT_TRUE(ui::saveAmplitudeCsv(&dialog, amp, 3, ui::AmplitudeUnit::decibels));
    ASSERT_TRUE(ui::saveAmplitudeCsv(&dialog, amp, 3, ui::AmplitudeUnit::decibels, dsp::kFloorMinus80,
                                      dsp::ResponseRowFormat::sixDecimalX, 4000.0));
    EXPECT_EQ(text("lin.csv"), "0.00000000, 1.00000000\r\n0.16666667, 0.00005000\r\n"
                               "0.33333333, 0.00000000\r\n0.50000000, 10.00000000\r\n");
    // Decibels are 20·log10 of the amplitude: 0.00005 gives -86.02 and 10 gives 20. Zero has no
    // logarithm and takes the default floor of -100.
    EXPECT_EQ(text("db.csv"), "0.00000000, 0.00000000\r\n0.16666667, -86.02059991\r\n"
                              "0.33333333, -100.00000000\r\n0.50000000, 20.00000000\r\n");
    // With the floor at -80 both the -86.02 and the zero are raised to it, while values above the
    // floor stay as they are. The x scale of 4000 puts point 1 at 4000 / 3.
    EXPECT_EQ(text("db80.csv"), "0.000000, 0.00000000\r\n1333.333333, -80.00000000\r\n"
                                "2666.666667, -80.00000000\r\n4000.000000, 20.00000000\r\n");

    EXPECT_TRUE(harness.takeMessages().isEmpty());
}

}  // namespace
