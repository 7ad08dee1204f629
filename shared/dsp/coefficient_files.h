// The two filters that travel between programs as text files: a cascade of
// second-order sections with one gain, and the taps of an FIR filter. Both
// files hold one number a line (CR LF line ends), decimal point ".", no
// header; readers accept the numbers separated by any white space.
//
// The parsing and the cascade filter use the C++ library alone; the readers
// and writers of named files are in ui/coefficient_file_io.h.
#pragma once

#include "dsp/second_order.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace dsp {

// The sections of a cascade file are second-order sections as the plot
// programs hold them.
using BiquadSection = SecondOrderSection;

// H(z) = gain · product of the first sectionCount sections.
struct BiquadCascade {
    static constexpr int maxSections = 40;

    int sectionCount = 0;
    double gain = 0.0;
    std::array<BiquadSection, maxSections> sections{};

    bool operator==(const BiquadCascade&) const = default;
};

// The cascade of the gain and the sections in order. More than maxSections
// sections give a count that no file takes (the writers refuse it).
BiquadCascade biquadCascade(double gain, std::span<const BiquadSection> sections);

// y[n] = sum of taps[k]·x[n - k], k = 0 .. order; taps holds order + 1 values.
struct FirCoefficients {
    // The design programs write orders up to 400; a file may ask for ten times
    // that, and nothing more is allocated for it.
    static constexpr int maxOrder = 4000;

    int order = 0;
    std::vector<double> taps;

    bool operator==(const FirCoefficients&) const = default;
};

enum class CoefficientFileError {
    cannotOpen,              // the file could not be opened
    cannotRead,              // reading failed part-way
    empty,                   // nothing, or something that is not a number, where the first number belongs
    damaged,                 // a later number is missing, malformed or not finite; or the file is far too large
    sectionCountOutOfRange,  // a section count outside 1 .. 40
    orderOutOfRange,         // an FIR order below 0 or above FirCoefficients::maxOrder
};

// Either the whole data of a file or why there is none; never part of it.
template <class T>
class CoefficientFileResult {
public:
    CoefficientFileResult(T value) : state_(std::move(value)) {}
    CoefficientFileResult(CoefficientFileError error) : state_(error) {}

    bool ok() const { return std::holds_alternative<T>(state_); }
    explicit operator bool() const { return ok(); }
    // Only when ok() (otherwise std::bad_variant_access).
    const T& value() const { return std::get<T>(state_); }
    T& value() { return std::get<T>(state_); }
    // Only when !ok() (otherwise std::bad_variant_access).
    CoefficientFileError error() const { return std::get<CoefficientFileError>(state_); }

private:
    std::variant<T, CoefficientFileError> state_;
};

// The contents of a cascade file: the section count K as a decimal integer,
// then the gain and, section after section, a0 a1 a2 b1 b2: 2 + 5K numbers.
// Integers such as "1" read as reals; "0.5", "5e-1" and "5.000000e-01" read
// alike; infinities, NaNs and hexadecimal numbers are not accepted. Every item
// must be a number from its first character to the white space that ends it.
// Anything after the last number needed is ignored. Never reads outside
// data .. data + size.
CoefficientFileResult<BiquadCascade> parseBiquadCascade(const char* data, std::size_t size);

// The contents of an FIR coefficient file: the order N as a decimal integer,
// then the N + 1 taps h[0] .. h[N]; the same rules as for a cascade file.
CoefficientFileResult<FirCoefficients> parseFirCoefficients(const char* data, std::size_t size);

// The number forms of the programs that write cascade files. The count is
// always written with "%d".
enum class BiquadFileStyle {
    fixedPoint,          // gain and every coefficient with "%10.8f"
    fixedPointUnitGain,  // the gain as the text "1" (the stored gain is not written), coefficients "%10.8f"
    fixedPointUnitA0,    // gain "%10.8f", a0 as the text "1.0" (the stored a0 is not written), the rest "%10.8f"
    exponent,            // gain and every coefficient with "%e"
};

enum class CoefficientWriteResult {
    written,
    invalid,      // a count or order out of range, a tap count that does not match, or a
                  // number that is not finite: nothing is written and no file is created
    cannotWrite,  // the file could not be created, written or closed
};

// The text of a cascade file in the given style: one number a line, each
// line ending in CR LF, in the "C" locale. Nothing when the count is outside
// 1 .. 40 or a number that is written is not finite.
std::optional<std::string> biquadCascadeText(const BiquadCascade& cascade, BiquadFileStyle style);

// The text of an FIR coefficient file: the order with "%d", the taps with
// "%e", one a line (CR LF). Nothing when the order is out of range, the tap
// count does not match it or a tap is not finite.
std::optional<std::string> firCoefficientText(const FirCoefficients& fir);

// The histories of a cascade run: for each section its current and two
// previous inputs {x0, x1, x2} and outputs {y0, y1, y2}. They carry over from
// one run to the next unless cleared.
struct BiquadHistory {
    std::array<std::array<double, 3>, BiquadCascade::maxSections> inputs{};
    std::array<std::array<double, 3>, BiquadCascade::maxSections> outputs{};

    // Zeroes the rows of the first sectionCount sections.
    void clear(int sectionCount);
};

// Runs the cascade over count samples: each section in direct form I,
// y = a0·x0 + a1·x1 + a2·x2 - b1·y1 - b2·y2 summed in this order in double
// precision (SectionHistory::step), its output the next section's input; the
// last section's output times the gain is stored with wrapToInt16 (truncated,
// wrapped, never saturated). A sum started from 0 gives the same numbers: it
// differs only in the sign of an exact zero, which no sample shows. A cascade
// whose count is outside 1 .. 40 gives silence.
void filterBiquadCascade(const std::int16_t* input, int count, const BiquadCascade& cascade,
                         BiquadHistory& history, std::int16_t* output);

}  // namespace dsp
