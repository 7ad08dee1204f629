// The coefficient files: a table of good and damaged contents for each
// reader, the readers on real files, the writers' bytes against Python's own
// formatting of the same numbers, round trips, a comma locale, and the cascade
// filter against a plain loop and against scipy.
#include "ui/coefficient_file_io.h"

#include "support/python_reference.h"

#include <QString>
#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using dsp::BiquadCascade;
using dsp::BiquadFileStyle;
using dsp::CoefficientFileError;
using dsp::CoefficientWriteResult;
using dsp::FirCoefficients;

// ------------------------------------------------------------------ helpers

class TempFolder {
public:
    // mkdtemp replaces the X's in the pattern's own buffer, so the string holds the real folder
    // name afterwards. On failure path_ stays empty. Tests must assert valid() before they use
    // file(), since a name joined to an empty path is relative to the current directory.
    TempFolder()
    {
        std::string pattern = (fs::temp_directory_path() / "coeff-XXXXXX").string();
        if (mkdtemp(pattern.data()))
            path_ = pattern;
    }
    ~TempFolder()
    {
        // Files that a test leaves behind go with the folder, because remove_all is recursive. An
        // empty path means that no folder was made and there is nothing to remove.
        if (!path_.empty())
            fs::remove_all(path_);
    }
    fs::path file(const std::string& name) const { return path_ / name; }
    bool valid() const { return !path_.empty(); }

private:
    fs::path path_;
};

QString qpath(const fs::path& p)
{
    return QString::fromStdString(p.string());
}

void writeBytes(const fs::path& p, const std::string& bytes)
{
    // Binary mode and the string insertion, which goes by length, keep line ends and a NUL byte
    // exactly as the test gave them.
    std::ofstream out(p, std::ios::binary);
    out << bytes;
}

