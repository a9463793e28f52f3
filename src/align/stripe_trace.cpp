#include "align/stripe_trace.h"

#include <cstddef>
#include <cstdint>

#include "align/alignment.h"

namespace varlune {

namespace {

// Where a column stands: vector and lane; its entry in a stored row
// (vector * vectorWidth + lane + the pair's offset) and in its score row
// (vector * lanes + lane).
struct Place {
  int vector = 0;
  int lane = 0;
  int column = 0;
  std::size_t entry = 0;
  std::size_t scoreEntry = 0;
};

// One pair's view of the stored rows.
struct StripedRows {
  std::size_t vectorWidth = 0;
  std::size_t pairOffset = 0;  // the pair's first lane
  int lanes = 1;
  int vectors = 0;

  Place placeOf(int vector, int lane) const {
    return {vector, lane, lane * vectors + vector,
            static_cast<std::size_t>(vector) * vectorWidth + static_cast<std::size_t>(lane) + pairOffset,
            static_cast<std::size_t>(vector) * static_cast<std::size_t>(lanes) +
                static_cast<std::size_t>(lane)};
  }
  // The next column's place, worked out from this one's.
  Place after(const Place& place) const {
    if (place.vector + 1 < vectors) {
      return {place.vector + 1, place.lane, place.column + 1, place.entry + vectorWidth,
              place.scoreEntry + static_cast<std::size_t>(lanes)};
    }
    return placeOf(0, place.lane + 1);
  }
};

// The first place from `from` on of the row that holds `value`; false when
// none does.
// REQUIRES: value > 0 and no cell of the row from `from` on holds more, so
// that the zeros past the word's last column never match.
bool findInRow(const std::uint16_t* row, const StripedRows& rows, const Place& from,
               std::uint16_t value, Place& found) {
  const std::size_t width = rows.vectorWidth;
  const std::uint16_t* entry = row + from.entry;
  for (int vector = from.vector; vector < rows.vectors; ++vector, entry += width) {
    if (*entry == value) {
      found = rows.placeOf(vector, from.lane);
      return true;
    }
  }
  if (rows.lanes == 1) return false;
  const std::uint16_t* laneMaxima = row + static_cast<std::size_t>(rows.vectors) * width + rows.pairOffset;
  const std::uint16_t* lanesAfter = laneMaxima + width;
  if (lanesAfter[from.lane] != value) return false;
  int lane = from.lane + 1;
  while (laneMaxima[lane] != value) ++lane;
  entry = row + static_cast<std::size_t>(lane) + rows.pairOffset;
  int vector = 0;
  while (*entry != value) {
    entry += width;
    ++vector;
  }
  found = rows.placeOf(vector, lane);
  return true;
}

}  // namespace

int traceStripes(const StripedChains& chains, int pair, std::span<const Letter> first,
                 std::span<const Letter> second, int minimumMatch, MatchedCell* cells,
                 MatchCounter* counter) {
  const int firstLength = static_cast<int>(first.size());
  const int secondLength = static_cast<int>(second.size());
  if (firstLength == 0 || secondLength == 0) return 0;
  const StripeLayout& layout = chains.layout;
  StripedRows rows;
  rows.vectorWidth = static_cast<std::size_t>(layout.vectorWidth);
  rows.pairOffset = static_cast<std::size_t>(pair * layout.lanes);
  rows.lanes = layout.lanes;
  rows.vectors = layout.vectors;
  // The score of a matched cell stands in its row's score row, the
  // qualifying bit aside.
  const std::uint16_t* const* scoreRows = stripedScoreRows(chains, pair);

  int value = chains.largest[pair];
  if (value < minimumMatch) return 0;
  const std::uint16_t* row = stripedRows(chains);
  int count = 0;
  int startRow = 0;
  Place start = rows.placeOf(0, 0);
  for (;;) {
    int matchRow = startRow;
    Place match = start;
    // Most often the region's first cell is the one.
    if (row[start.entry] != value) {
      const auto wanted = static_cast<std::uint16_t>(value);
      while (!findInRow(row, rows, start, wanted, match)) {
        if (++matchRow >= firstLength) return count;
        row += layout.rowStride;
      }
    }
    cells[count++] = {static_cast<std::uint8_t>(matchRow), static_cast<std::uint8_t>(match.column)};
    if (counter != nullptr) countMatch(*counter, matchRow, match.column);
    if (matchRow == firstLength - 1 || match.column == secondLength - 1) break;
    value -= scoreRows[matchRow][match.scoreEntry] & ~stripedQualifyingBit;
    if (value < minimumMatch) break;
    startRow = matchRow + 1;
    start = rows.after(match);
    row += layout.rowStride;
  }
  return count;
}

}  // namespace varlune
