// Number/text conversions with a decimal point whatever the locale, file-name
// helpers and the CR LF text-file writer.
#include "platform/text.h"
#include "small_file_system.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <functional>
#include <langinfo.h>
#include <limits>
#include <locale.h>
#include <random>
#include <regex>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

using vcl::String;

namespace {

constexpr double inf = std::numeric_limits<double>::infinity();
// A NaN compares unequal to everything, itself included, so the tables hand it to the conversions
// and check the resulting text, not the number.
const double nan = std::numeric_limits<double>::quiet_NaN();

// Returns a marker text when the file cannot be opened, so that a missing file differs from an
// empty one in a comparison. The file is opened without QIODevice::Text, which keeps CR LF visible
// to the callers.
QByteArray readAll(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return "<cannot read>";
    return f.readAll();
}

// printf under the "C" locale, whatever the locale of the test is.
std::string cFormat(const char* format, double value)
{
    // uselocale changes the calling thread alone, so this helper also works inside the tests that
    // put a comma locale in effect.
    const locale_t c = newlocale(LC_ALL_MASK, "C", locale_t(0));
    const locale_t previous = uselocale(c);
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, format, value);
    // The earlier locale has to be back in place before freelocale, because freeing a locale that
    // is still in use is undefined.
    uselocale(previous);
    freelocale(c);
    return buffer;
}

// Reads a number with a decimal point by passing the "C" locale to strtod_l, without switching the
// thread's locale. No end pointer is taken, so trailing rubbish goes unnoticed here; callers that
// care about the form must check it themselves.
double cParse(const std::string& text)
{
    const locale_t c = newlocale(LC_ALL_MASK, "C", locale_t(0));
    const double value = strtod_l(text.c_str(), nullptr, c);
    freelocale(c);
    return value;
}

// ---------------------------------------------------------------- FloatToStr

struct FloatCase {
    double value;
    const char* text;
};

// The value is rounded to 15 significant digits first, and the rounded value then decides between
// fixed and exponent form. 9.99999999999999e-6 has exactly 15 digits, stays below 1e-5 and gets an
// exponent; with one more 9 it rounds up to 1e-5 and is written as 0.00001.
TEST(FloatToStr, GeneralFormatWithFifteenDigits)
{
    // Zero and NaN lose their sign in the text, while infinity keeps it.
    const FloatCase cases[] = {
        {0.0, "0"},
        {-0.0, "0"},
        {1 - 0.07, "0.93"},  // 0.92999999999999993783...
        {0.9, "0.9"},
        {1 - 0.01 * 11, "0.89"},
        {0.1 + 0.2, "0.3"},  // 0.30000000000000004441 has 17 digits
        {2000.0, "2000"},
        {8000 * 0.4, "3200"},
        {-1.5, "-1.5"},
        {-150 / 100.0, "-1.5"},
        {1.0 / 3, "0.333333333333333"},
        {2.0 / 3, "0.666666666666667"},
        {123.456, "123.456"},
        {123456789012345.0, "123456789012345"},
        {1e14, "100000000000000"},
        {999999999999999.0, "999999999999999"},
        {999999999999999.9, "1E15"},  // rounds up to 16 integer digits
        {1e15, "1E15"},
        {1.5e15, "1.5E15"},
        {-1e20, "-1E20"},
        {1e100, "1E100"},
        {1.7976931348623157e308, "1.79769313486232E308"},
        {0.0001, "0.0001"},
        {1e-5, "0.00001"},
        {-1.25e-5, "-0.0000125"},
        {9.99999999999999e-6, "9.99999999999999E-6"},
        {9.999999999999999e-6, "0.00001"},  // rounds up to 1e-5
        {1e-6, "1E-6"},
        {-2.5e-7, "-2.5E-7"},
        {5e-324, "4.94065645841247E-324"},
        {inf, "INF"},
        {-inf, "-INF"},
        {nan, "NAN"},
        {-nan, "NAN"},
    };
    for (const FloatCase& c : cases)
        EXPECT_EQ(vcl::FloatToStr(c.value).toStdString(), c.text) << "value " << cFormat("%.17g", c.value);
}

