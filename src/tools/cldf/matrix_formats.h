// The distance matrix as tree and network programs and table readers read
// it: PHYLIP (relaxed, or the classic strict layout of 10-byte names),
// NEXUS (a TAXA and a DISTANCES block), a labelled square table, and one
// row per language pair. The labels are given already made safe for the
// format (tools/common/labels.h), one per row of the matrix.
//
// Each format is written as its head, one row per language (or per pair)
// and its tail, so that a matrix too large to hold as text is written row
// by row as its rows are computed; the whole texts below are made the same
// way.
#pragma once
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "tools/cldf/matrix_record.h"

namespace varlune {

enum class MatrixFormat { phylip, phylipStrict, nexus, square, pairs };

// The distance between the languages at two places of the matrix written
// (0 on the diagonal), none where it is missing.
using DistanceLookup = std::function<std::optional<double>(std::size_t, std::size_t)>;

// A square format's rows: the labels written, one per row, and the places
// they stand for in the lookup (the same places are the columns).
struct MatrixLayout {
  MatrixFormat format = MatrixFormat::phylip;
  std::vector<std::string> labels;
  std::vector<std::size_t> places;
  std::size_t labelWidth = 0;
};
// REQUIRES: not the pairs format; as many places as labels.
MatrixLayout matrixLayoutOf(MatrixFormat format, std::vector<std::string> labels,
                            std::vector<std::size_t> places);
std::string matrixHead(const MatrixLayout& layout);
// Appends row `row` (from 0) of the layout.
void appendMatrixRow(std::string& text, const MatrixLayout& layout, std::size_t row,
                     const DistanceLookup& distance);
std::string matrixTail(const MatrixLayout& layout);

// The pairs format: a header, then one row per language pair: pair `pair`
// of the table, its distance the pair's (pairDistance); with `withPValue`
// last the p of Kessler's test, p_value, empty for none.
std::string pairsHead(bool withExpert, bool withPValue);
void appendPairsRow(std::string& text, const std::string& firstLabel,
                    const std::string& secondLabel, const LanguagePairTable& table,
                    std::size_t pair, bool withExpert, bool withPValue);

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
void appendDistanceText(std::string& text, double distance);

}  // namespace varlune
