// Parsing of the coefficient files from memory, and the cascade filter. No Qt
// and no C library locale here: the numbers are checked character by character
// and converted with std::from_chars, which always uses the decimal point.
#include "dsp/coefficient_files.h"

#include "dsp/text_exports.h"

#include "dsp/sample_math.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <cmath>
#include <string_view>
#include <system_error>

namespace dsp {

namespace {

bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Splits the data into items separated by white space.
class Items {
public:
    Items(const char* data, std::size_t size) : p_(data), end_(data + size) {}

    // The next item; empty at the end of the data.
    std::string_view next()
    {
        while (p_ != end_ && isBlank(*p_))
            ++p_;
        const char* start = p_;
        while (p_ != end_ && !isBlank(*p_))
            ++p_;
        return {start, std::size_t(p_ - start)};
    }

private:
    const char* p_;
    const char* end_;
};

enum class IntegerItem { ok, notANumber, malformed };

// A decimal integer with an optional sign, as "%d" reads it, but the whole
// item must be the integer. An item that does not begin like one ("", "abc",
// "-x", ".5") is notANumber; one that begins like one and goes on ("3.5",
// "12abc") is malformed. Values beyond ±10^12 are held at that bound, which
// is out of every range the callers accept.
IntegerItem parseInteger(std::string_view item, long long& value)
{
    std::size_t i = 0;
    bool negative = false;
    if (i < item.size() && (item[i] == '+' || item[i] == '-')) {
        negative = item[i] == '-';
        ++i;
    }
    if (i == item.size() || !isDigit(item[i]))
        return IntegerItem::notANumber;
    constexpr long long bound = 1000000000000LL;
    long long v = 0;
    for (; i < item.size() && isDigit(item[i]); ++i) {
        v = v * 10 + (item[i] - '0');
        if (v > bound)
            v = bound;
    }
    if (i != item.size())
        return IntegerItem::malformed;
    value = negative ? -v : v;
    return IntegerItem::ok;
}

// A real in the forms that "%lf" reads for decimal numbers: an optional sign,
// digits with an optional point (at least one digit in all), an optional
// exponent "e" or "E" with an optional sign and at least one digit. The whole
// item must be the number. A value too large for a double is refused; one too
// small becomes zero of its sign, as the C library reads it.
bool parseReal(std::string_view item, double& value)
{
    const std::size_t n = item.size();
    std::size_t i = 0;
    bool negative = false;
    if (i < n && (item[i] == '+' || item[i] == '-')) {
        negative = item[i] == '-';
        ++i;
    }
    const std::size_t mantissaStart = i;
    std::size_t integerDigits = 0;
    while (i < n && isDigit(item[i])) {
        ++i;
        ++integerDigits;
    }
    std::size_t fractionDigits = 0;
    if (i < n && item[i] == '.') {
        ++i;
        while (i < n && isDigit(item[i])) {
            ++i;
            ++fractionDigits;
        }
    }
    if (integerDigits + fractionDigits == 0)
        return false;
    const std::size_t mantissaEnd = i;
    long long exponent = 0;
    if (i < n && (item[i] == 'e' || item[i] == 'E')) {
        ++i;
        bool negativeExponent = false;
        if (i < n && (item[i] == '+' || item[i] == '-')) {
            negativeExponent = item[i] == '-';
            ++i;
        }
        std::size_t exponentDigits = 0;
        while (i < n && isDigit(item[i])) {
            if (exponent < 1000000000LL)
                exponent = exponent * 10 + (item[i] - '0');
            ++i;
            ++exponentDigits;
        }
        if (exponentDigits == 0)
            return false;
        if (negativeExponent)
            exponent = -exponent;
    }
    if (i != n)
        return false;

    // from_chars takes no "+" sign.
    const char* first = item.data() + (item[0] == '+' ? 1 : 0);
    const char* last = item.data() + n;
    double v = 0.0;
    const auto [ptr, ec] = std::from_chars(first, last, v, std::chars_format::general);
    if (ec == std::errc() && ptr == last) {
        if (!std::isfinite(v))
            return false;
        value = v;
        return true;
    }
    if (ec != std::errc::result_out_of_range)
        return false;

    // Out of range: an underflow when the leading non-zero digit stands below
    // the units place, an overflow otherwise.
    long long place = integerDigits == 0 ? -1 : (long long)integerDigits - 1;
    for (std::size_t j = mantissaStart; j < mantissaEnd; ++j) {
        if (item[j] == '.')
            continue;
        if (item[j] != '0')
            break;
        --place;
    }
    if (place + exponent < 0) {
        value = negative ? -0.0 : 0.0;
        return true;
    }
    return false;
}

// The leading whole number of a file (a section count or an order): nothing
// when it reads, else why the file cannot be used.
std::optional<CoefficientFileError> leadingNumber(Items& items, long long& value)
{
    switch (parseInteger(items.next(), value)) {
    case IntegerItem::ok:
        return std::nullopt;
    case IntegerItem::notANumber:
        return CoefficientFileError::empty;
    case IntegerItem::malformed:
        break;
    }
    return CoefficientFileError::damaged;
}

}  // namespace

CoefficientFileResult<BiquadCascade> parseBiquadCascade(const char* data, std::size_t size)
{
    Items items(data, size);
    long long count = 0;
    if (const auto error = leadingNumber(items, count))
        return *error;
    if (count < 1 || count > BiquadCascade::maxSections)
        return CoefficientFileError::sectionCountOutOfRange;

    BiquadCascade cascade;
    cascade.sectionCount = int(count);
    if (!parseReal(items.next(), cascade.gain))
        return CoefficientFileError::damaged;
    for (int k = 0; k < cascade.sectionCount; ++k) {
        BiquadSection& s = cascade.sections[std::size_t(k)];
        for (double* field : {&s.a0, &s.a1, &s.a2, &s.b1, &s.b2}) {
            if (!parseReal(items.next(), *field))
                return CoefficientFileError::damaged;
        }
    }
    return cascade;
}

CoefficientFileResult<FirCoefficients> parseFirCoefficients(const char* data, std::size_t size)
{
    Items items(data, size);
    long long order = 0;
    if (const auto error = leadingNumber(items, order))
        return *error;
    if (order < 0 || order > FirCoefficients::maxOrder)
        return CoefficientFileError::orderOutOfRange;

    FirCoefficients fir;
    fir.order = int(order);
    fir.taps.resize(std::size_t(order) + 1);
    for (double& tap : fir.taps) {
        if (!parseReal(items.next(), tap))
            return CoefficientFileError::damaged;
    }
    return fir;
}

BiquadCascade biquadCascade(double gain, std::span<const BiquadSection> sections)
{
    BiquadCascade cascade;
    cascade.gain = gain;
    cascade.sectionCount = int(std::min<std::size_t>(sections.size(), BiquadCascade::maxSections + 1));
    std::copy_n(sections.begin(), std::min<std::size_t>(sections.size(), BiquadCascade::maxSections),
                cascade.sections.begin());
    return cascade;
}

void BiquadHistory::clear(int sectionCount)
{
    if (sectionCount > BiquadCascade::maxSections)
        sectionCount = BiquadCascade::maxSections;
    for (int k = 0; k < sectionCount; ++k) {
        inputs[std::size_t(k)] = {};
        outputs[std::size_t(k)] = {};
    }
}

void filterBiquadCascade(const std::int16_t* input, int count, const BiquadCascade& cascade,
                         BiquadHistory& history, std::int16_t* output)
{
    const int sections = cascade.sectionCount;
    if (sections < 1 || sections > BiquadCascade::maxSections) {
        for (int n = 0; n < count; ++n)
            output[n] = 0;
        return;
    }

    // The histories as the recursion steps them; the stored rows also keep
    // each current value, which equals the previous one once a run has
    // started.
    std::array<SectionHistory, BiquadCascade::maxSections> state;
    for (int k = 0; k < sections; ++k) {
        const auto& in = history.inputs[std::size_t(k)];
        const auto& out = history.outputs[std::size_t(k)];
        state[std::size_t(k)] = {in[1], in[2], out[1], out[2]};
    }

    const double gain = cascade.gain;
    for (int n = 0; n < count; ++n) {
        double x = double(input[n]);
        for (int k = 0; k < sections; ++k)
            x = state[std::size_t(k)].step(cascade.sections[std::size_t(k)], x);
        output[n] = wrapToInt16(gain * x);
    }

    if (count <= 0)
        return;
    // Back into the stored rows: after the last sample x0 = x1 and y0 = y1.
    for (int k = 0; k < sections; ++k) {
        const SectionHistory& s = state[std::size_t(k)];
        history.inputs[std::size_t(k)] = {s.x1, s.x1, s.x2};
        history.outputs[std::size_t(k)] = {s.y1, s.y1, s.y2};
    }
}

std::optional<std::string> biquadCascadeText(const BiquadCascade& cascade, BiquadFileStyle style)
{
    const int count = cascade.sectionCount;
    if (count < 1 || count > BiquadCascade::maxSections)
        return std::nullopt;
    const bool gainWritten = style != BiquadFileStyle::fixedPointUnitGain;
    const bool a0Written = style != BiquadFileStyle::fixedPointUnitA0;
    std::string text = std::to_string(count) + "\r\n";
    bool ok = true;
    const auto number = [&](double v) {
        ok = ok && std::isfinite(v);
        text += (style == BiquadFileStyle::exponent ? exponentText(v) : fixedText(v, 8, 10)) + "\r\n";
    };
    if (gainWritten)
        number(cascade.gain);
    else
        text += "1\r\n";
    for (int k = 0; k < count; ++k) {
        const BiquadSection& s = cascade.sections[std::size_t(k)];
        if (a0Written)
            number(s.a0);
        else
            text += "1.0\r\n";
        for (double v : {s.a1, s.a2, s.b1, s.b2})
            number(v);
    }
    if (!ok)
        return std::nullopt;
    return text;
}

std::optional<std::string> firCoefficientText(const FirCoefficients& fir)
{
    if (fir.order < 0 || fir.order > FirCoefficients::maxOrder || fir.taps.size() != std::size_t(fir.order) + 1)
        return std::nullopt;
    std::string text = std::to_string(fir.order) + "\r\n";
    for (double tap : fir.taps) {
        if (!std::isfinite(tap))
            return std::nullopt;
        text += exponentText(tap) + "\r\n";
    }
    return text;
}

}  // namespace dsp