// For many values, the text names the same 15-digit decimal as the C library's
// "%.15g", and has the expected form: fixed from 1e-5 up to 1e15, exponent
// form otherwise, no trailing zeros, no "+" and no leading zeros in exponents.
TEST(FloatToStr, AgreesWithCLibraryDigitsOverManyValues)
{
    // Both expressions are used with regex_match, so they must fit the whole text. A fraction has
    // to end in 1 to 9, which rules out trailing zeros as well as a bare decimal point.
    const std::regex fixed(R"(-?(0|[1-9][0-9]*)(\.[0-9]*[1-9])?)");
    const std::regex exponent(R"(-?[1-9](\.[0-9]*[1-9])?E-?[1-9][0-9]*)");
    // The fixed seed makes a failure come back on the next run. The engine's output is laid down
    // by the C++ standard but that of the distributions is not, so another standard library may
    // test other values.
    std::mt19937_64 gen(20240611);
    std::uniform_real_distribution<double> mantissa(1.0, 10.0);
    std::uniform_int_distribution<int> power(-30, 30);
    std::uniform_int_distribution<std::uint64_t> bits;
    for (int i = 0; i < 20000; ++i) {
        double x;
        // Three kinds of value take turns: ordinary magnitudes from 1e-30 to just under 1e31,
        // thousandths between -1000 and 1000, and raw bit patterns, which reach the extreme
        // exponents and the subnormal numbers.
        switch (i % 3) {
        case 0: x = mantissa(gen) * std::pow(10.0, power(gen)); break;
        // The remainder is 0 to 2000000 and is made signed before the subtraction; in unsigned
        // arithmetic anything below 1000000 would wrap round to a huge number.
        case 1: x = double(std::int64_t(bits(gen) % 2000001) - 1000000) / 1000.0; break;
        default: {
            const std::uint64_t b = bits(gen);
            std::memcpy(&x, &b, sizeof x);
            // Infinity and NaN have no digits to compare and fit neither expression. The continue
            // leaves the switch and goes on with the next i of the loop.
            if (!std::isfinite(x))
                continue;
        }
        }
        // The kind of value repeats every 3 steps and the sign every 2, so each kind is tried with
        // both signs.
        if (i % 2)
            x = -x;
        // Zero is written as "0", but the range test below would ask for exponent form, since 0 is
        // less than 1e-5.
        if (x == 0)
            continue;
        const std::string got = vcl::FloatToStr(x).toStdString();
        const std::string reference = cFormat("%.15g", x);
        // Parsing both texts back removes the differences in notation, such as 1E15 against 1e+15.
        // In the normal range two different 15-digit decimals give two different doubles, so equal
        // values mean equal digits.
        ASSERT_EQ(cParse(got), cParse(reference)) << got << " vs " << reference;
        const double rounded = std::fabs(cParse(reference));
        // The form is judged by the rounded value, not by x: 9.999999999999999e-6 becomes 1e-05 in
        // the reference, so the fixed form is expected although x itself is below the limit.
        const bool wantFixed = rounded >= 1e-5 && rounded < 1e15;
        ASSERT_TRUE(std::regex_match(got, wantFixed ? fixed : exponent)) << got << " for " << reference;
    }
}

// --------------------------------------------------------------- FormatFloat

struct PatternCase {
    const char* pattern;
    double value;
    const char* text;
};

// Expected texts come from Python's decimal module: the exact binary value
// rounded to 18 significant digits, then quantized with ROUND_HALF_UP.
TEST(FormatFloat, PatternsRoundHalfAwayFromZero)
{
    // A 0 in the pattern forces a digit and a # allows one: 3.0 gives "3.0" with "0.0", and 1.0005
    // gives "1" with "0.###". In the last row the expected text ends in 680 because doubles of
    // that size lie 16 apart, and the literal ending in 678 is stored as the neighbour ending in
    // 680.
    const PatternCase cases[] = {
        {"0.##", 0.125, "0.13"},        // exactly halfway
        {"0.##", -0.125, "-0.13"},
        {"0.##", 0.135, "0.14"},        // 0.13500000000000000888
        {"0.##", 2.675, "2.67"},        // 2.67499999999999982236
        {"0.##", 1.005, "1"},           // 1.00499999999999989342
        {"0.##", 0.995, "0.99"},        // 0.99499999999999999556
        {"0.##", 1001.505, "1001.51"},  // 1001.50499999999999545: 18 digits give ...505
        {"0.##", -1001.505, "-1001.51"},
        {"0.###", 0.2185, "0.219"},     // 0.21849999999999999978: 18 digits give 0.2185
        {"0.##", 4.35, "4.35"},
        {"0.##", 0.005, "0.01"},
        {"0.##", -0.001, "0"},          // no minus sign on zero
        {"0.00", -0.0, "0.00"},
        {"0.##", 2000.0, "2000"},
        {"0.##", 1234.5678, "1234.57"},
        {"0.##", 8000 * (0.5 - 0.0025 * 37), "3260"},
        {"0", 0.5, "1"},
        {"0", 1.5, "2"},
        {"0", 2.5, "3"},
        {"0", -0.5, "-1"},
        {"0", -0.4, "0"},
        {"0.0", 0.05, "0.1"},
        {"0.0", 0.25, "0.3"},
        {"0.0", 3.0, "3.0"},
        {"0.00", 1.0, "1.00"},
        {"0.###", 1.0005, "1"},         // 1.00049999999999994493
        {"0.####", 0.00005, "0.0001"},
        {"0.######", 1.0 / 3, "0.333333"},
        {"0.########", 2.0 / 3, "0.66666667"},
        {"0.########", 1e-9, "0"},
        {"0.########", 5e-9, "0.00000001"},
        {"#0.0#", 0.5, "0.5"},
        {"#0.0#", 12.345, "12.35"},     // 12.34500000000000063949
        {"#0.0#", 7.0, "7.0"},
        {"#.##", 0.5, ".5"},            // no integer digit is required
        {"#.##", 12.5, "12.5"},
        {"0.##", 1e17, "100000000000000000"},
        {"0", 123456789012345678.0, "123456789012345680"},
    };
    for (const PatternCase& c : cases)
        EXPECT_EQ(vcl::FormatFloat(c.pattern, c.value).toStdString(), c.text)
            << c.pattern << " with " << cFormat("%.20g", c.value);
}

