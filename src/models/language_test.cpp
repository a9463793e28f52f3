#include "models/language_test.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>

namespace varlune {

namespace {

constexpr double neverCounted = std::numeric_limits<double>::infinity();

// The shuffled pairs' scores by the lengths of their two words: cell
// (a, b) holds those of a first word of a letters and a second of b (in no
// order), with a table of sums to count any rectangle of cells at once.
struct LengthCells {
  std::size_t rows = 0;     // first-word lengths 0 .. rows - 1
  std::size_t columns = 0;  // second-word lengths 0 .. columns - 1
  std::vector<std::size_t> starts;  // cell c's scores: [starts[c], starts[c + 1])
  std::vector<double> scores;
  std::vector<std::size_t> sums;  // (rows + 1) x (columns + 1): pairs above and left
  std::vector<double> thresholds;  // per cell once found; NaN before
};

std::size_t cellOf(const LengthCells& cells, int first, int second) {
  return static_cast<std::size_t>(first) * cells.columns + static_cast<std::size_t>(second);
}

int partnerLength(const PermutationNull& null, const WordLengths& lengths, std::size_t slot) {
  return lengths.second[static_cast<std::size_t>(null.partners[slot])];
}

LengthCells lengthCellsOf(const PermutationNull& null, const WordLengths& lengths) {
  LengthCells cells;
  for (int length : lengths.first) cells.rows = std::max(cells.rows, static_cast<std::size_t>(length) + 1);
  for (int length : lengths.second)
    cells.columns = std::max(cells.columns, static_cast<std::size_t>(length) + 1);
  const std::size_t pairs = static_cast<std::size_t>(null.wordPairs);
  std::vector<std::size_t> counts(cells.rows * cells.columns, 0);
  for (std::size_t slot = 0; slot < null.scores.size(); ++slot)
    ++counts[cellOf(cells, lengths.first[slot % pairs], partnerLength(null, lengths, slot))];
  cells.starts.assign(counts.size() + 1, 0);
  for (std::size_t c = 0; c < counts.size(); ++c) cells.starts[c + 1] = cells.starts[c] + counts[c];
  cells.scores.resize(null.scores.size());
  std::vector<std::size_t> next(cells.starts.begin(), cells.starts.end() - 1);
  for (std::size_t slot = 0; slot < null.scores.size(); ++slot) {
    const std::size_t cell = cellOf(cells, lengths.first[slot % pairs], partnerLength(null, lengths, slot));
    cells.scores[next[cell]++] = null.scores[slot];
  }
  const std::size_t width = cells.columns + 1;
  cells.sums.assign((cells.rows + 1) * width, 0);
  for (std::size_t a = 0; a < cells.rows; ++a) {
    for (std::size_t b = 0; b < cells.columns; ++b) {
      cells.sums[(a + 1) * width + b + 1] = counts[a * cells.columns + b] +
                                            cells.sums[a * width + b + 1] +
                                            cells.sums[(a + 1) * width + b] -
                                            cells.sums[a * width + b];
    }
  }
  cells.thresholds.assign(counts.size(), std::numeric_limits<double>::quiet_NaN());
  return cells;
}

// Rows [top, bottom) and columns [left, right) of the cells.
struct Rectangle {
  std::size_t top = 0, bottom = 0, left = 0, right = 0;
};

std::size_t pairsIn(const LengthCells& cells, const Rectangle& area) {
  const std::size_t width = cells.columns + 1;
  return cells.sums[area.bottom * width + area.right] - cells.sums[area.top * width + area.right] -
         cells.sums[area.bottom * width + area.left] + cells.sums[area.top * width + area.left];
}

// The lengths within `radius` letters of (first, second).
Rectangle around(const LengthCells& cells, std::size_t first, std::size_t second,
                 std::size_t radius) {
  return {first > radius ? first - radius : 0, std::min(cells.rows, first + radius + 1),
          second > radius ? second - radius : 0, std::min(cells.columns, second + radius + 1)};
}

bool coversAll(const LengthCells& cells, const Rectangle& area) {
  return area.top == 0 && area.left == 0 && area.bottom == cells.rows &&
         area.right == cells.columns;
}

// The most shuffled pairs that may score at least as high as a pair for its
// p, (1 + those) / (1 + size), to stay below the level; -1 when none may.
long mostAtLeast(std::size_t size, double level) {
  const double bound = level * (1.0 + static_cast<double>(size));
  long most = static_cast<long>(std::ceil(bound)) - 2;
  while (1.0 + static_cast<double>(most + 1) < bound) ++most;
  while (most >= 0 && !(1.0 + static_cast<double>(most) < bound)) --most;
  return most;
}

// The score a pair of these lengths must exceed to count: the (most + 1)th
// highest of the shuffled pairs it is read against.
double thresholdOf(LengthCells& cells, std::size_t first, std::size_t second, double level,
                   std::vector<double>& gathered) {
  double& threshold = cells.thresholds[first * cells.columns + second];
  if (!std::isnan(threshold)) return threshold;
  const auto fewest = static_cast<std::size_t>(std::ceil(1.0 / level - 1e-9));
  Rectangle area = around(cells, first, second, 0);
  for (std::size_t radius = 1; pairsIn(cells, area) < fewest && !coversAll(cells, area); ++radius)
    area = around(cells, first, second, radius);
  const std::size_t size = pairsIn(cells, area);
  const long most = mostAtLeast(size, level);
  if (most < 0) return threshold = neverCounted;
  const auto rank = static_cast<std::size_t>(most) + 1;  // from the top
  if (area.bottom - area.top == 1 && area.right - area.left == 1) {
    // The cell alone: found in place, which leaves its scores as they were
    // but for their order.
    const auto cell = cells.scores.begin() +
                      static_cast<std::ptrdiff_t>(cells.starts[first * cells.columns + second]);
    const auto place = cell + static_cast<std::ptrdiff_t>(size - rank);
    std::nth_element(cell, place, cell + static_cast<std::ptrdiff_t>(size));
    return threshold = *place;
  }
  gathered.clear();
  for (std::size_t a = area.top; a < area.bottom; ++a) {
    const std::size_t from = cells.starts[a * cells.columns + area.left];
    const std::size_t to = cells.starts[a * cells.columns + area.right];
    gathered.insert(gathered.end(), cells.scores.begin() + static_cast<std::ptrdiff_t>(from),
                    cells.scores.begin() + static_cast<std::ptrdiff_t>(to));
  }
  const auto place = gathered.begin() + static_cast<std::ptrdiff_t>(size - rank);
  std::nth_element(gathered.begin(), place, gathered.end());
  return threshold = *place;
}

}  // namespace

double lengthConditionedLanguagePValue(const PermutationNull& null,
                                       const std::vector<double>& realScores,
                                       const WordLengths& lengths, double level) {
  if (null.permutations == 0 || null.scores.empty()) return std::numeric_limits<double>::quiet_NaN();
  LengthCells cells = lengthCellsOf(null, lengths);
  std::vector<double> gathered;
  const std::size_t pairs = static_cast<std::size_t>(null.wordPairs);
  int realCount = 0;
  for (std::size_t i = 0; i < pairs; ++i) {
    const auto first = static_cast<std::size_t>(lengths.first[i]);
    const auto second = static_cast<std::size_t>(lengths.second[i]);
    realCount += realScores[i] > thresholdOf(cells, first, second, level, gathered);
  }
  int asMany = 0;
  for (std::size_t k = 0; k < static_cast<std::size_t>(null.permutations); ++k) {
    int count = 0;
    for (std::size_t i = 0; i < pairs; ++i) {
      const std::size_t slot = k * pairs + i;
      const auto first = static_cast<std::size_t>(lengths.first[i]);
      const auto second = static_cast<std::size_t>(partnerLength(null, lengths, slot));
      count += null.scores[slot] > thresholdOf(cells, first, second, level, gathered);
    }
    asMany += count >= realCount;
  }
  return (1.0 + asMany) / (1.0 + null.permutations);
}

}  // namespace varlune
