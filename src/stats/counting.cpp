#include "stats/counting.h"

#include <algorithm>
#include <cstddef>
#include <span>

#include "stats/count_rows.h"
#include "stats/count_grid.h"
#include "text/lines.h"

namespace varlune {

namespace {

// Letters without a place in the table are counted nowhere.
void addPair(CorrespondenceTable& table, Letter row, Letter column) {
  const int rowIndex = letterIndex(table, row);
  const int columnIndex = letterIndex(table, column);
  if (rowIndex < 0 || columnIndex < 0) return;
  ++table.pairCounts[static_cast<std::size_t>(rowIndex) * table.letterCount +
                     columnIndex];
}

// The two aligned strings seen from one of them: `own` holds the letters
// that may face gaps, `other` the letters across; `xIsRow` says whether own
// letters select the table row.
struct AlignedStrings {
  std::span<const Letter> own;
  std::span<const Letter> other;
  std::ptrdiff_t length;
  bool xIsRow;
};

void addAcross(CorrespondenceTable& table, const AlignedStrings& strings,
               Letter x, std::ptrdiff_t position) {
  const Letter y = strings.other[position];
  if (strings.xIsRow)
    addPair(table, x, y);
  else
    addPair(table, y, x);
}

// The letter at k faces a gap: it is counted against the nearest letter
// across on one side and, when that letter faces a gap itself, against the
// letters across the gaps beyond it.
void countOneSide(CorrespondenceTable& table, const AlignedStrings& strings,
                  std::ptrdiff_t k, std::ptrdiff_t step) {
  const Letter x = strings.own[k];
  auto inside = [&](std::ptrdiff_t q) { return q >= 0 && q < strings.length; };
  std::ptrdiff_t q = k + step;
  while (inside(q) && strings.other[q] == gapLetter) q += step;
  if (!inside(q)) return;
  addAcross(table, strings, x, q);
  if (strings.own[q] != gapLetter) return;
  for (q += step; inside(q) && strings.own[q] == gapLetter; q += step)
    addAcross(table, strings, x, q);
}

void scanOneString(CorrespondenceTable& table, const AlignedStrings& strings) {
  for (std::ptrdiff_t k = 0; k < strings.length; ++k) {
    if (strings.other[k] != gapLetter) {
      addAcross(table, strings, strings.own[k], k);
      continue;
    }
    countOneSide(table, strings, k, -1);
    countOneSide(table, strings, k, +1);
  }
}

// How often each letter occurs in a word, by grid index (the sink for
// letters without a place): each index that occurs, once, and its count.
constexpr std::size_t narrowSpan = histogramSpan;

struct LetterHistogram {
  std::uint16_t indexes[narrowSpan];
  std::uint32_t times[narrowSpan];
  int distinct = 0;
};

// A grid of few letters is spanned whole; else the word's own span is
// found first. False when it is wider than narrowSpan.
bool takeHistogram(const CountGrid& grid, std::span<const Letter> word,
                   LetterHistogram& histogram) {
  const std::size_t stride = gridStride(grid);
  std::size_t lowest = 0;
  std::size_t highest = stride - 1;
  if (stride > narrowSpan) {
    lowest = stride;
    highest = 0;
    for (Letter letter : word) {
      const std::size_t index = gridIndex(grid, letter);
      lowest = std::min(lowest, index);
      highest = std::max(highest, index);
    }
    if (highest - lowest >= narrowSpan) return false;
  }
  histogram.distinct =
      takeIndexHistogram(word.data(), word.size(), static_cast<std::size_t>(grid.letterCount),
                         lowest, highest - lowest + 1, histogram.indexes, histogram.times);
  return true;
}

// Few distinct letters on both sides: the product of the histograms cell
// by cell.
constexpr int smallProduct = 96;

void addProduct(CountGrid& grid, const LetterHistogram& rows, const LetterHistogram& columns) {
  const std::size_t stride = gridStride(grid);
  for (int r = 0; r < rows.distinct; ++r) {
    const std::uint32_t times = rows.times[r];
    std::uint32_t* counts = grid.counts.data() + rows.indexes[r] * stride;
    for (int c = 0; c < columns.distinct; ++c)
      counts[columns.indexes[c]] += times * columns.times[c];
  }
}

// Else the second word's histogram over the span of its indexes is added
// to the row of each distinct letter of the first word, times that
// letter's occurrences, a vector at a time: widened with zeros to whole
// vectors where the row has room, the span moved left where it would pass
// the row's end.
void addBySpan(CountGrid& grid, const LetterHistogram& rows, const LetterHistogram& columns) {
  const std::size_t stride = gridStride(grid);
  const std::size_t lowest = columns.indexes[0];
  const std::size_t span = columns.indexes[columns.distinct - 1] - lowest + 1;
  const std::size_t whole = (span + countRowMultiple - 1) / countRowMultiple * countRowMultiple;
  const std::size_t width = whole <= stride ? whole : span;
  const std::size_t offset = std::min(lowest, stride - width);
  std::uint32_t histogram[narrowSpan + 2 * countRowMultiple] = {};
  for (int c = 0; c < columns.distinct; ++c)
    histogram[columns.indexes[c] - offset] = columns.times[c];
  addScaledHistogramToRows(grid.counts.data(), stride, rows.indexes, rows.times,
                           static_cast<std::size_t>(rows.distinct), histogram, offset, width);
}

}  // namespace

// Short words are counted cell by cell: fewer steps than taking their
// histograms.
constexpr std::size_t fewCells = 64;

void countAllPairs(CountGrid& grid, std::span<const Letter> first,
                   std::span<const Letter> second) {
  if (first.empty() || second.empty()) return;
  if (first.size() * second.size() <= fewCells) {
    countAllPairsCellByCell(grid, first, second);
    return;
  }
  LetterHistogram rows;
  LetterHistogram columns;
  if (!takeHistogram(grid, first, rows) || !takeHistogram(grid, second, columns)) {
    countAllPairsCellByCell(grid, first, second);
    return;
  }
  if (rows.distinct * columns.distinct <= smallProduct) {
    addProduct(grid, rows, columns);
  } else {
    addBySpan(grid, rows, columns);
  }
}

void countAllPairsCellByCell(CountGrid& grid, std::span<const Letter> first,
                             std::span<const Letter> second) {
  const std::size_t stride = gridStride(grid);
  for (Letter row : first) {
    std::uint32_t* counts = grid.counts.data() + gridIndex(grid, row) * stride;
    for (Letter column : second) ++counts[gridIndex(grid, column)];
  }
}

void countAllPairsCellByCell(CorrespondenceTable& table, std::span<const Letter> first,
                             std::span<const Letter> second) {
  for (Letter row : first) {
    const int rowIndex = letterIndex(table, row);
    if (rowIndex < 0) continue;
    std::uint32_t* counts =
        table.pairCounts.data() + static_cast<std::size_t>(rowIndex) * table.letterCount;
    for (Letter column : second) {
      const int columnIndex = letterIndex(table, column);
      if (columnIndex >= 0) ++counts[columnIndex];
    }
  }
}

void countAlignedPairs(CorrespondenceTable& table,
                       std::span<const Letter> alignedFirst,
                       std::span<const Letter> alignedSecond) {
  // Strings of unequal length are counted over their common length.
  const auto length = static_cast<std::ptrdiff_t>(
      std::min(alignedFirst.size(), alignedSecond.size()));
  for (std::ptrdiff_t k = 0; k < length; ++k)
    if (alignedFirst[k] == gapLetter || alignedSecond[k] == gapLetter)
      addPair(table, alignedFirst[k], alignedSecond[k]);
  scanOneString(table, {alignedFirst, alignedSecond, length, true});
  scanOneString(table, {alignedSecond, alignedFirst, length, false});
}

}  // namespace varlune
