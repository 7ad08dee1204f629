// Numbers to text and back, with a decimal point whatever the locale: the
// forms every typed value and every number label of the programs go through.
// Plain C++ on UTF-8 strings; the platform's text conversions wrap these.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace platform::base {

// 15 significant digits, general format, trailing zeros trimmed; exponent form
// ("1E-6", "1.5E15") below 1e-5 and from 1e15 in magnitude; "0" for zero of
// either sign; "NAN", "INF" and "-INF" for the values that are no numbers.
std::string floatToText(double value);

// Patterns of the form "0", "0.##", "0.###", "0.0", "0.########", "#0.00":
// '0' is a digit always written, '#' a digit written only when it is not a
// trailing zero after the point; text before and after the digits is copied.
// Rounds half away from zero on the value's decimal form (18 significant
// digits), so formatFloat("0.##", 0.125) == "0.13". A result that rounds to
// zero carries no minus sign. Values from 1e18 in magnitude, and an empty
// pattern, give floatToText.
std::string formatFloat(std::string_view pattern, double value);

// A well-formed decimal number: optional blanks (space, tab) around it, an
// optional sign, digits with an optional point (at least one digit), an
// optional exponent. The nearest double; a value too small for a double is
// zero. Nothing for any other text, for inf and nan, and for a value too
// large for a double.
std::optional<double> parseFloat(std::string_view text);

// A decimal integer in the 32-bit range: optional blanks around it, an
// optional sign, digits. Nothing for any other text.
std::optional<int> parseInt(std::string_view text);

}  // namespace platform::base
