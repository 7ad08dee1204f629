// Number/text conversions that always use a decimal point, and the line-by-line
// text file writer. Nothing here depends on the C library's locale: numbers are
// turned into digits with std::to_chars and read with std::from_chars, and the
// printf-style formatting of TextFile runs under a "C" locale of its own.
#include "platform/text.h"

#include <QFile>

#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdarg>
#include <cstdlib>
#include <locale.h>
#include <string>
#include <system_error>
#include <vector>

namespace vcl {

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

String nonFiniteText(double value)
{
    if (std::isnan(value))
        return QStringLiteral("NAN");
    return value < 0 ? QStringLiteral("-INF") : QStringLiteral("INF");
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

// The layout that a FormatFloat pattern asks for. The number section runs from
// the first to the last digit placeholder ('0' or '#'); text before and after
// it is copied as it stands.
struct Pattern {
    QString prefix;
    QString suffix;
    int minIntegerDigits = 0;  // placeholders from the first '0' up to the point
    int maxDecimals = 0;       // placeholders after the point
    int minDecimals = 0;       // up to the last '0' after the point
};

Pattern parsePattern(const QString& pattern)
{
    Pattern p;
    qsizetype first = -1;
    qsizetype last = -1;
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        const QChar c = pattern[i];
        if (c == u'0' || c == u'#') {
            if (first < 0)
                first = i;
            last = i;
        }
    }
    if (first < 0) {
        // No placeholder at all: the text, then the value as a whole number.
        p.prefix = pattern;
        return p;
    }
    // A point just before the first placeholder (".##") belongs to the number.
    qsizetype begin = first;
    if (begin > 0 && pattern[begin - 1] == u'.')
        --begin;
    p.prefix = pattern.left(begin);
    p.suffix = pattern.mid(last + 1);

    bool afterPoint = false;
    bool zeroSeen = false;
    for (qsizetype i = begin; i <= last; ++i) {
        const QChar c = pattern[i];
        if (c == u'.') {
            afterPoint = true;
        } else if (c == u'0' || c == u'#') {
            if (afterPoint) {
                ++p.maxDecimals;
                if (c == u'0')
                    p.minDecimals = p.maxDecimals;
            } else {
                if (c == u'0')
                    zeroSeen = true;
                if (zeroSeen)
                    ++p.minIntegerDigits;
            }
        }
        // Any other character inside the number section is ignored.
    }
    return p;
}

// The text of a validated number in ASCII, or empty when the text holds
// anything outside ASCII (which no well-formed number does).
std::string asciiOf(const String& text)
{
    std::string out;
    out.reserve(std::size_t(text.size()));
    for (const QChar c : text) {
        if (c.unicode() > 0x7F)
            return {};
        out += char(c.unicode());
    }
    return out;
}

bool isBlank(char c) { return c == ' ' || c == '\t'; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

void trimBlanks(std::string& s)
{
    std::size_t b = 0;
    while (b < s.size() && isBlank(s[b]))
        ++b;
    std::size_t e = s.size();
    while (e > b && isBlank(s[e - 1]))
        --e;
    s = s.substr(b, e - b);
}

// The conversion error's report: the text quoted, then what it is not.
[[noreturn]] void notA(const String& text, const char* what)
{
    throw EConvertError(QStringLiteral("'%1' は有効な%2ではありません").arg(text, QString::fromUtf8(what)));
}

[[noreturn]] void notAFloat(const String& text) { notA(text, "浮動小数点数"); }
[[noreturn]] void notAnInteger(const String& text) { notA(text, "整数"); }

// A "C" locale for the printf-style formatting of TextFile, made once.
locale_t cLocale()
{
    static const locale_t locale = newlocale(LC_ALL_MASK, "C", locale_t(0));
    return locale;
}

}  // namespace

String FloatToStr(double value)
{
    if (!std::isfinite(value))
        return nonFiniteText(value);
    if (value == 0)
        return QStringLiteral("0");  // both +0 and -0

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
    return QString::fromLatin1(out);
}

String FormatFloat(const String& pattern, double value)
{
    if (!std::isfinite(value))
        return nonFiniteText(value);
    // Beyond 18 integer digits the decimal form holds no more exact digits;
    // such values are written in the general format instead of a long row of
    // made-up digits.
    if (std::fabs(value) >= 1e18 || pattern.isEmpty())
        return FloatToStr(value);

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
    return p.prefix + (negative ? QStringLiteral("-") : QString()) + QString::fromLatin1(number) + p.suffix;
}

String IntToStr(long long value)
{
    return QString::number(value);
}

double StrToFloat(const String& text)
{
    std::string s = asciiOf(text);
    trimBlanks(s);

    // Check the whole form first: [sign] digits [. digits] [(e|E) [sign] digits],
    // with at least one digit before the exponent.
    std::size_t i = 0;
    bool negative = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
        negative = s[i] == '-';
        ++i;
    }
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
        notAFloat(text);
    long long exponent = 0;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        bool negativeExponent = false;
        if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
            negativeExponent = s[i] == '-';
            ++i;
        }
        if (i == s.size() || !isDigit(s[i]))
            notAFloat(text);
        while (i < s.size() && isDigit(s[i])) {
            if (exponent < 1000000000)
                exponent = exponent * 10 + (s[i] - '0');
            ++i;
        }
        if (negativeExponent)
            exponent = -exponent;
    }
    if (i != s.size())
        notAFloat(text);

    // The decimal exponent of the first significant digit tells overflow from
    // underflow; a mantissa of zeros only is zero whatever its exponent.
    const std::string mantissa = s.substr(mantissaBegin, mantissaEnd - mantissaBegin);
    const auto firstSignificant = mantissa.find_first_not_of("0.");
    if (firstSignificant == std::string::npos)
        return negative ? -0.0 : 0.0;

    const char* begin = s.data() + mantissaBegin;
    const char* end = s.data() + s.size();
    double value = 0;
    const auto result = std::from_chars(begin, end, value, std::chars_format::general);
    if (result.ec == std::errc::result_out_of_range) {
        const auto point = mantissa.find('.');
        const long long pointAt = point == std::string::npos ? (long long)mantissa.size() : (long long)point;
        const long long firstAt = (long long)firstSignificant;
        const long long magnitude = exponent + (firstAt < pointAt ? pointAt - firstAt - 1 : pointAt - firstAt);
        if (magnitude > 0)
            notAFloat(text);  // too large for a double
        return negative ? -0.0 : 0.0;  // too small: the nearest double is zero
    }
    if (result.ec != std::errc() || result.ptr != end || !std::isfinite(value))
        notAFloat(text);
    return negative ? -value : value;
}

