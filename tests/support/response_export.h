// The check that many plot-program tests make of a window's response export:
// the CSV holds, one row a point of the window's grid k = 0 .. N, x = k·span/N
// and y the reference response the test computed independently (scipy's
// freqz of the window's filter), as it is or in decibels.
#pragma once

#include "csv_columns.h"

#include <functional>
#include <optional>
#include <vector>

namespace testsupport {

// How far an exported y may stand from the reference value r at its point.
using Tolerance = std::function<double(double r)>;
inline Tolerance within(double absolute)
{
    return [absolute](double) { return absolute; };
}

struct ResponseExportCheck {
    double span = 0.5;  // x of the last row
    double xTolerance = 5e-9;
    Tolerance linear = within(5e-9);
    Tolerance decibels = within(5e-9);
    // What a reference of exactly 0 is written as in decibels, for a window
    // with a floor; otherwise 20·log10(0) is expected.
    std::optional<double> zeroDecibels = std::nullopt;
};

// A linear export: y is the reference.
void expectLinearExport(const CsvColumns& csv, const std::vector<double>& reference,
                        const ResponseExportCheck& check = {});
// A decibel export: y is 20·log10 of the reference.
void expectDecibelExport(const CsvColumns& csv, const std::vector<double>& reference,
                         const ResponseExportCheck& check = {});
// Both exports of one response, whose x columns are the same to the digit.
void expectAmplitudeExports(const CsvColumns& linear, const CsvColumns& decibel, const std::vector<double>& reference,
                            const ResponseExportCheck& check = {});

}  // namespace testsupport