TEST(FormatFloat, HugeAndNonFiniteValuesUseTheGeneralFormat)
{
    // Patterns apply below 1e18: the table above still has 1e17 written out in full, while 1e18
    // itself comes out as 1E18. An empty pattern also selects the general format, whatever the
    // value.
    const PatternCase cases[] = {
        {"0.##", 1e18, "1E18"},
        {"0.##", -1.5e20, "-1.5E20"},
        {"0", 1.7976931348623157e308, "1.79769313486232E308"},
        {"0.##", inf, "INF"},
        {"0.##", -inf, "-INF"},
        {"0.##", nan, "NAN"},
        {"0", nan, "NAN"},
        {"#.##", 0.0, "0"},  // never an empty text
        {"", 0.93, "0.93"},
    };
    for (const PatternCase& c : cases)
        EXPECT_EQ(vcl::FormatFloat(c.pattern, c.value).toStdString(), c.text) << c.pattern;
}

// The reference: Python's decimal arithmetic on the exact binary value.
const char* const referenceScript = R"(import sys
from decimal import Decimal, Context, ROUND_HALF_UP
def fmt(pattern, x):
    ip, _, fp = pattern.partition('.')
    maxd = len(fp); mind = fp.rfind('0') + 1
    mini = len(ip) - ip.find('0') if '0' in ip else 0
    d = Context(prec=18).plus(Decimal(x))
    q = d.quantize(Decimal(1).scaleb(-maxd), rounding=ROUND_HALF_UP, context=Context(prec=80))
    i, _, f = format(abs(q), 'f').partition('.')
    i = i.lstrip('0').rjust(mini, '0')
    f = f.ljust(maxd, '0')
    while len(f) > mind and f.endswith('0'):
        f = f[:-1]
    out = i + ('.' + f if f else '')
    if out == '': out = '0'
    return ('-' if q != 0 and q < 0 else '') + out
for line in sys.stdin:
    p, h = line.split()
    print(fmt(p, float.fromhex(h)))
)";

// Writes every case to a file, lets the reference script print one line for each, and compares by
// position. Cases and output lines must therefore keep the same order and number.
TEST(FormatFloat, AgreesWithDecimalArithmeticOverManyValues)
{
    const char* python = DSP_TEST_PYTHON;
    if (access(python, X_OK) != 0)
        GTEST_SKIP() << python << " is not available";

    // The script splits each input line at white space, so a pattern added here must not contain
    // any.
    const char* patterns[] = {"0", "0.0", "0.00", "0.##", "0.###", "0.####", "0.######", "0.########", "#0.0#", "#.##"};
    std::mt19937_64 gen(77);
    std::uniform_int_distribution<std::int64_t> k(-2000000, 2000000);
    std::uniform_int_distribution<int> places(0, 8);
    std::uniform_real_distribution<double> mantissa(1.0, 10.0);
    std::uniform_int_distribution<int> power(-12, 17);
    std::vector<std::pair<const char*, double>> cases;
    for (const char* p : patterns) {
        for (int i = 0; i < 400; ++i) {
            double x;
            switch (i % 4) {
            case 0: x = double(k(gen)) / 1000.0; break;                                        // ties in decimal
            // With k = 12 and 2 places this gives 12.5 / 100 = 0.125, halfway between two results
            // of "0.##". Most such quotients are not exact in binary and land just beside the tie,
            // where the 18-digit rounding decides.
            case 1: x = (double(k(gen)) + 0.5) / std::pow(10.0, places(gen)); break;           // ties in decimal
            // Sixty-fourths are exact in binary, so a tie stays a tie: 8 / 64 is exactly 0.125.
            case 2: x = double(k(gen)) / 64.0; break;                                          // exact binary ties
            // Here k supplies just the sign. The largest power is 17 and the mantissa stays under
            // 10, which keeps the values below 1e18; from there on FormatFloat changes to the
            // general format, which the script does not imitate.
            default: x = (k(gen) < 0 ? -1 : 1) * mantissa(gen) * std::pow(10.0, power(gen)); // all magnitudes
            }
            cases.emplace_back(p, x);
        }
    }

    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString scriptPath = dir.filePath("reference.py");
    const QString inputPath = dir.filePath("input.txt");
    {
        // The inner block matters: both files are flushed and closed by their destructors at its
        // end, before the script is started and reads them.
        QFile script(scriptPath);
        ASSERT_TRUE(script.open(QIODevice::WriteOnly));
        script.write(referenceScript);
        QFile input(inputPath);
        ASSERT_TRUE(input.open(QIODevice::WriteOnly));
        // "%a" writes the double in hexadecimal without any rounding, and float.fromhex restores
        // the very same value, so both sides start from identical bits.
        for (const auto& [p, x] : cases)
            input.write((std::string(p) + " " + cFormat("%a", x) + "\n").c_str());
    }
    // The quotes keep a temporary path with spaces in one piece for the shell. The input comes
    // from a file, so this process just reads from the pipe and the two cannot block each other.
    const std::string command = std::string(python) + " '" + scriptPath.toStdString() + "' < '" +
                                inputPath.toStdString() + "'";
    std::FILE* pipe = popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::vector<std::string> expected;
    char line[256];
    while (std::fgets(line, sizeof line, pipe)) {
        std::string s(line);
        // fgets keeps the line end, which would make each comparison below fail.
        while (!s.empty() && (s.back() == '\n' || s.back() == '\r'))
            s.pop_back();
        expected.push_back(s);
    }
    // pclose gives the script's exit status. A Python error shows up here, before its shortened
    // output is compared with anything.
    ASSERT_EQ(pclose(pipe), 0);
    ASSERT_EQ(expected.size(), cases.size());

    // Ends the loop after 20 mismatches, so that one wrong rounding rule does not print thousands
    // of messages. The count is kept by hand because EXPECT_EQ reports a failure but returns
    // nothing to count.
    int failures = 0;
    for (std::size_t i = 0; i < cases.size() && failures < 20; ++i) {
        const std::string got = vcl::FormatFloat(cases[i].first, cases[i].second).toStdString();
        if (got != expected[i])
            ++failures;
        EXPECT_EQ(got, expected[i]) << cases[i].first << " with " << cFormat("%.25g", cases[i].second);
    }
}

