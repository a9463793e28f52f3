// Tab-separated text read back as a CSV reader with a tab delimiter reads
// it: rows of cells, a cell in double quotes holding tabs, line breaks and
// doubled quotes. A reader of its own, so that the tests check the tools'
// tables against the format rather than against the tools' own reader.
#pragma once
#include <string>
#include <vector>

namespace varlune::testing {

// Every row, the header first; an empty last line is no row.
std::vector<std::vector<std::string>> tsvRows(const std::string& text);

}  // namespace varlune::testing
