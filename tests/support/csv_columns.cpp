/*
 * Turns exported bytes into text and splits that text into rows and number pairs, keeping the
 * three vectors of CsvColumns equally long.
 */
#include "csv_columns.h"

namespace testsupport {

std::string textOf(const std::vector<unsigned char>& bytes)
{
    return std::string(bytes.begin(), bytes.end());
}

CsvColumns csvColumns(const std::string& text)
{
    CsvColumns c;
    std::size_t at = 0;
    while (at < text.size()) {
        std::size_t end = text.find("\r\n", at);
        // A last row without a line end runs to the end of the text.
        if (end == std::string::npos)
            end = text.size();
        const std::string row = text.substr(at, end - at);
        const std::size_t comma = row.find(',');
        c.rows.push_back(row);
        c.x.push_back(std::stod(row.substr(0, comma)));
        // stod skips the blank after the comma; a row without a comma gets 0 for y.
        c.y.push_back(comma == std::string::npos ? 0.0 : std::stod(row.substr(comma + 1)));
        at = end + 2;
    }
    return c;
}

}  // namespace testsupport
