/*
 * Compares an exported response with a reference row by row, one loop serving both the linear and
 * the decibel form. The combined check runs both and then wants identical x columns, without a
 * tolerance.
 */
#include "response_export.h"

#include <gtest/gtest.h>

#include <cmath>

namespace testsupport {

namespace {

void expectExport(const CsvColumns& csv, const std::vector<double>& reference, const ResponseExportCheck& check,
                  bool decibels)
{
    ASSERT_EQ(csv.y.size(), reference.size());
    // The rows enclose one step fewer than their number: with 501 rows and a span of 0.5, row 250
    // stands at 250 * 0.5 / 500 = 0.25.
    const double points = double(reference.size() - 1);
    for (std::size_t k = 0; k < reference.size(); ++k) {
        const double r = reference[k];
        ASSERT_NEAR(csv.x[k], k * check.span / points, check.xTolerance) << "row " << k;
        if (!decibels) {
            ASSERT_NEAR(csv.y[k], r, check.linear(r)) << "row " << k;
            continue;
        }
        const double expected = r == 0 && check.zeroDecibels ? *check.zeroDecibels : 20 * std::log10(r);
        ASSERT_NEAR(csv.y[k], expected, check.decibels(r)) << "row " << k;
    }
}

}  // namespace

void expectLinearExport(const CsvColumns& csv, const std::vector<double>& reference, const ResponseExportCheck& check)
{
    expectExport(csv, reference, check, false);
}

void expectDecibelExport(const CsvColumns& csv, const std::vector<double>& reference, const ResponseExportCheck& check)
{
    expectExport(csv, reference, check, true);
}

void expectAmplitudeExports(const CsvColumns& linear, const CsvColumns& decibel, const std::vector<double>& reference,
                            const ResponseExportCheck& check)
{
    expectLinearExport(linear, reference, check);
    // A fatal assertion in the linear check returns from its helper alone, so this check still
    // runs.
    expectDecibelExport(decibel, reference, check);
    EXPECT_EQ(decibel.x, linear.x);
}

}  // namespace testsupport
