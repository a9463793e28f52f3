// Readers of the matrix formats, for tests: each reads a file back the way a
// tree program would and checks its structure on the way.
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "tools/cldf/matrix_record.h"

namespace varlune::testing {

// Relaxed PHYLIP: the count, then per row a name and that many numbers.
bool parsePhylip(const std::string& text, DistanceMatrix& matrix, std::string* err);

// NEXUS: a TAXA block (NTAX, TAXLABELS) and a DISTANCES block (NTAX, FORMAT
// TRIANGLE=BOTH DIAGONAL LABELS=LEFT, MATRIX with `?` for a missing value)
// whose row labels are the taxa in order. Words may be quoted ('a''b').
bool parseNexus(const std::string& text, DistanceMatrix& matrix, std::string* err);

// A TSV file: its rows (the header is row 0), quoted cells read back.
std::vector<std::vector<std::string>> parseTsv(const std::string& text);

}  // namespace varlune::testing
