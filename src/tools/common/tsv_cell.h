// A cell of a tab-separated table as CSV and TSV readers read it with their
// default settings (Python's csv with a tab delimiter, pandas, R's
// read.delim, DendroPy): the text as it is, unless it holds a tab, a line
// break or a double quote; then in double quotes, each quote doubled. Every
// table the tools write makes its cells here, and `varlune-report` reads
// them back with the CSV reader (cldf/csv_table.h).
#pragma once
#include <string>
#include <string_view>

namespace varlune {

void appendTsvCell(std::string& out, std::string_view text);
std::string tsvCell(std::string_view text);

}  // namespace varlune
