// Numbers to text and back without the C library's locale: numbers are turned
// into digits with std::to_chars and read with std::from_chars.
#include "platform/base/number_text.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <system_error>

namespace platform::base {

namespace {

// The significant digits of a finite, non-zero magnitude, correctly rounded to
// `count` digits, and the decimal exponent of the first one: the magnitude is
// d0.d1d2... * 10^exponent.
struct Digits {
    std::string digits;
    int exponent = 0;
};

Digits decimalDigits(double magnitude, int count)
{
    char buffer[64];
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, magnitude, std::chars_format::scientific, count - 1);
    // The buffer is large enough for any double at the precisions used here.
    const std::string text(buffer, result.ptr);
    Digits d;
    const auto e = text.find('e');
    for (std::size_t i = 0; i < e; ++i) {
        if (text[i] != '.')
            d.digits += text[i];
    }
    d.exponent = std::atoi(text.c_str() + e + 1);
    return d;
}

std::string nonFiniteText(double value)
{
    if (std::isnan(value))
        return "NAN";
    return value < 0 ? "-INF" : "INF";
}

void trimTrailingZeros(std::string& s)
{
    while (!s.empty() && s.back() == '0')
        s.pop_back();
}

// Adds one to a string of decimal digits ("" counts as 0).
void incrementDigits(std::string& s)
{
    for (std::size_t i = s.size(); i-- > 0;) {
        if (s[i] != '9') {
            ++s[i];
            return;
        }
        s[i] = '0';
    }
    s.insert(s.begin(), '1');
}

// The layout that a formatFloat pattern asks for. The number section runs from
// the first to the last digit placeholder ('0' or '#'); text before and after
// it is copied as it stands.
struct Pattern {
    std::string_view prefix;
    std::string_view suffix;
    int minIntegerDigits = 0;  // placeholders from the first '0' up to the point
    int maxDecimals = 0;       // placeholders after the point
    int minDecimals = 0;       // up to the last '0' after the point
};

Pattern parsePattern(std::string_view pattern)
{
    Pattern p;
    std::size_t first = std::string_view::npos;
    std::size_t last = 0;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        const char c = pattern[i];
        if (c == '0' || c == '#') {
            if (first == std::string_view::npos)
                first = i;
            last = i;
        }
    }
    if (first == std::string_view::npos) {
        // No placeholder at all: the text, then the value as a whole number.
        p.prefix = pattern;
        return p;
    }
    // A point just before the first placeholder (".##") belongs to the number.
    std::size_t begin = first;
    if (begin > 0 && pattern[begin - 1] == '.')
        --begin;
    p.prefix = pattern.substr(0, begin);
    p.suffix = pattern.substr(last + 1);

    bool afterPoint = false;
    bool zeroSeen = false;
    for (std::size_t i = begin; i <= last; ++i) {
        const char c = pattern[i];
        if (c == '.') {
            afterPoint = true;
        } else if (c == '0' || c == '#') {
            if (afterPoint) {
                ++p.maxDecimals;
                if (c == '0')
                    p.minDecimals = p.maxDecimals;
            } else {
                if (c == '0')
                    zeroSeen = true;
                if (zeroSeen)
                    ++p.minIntegerDigits;
            }
        }
        // Any other character inside the number section is ignored.
    }
    return p;
}

bool isBlank(char c) { return c == ' ' || c == '\t'; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Takes an optional sign at s[i]; true when it is a minus.
bool takeSign(std::string_view s, std::size_t& i)
{
    if (i < s.size() && (s[i] == '+' || s[i] == '-'))
        return s[i++] == '-';
    return false;
}

std::string_view trimBlanks(std::string_view s)
{
    std::size_t b = 0;
    while (b < s.size() && isBlank(s[b]))
        ++b;
    std::size_t e = s.size();
    while (e > b && isBlank(s[e - 1]))
        --e;
    return s.substr(b, e - b);
}

}  // namespace

std::string floatToText(double value)
{
    if (!std::isfinite(value))
        return nonFiniteText(value);
    if (value == 0)
        return "0";  // both +0 and -0

    const Digits d = decimalDigits(std::fabs(value), 15);
    std::string out = value < 0 ? "-" : "";
    if (d.exponent >= -5 && d.exponent < 15) {
        std::string integerPart;
        std::string fraction;
        if (d.exponent >= 0) {
            integerPart = d.digits.substr(0, std::size_t(d.exponent) + 1);
            fraction = d.digits.substr(std::size_t(d.exponent) + 1);
        } else {
            integerPart = "0";
            fraction = std::string(std::size_t(-d.exponent - 1), '0') + d.digits;
        }
        trimTrailingZeros(fraction);
        out += integerPart;
        if (!fraction.empty())
            out += "." + fraction;
    } else {
        std::string fraction = d.digits.substr(1);
        trimTrailingZeros(fraction);
        out += d.digits[0];
        if (!fraction.empty())
            out += "." + fraction;
        out += "E" + std::to_string(d.exponent);
    }
    return out;
}

