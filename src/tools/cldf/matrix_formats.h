// The distance matrix as tree and network programs read it: relaxed PHYLIP,
// NEXUS (a TAXA and a DISTANCES block), and one TSV row per language pair.
#pragma once
#include <string>

#include "tools/cldf/matrix_record.h"

namespace varlune {

enum class MatrixFormat { phylip, nexus, tsv };

// The number of languages, then one row per language: its label and its
// distances with 4 decimals. PHYLIP has no missing value and splits a row at
// blanks, so a missing distance or a label with a blank or a control
// character is refused: false, with the reason in *err.
bool phylipText(const DistanceMatrix& matrix, std::string& text, std::string* err);

// `#NEXUS`, the TAXA block and the DISTANCES block (both triangles, the
// diagonal, labels on the left); a missing distance is `?`. A label that is
// not one plain NEXUS word is quoted.
std::string nexusText(const DistanceMatrix& matrix);

// A header, then one row per language pair: the two IDs, shared meanings,
// related, unsure, not related, distance; with `withExpert` also the
// experts' cognate pairs and their distance; with `withPValue` last the p of
// Kessler's test, p_value. A missing distance or p is empty.
std::string tsvText(const LanguagePairTable& table, bool withExpert, bool withPValue = false);

// A label as one NEXUS word: as it is when it is made of letters, digits,
// `_` and `.`, otherwise in single quotes with each quote doubled.
std::string nexusLabel(const std::string& label);

// A distance with 4 decimals.
std::string distanceText(double distance);

}  // namespace varlune