// Text around the digits is copied as it stands, whatever its script; a
// character inside the number section is passed over.
TEST(FormatFloat, KeepsTheTextAroundTheNumber)
{
    EXPECT_EQ(vcl::FormatFloat(QStringLiteral("振幅0.00倍"), 1.5), QStringLiteral("振幅1.50倍"));
    EXPECT_EQ(vcl::FormatFloat(QStringLiteral("f=0.##Hz"), -12.345), QStringLiteral("f=-12.35Hz"));
    // The number section runs from the first 0 to the #, and the arrow inside it is dropped. Its
    // two zeros before the point ask for two integer digits, so 7.25 becomes 7.3 and is padded to
    // 07.3.
    EXPECT_EQ(vcl::FormatFloat(QStringLiteral("0→0.#"), 7.25), QStringLiteral("07.3"));
    // Without any digit place in the pattern the number is still written, after the text and
    // rounded to an integer: 2.5 gives 3.
    EXPECT_EQ(vcl::FormatFloat(QStringLiteral("約"), 2.5), QStringLiteral("約3"));
}

// ------------------------------------------------------------------ IntToStr

TEST(IntToStr, WritesDecimalIntegers)
{
    EXPECT_EQ(vcl::IntToStr(0).toStdString(), "0");
    EXPECT_EQ(vcl::IntToStr(-4000).toStdString(), "-4000");
    // This value needs more than 32 bits, so the parameter of IntToStr has to be wider than int.
    EXPECT_EQ(vcl::IntToStr(1234567890123LL).toStdString(), "1234567890123");
}

// ---------------------------------------------------------------- StrToFloat

struct ParseCase {
    const char* text;
    double value;
};

// Compares with exact equality: the parser must deliver the double nearest to the text, not merely
// one close to it. Spaces and tabs around the number are allowed, and a digit may be missing on
// one side of the point.
TEST(StrToFloat, AcceptsWellFormedNumbers)
{
    const ParseCase cases[] = {
        {"1", 1.0},
        {"-1.5", -1.5},
        {".5", 0.5},
        {"5.", 5.0},
        {"1e3", 1000.0},
        {"1E-3", 0.001},
        {"1e+3", 1000.0},
        {"+2", 2.0},
        {" 3 ", 3.0},
        {"\t4\t", 4.0},
        {"0.1", 0.1},
        {"00012.50", 12.5},
        {"0.93", 0.93},
        {"123456789012345678901234567890", 1.2345678901234568e29},
        {"1.7976931348623157e308", 1.7976931348623157e308},
        {"4.9406564584124654e-324", 5e-324},
        {"1e-400", 0.0},  // below the smallest double: zero
        {"0e99999", 0.0},
    };
    for (const ParseCase& c : cases) {
        double got = 0;
        ASSERT_NO_THROW(got = vcl::StrToFloat(c.text)) << "'" << c.text << "'";
        EXPECT_EQ(got, c.value) << "'" << c.text << "'";
    }
    // EXPECT_EQ treats -0.0 and 0.0 as equal, so the sign needs a check of its own. It must
    // survive even when the value is too small and becomes zero.
    EXPECT_TRUE(std::signbit(vcl::StrToFloat("-0")));
    EXPECT_TRUE(std::signbit(vcl::StrToFloat("-1e-400")));
}

