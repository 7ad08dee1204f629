// Reading back the text files that the programs export: the bytes as text,
// and the rows of a two-column CSV export ("x, y" with CR LF line ends).
#pragma once

#include <string>
#include <vector>

namespace testsupport {

std::string textOf(const std::vector<unsigned char>& bytes);

// The rows of a CSV export (without their line ends) and the two numbers of
// each, split at the comma.
struct CsvColumns {
    std::vector<std::string> rows;
    std::vector<double> x, y;
};
CsvColumns csvColumns(const std::string& text);

}  // namespace testsupport
