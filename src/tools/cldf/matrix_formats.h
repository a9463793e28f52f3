// The distance matrix as tree and network programs and table readers read
// it: PHYLIP (relaxed, or the classic strict layout of 10-byte names),
// NEXUS (a TAXA and a DISTANCES block), a labelled square table, and one
// row per language pair. The labels are given already made safe for the
// format (tools/common/labels.h), one per row of the matrix.
#pragma once
#include <string>
#include <vector>

#include "tools/cldf/matrix_record.h"

namespace varlune {

enum class MatrixFormat { phylip, phylipStrict, nexus, square, pairs };

// The number of languages, then one row per language: its label padded to
// at least 10 bytes and a space, then its distances with 4 decimals, so
// that PHYLIP's own programs (which read 10 bytes of name) read it whenever
// the labels fit in 10 bytes, and relaxed readers always. Strict: every
// label within 10 bytes, padded to them.
// REQUIRES: no distance missing (PHYLIP has no missing value).
std::string phylipText(const DistanceMatrix& matrix, const std::vector<std::string>& labels);

// `#NEXUS`, the TAXA block and the DISTANCES block (both triangles, the
// diagonal, labels on the left). NEXUS readers take no missing distance
// (phangorn's read.nexus.dist reads every cell as a number), so the caller
// leaves out the languages that miss one; one that is left is written `?`.
std::string nexusText(const DistanceMatrix& matrix, const std::vector<std::string>& labels);

// A header of an empty cell and the labels, then per language its label and
// its distances; a missing distance is an empty cell.
std::string squareText(const DistanceMatrix& matrix, const std::vector<std::string>& labels);

// A header, then one row per language pair: the two labels, shared meanings,
// related, unsure, not related, distance; with `withExpert` also the
// experts' cognate pairs and their distance; with `withPValue` last the p of
// Kessler's test, p_value. A missing distance or p is empty.
std::string pairsText(const LanguagePairTable& table, const std::vector<std::string>& labels,
                      bool withExpert, bool withPValue = false);

// The full names of a strict PHYLIP file: its name, the language's ID and name.
std::string phylipNamesText(const std::vector<std::string>& phylipNames,
                            const LanguagePairTable& table);

// A distance with 4 decimals.
std::string distanceText(double distance);

}  // namespace varlune
