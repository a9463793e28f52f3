// The outcome of comparing every two languages of a dataset: per language
// pair the counts of verdicts (and of the experts' judgements), and the
// distance matrices made from them.
#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace varlune {

// What the comparison of two languages counts over their shared meanings,
// small, since a matrix keeps one for every pair: every count is at most
// the shared meanings, and two lists share at most the 32767 words a list
// holds (a pair that shares more cannot be compared).
struct LanguagePairCounts {
  std::uint16_t sharedMeanings = 0;  // meanings both languages have a non-empty form for
  // Under program: word pairs whose relatedness is above 10, from -10 to 10,
  // below -10. Under another model: judged related by it, none, the rest.
  std::uint16_t related = 0;
  std::uint16_t unsure = 0;
  std::uint16_t notRelated = 0;
  // Of the shared meanings, those whose two forms both carry an expert
  // cognate judgement, and those of them whose forms share a cognate set.
  std::uint16_t judgedMeanings = 0;
  std::uint16_t cognatePairs = 0;
};

// 1 - related / shared; none when the languages share no meaning.
std::optional<double> programDistance(const LanguagePairCounts& counts);
// 1 - cognate pairs / judged meanings; none without a judged meaning.
std::optional<double> expertDistance(const LanguagePairCounts& counts);

// Every two languages, in the order (0,1), (0,2), ..., (0,n-1), (1,2), ...
struct LanguagePairTable {
  std::vector<std::string> languages;  // language IDs
  std::vector<std::string> names;      // their names; the ID where a language has none
  std::vector<LanguagePairCounts> pairs;
  // Per pair under a calibrated model, Kessler's p that the languages are
  // related by chance (none without two shared meanings); empty otherwise.
  std::vector<std::optional<double>> languagePValues;
  // Per pair under a calibrated model, its own distance of the languages
  // (models/language_distance.h; none without a shared meaning); empty
  // otherwise.
  std::vector<std::optional<double>> modelDistances;
};

// The distance of pair `index` of the table: the model's own where it gives
// one, else the program's.
std::optional<double> pairDistance(const LanguagePairTable& table, std::size_t index);

std::size_t languagePairCount(std::size_t languageCount);
// REQUIRES: first < second < languageCount.
std::size_t languagePairIndex(std::size_t languageCount, std::size_t first,
                              std::size_t second);

// A square matrix of distances; the diagonal is 0, a missing cell is none.
struct DistanceMatrix {
  std::vector<std::string> labels;
  std::vector<std::optional<double>> cells;  // [row * size + column]
};

enum class DistanceKind { program, expert };
DistanceMatrix distanceMatrixOf(const LanguagePairTable& table, DistanceKind kind);
std::optional<double> distanceAt(const DistanceMatrix& matrix, std::size_t row,
                                 std::size_t column);

// A pair of languages whose distance is missing, by their labels.
struct MissingDistance {
  std::string first;
  std::string second;
};
std::vector<MissingDistance> missingDistances(const DistanceMatrix& matrix);

// The missing distances of the table's pairs, in table order, without
// making the matrix: how many, and the first `named` of them by ID. Known
// from the shared and judged meanings alone: a model's distance is missing
// just where no meaning is shared.
struct MissingPairs {
  std::size_t count = 0;
  std::vector<MissingDistance> first;
};
MissingPairs missingPairs(const LanguagePairTable& table, DistanceKind kind, std::size_t named);
// The distance of two languages of the table by their places (0 for one
// with itself): their pair's (pairDistance), or the experts'.
std::optional<double> tableDistance(const LanguagePairTable& table, DistanceKind kind,
                                    std::size_t row, std::size_t column);

// The rows to leave out of the matrices so that none of them misses a
// distance: again and again the row that misses the most (the later of
// equals), until none misses any. In row order.
// REQUIRES: the matrices have the same labels.
std::vector<std::size_t> rowsToLeaveOut(const std::vector<const DistanceMatrix*>& matrices);
// The same for a square of `size` rows, `missing(row, column)` saying
// where a distance is missing in any of them.
std::vector<std::size_t> rowsToLeaveOut(
    std::size_t size, const std::function<bool(std::size_t, std::size_t)>& missing);
// The matrix without those rows and their columns.
DistanceMatrix withoutRows(const DistanceMatrix& matrix, const std::vector<std::size_t>& rows);
// The labels without those rows.
std::vector<std::string> withoutRows(const std::vector<std::string>& labels,
                                     const std::vector<std::size_t>& rows);

// The Pearson correlation of the two matrices over every language pair that
// has both distances; none for fewer than two such pairs or when either
// side does not vary. REQUIRES: both matrices have the same labels.
struct MatrixCorrelation {
  std::optional<double> pearson;
  std::size_t pairsUsed = 0;
};
MatrixCorrelation correlateMatrices(const DistanceMatrix& first,
                                    const DistanceMatrix& second);
// The same of the pairs' distances (pairDistance) and the experts', without
// making either matrix.
MatrixCorrelation correlateTable(const LanguagePairTable& table);

// The Pearson correlation of two equally long series; none for fewer than
// two values or when either series is constant.
std::optional<double> pearsonCorrelation(const std::vector<double>& x,
                                         const std::vector<double>& y);

}  // namespace varlune
