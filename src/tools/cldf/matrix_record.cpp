/*
 * Turns the verdict counts of a language pair table into distances, and those into square
 * matrices, lists of missing pairs and correlations. A distance is a share of meanings not found
 * related, and it is none rather than a number when there was nothing to count. The table keeps
 * each pair once, so languagePairIndex ties a pair of rows to its place, and the loops here that
 * count an index along must walk in that same order. Matrices hold both halves and the diagonal
 * instead. The functions that work on the table directly give their answers without the memory of
 * a matrix.
 */
#include "tools/cldf/matrix_record.h"

#include <algorithm>
#include <cmath>

namespace varlune {

namespace {

// With 3 found out of 4 the result is 0.25, and with none found it is 1. An empty base gives none,
// which keeps "nothing to compare" apart from a distance of 0 and avoids dividing by zero.
std::optional<double> shareNotFound(int found, int outOf) {
  if (outOf <= 0) return std::nullopt;
  return 1.0 - static_cast<double>(found) / static_cast<double>(outOf);
}

// The Pearson correlation of n pairs given by `pairs(visit)`, which calls
// visit(x, y) for each in order, twice: read once for the means and once
// for the deviations, so that no series need be held. Constancy is tested on
// the values themselves: a mean of equal values need not equal them
// exactly, and the rounding would pass for variation.
template <typename Pairs>
std::optional<double> pearsonOfPairs(std::size_t n, const Pairs& pairs) {
  // n must be the number of times `pairs` calls visit, because the means are divided by it and not
  // by a count made here.
  if (n < 2) return std::nullopt;
  bool first = true;
  double firstX = 0;
  double firstY = 0;
  bool constantX = true;
  bool constantY = true;
  double meanX = 0;
  double meanY = 0;
  pairs([&](double x, double y) {
    if (first) {
      firstX = x;
      firstY = y;
      first = false;
    }
    constantX = constantX && x == firstX;
    constantY = constantY && y == firstY;
    meanX += x;
    meanY += y;
  });
  // A side that does not vary has no correlation, so the second reading is spared.
  if (constantX || constantY) return std::nullopt;
  meanX /= static_cast<double>(n);
  meanY /= static_cast<double>(n);
  // Deviations from the means, so that values close together lose no digits.
  double sumXY = 0;
  double sumXX = 0;
  double sumYY = 0;
  // For x = 1, 2, 3 and y = 2, 4, 6 the means are 2 and 4, the sums are XY 4, XX 2 and YY 8, and
  // the result is 4 / sqrt(16) = 1.
  pairs([&](double x, double y) {
    const double dx = x - meanX;
    const double dy = y - meanY;
    sumXY += dx * dy;
    sumXX += dx * dx;
    sumYY += dy * dy;
  });
  // Values that differ by very little can have squares that round to 0, so this is tested besides
  // constancy, before the division.
  if (sumXX <= 0 || sumYY <= 0) return std::nullopt;
  return sumXY / std::sqrt(sumXX * sumYY);
}

// Every pair of the table with both distances, in table order.
template <typename Visit>
void forBothDistances(const LanguagePairTable& table, const Visit& visit) {
  // Pairs lacking either distance are skipped without a visit. Nothing is stored, so each call
  // works the distances out again, and on an unchanged table it visits the same pairs in the same
  // order, as pearsonOfPairs needs.
  for (std::size_t pair = 0; pair < table.pairs.size(); ++pair) {
    const std::optional<double> a = pairDistance(table, pair);
    const std::optional<double> b = expertDistance(table.pairs[pair]);
    if (a && b) visit(*a, *b);
  }
}

}  // namespace

std::optional<double> programDistance(const LanguagePairCounts& counts) {
  return shareNotFound(counts.related, counts.sharedMeanings);
}

// A filled modelDistances decides alone: where the model's entry is none, the result stays none
// and the program's counts are not used in its stead.
std::optional<double> pairDistance(const LanguagePairTable& table, std::size_t index) {
  if (index < table.modelDistances.size()) return table.modelDistances[index];
  return programDistance(table.pairs[index]);
}

std::optional<double> expertDistance(const LanguagePairCounts& counts) {
  return shareNotFound(counts.cognatePairs, counts.judgedMeanings);
}

std::size_t languagePairCount(std::size_t languageCount) {
  return languageCount < 2 ? 0 : languageCount * (languageCount - 1) / 2;
}

// Takes the pairs of the rows before `first` and adds the place within the row. For 5 languages
// the pair (2,4) has 4 + 3 = 7 pairs before its row and is second in it, so its index is 8. With
// first >= second the unsigned subtraction would wrap or the index would name another pair.
std::size_t languagePairIndex(std::size_t languageCount, std::size_t first,
                              std::size_t second) {
  // Rows 0..first-1 hold (n-1) + (n-2) + ... + (n-first) pairs.
  const std::size_t before = first * (2 * languageCount - first - 1) / 2;
  return before + (second - first - 1);
}

// Works out each pair once and writes it to both halves, so the matrix is symmetric. The table
// must hold an entry for every two of its languages.
DistanceMatrix distanceMatrixOf(const LanguagePairTable& table, DistanceKind kind) {
  const std::size_t size = table.languages.size();
  DistanceMatrix matrix;
  matrix.labels = table.languages;
  // The zeros remain only on the diagonal, since the loops below overwrite every other cell, with
  // none where a distance is missing.
  matrix.cells.assign(size * size, 0.0);
  for (std::size_t first = 0; first < size; ++first) {
    for (std::size_t second = first + 1; second < size; ++second) {
      const std::size_t index = languagePairIndex(size, first, second);
      const std::optional<double> distance = kind == DistanceKind::program
                                                 ? pairDistance(table, index)
                                                 : expertDistance(table.pairs[index]);
      matrix.cells[first * size + second] = distance;
      matrix.cells[second * size + first] = distance;
    }
  }
  return matrix;
}

// Row and column must both be below the number of labels; they are not checked here.
std::optional<double> distanceAt(const DistanceMatrix& matrix, std::size_t row,
                                 std::size_t column) {
  return matrix.cells[row * matrix.labels.size() + column];
}

// Looks at the upper half only, so that a pair is named once and not again with its languages
// swapped.
std::vector<MissingDistance> missingDistances(const DistanceMatrix& matrix) {
  std::vector<MissingDistance> missing;
  const std::size_t size = matrix.labels.size();
  for (std::size_t first = 0; first < size; ++first) {
    for (std::size_t second = first + 1; second < size; ++second) {
      if (!distanceAt(matrix, first, second))
        missing.push_back({matrix.labels[first], matrix.labels[second]});
    }
  }
  return missing;
}

std::vector<std::size_t> rowsToLeaveOut(const std::vector<const DistanceMatrix*>& matrices) {
  // front() below needs at least one matrix.
  if (matrices.empty()) return {};
  return rowsToLeaveOut(matrices.front()->labels.size(), [&](std::size_t row, std::size_t column) {
    for (const DistanceMatrix* matrix : matrices)
      if (!distanceAt(*matrix, row, column)) return true;
    return false;
  });
}

// Drops one row per round and counts afresh, since a dropped row also takes its gaps out of the
// others. If only the pair (0,1) of three rows is missing, rows 0 and 1 both miss one, row 1 goes
// as the later, and the next round finds nothing more. The callback is asked for both orders of a
// pair and for the diagonal, so it should be symmetric and say false for a row with itself.
std::vector<std::size_t> rowsToLeaveOut(
    std::size_t size, const std::function<bool(std::size_t, std::size_t)>& missingAt) {
  std::vector<bool> out(size, false);
  for (;;) {
    // `size` is no row's number and so stands for "no row misses any", which ends the rounds.
    // Otherwise a round takes one row out, so there are at most `size` rounds that do.
    std::size_t worst = size;
    std::size_t worstMissing = 0;
    for (std::size_t row = 0; row < size; ++row) {
      if (out[row]) continue;
      std::size_t missing = 0;
      for (std::size_t column = 0; column < size; ++column) {
        if (out[column]) continue;
        if (missingAt(row, column)) ++missing;
      }
      // The >= lets a later row win over an earlier one with as many gaps; with > the earlier
      // would go.
      if (missing > 0 && missing >= worstMissing) {
        worst = row;
        worstMissing = missing;
      }
    }
    if (worst == size) break;
    out[worst] = true;
  }
  std::vector<std::size_t> rows;
  for (std::size_t row = 0; row < size; ++row)
    if (out[row]) rows.push_back(row);
  return rows;
}

// `rows` must be in rising order, as rowsToLeaveOut gives it, because it is searched by halving.
std::vector<std::string> withoutRows(const std::vector<std::string>& labels,
                                     const std::vector<std::size_t>& rows) {
  std::vector<std::string> kept;
  for (std::size_t row = 0; row < labels.size(); ++row)
    if (!std::binary_search(rows.begin(), rows.end(), row)) kept.push_back(labels[row]);
  return kept;
}

DistanceMatrix withoutRows(const DistanceMatrix& matrix, const std::vector<std::size_t>& rows) {
  const std::size_t size = matrix.labels.size();
  DistanceMatrix kept;
  kept.labels = withoutRows(matrix.labels, rows);
  for (std::size_t row = 0; row < size; ++row) {
    if (std::binary_search(rows.begin(), rows.end(), row)) continue;
    // Cells are added row by row in the old order, so they fit the [row * size + column] layout
    // with the smaller number of labels.
    for (std::size_t column = 0; column < size; ++column)
      if (!std::binary_search(rows.begin(), rows.end(), column))
        kept.cells.push_back(distanceAt(matrix, row, column));
  }
  return kept;
}

// Reads the upper half only: the lower one would count every pair twice, and the zeros of the
// diagonal would pass for agreement. pairsUsed is reported even where the correlation is none.
MatrixCorrelation correlateMatrices(const DistanceMatrix& first,
                                    const DistanceMatrix& second) {
  std::vector<double> x;
  std::vector<double> y;
  const std::size_t size = first.labels.size();
  for (std::size_t row = 0; row < size; ++row) {
    for (std::size_t column = row + 1; column < size; ++column) {
      const std::optional<double> a = distanceAt(first, row, column);
      const std::optional<double> b = distanceAt(second, row, column);
      if (!a || !b) continue;
      x.push_back(*a);
      y.push_back(*b);
    }
  }
  return {pearsonCorrelation(x, y), x.size()};
}

std::optional<double> pearsonCorrelation(const std::vector<double>& x,
                                         const std::vector<double>& y) {
  if (y.size() != x.size()) return std::nullopt;
  return pearsonOfPairs(x.size(), [&](const auto& visit) {
    for (std::size_t i = 0; i < x.size(); ++i) visit(x[i], y[i]);
  });
}

MatrixCorrelation correlateTable(const LanguagePairTable& table) {
  // The count comes first because pearsonOfPairs needs n before it reads. The table is walked once
  // here and up to twice there, with the same filter, so n matches the visits.
  std::size_t both = 0;
  forBothDistances(table, [&](double, double) { ++both; });
  return {pearsonOfPairs(both, [&](const auto& visit) { forBothDistances(table, visit); }), both};
}

std::optional<double> tableDistance(const LanguagePairTable& table, DistanceKind kind,
                                    std::size_t row, std::size_t column) {
  // A language with itself has no place in the table, and languagePairIndex needs two different
  // rows, so the diagonal is answered first. The order of the two rows is then put right for it.
  if (row == column) return 0.0;
  const std::size_t size = table.languages.size();
  const std::size_t pair = row < column ? languagePairIndex(size, row, column)
                                        : languagePairIndex(size, column, row);
  return kind == DistanceKind::program ? pairDistance(table, pair)
                                       : expertDistance(table.pairs[pair]);
}

// Reads only the counts and no model distance, so it can be asked before the pairs are compared,
// once the shared and judged meanings are filled in. With three pairs missing and `named` 2, the
// count is 3 and two pairs are named.
MissingPairs missingPairs(const LanguagePairTable& table, DistanceKind kind, std::size_t named) {
  MissingPairs missing;
  const std::size_t size = table.languages.size();
  std::size_t index = 0;
  for (std::size_t first = 0; first < size; ++first) {
    for (std::size_t second = first + 1; second < size; ++second, ++index) {
      const LanguagePairCounts& counts = table.pairs[index];
      const bool none = kind == DistanceKind::program ? counts.sharedMeanings == 0
                                                      : counts.judgedMeanings == 0;
      if (!none) continue;
      if (missing.first.size() < named)
        missing.first.push_back({table.languages[first], table.languages[second]});
      ++missing.count;
    }
  }
  return missing;
}

}  // namespace varlune
