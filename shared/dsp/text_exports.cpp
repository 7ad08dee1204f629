/*
 * Formats responses and sequences as rows of text. responseCsv and sequenceCsv copy the caller's
 * values into a record, and textOf checks that record and joins its rows, so the source array need
 * not outlive the first step. The row functions themselves do not test for finite values; textOf
 * does so before calling them.
 */
#include "dsp/text_exports.h"

#include <charconv>
#include <cmath>

namespace dsp {

namespace {

// std::to_chars writes as printf does in the "C" locale.
std::string formatted(double value, std::chars_format format, int precision)
{
    char buffer[400];  // the longest fixed form of a double with 8 decimals fits
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, format, precision);
    // A failed conversion gives an empty string, not an exception.
    if (result.ec != std::errc())
        return std::string();
    // std::to_chars writes no terminating zero, so the end pointer sets the length.
    return std::string(buffer, result.ptr);
}

bool finite(double v)
{
    return std::isfinite(v);
}

}  // namespace

std::string fixedText(double value, int decimals, int width)
{
    std::string text = formatted(value, std::chars_format::fixed, decimals);
    // Padding goes on the left and longer text is never cut: with 8 decimals and width 10, 0.5
    // fills the width exactly and -0.5 takes 11 characters.
    if (int(text.size()) < width)
        text.insert(0, std::size_t(width) - text.size(), ' ');
    return text;
}

std::string exponentText(double value)
{
    return formatted(value, std::chars_format::scientific, 6);
}

std::string responseRow(ResponseRowFormat format, double x, double y)
{
    switch (format) {
    case ResponseRowFormat::sixDecimalX:
        return fixedText(x, 6) + ", " + fixedText(y, 8, 10) + "\r\n";
    case ResponseRowFormat::exponentY:
        return fixedText(x, 8, 10) + ", " + exponentText(y) + "\r\n";
    case ResponseRowFormat::fixed:
        break;
    }
    return fixedText(x, 8, 10) + ", " + fixedText(y, 8, 10) + "\r\n";
}

std::string sequenceRow(SequenceRowFormat format, int n, double value)
{
    return std::to_string(n) + ", " +
           (format == SequenceRowFormat::exponent ? exponentText(value) : fixedText(value, 8, 10)) + "\r\n";
}

ResponseCsv responseCsv(const double* values, int first, int last, int points, ResponseRowFormat format, double span)
{
    ResponseCsv csv;
    csv.format = format;
    for (int k = first; k <= last; ++k) {
        // The product comes before the division: k = 175 of 350 points with span 0.5 gives
        // 87.5/350 = 0.25.
        csv.x.push_back((span * k) / points);
        csv.y.push_back(values[k]);
    }
    return csv;
}

SequenceCsv sequenceCsv(const double* values, int count, SequenceRowFormat format)
{
    SequenceCsv csv;
    csv.format = format;
    csv.values.assign(values, values + count);
    return csv;
}

std::optional<std::string> textOf(const ResponseCsv& csv)
{
    // The loop indexes y by the size of x, so the lengths must agree first.
    if (csv.x.size() != csv.y.size())
        return std::nullopt;
    std::string text;
    for (std::size_t k = 0; k < csv.x.size(); ++k) {
        if (!finite(csv.x[k]) || !finite(csv.y[k]))
            return std::nullopt;
        text += responseRow(csv.format, csv.x[k], csv.y[k]);
    }
    return text;
}

std::optional<std::string> textOf(const SequenceCsv& csv)
{
    std::string text;
    for (std::size_t n = 0; n < csv.values.size(); ++n) {
        // One bad value discards the rows already built, so a partial text is never returned.
        if (!finite(csv.values[n]))
            return std::nullopt;
        text += sequenceRow(csv.format, int(n), csv.values[n]);
    }
    return text;
}

}  // namespace dsp