std::string readBytes(const fs::path& p)
{
    // Binary mode again, so that a comparison sees the CR LF pairs as they are on disk. A file
    // that cannot be opened gives an empty string.
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Lines joined with the given line end, each line ended.
std::string joinLines(const std::vector<std::string>& lines, const std::string& end)
{
    std::string s;
    for (const auto& l : lines)
        s += l + end;
    return s;
}

// The last copy gets a line end too. At five numbers a section, 200 copies fill 40 sections.
std::string repeatLines(const std::string& line, int times, const std::string& end = "\r\n")
{
    std::string s;
    for (int i = 0; i < times; ++i)
        s += line + end;
    return s;
}

const char* errorName(CoefficientFileError e)
{
    // There is no default label, so a compiler that checks switches over enums can point out an
    // enumerator added later. The "?" is reached only by a value outside the ones listed.
    switch (e) {
    case CoefficientFileError::cannotOpen: return "cannotOpen";
    case CoefficientFileError::cannotRead: return "cannotRead";
    case CoefficientFileError::empty: return "empty";
    case CoefficientFileError::damaged: return "damaged";
    case CoefficientFileError::sectionCountOutOfRange: return "sectionCountOutOfRange";
    case CoefficientFileError::orderOutOfRange: return "orderOutOfRange";
    }
    return "?";
}

// The arguments follow the order of the numbers in a file. a0, a1 and a2 weigh the inputs, while
// b1 and b2 weigh earlier outputs and are subtracted, as literalCascade shows.
dsp::BiquadSection section(double a0, double a1, double a2, double b1, double b2)
{
    return {a0, a1, a2, b1, b2};
}

// ------------------------------------------------------------ cascade table

struct CascadeCase {
    const char* name;
    // A std::string rather than a C string, because one row has a NUL byte in the middle and needs
    // its length kept.
    std::string contents;
    // Either the expected error or the expected count, gain and sections.
    std::optional<CoefficientFileError> error;
    int count = 0;
    double gain = 0.0;
    // Must hold exactly count rows. The test asserts this before it indexes the vector.
    std::vector<dsp::BiquadSection> sections;
};

// Builds a row that expects an error. The count, gain and sections are fillers, since the test
// skips them once the error has been compared.
CascadeCase bad(const char* name, std::string contents, CoefficientFileError error)
{
    return {name, std::move(contents), error, 0, 0.0, {}};
}

// A valid file holds the count, the gain and five numbers per section, so three sections take 2 +
// 15 = 17 numbers. The errors split by position: no leading integer at all is "empty", a readable
// count outside 1 to 40 is "sectionCountOutOfRange", and a fault anywhere after that start is
// "damaged". The NUL row passes its length of 15, because the string would otherwise end at the
// NUL.
std::vector<CascadeCase> cascadeCases()
{
    const std::string fortySections = "40\r\n1.0\r\n" + repeatLines("0.5", 200);
    // All 205 numbers that 41 sections need are present, so the row can fail only because of the
    // count and not because of missing data.
    const std::string fortyOne = "41\r\n1.0\r\n" + repeatLines("0.5", 205);
    return {
        {"three sections, fixed point, CR LF",
         joinLines({"3", "0.12345679", "1.00000000", "-1.41421356", "1.00000000", "-0.90000000",
                    "0.81000000", "1.00000000", "0.00000000", "-1.00000000", "0.50000000",
                    "0.25000000", "2.00000000", "2.00000000", "2.00000000", "-0.10000000",
                    "0.01000000"},
                   "\r\n"),
         std::nullopt, 3, 0.12345679,
         {section(1, -1.41421356, 1, -0.9, 0.81), section(1, 0, -1, 0.5, 0.25),
          section(2, 2, 2, -0.1, 0.01)}},
        {"exponent form, LF",
         joinLines({"2", "9.500000e-01", "1.000000e+00", "-1.618034e+00", "1.000000e+00",
                    "-1.537132e+00", "9.025000e-01", "1.000000e+00", "6.180340e-01", "1.000000e+00",
                    "5.871000e-01", "9.025000e-01"},
                   "\n"),
         std::nullopt, 2, 0.95,
         {section(1, -1.618034, 1, -1.537132, 0.9025), section(1, 0.618034, 1, 0.5871, 0.9025)}},
        {"literal 1 for the gain and 1.0 for a0",
         joinLines({"1", "1", "1.0", "-2.00000000", "1.00000000", "-1.80000000", "0.81000000"}, "\r\n"),
         std::nullopt, 1, 1.0, {section(1, -2, 1, -1.8, 0.81)}},
        {"all seven numbers on one line, blanks and tabs",
         "1 0.5\t1 2 1  -0.5 0.25", std::nullopt, 1, 0.5, {section(1, 2, 1, -0.5, 0.25)}},
        {"integers, signs and exponent variants",
         "+1\n+2.\n.5\n-0.0\n5E-1\n1e+0\n-25e-2\n", std::nullopt, 1, 2.0,
         {section(0.5, -0.0, 0.5, 1.0, -0.25)}},
        {"no line end after the last number",
         "1\r\n1\r\n1\r\n0\r\n0\r\n0\r\n0", std::nullopt, 1, 1.0, {section(1, 0, 0, 0, 0)}},
        {"anything after the last number is ignored",
         "1\n1\n1\n0\n0\n0\n0\n42\nnot a number at all\n", std::nullopt, 1, 1.0,
         {section(1, 0, 0, 0, 0)}},
        {"a number too small for a double reads as zero",
         "1\n1e-400\n-1e-99999\n0\n0\n0\n0\n", std::nullopt, 1, 0.0, {section(-0.0, 0, 0, 0, 0)}},
        {"40 sections", fortySections, std::nullopt, 40, 1.0,
         std::vector<dsp::BiquadSection>(40, section(0.5, 0.5, 0.5, 0.5, 0.5))},
        bad("41 sections", fortyOne, CoefficientFileError::sectionCountOutOfRange),
        bad("0 sections", "0\r\n1.0\r\n", CoefficientFileError::sectionCountOutOfRange),
        bad("negative section count", "-3\r\n1.0\r\n", CoefficientFileError::sectionCountOutOfRange),
        bad("huge section count", "99999999999999999999999\r\n1\r\n", CoefficientFileError::sectionCountOutOfRange),
        bad("empty file", "", CoefficientFileError::empty),
        bad("only white space", " \r\n\t\r\n", CoefficientFileError::empty),
        bad("text", "IIR filter\r\n1\r\n", CoefficientFileError::empty),
        bad("a point before the count", ".5\r\n", CoefficientFileError::empty),
        bad("count written as a real", "1.0\r\n1\r\n1\r\n0\r\n0\r\n0\r\n0\r\n", CoefficientFileError::damaged),
        bad("count followed by letters", "1x\r\n", CoefficientFileError::damaged),
        bad("truncated after the gain", "2\r\n1.0\r\n", CoefficientFileError::damaged),
        bad("truncated one number short", "1\r\n1\r\n1\r\n0\r\n0\r\n0\r\n", CoefficientFileError::damaged),
        bad("truncated inside an exponent", "1\n1\n1\n0\n0\n0\n1e", CoefficientFileError::damaged),
        bad("word among the numbers", "1\n1\n1\nzero\n0\n0\n0\n", CoefficientFileError::damaged),
        bad("decimal comma", "1\n0,5\n1\n0\n0\n0\n0\n", CoefficientFileError::damaged),
        bad("two numbers without a blank", "1\n1\n1\n0\n0\n0\n0-1\n", CoefficientFileError::damaged),
        bad("not a number", "1\nnan\n1\n0\n0\n0\n0\n", CoefficientFileError::damaged),
        bad("infinity", "1\n1\ninf\n0\n0\n0\n0\n", CoefficientFileError::damaged),
        bad("hexadecimal", "1\n0x1p-1\n1\n0\n0\n0\n0\n", CoefficientFileError::damaged),
        bad("too large for a double", "1\n1\n1e400\n0\n0\n0\n0\n", CoefficientFileError::damaged),
        bad("NUL byte in a number", std::string("1\n1\n1\n0\0\n0\n0\n0\n", 15), CoefficientFileError::damaged),
    };
}

TEST(ParseBiquadCascade, TableOfGoodAndDamagedContents)
{
    for (const auto& c : cascadeCases()) {
        // Adds the row's name to any failure message inside the loop body, which otherwise would
        // not show which row failed.
        SCOPED_TRACE(c.name);
        const auto result = dsp::parseBiquadCascade(c.contents.data(), c.contents.size());
        if (c.error) {
            // An ASSERT leaves the whole test, so the rows after a failing one are not run. It is
            // needed here because error() makes sense only for a failed result.
            ASSERT_FALSE(result.ok());
            EXPECT_EQ(result.error(), *c.error)
                << "got " << errorName(result.error()) << ", expected " << errorName(*c.error);
            continue;
        }
        ASSERT_TRUE(result.ok()) << errorName(result.error());
        const BiquadCascade& got = result.value();
        EXPECT_EQ(got.sectionCount, c.count);
        // Exact comparison is intended: the parsed text and the literal in the table must round to
        // the same double.
        EXPECT_EQ(got.gain, c.gain);
        // Checks the table row itself, so that a wrong count in the table cannot make the loop
        // below read past its sections.
        ASSERT_EQ(int(c.sections.size()), c.count);
        for (int k = 0; k < c.count; ++k) {
            const auto& e = c.sections[std::size_t(k)];
            const auto& g = got.sections[std::size_t(k)];
            EXPECT_EQ(g, e) << "section " << k;
            // Zero and minus zero compare equal, so the sign needs its own check. The row with
            // -1e-99999 relies on it: a0 must underflow to -0.0, not to +0.0.
            EXPECT_EQ(std::signbit(g.a0), std::signbit(e.a0)) << "section " << k;
        }
        // Sections past the count must keep their default values, which also lets whole cascades
        // be compared with ==.
        for (int k = c.count; k < BiquadCascade::maxSections; ++k)
            EXPECT_EQ(got.sections[std::size_t(k)], dsp::BiquadSection{}) << "unused row " << k;
    }
}

TEST(ParseBiquadCascade, NeverReadsPastTheGivenBytes)
{
    // The numbers continue right after the given size; a reader that looked
    // past it would see a complete file.
    const std::string full = "1\n1\n1\n0\n0\n0\n0\n";
    // The text has 14 bytes and the sizes run from 0 to 12. Size 13 is left out because it lacks
    // only the final line end and is a complete file; at size 12 the seventh number is missing.
    for (std::size_t size = 0; size < full.size() - 1; ++size) {
        const auto r = dsp::parseBiquadCascade(full.data(), size);
        EXPECT_FALSE(r.ok()) << "size " << size;
    }
    // "2" cut to "" and "12" cut to "1": the last item ends where the data ends.
    const std::string twelve = "1\n12";
    const auto cut = dsp::parseBiquadCascade(twelve.data(), 3);
    EXPECT_FALSE(cut.ok());
}

// ---------------------------------------------------------------- FIR table

struct FirCase {
    const char* name;
    std::string contents;
    // No value means that the row must parse and its taps are compared.
    std::optional<CoefficientFileError> error;
    std::vector<double> taps;  // order = taps.size() - 1
};

// An order of n calls for n + 1 taps, and orders 0 to 4000 are accepted. The row beyond the cap
// carries all its 4002 taps, so only the order is at fault. 2147483648 is one more than a 32-bit
// int can hold and must be reported as out of range, not wrap to a negative number.
std::vector<FirCase> firCases()
{
    const std::string maxOrder = "4000\r\n" + repeatLines("1.000000e-03", 4001);
    // The taps are compared exactly, so the text 1.000000e-03 has to give the same double as the
    // literal 0.001.
    std::vector<double> maxTaps(4001, 0.001);
    return {
        {"order 4, exponent form, CR LF",
         joinLines({"4", "-5.000000e-01", "6.250000e-02", "1.000000e+00", "6.250000e-02",
                    "-5.000000e-01"},
                   "\r\n"),
         std::nullopt, {-0.5, 0.0625, 1.0, 0.0625, -0.5}},
        {"order 0 and one tap", "0\n2.5\n", std::nullopt, {2.5}},
        {"order 2 on one line", "2 0.25 0.5 0.25", std::nullopt, {0.25, 0.5, 0.25}},
        {"fixed and integer forms", "2\r\n1\r\n1.0\r\n100e-2\r\n", std::nullopt, {1.0, 1.0, 1.0}},
        {"extra numbers are not read", "1\n3\n4\n5\n6\n", std::nullopt, {3, 4}},
        {"the largest order accepted", maxOrder, std::nullopt, maxTaps},
        {"an order beyond the cap", "4001\n" + repeatLines("0", 4002, "\n"), CoefficientFileError::orderOutOfRange, {}},
        {"a huge order", "2147483648\n1\n", CoefficientFileError::orderOutOfRange, {}},
        {"a negative order", "-1\n1\n", CoefficientFileError::orderOutOfRange, {}},
        {"empty file", "", CoefficientFileError::empty, {}},
        {"text", "taps\n1\n", CoefficientFileError::empty, {}},
        {"a sign alone", "-\n1\n", CoefficientFileError::empty, {}},
        {"one tap missing", "3\n1\n2\n3\n", CoefficientFileError::damaged, {}},
        {"a damaged tap", "2\n1\n2..5\n3\n", CoefficientFileError::damaged, {}},
        {"an exponent without digits", "0\n1e+\n", CoefficientFileError::damaged, {}},
        {"order with a fraction", "2.0\n1\n2\n3\n", CoefficientFileError::damaged, {}},
    };
}

TEST(ParseFirCoefficients, TableOfGoodAndDamagedContents)
{
    for (const auto& c : firCases()) {
        SCOPED_TRACE(c.name);
        const auto result = dsp::parseFirCoefficients(c.contents.data(), c.contents.size());
        if (c.error) {
            ASSERT_FALSE(result.ok());
            EXPECT_EQ(result.error(), *c.error)
                << "got " << errorName(result.error()) << ", expected " << errorName(*c.error);
            continue;
        }
        ASSERT_TRUE(result.ok()) << errorName(result.error());
        // Order and taps are stored separately, so their agreement is checked as well as the
        // values: five taps mean order 4.
        EXPECT_EQ(result.value().order, int(c.taps.size()) - 1);
        EXPECT_EQ(result.value().taps, c.taps);
    }
}

TEST(ParseCoefficients, NumbersConvertLikeTheCLibrary)
{
    // Long, odd and borderline decimal texts convert to the same double as
    // strtod gives in the C locale (correct rounding).
    const std::vector<std::string> texts = {
        "0.1", "-0.30000000000000004", "1.7976931348623157e308", "4.9406564584124654e-324",
        "2.2250738585072011e-308", "0.000000000000000000000000000000000000001234567890123456789",
        "123456789012345678901234567890", "9.999999999999999e22", "1.000000e-300",
        "7.0e-10", "3.14159265358979323846264338327950288419716939937510"};
    // The list includes values near the edges of the double range: close to the largest finite
    // value, the smallest subnormal, and one just under the smallest normal number.
    for (const auto& t : texts) {
        // The leading 0 is the order, which makes the text under test the single tap of a complete
        // file.
        const std::string contents = "0 " + t;
        const auto r = dsp::parseFirCoefficients(contents.data(), contents.size());
        ASSERT_TRUE(r.ok()) << t;
        // Compared without a tolerance, so an error in the last bit fails. strtod follows the
        // numeric locale in force, so the reference holds only while the decimal sign is a point.
        EXPECT_EQ(r.value().taps[0], std::strtod(t.c_str(), nullptr)) << t;
    }
}

// ------------------------------------------------------------------ readers

TEST(ReadCoefficientFiles, ReadsFilesAndReportsOpenFailures)
{
    TempFolder dir;
    ASSERT_TRUE(dir.valid());
    writeBytes(dir.file("cascade.txt"), "1\r\n0.5\r\n1.0\r\n2\r\n1\r\n-0.5\r\n0.25\r\n");
    writeBytes(dir.file("fir.txt"), "2\r\n2.500000e-01\r\n5.000000e-01\r\n2.500000e-01\r\n");
    // This file opens normally and has no bytes, so the error expected below is the parser's
    // "empty" and not "cannotOpen".
    writeBytes(dir.file("empty.txt"), "");

    const auto cascade = ui::readBiquadCascadeFile(qpath(dir.file("cascade.txt")));
    ASSERT_TRUE(cascade.ok()) << errorName(cascade.error());
    EXPECT_EQ(cascade.value().sectionCount, 1);
    EXPECT_EQ(cascade.value().gain, 0.5);
    EXPECT_EQ(cascade.value().sections[0], section(1, 2, 1, -0.5, 0.25));

    const auto fir = ui::readFirCoefficientFile(qpath(dir.file("fir.txt")));
    ASSERT_TRUE(fir.ok()) << errorName(fir.error());
    EXPECT_EQ(fir.value().taps, (std::vector<double>{0.25, 0.5, 0.25}));

    EXPECT_EQ(ui::readBiquadCascadeFile(qpath(dir.file("empty.txt"))).error(), CoefficientFileError::empty);
    EXPECT_EQ(ui::readFirCoefficientFile(qpath(dir.file("empty.txt"))).error(), CoefficientFileError::empty);
    EXPECT_EQ(ui::readBiquadCascadeFile(qpath(dir.file("missing.txt"))).error(),
              CoefficientFileError::cannotOpen);
    EXPECT_EQ(ui::readFirCoefficientFile(qpath(dir.file("missing.txt"))).error(),
              CoefficientFileError::cannotOpen);
    // An empty name must be reported like a missing file.
    EXPECT_EQ(ui::readFirCoefficientFile(QString()).error(), CoefficientFileError::cannotOpen);

    // A folder opens but cannot be read.
    fs::create_directory(dir.file("folder.txt"));
    EXPECT_EQ(ui::readFirCoefficientFile(qpath(dir.file("folder.txt"))).error(),
              CoefficientFileError::cannotRead);
}

TEST(ReadCoefficientFiles, NonAsciiFileName)
{
    TempFolder dir;
    ASSERT_TRUE(dir.valid());
    // Joining an empty name to the folder leaves a trailing separator, so the file name can be
    // appended as plain text.
    const QString name = qpath(dir.file("")) + QString::fromUtf8("係数ファイル.txt");
    // toStdString gives UTF-8, so the file on disk has a UTF-8 name, and the reader has to reach
    // that same name from the QString.
    writeBytes(fs::path(name.toStdString()), "0\r\n1\r\n");
    const auto fir = ui::readFirCoefficientFile(name);
    ASSERT_TRUE(fir.ok()) << errorName(fir.error());
    EXPECT_EQ(fir.value().taps, std::vector<double>{1.0});
}

TEST(ReadCoefficientFiles, FarTooLargeFileIsRefused)
{
    TempFolder dir;
    ASSERT_TRUE(dir.valid());
    // A valid start followed by 17 MB of blanks: not a coefficient file.
    std::string big = "0\n1\n";
    // Content after the last number is otherwise ignored, so these bytes would parse as order 0
    // with one tap. The refusal therefore has to come from the size of the file.
    big.resize(17u * 1024u * 1024u, ' ');
    writeBytes(dir.file("big.txt"), big);
    EXPECT_EQ(ui::readFirCoefficientFile(qpath(dir.file("big.txt"))).error(), CoefficientFileError::damaged);
}

// ------------------------------------------------------------------ writers

// Python's "%"-formatting of the same numbers, one line each with CR LF: an
// independent reference for the C library's "%10.8f" and "%e".
std::string pythonFormatted(const std::vector<double>& values, const std::vector<double>& exponent)
{
    // Values and flags are paired by zip, which stops at the shorter list, so both vectors need
    // the same length. The text travels back as one number per byte, because the outputs are
    // arrays of doubles.
    const auto ref = testsupport::runPython(
        "text = ''.join(('%e' if e else '%10.8f') % v + '\\r\\n' for v, e in zip(inputs[0], inputs[1]))\n"
        "outputs.append(np.frombuffer(text.encode('ascii'), dtype=np.uint8).astype(float))\n",
        {values, exponent});
    // EXPECT rather than ASSERT, because a fatal assertion needs a function that returns void.
    // After a Python failure the result is an empty string.
    EXPECT_TRUE(ref.ok) << ref.error;
    std::string s;
    if (ref.ok)
        for (double c : ref.outputs.at(0))
            s += char(int(c));
    return s;
}

// The sections are not made stable, as they serve only to test text output. The gain lies within
// 0.002 of zero, so the fixed format shows it with few significant digits.
BiquadCascade randomCascade(int count, std::mt19937_64& rng)
{
    std::uniform_real_distribution<double> dist(-2.0, 2.0);
    BiquadCascade c;
    c.sectionCount = count;
    c.gain = dist(rng) * 1e-3;
    // The order in which function arguments are evaluated is unspecified, so the same seed may
    // give the coefficients in a different arrangement with another compiler. The tests depend
    // only on using one and the same cascade for writing and for comparing.
    for (int k = 0; k < count; ++k)
        c.sections[std::size_t(k)] = section(dist(rng), dist(rng), dist(rng), dist(rng), dist(rng));
    return c;
}

TEST(WriteBiquadCascadeFile, BytesOfEveryStyleMatchPythonFormatting)
{
    TempFolder dir;
    ASSERT_TRUE(dir.valid());
    std::mt19937_64 rng(5);
    const BiquadCascade three = randomCascade(3, rng);
    const BiquadCascade twenty = randomCascade(20, rng);
    BiquadCascade one = randomCascade(1, rng);
    one.sections[0].a1 = -0.0;            // written as "-0.00000000"
    one.sections[0].b2 = 123456.123456789;  // wider than ten characters

    struct Case {
        const char* name;
        // A reference, so the three cascades above must outlive the list of cases.
        const BiquadCascade& cascade;
        BiquadFileStyle style;
    };
    const std::vector<Case> cases = {
        {"fixed", three, BiquadFileStyle::fixedPoint},
        {"unit gain", one, BiquadFileStyle::fixedPointUnitGain},
        {"unit a0", one, BiquadFileStyle::fixedPointUnitA0},
        {"exponent", twenty, BiquadFileStyle::exponent},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const bool exp = c.style == BiquadFileStyle::exponent;
        // The values are collected in file order, the gain first and then five per section. The
        // line indices used below depend on this.
        std::vector<double> values = {c.cascade.gain};
        for (int k = 0; k < c.cascade.sectionCount; ++k) {
            const auto& s = c.cascade.sections[std::size_t(k)];
            for (double v : {s.a0, s.a1, s.a2, s.b1, s.b2})
                values.push_back(v);
        }
        std::string numbers = pythonFormatted(values, std::vector<double>(values.size(), exp ? 1 : 0));
        // The literal lines of the styles that do not write a stored value.
        std::istringstream lines(numbers);
        std::vector<std::string> split;
        // getline removes the "\n" but leaves the "\r", so adding "\n" restores the complete line
        // with its CR LF.
        for (std::string l; std::getline(lines, l, '\n');)
            split.push_back(l + "\n");
        if (c.style == BiquadFileStyle::fixedPointUnitGain)
            split[0] = "1\r\n";
        if (c.style == BiquadFileStyle::fixedPointUnitA0)
            for (int k = 0; k < c.cascade.sectionCount; ++k)
                split[1 + 5 * std::size_t(k)] = "1.0\r\n";
        std::string expected = std::to_string(c.cascade.sectionCount) + "\r\n";
        for (const auto& l : split)
            expected += l;

        const fs::path file = dir.file(std::string(c.name) + ".txt");
        ASSERT_EQ(ui::writeBiquadCascadeFile(qpath(file), c.cascade, c.style), CoefficientWriteResult::written);
        EXPECT_EQ(readBytes(file), expected);

        // Read back: the count and the values as the text rounded them.
        const auto back = ui::readBiquadCascadeFile(qpath(file));
        ASSERT_TRUE(back.ok()) << errorName(back.error());
        EXPECT_EQ(back.value().sectionCount, c.cascade.sectionCount);
        const std::string text = readBytes(file);
        // Parsing the same bytes directly must give what the file reader gave, which ties the two
        // entry points together.
        const auto reparsed = dsp::parseBiquadCascade(text.data(), text.size());
        EXPECT_EQ(back.value(), reparsed.value());
        for (int k = 0; k < c.cascade.sectionCount; ++k) {
            const auto& w = c.cascade.sections[std::size_t(k)];
            const auto& r = back.value().sections[std::size_t(k)];
            // Eight decimals round by at most 0.5e-8. The exponent form keeps six decimals of the
            // mantissa, a relative error of at most 0.5e-6, and a1 is at most 2 in size, so 1e-6 *
            // 2 covers it.
            const double tol = exp ? 1e-6 * 2.0 : 0.5e-8;
            EXPECT_NEAR(r.a1, w.a1, tol);
            // The exponent tolerance scales with the value. In the fixed styles even
            // 123456.123456789 is held to eight decimals: it is written as 123456.12345679, which
            // is 1e-9 off.
            EXPECT_NEAR(r.b2, w.b2, exp ? 1e-6 * std::fabs(w.b2) : 0.5e-8);
            if (c.style == BiquadFileStyle::fixedPointUnitA0) {
                EXPECT_EQ(r.a0, 1.0);
            }
        }
        // The stored gain does not reach the file in this style, so reading gives exactly 1 and
        // not the cascade's own gain.
        if (c.style == BiquadFileStyle::fixedPointUnitGain) {
            EXPECT_EQ(back.value().gain, 1.0);
        }
    }
}

TEST(WriteBiquadCascadeFile, ExactBytesOfKnownValues)
{
    TempFolder dir;
    ASSERT_TRUE(dir.valid());
    BiquadCascade c;
    c.sectionCount = 1;
    c.gain = 0.95;
    // Chosen to show the rounding of both formats. -0.123456789 becomes -0.12345679 or
    // -1.234568e-01, and 1e-9 disappears as 0.00000000 in fixed point but survives as 1.000000e-09
    // in exponent form.
    c.sections[0] = section(1.0, -1.5, 0.0625, -0.123456789, 1e-9);
    const fs::path fixed = dir.file("fixed.txt");
    const fs::path exponent = dir.file("exponent.txt");
    ASSERT_EQ(ui::writeBiquadCascadeFile(qpath(fixed), c, BiquadFileStyle::fixedPoint),
              CoefficientWriteResult::written);
    ASSERT_EQ(ui::writeBiquadCascadeFile(qpath(exponent), c, BiquadFileStyle::exponent),
              CoefficientWriteResult::written);
    EXPECT_EQ(readBytes(fixed),
              "1\r\n0.95000000\r\n1.00000000\r\n-1.50000000\r\n0.06250000\r\n-0.12345679\r\n0.00000000\r\n");
    EXPECT_EQ(readBytes(exponent),
              "1\r\n9.500000e-01\r\n1.000000e+00\r\n-1.500000e+00\r\n6.250000e-02\r\n-1.234568e-01\r\n"
              "1.000000e-09\r\n");
}

TEST(WriteFirCoefficientFile, BytesMatchPythonAndReadBack)
{
    TempFolder dir;
    ASSERT_TRUE(dir.valid());
    std::mt19937_64 rng(11);
    std::normal_distribution<double> dist(0.0, 0.2);
    FirCoefficients fir;
    fir.order = 400;
    // An order of 400 needs 401 taps, hence the <=. The factor runs through 10^-3 to 10^3 as i % 7
    // goes from 0 to 6, so the exponents in the text vary in sign and size.
    for (int i = 0; i <= fir.order; ++i)
        fir.taps.push_back(dist(rng) * std::pow(10.0, i % 7 - 3));
    // Four known values in consecutive places, so that their lines can be looked for as one block
    // below. They include both signs of zero.
    fir.taps[3] = 0.0625;
    fir.taps[4] = -0.5;
    fir.taps[5] = 0.0;
    fir.taps[6] = -0.0;

    const fs::path file = dir.file("fir.txt");
    ASSERT_EQ(ui::writeFirCoefficientFile(qpath(file), fir), CoefficientWriteResult::written);
    const std::string bytes = readBytes(file);
    EXPECT_EQ(bytes, "400\r\n" + pythonFormatted(fir.taps, std::vector<double>(fir.taps.size(), 1.0)));
    // A check that does not depend on Python: the four known taps must appear as neighbouring
    // lines, with the minus sign of -0.0 kept.
    EXPECT_NE(bytes.find("\r\n6.250000e-02\r\n-5.000000e-01\r\n0.000000e+00\r\n-0.000000e+00\r\n"),
              std::string::npos);

    const auto back = ui::readFirCoefficientFile(qpath(file));
    ASSERT_TRUE(back.ok()) << errorName(back.error());
    ASSERT_EQ(back.value().order, 400);
    for (int i = 0; i <= 400; ++i) {
        const double w = fir.taps[std::size_t(i)];
        // Six decimals of the mantissa give a relative error of at most 0.5e-6. The tiny extra
        // term keeps the tolerance above zero for the taps that are zero.
        EXPECT_NEAR(back.value().taps[std::size_t(i)], w, 0.5e-6 * std::fabs(w) + 1e-300) << i;
    }
}

TEST(BiquadCascadeOf, TakesTheGainAndTheSectionsInOrder)
{
    const dsp::BiquadSection three[] = {section(1, 2, 1, 0, 0), section(1, -1, 0.25, 0.5, 0.06),
                                        section(2, 0, -2, 0, 0.81)};
    const BiquadCascade c = dsp::biquadCascade(0.016, three);
    EXPECT_EQ(c.sectionCount, 3);
    EXPECT_EQ(c.gain, 0.016);
    for (int k = 0; k < 3; ++k)
        EXPECT_EQ(c.sections[std::size_t(k)], three[k]) << k;
    // The row after the last given section must still have its default values.
    EXPECT_EQ(c.sections[3], dsp::BiquadSection{});
    // More sections than a file holds: a count that no writer takes.
    const std::vector<dsp::BiquadSection> many(41, section(1, 0, 0, 0, 0));
    EXPECT_FALSE(dsp::biquadCascadeText(dsp::biquadCascade(1, many), BiquadFileStyle::fixedPoint));
    // The braces pass a pointer and a length, so the first 40 of the same 41 sections are used.
    // This pins the limit from both sides.
    EXPECT_TRUE(dsp::biquadCascadeText(dsp::biquadCascade(1, {many.data(), 40}), BiquadFileStyle::fixedPoint));
}

TEST(WriteCoefficientFiles, InvalidDataWritesNothing)
{
    TempFolder dir;
    ASSERT_TRUE(dir.valid());
    const fs::path file = dir.file("out.txt");

    BiquadCascade c;
    c.sectionCount = 1;
    c.gain = std::numeric_limits<double>::quiet_NaN();
    EXPECT_EQ(ui::writeBiquadCascadeFile(qpath(file), c, BiquadFileStyle::fixedPoint),
              CoefficientWriteResult::invalid);
    // The gain is not written in this style, so it may be anything.
    EXPECT_EQ(ui::writeBiquadCascadeFile(qpath(file), c, BiquadFileStyle::fixedPointUnitGain),
              CoefficientWriteResult::written);
    // The write just above succeeded and made the file. It has to go, or the check at the end that
    // no file exists would fail.
    fs::remove(file);
    c.gain = 1.0;
    c.sections[0].b1 = std::numeric_limits<double>::infinity();
    EXPECT_EQ(ui::writeBiquadCascadeFile(qpath(file), c, BiquadFileStyle::exponent),
              CoefficientWriteResult::invalid);
    // Puts back a finite value, so that the section count is the only thing wrong in the next two
    // calls.
    c.sections[0].b1 = 0.0;
    c.sectionCount = 0;
    EXPECT_EQ(ui::writeBiquadCascadeFile(qpath(file), c, BiquadFileStyle::fixedPoint),
              CoefficientWriteResult::invalid);
    c.sectionCount = 41;
    EXPECT_EQ(ui::writeBiquadCascadeFile(qpath(file), c, BiquadFileStyle::fixedPoint),
              CoefficientWriteResult::invalid);

    FirCoefficients fir;
    // Order 2 needs three taps and only two are given.
    fir.order = 2;
    fir.taps = {1.0, 2.0};
    EXPECT_EQ(ui::writeFirCoefficientFile(qpath(file), fir), CoefficientWriteResult::invalid);
    // Now the number of taps fits the order, so the refusal has to come from the NaN.
    fir.taps = {1.0, std::nan(""), 2.0};
    EXPECT_EQ(ui::writeFirCoefficientFile(qpath(file), fir), CoefficientWriteResult::invalid);
    // With no taps the rule "taps = order + 1" holds for -1 as well, so the negative order itself
    // has to be refused.
    fir.order = -1;
    fir.taps = {};
    EXPECT_EQ(ui::writeFirCoefficientFile(qpath(file), fir), CoefficientWriteResult::invalid);
    // The calls since the file was removed all used this one path, so a single check shows that
    // none of them left a file.
    EXPECT_FALSE(fs::exists(file));

    // The data is valid here, which leaves the missing folder as the only reason to fail. The
    // writer is expected to report it and not to create the folder.
    fir.order = 0;
    fir.taps = {1.0};
    EXPECT_EQ(ui::writeFirCoefficientFile(qpath(dir.file("no/such/folder.txt")), fir),
              CoefficientWriteResult::cannotWrite);
}

// A decimal-comma locale built for the test, since the machine may have none.
class CommaLocale {
public:
    // Each early return leaves active_ false, and the test then skips instead of failing on a
    // machine without the tools or the locale source.
    CommaLocale()
    {
        if (!fs::exists("/usr/bin/localedef") || !fs::exists("/usr/share/i18n/locales/de_DE"))
            return;
        if (!folder_.valid())
            return;
        const std::string command = "/usr/bin/localedef -i de_DE -f UTF-8 '" +
                                    folder_.file("de_DE.UTF-8").string() + "' >/dev/null 2>&1";
        // localedef can exit with a non-zero status for mere warnings and still write its output,
        // so it counts as failed only when the output is missing too.
        if (std::system(command.c_str()) != 0 && !fs::exists(folder_.file("de_DE.UTF-8")))
            return;
        const char* old = std::getenv("LOCPATH");
        // Copied into a string, because the pointer from getenv may no longer be good after the
        // setenv call below.
        if (old)
            oldLocpath_ = old;
        // The C library looks in LOCPATH for compiled locales, so it has to be set before
        // setlocale is called.
        setenv("LOCPATH", folder_.file("").c_str(), 1);
        // Only the numeric category changes, which is the one that decides the decimal sign.
        // setlocale returns null when it cannot load the locale.
        active_ = std::setlocale(LC_NUMERIC, "de_DE.UTF-8") != nullptr;
    }
    ~CommaLocale()
    {
        // Leaves the comma locale while its files still exist: folder_ is a member, so it is
        // destroyed, and the folder deleted, after this body has run.
        std::setlocale(LC_NUMERIC, "C");
        if (oldLocpath_)
            setenv("LOCPATH", oldLocpath_->c_str(), 1);
        else
            unsetenv("LOCPATH");
    }
    bool active() const { return active_; }

private:
    TempFolder folder_;
    std::optional<std::string> oldLocpath_;
    bool active_ = false;
};

TEST(CoefficientFiles, ReadAndWriteWithADecimalCommaLocale)
{
    TempFolder dir;
    ASSERT_TRUE(dir.valid());
    CommaLocale locale;
    if (!locale.active())
        GTEST_SKIP() << "no decimal-comma locale could be made";
    char probe[16];
    // Shows that the C library really prints a comma now. Without this proof the test could pass
    // in an ordinary locale and say nothing.
    std::snprintf(probe, sizeof probe, "%.1f", 1.5);
    ASSERT_STREQ(probe, "1,5") << "the locale is not in force";

    BiquadCascade c;
    c.sectionCount = 1;
    c.gain = 0.5;
    // These values and the gain are binary fractions with at most three decimals, so eight
    // decimals hold them exactly. That is why the cascade read back can be compared with == below.
    c.sections[0] = section(1.0, -1.25, 0.5, 0.75, -0.125);
    const fs::path file = dir.file("cascade.txt");
    ASSERT_EQ(ui::writeBiquadCascadeFile(qpath(file), c, BiquadFileStyle::fixedPoint),
              CoefficientWriteResult::written);
    EXPECT_EQ(readBytes(file),
              "1\r\n0.50000000\r\n1.00000000\r\n-1.25000000\r\n0.50000000\r\n0.75000000\r\n-0.12500000\r\n");
    const auto back = ui::readBiquadCascadeFile(qpath(file));
    ASSERT_TRUE(back.ok()) << errorName(back.error());
    EXPECT_EQ(back.value(), c);

    // The FIR parser must also take the point as decimal sign here, in both the exponent and the
    // plain form.
    const std::string fir = "1\n2.500000e-01\n0.75\n";
    const auto parsed = dsp::parseFirCoefficients(fir.data(), fir.size());
    ASSERT_TRUE(parsed.ok());
    EXPECT_EQ(parsed.value().taps, (std::vector<double>{0.25, 0.75}));
}

// ----------------------------------------------------------- cascade filter

// The cascade as a plain loop: all histories in rows, every section in
// turn for each sample, then the histories shifted.
void literalCascade(const std::vector<std::int16_t>& input, const BiquadCascade& c,
                    dsp::BiquadHistory& h, std::vector<std::int16_t>& output)
{
    // Must be at least 1, since the output is taken from row K - 1.
    const int K = c.sectionCount;
    for (std::size_t n = 0; n < input.size(); ++n) {
        h.inputs[0][0] = double(input[n]);
        for (int k = 0; k < K; ++k) {
            auto& x = h.inputs[std::size_t(k)];
            auto& y = h.outputs[std::size_t(k)];
            const auto& s = c.sections[std::size_t(k)];
            // The terms are added one at a time in a fixed order. Floating-point sums depend on
            // that order and the test compares bit for bit, so regrouping these lines could make
            // it fail.
            y[0] = 0;
            y[0] = y[0] + s.a0 * x[0];
            y[0] = y[0] + s.a1 * x[1];
            y[0] = y[0] + s.a2 * x[2];
            y[0] = y[0] - s.b1 * y[1];
            y[0] = y[0] - s.b2 * y[2];
            // The output of a section is the input of the next one within the same sample. The
            // last section has no next row to write to.
            if (k < K - 1)
                h.inputs[std::size_t(k) + 1][0] = y[0];
        }
        // The gain scales only the value sent out. The histories keep the unscaled output, so
        // changing the gain does not disturb the filter state.
        const double v = c.gain * h.outputs[std::size_t(K) - 1][0];
        // Truncate, then keep the low 16 bits (values here stay well inside 32 bits).
        const auto whole = static_cast<long long>(v);
        // For example 40000 keeps its low 16 bits and reads as -25536 when signed, and -40000
        // becomes 25536. The value wraps and is not clipped.
        output[n] = std::int16_t(std::uint16_t(std::uint64_t(whole) & 0xFFFFu));
        for (int k = 0; k < K; ++k) {
            auto& x = h.inputs[std::size_t(k)];
            auto& y = h.outputs[std::size_t(k)];
            // The older value moves first; the other way round x[1] would be lost before it was
            // copied. Index 0 is not cleared, so after a run it still holds the latest sample,
            // which the test compares too.
            x[2] = x[1];
            x[1] = x[0];
            y[2] = y[1];
            y[1] = y[0];
        }
    }
}

TEST(FilterBiquadCascade, MatchesThePlainLoopBitForBitAcrossRuns)
{
    std::mt19937_64 rng(3);
    std::uniform_int_distribution<int> sample(-32768, 32767);
    std::uniform_real_distribution<double> unit(-1.0, 1.0);
    // One section, a few, and the largest count a cascade holds.
    for (int sections : {1, 3, 40}) {
        SCOPED_TRACE("sections=" + std::to_string(sections));
        BiquadCascade c;
        c.sectionCount = sections;
        c.gain = 1.7;
        for (int k = 0; k < sections; ++k) {
            // Stable sections: poles of radius 0.2 .. 0.9.
            const double r = 0.2 + 0.7 * std::fabs(unit(rng));
            const double angle = 3.0 * std::fabs(unit(rng));
            // A pole pair with radius r and the given angle has the denominator coefficients -2r
            // cos(angle) and r * r. A radius of 0.5 at angle 0 gives b1 = -1 and b2 = 0.25. Radii
            // below 1 make the response die away, so the values stay in range for the integer
            // conversion.
            c.sections[std::size_t(k)] = section(unit(rng), unit(rng), unit(rng),
                                                 -2 * r * std::cos(angle), r * r);
        }
        std::vector<std::int16_t> input(1000);
        for (auto& v : input)
            v = std::int16_t(sample(rng));

        // Each filter owns its history, so an error in the state of one cannot hide in the other.
        dsp::BiquadHistory fast;
        dsp::BiquadHistory plain;
        std::vector<std::int16_t> a(input.size()), b(input.size());
        // Two runs: the second starts from the histories the first left.
        for (int run = 0; run < 2; ++run) {
            dsp::filterBiquadCascade(input.data(), int(input.size()), c, fast, a.data());
            literalCascade(input, c, plain, b);
            ASSERT_EQ(a, b) << "run " << run;
            // Equal outputs could hide small differences in the state, since truncation discards
            // fractions. The histories are therefore compared exactly, all three entries of each
            // row.
            for (int k = 0; k < sections; ++k) {
                for (int i = 0; i < 3; ++i) {
                    ASSERT_EQ(fast.inputs[std::size_t(k)][std::size_t(i)], plain.inputs[std::size_t(k)][std::size_t(i)]);
                    ASSERT_EQ(fast.outputs[std::size_t(k)][std::size_t(i)], plain.outputs[std::size_t(k)][std::size_t(i)]);
                }
            }
        }
        // After both runs the histories hold real values, so the zeros checked below must come
        // from this call.
        fast.clear(sections);
        for (int k = 0; k < sections; ++k)
            EXPECT_EQ(fast.outputs[std::size_t(k)], (std::array<double, 3>{}));
    }
}

TEST(FilterBiquadCascade, MatchesScipySosfilt)
{
    std::mt19937_64 rng(8);
    std::uniform_int_distribution<int> sample(-20000, 20000);
    std::vector<double> x(4000);
    std::vector<std::int16_t> xi(x.size());
    for (std::size_t i = 0; i < x.size(); ++i) {
        xi[i] = std::int16_t(sample(rng));
        // The same integer samples go to both filters, as doubles for scipy and as 16-bit values
        // for the code under test.
        x[i] = xi[i];
    }
    const auto ref = testsupport::runPython(
        "from scipy.signal import butter, sosfilt\n"
        "sos = butter(8, 0.3, output='sos')\n"
        "outputs.append(sos.ravel())\n"
        "outputs.append(sosfilt(sos, inputs[0]) * 3.0)\n",
        {x});
    ASSERT_TRUE(ref.ok) << ref.error;
    const auto& sos = ref.outputs.at(0);
    BiquadCascade c;
    c.sectionCount = int(sos.size() / 6);
    // Has to match the factor 3.0 in the script. It also drives part of the output beyond 16 bits.
    c.gain = 3.0;
    for (int k = 0; k < c.sectionCount; ++k) {
        const double* s = sos.data() + 6 * k;
        // A scipy row is b0, b1, b2, a0, a1, a2, with b for the numerator. The letters are the
        // other way round here, so the first three go to a0 to a2 and the last two to b1 and b2.
        // s[3] is the leading denominator coefficient, which is 1, and is left out.
        c.sections[std::size_t(k)] = section(s[0], s[1], s[2], s[4], s[5]);
    }
    dsp::BiquadHistory h;
    std::vector<std::int16_t> y(x.size());
    dsp::filterBiquadCascade(xi.data(), int(xi.size()), c, h, y.data());
    const auto& expected = ref.outputs.at(1);
    int wrapped = 0;
    for (std::size_t n = 0; n < y.size(); ++n) {
        // Repeats the conversion to 16 bits in doubles: cut toward zero, reduce modulo 65536, then
        // move the upper half down. 40000 becomes -25536; -40000 is first raised to 25536 and
        // stays there.
        const double t = std::trunc(expected[n]);
        double r = std::fmod(t, 65536.0);
        if (r < 0)
            r += 65536.0;
        if (r >= 32768.0)
            r -= 65536.0;
        if (std::fabs(expected[n]) > 32768)
            ++wrapped;
        // The two filters may round differently in the last bits, which changes the truncated
        // result only when the exact value lies next to an integer. A mismatch is accepted just
        // there, within 1e-6.
        if (y[n] != std::int16_t(r)) {
            ASSERT_LT(std::fabs(expected[n] - std::round(expected[n])), 1e-6) << n;
        }
    }
    // Makes sure that the input was loud enough to exercise the wrap at all.
    EXPECT_GT(wrapped, 10);
}

TEST(FilterBiquadCascade, IdentityGainTruncationAndWrap)
{
    BiquadCascade c;
    c.sectionCount = 1;
    c.gain = 1.0;
    c.sections[0] = section(1, 0, 0, 0, 0);
    // Holds both ends of the 16-bit range, which must pass through unchanged with unit gain.
    const std::vector<std::int16_t> x = {0, 1, -1, 32767, -32768, 20000, 123};
    std::vector<std::int16_t> y(x.size());
    dsp::BiquadHistory h;
    dsp::filterBiquadCascade(x.data(), int(x.size()), c, h, y.data());
    EXPECT_EQ(y, x);

    c.gain = 2.0;
    const std::int16_t loud = 20000;
    // The history from the run before is reused without harm, since this section gives no weight
    // to past inputs or outputs.
    dsp::filterBiquadCascade(&loud, 1, c, h, y.data());
    EXPECT_EQ(y[0], -25536);

    c.gain = 0.1;
    const std::vector<std::int16_t> small = {-7, 19};
    dsp::filterBiquadCascade(small.data(), 2, c, h, y.data());
    // Truncation goes toward zero, so -0.7 gives 0 and not -1, and 1.9 gives 1 and not 2.
    EXPECT_EQ(y[0], 0);   // -0.7
    EXPECT_EQ(y[1], 1);   // 1.9

    // Three sections of gain 2 each and a file gain of 3: the gain applies once.
    c.sectionCount = 3;
    c.gain = 3.0;
    for (int k = 0; k < 3; ++k)
        c.sections[std::size_t(k)] = section(2, 0, 0, 0, 0);
    dsp::BiquadHistory fresh;
    const std::int16_t one = 100;
    dsp::filterBiquadCascade(&one, 1, c, fresh, y.data());
    // 100 * 2 * 2 * 2 * 3 = 2400. Applying the gain in each section would give 100 * 8 * 27 =
    // 21600 instead.
    EXPECT_EQ(y[0], 2400);

    // No usable section count: silence, never a read outside the sections.
    c.sectionCount = 0;
    // Filled with a value other than zero, so that the zeros expected below must have been written
    // by the filter.
    std::fill(y.begin(), y.end(), 5);
    dsp::filterBiquadCascade(x.data(), int(x.size()), c, fresh, y.data());
    EXPECT_EQ(y, std::vector<std::int16_t>(x.size(), 0));
}

}  // namespace