int StrToInt(const String& text)
{
    std::string s = asciiOf(text);
    trimBlanks(s);
    std::size_t i = 0;
    bool negative = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
        negative = s[i] == '-';
        ++i;
    }
    if (i == s.size())
        notAnInteger(text);
    long long magnitude = 0;
    for (; i < s.size(); ++i) {
        if (!isDigit(s[i]))
            notAnInteger(text);
        magnitude = magnitude * 10 + (s[i] - '0');
        if (magnitude > 2147483648LL)
            notAnInteger(text);
    }
    const long long value = negative ? -magnitude : magnitude;
    if (value > 2147483647LL)
        notAnInteger(text);
    return int(value);
}

String ChangeFileExt(const String& fileName, const String& ext)
{
    const qsizetype slash = fileName.lastIndexOf(u'/');
    const qsizetype dot = fileName.lastIndexOf(u'.');
    if (dot > slash)
        return fileName.left(dot) + ext;
    return fileName + ext;
}

QByteArray fileSystemName(const String& fileName)
{
    return QFile::encodeName(fileName);
}

TextFile::~TextFile()
{
    if (file_)
        std::fclose(file_);
}

bool TextFile::open(const String& fileName)
{
    if (file_)
        std::fclose(file_);
    file_ = std::fopen(fileSystemName(fileName).constData(), "wb");
    failed_ = file_ == nullptr;
    return file_ != nullptr;
}

void TextFile::line(const char* format, ...)
{
    if (!file_) {
        failed_ = true;
        return;
    }
    // Format under the "C" locale whatever the process or thread locale is.
    const locale_t c = cLocale();
    const locale_t previous = c ? uselocale(c) : locale_t(0);

    char small[256];
    std::va_list args;
    va_start(args, format);
    std::va_list again;
    va_copy(again, args);
    const int length = std::vsnprintf(small, sizeof small, format, args);
    va_end(args);
    std::string text;
    if (length >= 0 && std::size_t(length) < sizeof small) {
        text.assign(small, std::size_t(length));
    } else if (length >= 0) {
        std::vector<char> big(std::size_t(length) + 1);
        std::vsnprintf(big.data(), big.size(), format, again);
        text.assign(big.data(), std::size_t(length));
    }
    va_end(again);

    if (c)
        uselocale(previous);

    if (length < 0) {
        failed_ = true;
        return;
    }
    text += "\r\n";
    if (std::fwrite(text.data(), 1, text.size(), file_) != text.size())
        failed_ = true;
}

bool TextFile::close()
{
    bool ok = file_ != nullptr && !failed_;
    if (file_) {
        if (std::ferror(file_))
            ok = false;
        if (std::fclose(file_) != 0)
            ok = false;
        file_ = nullptr;
    }
    failed_ = false;
    return ok;
}

}  // namespace vcl