std::string formatFloat(std::string_view pattern, double value)
{
    if (!std::isfinite(value))
        return nonFiniteText(value);
    // Beyond 18 integer digits the decimal form holds no more exact digits;
    // such values are written in the general format instead of a long row of
    // made-up digits.
    if (std::fabs(value) >= 1e18 || pattern.empty())
        return floatToText(value);

    const Pattern p = parsePattern(pattern);

    // `scaled` is |value| * 10^maxDecimals rounded half away from zero, taken
    // from the value's decimal form to 18 significant digits.
    std::string scaled;
    if (value != 0) {
        const Digits d = decimalDigits(std::fabs(value), 18);
        const int shift = d.exponent - 17 + p.maxDecimals;  // place of the last digit
        if (shift >= 0) {
            scaled = d.digits + std::string(std::size_t(shift), '0');
        } else if (-shift <= 18) {
            const std::size_t keep = std::size_t(18 + shift);
            scaled = d.digits.substr(0, keep);
            if (d.digits[keep] >= '5')
                incrementDigits(scaled);
        }
        // else: below half of the last decimal place, rounds to zero.
    }
    const auto firstNonZero = scaled.find_first_not_of('0');
    if (firstNonZero == std::string::npos)
        scaled.clear();
    else
        scaled.erase(0, firstNonZero);
    const bool negative = value < 0 && !scaled.empty();

    const std::size_t decimals = std::size_t(p.maxDecimals);
    if (scaled.size() < decimals)
        scaled.insert(0, decimals - scaled.size(), '0');
    std::string integerPart = scaled.substr(0, scaled.size() - decimals);
    std::string fraction = scaled.substr(scaled.size() - decimals);
    if (integerPart.size() < std::size_t(p.minIntegerDigits))
        integerPart.insert(0, std::size_t(p.minIntegerDigits) - integerPart.size(), '0');
    while (fraction.size() > std::size_t(p.minDecimals) && fraction.back() == '0')
        fraction.pop_back();

    std::string number = integerPart;
    if (!fraction.empty())
        number += "." + fraction;
    // A pattern made of '#' only would write nothing for zero; a label never
    // stays blank, so it reads "0".
    if (number.empty())
        number = "0";
    std::string out(p.prefix);
    if (negative)
        out += '-';
    out += number;
    out += p.suffix;
    return out;
}

std::optional<double> parseFloat(std::string_view text)
{
    const std::string_view s = trimBlanks(text);

    // Check the whole form first: [sign] digits [. digits] [(e|E) [sign] digits],
    // with at least one digit before the exponent.
    std::size_t i = 0;
    const bool negative = takeSign(s, i);
    const std::size_t mantissaBegin = i;
    std::size_t integerDigits = 0;
    while (i < s.size() && isDigit(s[i])) {
        ++i;
        ++integerDigits;
    }
    std::size_t fractionDigits = 0;
    if (i < s.size() && s[i] == '.') {
        ++i;
        while (i < s.size() && isDigit(s[i])) {
            ++i;
            ++fractionDigits;
        }
    }
    const std::size_t mantissaEnd = i;
    if (integerDigits + fractionDigits == 0)
        return std::nullopt;
    long long exponent = 0;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        const bool negativeExponent = takeSign(s, i);
        if (i == s.size() || !isDigit(s[i]))
            return std::nullopt;
        while (i < s.size() && isDigit(s[i])) {
            if (exponent < 1000000000)
                exponent = exponent * 10 + (s[i] - '0');
            ++i;
        }
        if (negativeExponent)
            exponent = -exponent;
    }
    if (i != s.size())
        return std::nullopt;

    // The decimal exponent of the first significant digit tells overflow from
    // underflow; a mantissa of zeros only is zero whatever its exponent.
    const std::string_view mantissa = s.substr(mantissaBegin, mantissaEnd - mantissaBegin);
    const auto firstSignificant = mantissa.find_first_not_of("0.");
    if (firstSignificant == std::string_view::npos)
        return negative ? -0.0 : 0.0;

    const char* begin = s.data() + mantissaBegin;
    const char* end = s.data() + s.size();
    double value = 0;
    const auto result = std::from_chars(begin, end, value, std::chars_format::general);
    if (result.ec == std::errc::result_out_of_range) {
        const auto point = mantissa.find('.');
        const long long pointAt = point == std::string_view::npos ? (long long)mantissa.size() : (long long)point;
        const long long firstAt = (long long)firstSignificant;
        const long long magnitude = exponent + (firstAt < pointAt ? pointAt - firstAt - 1 : pointAt - firstAt);
        if (magnitude > 0)
            return std::nullopt;  // too large for a double
        return negative ? -0.0 : 0.0;  // too small: the nearest double is zero
    }
    if (result.ec != std::errc() || result.ptr != end || !std::isfinite(value))
        return std::nullopt;
    return negative ? -value : value;
}

std::optional<int> parseInt(std::string_view text)
{
    const std::string_view s = trimBlanks(text);
    std::size_t i = 0;
    const bool negative = takeSign(s, i);
    if (i == s.size())
        return std::nullopt;
    long long magnitude = 0;
    for (; i < s.size(); ++i) {
        if (!isDigit(s[i]))
            return std::nullopt;
        magnitude = magnitude * 10 + (s[i] - '0');
        if (magnitude > 2147483648LL)
            return std::nullopt;
    }
    const long long value = negative ? -magnitude : magnitude;
    if (value > 2147483647LL)
        return std::nullopt;
    return int(value);
}

}  // namespace platform::base