TEST(StrToFloat, RejectsAnythingElse)
{
    // strtod would take several of these, among them "inf", "nan" and "0x10", so its success alone
    // is not enough to accept a text. Too large a number is an error, unlike too small a one:
    // 1.7976931348623159e308 lies just far enough above the largest double to round to infinity.
    const char* const cases[] = {
        "", " ", "\t", "inf", "-inf", "INF", "nan", "NaN", "infinity", "1e", "1e+", "1E-", "1.2.3",
        "0x10", "0x1p3", "1,5", "+-1", "--1", "-", "+", ".", "-.", "e3", ".e3", "1 2", "1.5x",
        "1e3.5", "1d3", "1e999", "-1e999", "1.7976931348623159e308",
        "\xef\xbc\x91",  // a full-width digit one
    };
    for (const char* text : cases) {
        EXPECT_THROW(vcl::StrToFloat(QString::fromUtf8(text)), vcl::EConvertError) << "'" << text << "'";
    }
    // A NUL or a character outside ASCII anywhere in the text.
    EXPECT_THROW(vcl::StrToFloat(QString("1") + QChar(u'\0')), vcl::EConvertError);
    // U+3000 is the ideographic space. Unlike an ASCII space or tab it is not skipped in front of
    // the number.
    EXPECT_THROW(vcl::StrToFloat(QString::fromUtf16(u"\u30001.5")), vcl::EConvertError);
    EXPECT_THROW(vcl::StrToInt(QString("1") + QChar(u'\0')), vcl::EConvertError);
    EXPECT_THROW(vcl::StrToInt(QString::fromUtf16(u"1２")), vcl::EConvertError);
    // Overflow by the number of digits, without an exponent.
    EXPECT_THROW(vcl::StrToFloat(QString("1") + QString(400, u'0')), vcl::EConvertError);
    // The counterpart of the overflow above: 400 zeros after the point put the value at 1e-401,
    // which is below the smallest double and gives zero without an exception.
    EXPECT_EQ(vcl::StrToFloat(QString("0.") + QString(400, u'0') + "1"), 0.0);
}

// The message has to show the text before any trimming: the blanks around 1,5 appear inside the
// quotes, and an empty text leaves an empty pair of quotes.
TEST(StrToFloat, ErrorMessageQuotesTheTextAsGiven)
{
    try {
        vcl::StrToFloat(" 1,5 ");
        // Reached when nothing was thrown. FAIL records the failure and returns from the test, so
        // the second half does not run either.
        FAIL() << "no exception";
    } catch (const vcl::EConvertError& e) {
        EXPECT_EQ(e.Message().toStdString(), "' 1,5 ' は有効な浮動小数点数ではありません");
    }
    try {
        vcl::StrToFloat("");
        FAIL() << "no exception";
    } catch (const vcl::EConvertError& e) {
        EXPECT_EQ(e.Message().toStdString(), "'' は有効な浮動小数点数ではありません");
    }
}

// ------------------------------------------------------------------ StrToInt

TEST(StrToInt, AcceptsDecimalIntegersInThirtyTwoBits)
{
    // The smallest int is written as a subtraction because 2147483648 does not fit an int and the
    // minus sign is applied after the literal. Leading zeros do not mean octal: "007" is 7.
    const std::pair<const char*, int> cases[] = {
        {"0", 0}, {"42", 42}, {"-42", -42}, {"+7", 7}, {" 12 ", 12}, {"007", 7},
        {"2147483647", 2147483647}, {"-2147483648", -2147483647 - 1},
    };
    for (const auto& [text, value] : cases)
        EXPECT_EQ(vcl::StrToInt(text), value) << "'" << text << "'";
}

TEST(StrToInt, RejectsAnythingElse)
{
    // The limits are exact: one step beyond either end of the 32-bit range is refused and does not
    // wrap round. Forms that StrToFloat accepts, such as "1.0" and "1e3", are errors here.
    const char* const cases[] = {
        "", " ", "-", "+", "2147483648", "-2147483649", "99999999999999999999", "1.0", "1e3",
        "0x10", "$10", "12a", "+-1", "1 2", "1,000",
    };
    for (const char* text : cases)
        EXPECT_THROW(vcl::StrToInt(text), vcl::EConvertError) << "'" << text << "'";
    try {
        vcl::StrToInt("12a");
        FAIL() << "no exception";
    } catch (const vcl::EConvertError& e) {
        EXPECT_EQ(e.Message().toStdString(), "'12a' は有効な整数ではありません");
    }
}

// ------------------------------------------------------------- File names

