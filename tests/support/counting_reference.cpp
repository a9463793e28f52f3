#include "support/counting_reference.h"

#include <algorithm>
#include <cstddef>

namespace varlune::testing {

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

}  // namespace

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

}  // namespace varlune::testing
