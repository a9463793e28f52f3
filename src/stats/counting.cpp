#include "stats/counting.h"

#include <algorithm>
#include <cstddef>
#include <span>

#include "stats/count_rows.h"
#include "stats/count_grid.h"
#include "text/lines.h"

namespace varlune {

namespace {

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

}  // namespace varlune