TEST(ChangeFileExt, ReplacesOrAppendsTheExtension)
{
    // Just the last dot of the last path component counts: "dir.x/out" has no extension and gets
    // one appended, and "a.b.c" loses only ".c". A name that starts with its single dot is all
    // extension, so "/a/.wav" becomes "/a/.txt". The new extension brings its own dot, and an
    // empty one removes the old dot too.
    const struct {
        const char* name;
        const char* ext;
        const char* result;
    } cases[] = {
        {"out", ".wav", "out.wav"},
        {"out.txt", ".wav", "out.wav"},
        {"out.", ".wav", "out.wav"},
        {"dir.x/out", ".wav", "dir.x/out.wav"},
        {"/home/u/dir.x/out.dat", ".wav", "/home/u/dir.x/out.wav"},
        {"a.b.c", ".wav", "a.b.wav"},
        {"/a/.wav", ".txt", "/a/.txt"},
        {"out.wav", "", "out"},
        {"", ".wav", ".wav"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(vcl::ChangeFileExt(c.name, c.ext).toStdString(), c.result) << c.name;
}

TEST(FileSystemName, GivesTheFileSystemBytes)
{
    // The escapes are the UTF-8 bytes of the two Japanese characters, three for each; the space in
    // the name is passed on unchanged.
    EXPECT_EQ(vcl::fileSystemName(QString::fromUtf8("/tmp/音声 1.wav")), QByteArray("/tmp/\xe9\x9f\xb3\xe5\xa3\xb0 1.wav"));
}

// ---------------------------------------------------------------- TextFile

TEST(TextFile, EveryLineEndsInCarriageReturnLineFeed)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QString::fromUtf8("係数 data.txt"));
    // Far longer than an ordinary line, to show that formatting does not cut the text at some
    // fixed buffer size.
    const std::string longText(1000, 'x');
    {
        vcl::TextFile file;
        ASSERT_TRUE(file.open(path));
        file.line("abc");
        file.line("%d %s %.3f", 42, "y", -0.5);
        file.line("%s", "");
        file.line("%s", longText.c_str());
        EXPECT_TRUE(file.close());
    }
    const QByteArray expected = QByteArray("abc\r\n42 y -0.500\r\n\r\n") + QByteArray::fromStdString(longText) + "\r\n";
    EXPECT_EQ(readAll(path), expected);
}

// A file replaces the earlier one only when it is closed: one abandoned
// halfway (its writer gone without close) leaves the earlier file as it was.
TEST(TextFile, ReplacesTheEarlierFileOnlyWhenClosed)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath("a.txt");
    {
        vcl::TextFile file;
        ASSERT_TRUE(file.open(path));
        // Longer than the later "2", so that any remains of it would show if the new text were
        // written over the old one in place.
        file.line("first version, longer");
        ASSERT_TRUE(file.close());
    }
    {
        vcl::TextFile file;
        ASSERT_TRUE(file.open(path));
        file.line("abandoned");
        // Read while the second writer is still open: its line must not be visible under the final
        // name before close.
        EXPECT_EQ(readAll(path), QByteArray("first version, longer\r\n"));
    }
    EXPECT_EQ(readAll(path), QByteArray("first version, longer\r\n"));
    vcl::TextFile file;
    ASSERT_TRUE(file.open(path));
    file.line("%d", 2);
    EXPECT_TRUE(file.close());
    EXPECT_EQ(readAll(path), QByteArray("2\r\n"));
    // Hidden files are listed as well, so a temporary file left by either the abandoned or the
    // completed writer would be found.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList({"a.txt"}));
}

TEST(TextFile, FailuresAreReportedByClose)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());

    // A directory cannot be opened as a file.
    vcl::TextFile file;
    EXPECT_FALSE(file.open(dir.path()));
    // Writing after a failed open must do no harm. The line is dropped and close reports the
    // failure, so an export can write without checking each step and ask once at the end.
    file.line("lost");
    EXPECT_FALSE(file.close());

    // A file in a folder that does not exist.
    EXPECT_FALSE(file.open(dir.filePath("missing/a.txt")));
    EXPECT_FALSE(file.close());

    // Nothing opened: nothing was written.
    vcl::TextFile never;
    EXPECT_FALSE(never.close());

    // After a failure the object can be used again.
    ASSERT_TRUE(file.open(dir.filePath("ok.txt")));
    file.line("ok");
    EXPECT_TRUE(file.close());

    // A device that is always full: the writes fail when the data is flushed.
    if (QFile::exists("/dev/full")) {
        ASSERT_TRUE(file.open("/dev/full"));
        for (int i = 0; i < 10; ++i)
            file.line("%d", i);
        EXPECT_FALSE(file.close());
    }
}

// ---------------------------------------------------------------- WholeFile

