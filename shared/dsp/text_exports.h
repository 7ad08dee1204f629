// The text layouts that the plot programs export: a response over frequency
// (ResponseCsv) and a sequence over a sample index (SequenceCsv). One row a
// line, each ending in CR LF, no header; numbers are written as the C
// library's printf writes them in the "C" locale, whatever the process
// locale is.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace dsp {

// printf's "%<width>.<decimals>f" and "%e" in the "C" locale.
std::string fixedText(double value, int decimals, int width = 0);
std::string exponentText(double value);

// The row formats of a response: x, a comma and one blank, y.
enum class ResponseRowFormat {
    fixed,        // "%10.8f, %10.8f"
    sixDecimalX,  // "%f, %10.8f"
    exponentY,    // "%10.8f, %e"
};

// The row formats of a sequence: the index, a comma and one blank, the value.
enum class SequenceRowFormat {
    fixed,     // "%d, %10.8f"
    exponent,  // "%d, %e"
};

struct ResponseCsv {
    ResponseRowFormat format = ResponseRowFormat::fixed;
    std::vector<double> x;
    std::vector<double> y;  // as many as x
};

struct SequenceCsv {
    SequenceRowFormat format = SequenceRowFormat::fixed;
    std::vector<double> values;  // row n holds n and values[n]
};

// The rows k = first .. last of a response sampled on k = 0 .. points:
// x = (span·k)/points, which is the normalised frequency (k·0.5)/points for
// the usual span 0.5 (fs·0.5 gives it in the user's unit), and y = values[k].
ResponseCsv responseCsv(const double* values, int first, int last, int points,
                        ResponseRowFormat format = ResponseRowFormat::fixed, double span = 0.5);

// count values as the rows n = 0 .. count - 1.
SequenceCsv sequenceCsv(const double* values, int count, SequenceRowFormat format = SequenceRowFormat::fixed);

// One row with its line end.
std::string responseRow(ResponseRowFormat format, double x, double y);
std::string sequenceRow(SequenceRowFormat format, int n, double value);

// The whole file, or nothing when a value is not finite (no "inf" or "nan"
// is ever written) or the columns differ in length.
std::optional<std::string> textOf(const ResponseCsv& csv);
std::optional<std::string> textOf(const SequenceCsv& csv);

}  // namespace dsp
