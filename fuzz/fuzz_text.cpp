// Feeds arbitrary bytes to the number/text conversions that every typed value
// and every number label of the programs goes through. The first byte chooses
// what the rest is:
//   0: a text, read as a real and as an integer. The real is accepted exactly
//      when the text has the documented form and its value is no larger than a
//      double holds, and it is then the C library's correctly rounded value;
//      the integer is accepted exactly when the text is a well-formed 32-bit
//      integer, and is then its value.
//   1: a double (8 bytes): its general text reads back as the value rounded
//      to 15 significant digits, and its text in each pattern the programs
//      use reads back within half a unit of the pattern's last place; an int
//      (4 more bytes) reads back from its decimal text.
//   2: a pattern of any bytes and a double: formatting never fails.
// Nothing may crash or trip the sanitizers.
#include "platform/base/number_text.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

namespace {

void check(bool condition, const char* what, std::string_view detail = {})
{
    if (!condition) {
        std::fprintf(stderr, "broken: %s [%.*s]\n", what, int(detail.size()), detail.data());
        std::abort();
    }
}

bool blank(char c) { return c == ' ' || c == '\t'; }
bool digit(char c) { return c >= '0' && c <= '9'; }

std::string_view trimmed(std::string_view s)
{
    while (!s.empty() && blank(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && blank(s.back()))
        s.remove_suffix(1);
    return s;
}

// [sign] digits [. digits] [(e|E) [sign] digits], at least one mantissa digit.
bool realForm(std::string_view s)
{
    std::size_t i = 0;
    if (i < s.size() && (s[i] == '+' || s[i] == '-'))
        ++i;
    std::size_t mantissaDigits = 0;
    for (; i < s.size() && digit(s[i]); ++i)
        ++mantissaDigits;
    if (i < s.size() && s[i] == '.')
        for (++i; i < s.size() && digit(s[i]); ++i)
            ++mantissaDigits;
    if (mantissaDigits == 0)
        return false;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        if (i < s.size() && (s[i] == '+' || s[i] == '-'))
            ++i;
        if (i == s.size() || !digit(s[i]))
            return false;
        while (i < s.size() && digit(s[i]))
            ++i;
    }
    return i == s.size();
}

bool sameDouble(double a, double b) { return a == b && std::signbit(a) == std::signbit(b); }

// The C library's reading (the process keeps the "C" locale).
double cRead(const std::string& s) { return std::strtod(s.c_str(), nullptr); }

void readText(std::string_view text)
{
    const std::string_view s = trimmed(text);

    // Integers: compare the digits, without leading zeros, with the limits.
    bool wellFormed = !s.empty();
    std::size_t i = 0;
    const bool negative = wellFormed && s[0] == '-';
    if (wellFormed && (s[0] == '+' || s[0] == '-'))
        ++i;
    wellFormed = wellFormed && i < s.size();
    for (std::size_t k = i; wellFormed && k < s.size(); ++k)
        wellFormed = digit(s[k]);
    std::string_view magnitude = wellFormed ? s.substr(i) : std::string_view{};
    while (magnitude.size() > 1 && magnitude.front() == '0')
        magnitude.remove_prefix(1);
    const std::string_view limit = negative ? "2147483648" : "2147483647";
    const bool inRange = magnitude.size() < limit.size() || (magnitude.size() == limit.size() && magnitude <= limit);
    const std::optional<int> integer = platform::base::parseInt(text);
    check(integer.has_value() == (wellFormed && inRange), "integer accepted exactly when well-formed", text);
    if (integer) {
        const long long expected = std::atoll(std::string(s).c_str());
        check(*integer == expected, "integer value", text);
    }

    // Reals: the form, then the C library's value.
    const std::optional<double> real = platform::base::parseFloat(text);
    if (!realForm(s)) {
        check(!real, "a real only of the documented form", text);
        return;
    }
    const double expected = cRead(std::string(s));
    if (std::isinf(expected)) {
        check(!real, "too large for a double is refused", text);
        return;
    }
    check(real.has_value(), "a well-formed real is accepted", text);
    check(sameDouble(*real, expected), "real value as the C library reads it", text);
}

// Decimals after the point of each pattern the programs use.
struct UsedPattern {
    const char* text;
    int decimals;
    int fixedDecimals;  // always written
};
constexpr UsedPattern kPatterns[] = {
    {"0", 0, 0},        {"0.#", 1, 0},   {"0.##", 2, 0}, {"0.###", 3, 0}, {"0.####", 4, 0},
    {"0.########", 8, 0}, {"0.0", 1, 1}, {"0.00", 2, 2}, {"#0.00", 2, 2},
};

void writeNumber(double x)
{
    const std::string text = platform::base::floatToText(x);
    if (!std::isfinite(x)) {
        check(text == "NAN" || text == "INF" || text == "-INF", "text of no number", text);
        check(!platform::base::parseFloat(text), "the text of no number does not read back", text);
        for (const UsedPattern& p : kPatterns)
            check(platform::base::formatFloat(p.text, x) == text, "pattern of no number", text);
        return;
    }
    check(realForm(text) && text != "-0", "general text is a number", text);
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.14e", x);
    const double rounded = cRead(buffer);  // x at 15 significant digits
    const std::optional<double> back = platform::base::parseFloat(text);
    if (std::isinf(rounded)) {
        // Only next to the largest double: 15 digits round beyond it.
        check(!back, "a text beyond the largest double is refused", text);
    } else {
        check(back && *back == rounded, "general text reads back at 15 digits", text);
    }

    for (const UsedPattern& p : kPatterns) {
        const std::string out = platform::base::formatFloat(p.text, x);
        if (std::fabs(x) >= 1e18) {
            check(out == text, "huge values in the general form", out);
            continue;
        }
        check(realForm(out) && out.find_first_of("eE") == std::string::npos, "pattern text is a plain number", out);
        const std::size_t point = out.find('.');
        const int decimals = point == std::string::npos ? 0 : int(out.size() - point - 1);
        check(decimals >= p.fixedDecimals && decimals <= p.decimals, "decimals as the pattern says", out);
        check(p.fixedDecimals == decimals || out.back() != '0', "no trailing zero where '#'", out);
        check(out[0] != '.' && (point == std::string::npos || point > (out[0] == '-' ? 1u : 0u)),
              "a digit before the point", out);
        const double read = cRead(out);
        check(!(read == 0 && out[0] == '-'), "zero carries no sign", out);
        const double halfUnit = 0.5 * std::pow(10.0, -p.decimals);
        check(std::fabs(read - x) <= halfUnit * (1 + 1e-12) + std::fabs(x) * 4e-16, "within half a unit", out);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    const char* rest = reinterpret_cast<const char*>(data + 1);
    const std::size_t restSize = size - 1;
    switch (data[0] % 3) {
    case 0:
        readText(std::string_view(rest, restSize));
        break;
    case 1: {
        if (restSize < sizeof(double))
            return 0;
        double x;
        std::memcpy(&x, rest, sizeof x);
        writeNumber(x);
        if (restSize >= sizeof(double) + sizeof(std::int32_t)) {
            std::int32_t n;
            std::memcpy(&n, rest + sizeof(double), sizeof n);
            const std::optional<int> back = platform::base::parseInt(" " + std::to_string(n) + "\t");
            check(back && *back == n, "integer text reads back", std::to_string(n));
        }
        break;
    }
    default: {
        if (restSize < sizeof(double))
            return 0;
        double x;
        std::memcpy(&x, rest, sizeof x);
        const std::string_view pattern(rest + sizeof x, restSize - sizeof x);
        const std::string out = platform::base::formatFloat(pattern, x);
        check(!out.empty() || pattern.empty(), "some text for every pattern");
        break;
    }
    }
    return 0;
}