QStringList filesIn(const QString& folder)
{
    // Hidden and system entries are included so that temporary files and pipes show up too.
    // Sorting by name gives a fixed order to compare with.
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

// A real full disk: every way of saving fails, the earlier file stays byte
// for byte and nothing is left beside it; small files (whose write fits in
// any buffer) and large ones (failing partway through), with no room at all
// and with room for part of the file.
TEST(WholeFile, OnAFullDiskTheEarlierFileStaysAsItWas)
{
    testsupport::SmallFileSystem disk(64);
    if (!disk.mounted())
        GTEST_SKIP() << disk.whyNot().toStdString();
    const QString path = disk.path("data.txt");
    const QByteArray earlier = "earlier contents\r\n";
    std::string large;
    // Appends whole lines until at least 40000 bytes are reached, so the text ends in CR LF, as
    // the line-by-line way of saving below requires.
    for (int i = 0; large.size() < 40000; ++i)
        large += std::to_string(i) + ", 0.12345678\r\n";

    using Save = std::function<bool(const std::string&)>;
    const struct {
        const char* how;
        Save save;
    } ways[] = {
        {"WholeFile::save",
         [&](const std::string& text) { return vcl::WholeFile::save(path, QByteArray::fromStdString(text)); }},
        {"TextFile",
         [&](const std::string& text) {
             vcl::TextFile file;
             if (!file.open(path))
                 return false;
             // Line by line, as the exports write them.
             std::size_t start = 0;
             // Each text must end in CR LF. Without it find would return npos, and npos + 2 wraps
             // round to 1, so the loop would start over and not end. The line end is left out of
             // the substring because line adds its own, which makes the file equal to the text
             // again.
             while (start < text.size()) {
                 const std::size_t end = text.find("\r\n", start);
                 file.line("%s", text.substr(start, end - start).c_str());
                 start = end + 2;
             }
             return file.close();
         }},
    };
    for (const auto& way : ways) {
        for (const std::string& text : {std::string("0.5\r\n"), large}) {
            for (std::int64_t room : {std::int64_t(0), std::int64_t(2 * testsupport::SmallFileSystem::kPage)}) {
                SCOPED_TRACE(std::string(way.how) + ", " + std::to_string(text.size()) + " bytes, room " +
                             std::to_string(room));
                // The five bytes of the small text would fit into the two free pages, and a save
                // that succeeds proves nothing about a full disk.
                if (room >= std::int64_t(text.size()))
                    continue;
                {
                    // The previous pass ended with a successful save, so the earlier contents are
                    // put back each time. The block closes the file, which gets its data onto the
                    // disk before fill takes the space.
                    QFile f(path);
                    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
                    ASSERT_EQ(f.write(earlier), earlier.size());
                }
                ASSERT_TRUE(disk.fill(room));
                EXPECT_FALSE(way.save(text));
                EXPECT_EQ(readAll(path), earlier);
                // The filler that uses up the space is expected here; a third name would be a
                // temporary file left by the failed save. After unfill the filler must be gone as
                // well.
                EXPECT_EQ(filesIn(disk.path(".")), QStringList({"data.txt", "filler"}));
                disk.unfill();
                // With room the same save replaces the file.
                EXPECT_TRUE(way.save(text));
                EXPECT_EQ(readAll(path), QByteArray::fromStdString(text));
                EXPECT_EQ(filesIn(disk.path(".")), QStringList({"data.txt"}));
            }
        }
    }
}

TEST(WholeFile, ReplacesWhatANameStandsFor)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString real = dir.filePath("real.txt");
    const QString link = dir.filePath("link.txt");

    // A new file gets the permissions any new file gets (the umask's).
    const QString reference = dir.filePath("reference");
    std::FILE* made = std::fopen(QFile::encodeName(reference).constData(), "w");
    ASSERT_NE(made, nullptr);
    std::fclose(made);
    ASSERT_TRUE(vcl::WholeFile::save(real, "one"));
    EXPECT_EQ(QFile::permissions(real), QFile::permissions(reference));
    // Removed so that the listing at the end of the test shows nothing but the files under test.
    QFile::remove(reference);

    // An existing file keeps its own.
    const auto mode = [](const QString& path) {
        // stat follows symbolic links and gives the mode of the file itself. The result -1 on
        // failure cannot equal any real mode.
        struct stat st;
        return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? int(st.st_mode & 07777) : -1;
    };
    // With the common umask 022 a new file gets 0644, so 0640 shows whether the mode was really
    // taken over from the existing file.
    ASSERT_EQ(::chmod(QFile::encodeName(real).constData(), 0640), 0);
    ASSERT_TRUE(vcl::WholeFile::save(real, "two"));
    EXPECT_EQ(readAll(real), "two");
    EXPECT_EQ(mode(real), 0640);

    // Through a symbolic link (relative): the file it names is replaced and
    // the link stays a link.
    ASSERT_EQ(::symlink("real.txt", QFile::encodeName(link).constData()), 0);
    // The link's target is relative and is resolved from the folder of the link, not from the
    // current directory of the test.
    ASSERT_TRUE(vcl::WholeFile::save(link, "three"));
    EXPECT_EQ(readAll(real), "three");
    // symLinkTarget gives an absolute path, and an empty text for something that is not a link, so
    // this checks both that the link survived and where it points.
    EXPECT_EQ(QFileInfo(link).symLinkTarget(), QFileInfo(real).absoluteFilePath());

    // A folder, and a pipe (which would wait for a reader for ever), cannot
    // become the file; a device is written in place.
    EXPECT_FALSE(vcl::WholeFile::save(dir.path(), "x"));
    const QString pipe = dir.filePath("pipe");
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    // Opening a pipe for writing normally blocks until somebody reads from it, so the save has to
    // refuse it without waiting.
    EXPECT_FALSE(vcl::WholeFile::save(pipe, "x"));
    EXPECT_TRUE(vcl::WholeFile::save("/dev/null", "x"));
    if (QFile::exists("/dev/full")) {
        EXPECT_FALSE(vcl::WholeFile::save("/dev/full", "x"));
    }
    EXPECT_FALSE(vcl::WholeFile::save("", "x"));

    // Nothing left behind.
    EXPECT_EQ(filesIn(dir.path()), QStringList({"link.txt", "pipe", "real.txt"}));
}

