#include "stats/counting.h"

#include <algorithm>
#include <cstddef>
#include <span>

#include "stats/count_rows.h"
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

// The longest word a histogram takes: a stored word, which holds at most a
// line's bytes as letters, so that each of its counts fits a byte.
constexpr std::size_t histogramLetters = maxLineLength;
static_assert(histogramLetters <= 255);

// How often each letter with a place in the table occurs in a word.
struct LetterHistogram {
  std::uint8_t occurrences[maxLetterCodes];  // valid for the letters listed
  Letter letters[histogramLetters];          // each letter once, as first met
  int letterCount = 0;
};

bool histogramFits(const CorrespondenceTable& table, std::span<const Letter> word) {
  return table.letterCount <= maxLetterCodes && word.size() <= histogramLetters;
}

// Only the entries of the word's own letters are set, so a histogram costs
// the word's length, not the alphabet's size.
void takeHistogram(const CorrespondenceTable& table, std::span<const Letter> word,
                   LetterHistogram& histogram) {
  histogram.letterCount = 0;
  for (Letter letter : word)
    if (hasPlace(table, letter)) histogram.occurrences[letter] = 0;
  for (Letter letter : word) {
    if (!hasPlace(table, letter)) continue;
    if (histogram.occurrences[letter]++ == 0)
      histogram.letters[histogram.letterCount++] = letter;
  }
}

// Each letter of the first word against each letter of the second, counted
// cell by cell, adds up to the product of the two histograms: the same
// whole numbers in far fewer additions.
void addHistogramProduct(CorrespondenceTable& table, const LetterHistogram& rows,
                         const LetterHistogram& columns) {
  const auto stride = static_cast<std::size_t>(table.letterCount);
  for (int r = 0; r < rows.letterCount; ++r) {
    const Letter row = rows.letters[r];
    const std::uint32_t rowOccurrences = rows.occurrences[row];
    std::uint32_t* counts = table.pairCounts.data() + row * stride;
    for (int c = 0; c < columns.letterCount; ++c) {
      const Letter column = columns.letters[c];
      counts[column] += rowOccurrences * columns.occurrences[column];
    }
  }
}

// The letters of the second word lie within a span of codes; when that is
// narrow, its histogram over the span is added whole to the row of each
// letter of the first word, a vector at a time.
constexpr std::size_t narrowSpan = 256;

struct SpanHistogram {
  std::uint32_t counts[narrowSpan];
  std::size_t offset = 0;  // the code of counts[0]
  std::size_t width = 0;
};

// False when the word's letters span more than narrowSpan codes.
bool takeSpanHistogram(const CorrespondenceTable& table, std::span<const Letter> word,
                       SpanHistogram& histogram) {
  Letter lowest = unknownLetter;
  Letter highest = 0;
  for (Letter letter : word) {
    if (!hasPlace(table, letter)) continue;
    lowest = std::min(lowest, letter);
    highest = std::max(highest, letter);
  }
  if (lowest > highest) {
    histogram.width = 0;
    return true;
  }
  const std::size_t span = std::size_t{highest} - lowest + 1u;
  if (span > narrowSpan) return false;
  // Widened with zeros to whole vectors where the row has room, the span
  // moved left where it would pass the row's end.
  const auto rowLength = static_cast<std::size_t>(table.letterCount);
  const std::size_t whole = (span + countRowMultiple - 1) / countRowMultiple * countRowMultiple;
  histogram.width = whole <= rowLength ? whole : span;
  histogram.offset = std::min<std::size_t>(lowest, rowLength - histogram.width);
  std::fill(histogram.counts, histogram.counts + histogram.width, 0u);
  for (Letter letter : word)
    if (hasPlace(table, letter)) ++histogram.counts[letter - histogram.offset];
  return true;
}

bool countBySpan(CorrespondenceTable& table, std::span<const Letter> first,
                 std::span<const Letter> second) {
  SpanHistogram columns;
  if (!takeSpanHistogram(table, second, columns)) return false;
  if (columns.width == 0) return true;
  Letter rows[histogramLetters];
  std::size_t rowCount = 0;
  for (Letter letter : first) {
    rows[rowCount] = letter;
    rowCount += hasPlace(table, letter);
  }
  const auto stride = static_cast<std::size_t>(table.letterCount);
  addHistogramToRows(table.pairCounts.data(), stride, rows, rowCount, columns.counts,
                     columns.offset, columns.width);
  return true;
}

}  // namespace

void countAllPairs(CorrespondenceTable& table, std::span<const Letter> first,
                   std::span<const Letter> second) {
  if (!histogramFits(table, first) || !histogramFits(table, second)) {
    countAllPairsCellByCell(table, first, second);
    return;
  }
  if (countBySpan(table, first, second)) return;
  LetterHistogram rows;
  LetterHistogram columns;
  takeHistogram(table, first, rows);
  if (rows.letterCount == 0) return;
  takeHistogram(table, second, columns);
  addHistogramProduct(table, rows, columns);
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