// ------------------------------------------------------------ Other locales

// An installed locale whose decimal separator is ',' (nullptr when none is).
const char* commaLocale()
{
    static const char* const candidates[] = {
        "de_DE.UTF-8", "de_DE.utf8", "de_DE", "de_DE@euro", "de_AT.UTF-8", "fr_FR.UTF-8", "fr_FR.utf8",
        "fr_FR", "es_ES.UTF-8", "it_IT.UTF-8", "nl_NL.UTF-8", "pt_BR.UTF-8", "ru_RU.UTF-8", "pl_PL.UTF-8",
    };
    for (const char* name : candidates) {
        // Builds the locale without putting it into effect, so the search leaves the process as it
        // was. A locale that is not installed gives 0.
        const locale_t l = newlocale(LC_NUMERIC_MASK, name, locale_t(0));
        if (!l)
            continue;
        // The separator is asked for instead of being assumed from the name. It is compared before
        // freelocale, because the text belongs to the locale.
        const bool comma = std::string(nl_langinfo_l(RADIXCHAR, l)) == ",";
        freelocale(l);
        if (comma)
            return name;
    }
    return nullptr;
}

// The caller must have put a comma locale into effect and must restore the old one afterwards. A
// failed ASSERT returns from this function alone, so the caller still reaches its restoring lines.
void checkDecimalPointWhateverTheLocale(const QString& path)
{
    char probe[16];
    // Proves that the C library really writes a comma now; otherwise the checks below would pass
    // without testing anything.
    std::snprintf(probe, sizeof probe, "%.1f", 0.5);
    ASSERT_STREQ(probe, "0,5") << "the comma locale is not in effect";

    EXPECT_EQ(vcl::FloatToStr(0.5).toStdString(), "0.5");
    EXPECT_EQ(vcl::FloatToStr(1 - 0.07).toStdString(), "0.93");
    EXPECT_EQ(vcl::FloatToStr(-2.5e-7).toStdString(), "-2.5E-7");
    EXPECT_EQ(vcl::FormatFloat("0.##", 0.125).toStdString(), "0.13");
    EXPECT_EQ(vcl::StrToFloat("0.5"), 0.5);
    EXPECT_EQ(vcl::StrToFloat("1.5e3"), 1500.0);
    // The comma stays an error even when the locale in effect uses it, so a text means the same on
    // every machine.
    EXPECT_THROW(vcl::StrToFloat("0,5"), vcl::EConvertError);

    vcl::TextFile file;
    ASSERT_TRUE(file.open(path));
    // These formats would give 0,5 and 1,25 if the line were formatted with the caller's locale.
    file.line("%.1f", 0.5);
    file.line("%g %e", 1.25, 2.0);
    ASSERT_TRUE(file.close());
    EXPECT_EQ(readAll(path), QByteArray("0.5\r\n1.25 2.000000e+00\r\n"));
}

// The locale of the whole process set to one that writes "0,5".
TEST(TextConversions, UseADecimalPointUnderACommaProcessLocale)
{
    const char* name = commaLocale();
    if (!name)
        GTEST_SKIP() << "no locale with a decimal comma is installed (e.g. de_DE.UTF-8)";
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());

    // With nullptr setlocale only reports the current name. It is copied into a string because the
    // next call may overwrite the returned storage.
    const std::string previous = std::setlocale(LC_NUMERIC, nullptr);
    ASSERT_NE(std::setlocale(LC_NUMERIC, name), nullptr);
    checkDecimalPointWhateverTheLocale(dir.filePath("process.txt"));
    std::setlocale(LC_NUMERIC, previous.c_str());
}

// The same with a locale set for this thread only.
TEST(TextConversions, UseADecimalPointUnderACommaThreadLocale)
{
    const char* name = commaLocale();
    if (!name)
        GTEST_SKIP() << "no locale with a decimal comma is installed (e.g. de_DE.UTF-8)";
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());

    // Takes just the number format from the named locale; with no base locale given, the other
    // categories are those of "C".
    const locale_t comma = newlocale(LC_NUMERIC_MASK, name, locale_t(0));
    ASSERT_NE(comma, locale_t(0));
    // A locale set with uselocale takes precedence over the one of setlocale in this thread, so
    // code that looked at or changed only the process locale would still write a comma here.
    const locale_t previous = uselocale(comma);
    checkDecimalPointWhateverTheLocale(dir.filePath("thread.txt"));
    uselocale(previous);
    freelocale(comma);
}

}  // namespace
