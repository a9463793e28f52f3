#include "align/stripe_trace.h"

#include <array>
#include <cstddef>
#include <cstdint>

#include "align/alignment.h"

namespace varlune {

namespace {

// The vector and lane of every column for each number of vectors a row of
// eight lanes takes, worked out once at compile time rather than divided
// out at every search.
struct ColumnPlace {
  std::uint8_t vector;
  std::uint8_t lane;
};

using PlacesOfColumns = std::array<std::array<ColumnPlace, maxWordLetters + 1>, maxStripeVectors>;

constexpr PlacesOfColumns placesOfColumns() {
  PlacesOfColumns places{};
  for (int vectors = 1; vectors <= maxStripeVectors; ++vectors) {
    for (int column = 0; column <= maxWordLetters; ++column) {
      const int lane = column / vectors;
      places[static_cast<std::size_t>(vectors - 1)][static_cast<std::size_t>(column)] = {
          static_cast<std::uint8_t>(column % vectors),
          static_cast<std::uint8_t>(lane < stripeLanes ? lane : stripeLanes - 1)};
    }
  }
  return places;
}

constexpr PlacesOfColumns columnPlaces = placesOfColumns();

// One pair's view of the stored rows.
struct StripedRows {
  const ColumnPlace* places = nullptr;  // null for one lane
  std::size_t vectorWidth = 0;
  std::size_t pairOffset = 0;  // the pair's first lane
  int vectors = 0;
  int columns = 0;

  ColumnPlace placeOf(int column) const {
    if (places == nullptr) return {0, 0};
    return places[column];
  }
  std::size_t entryOf(int column) const {
    if (places == nullptr) return static_cast<std::size_t>(column);
    const ColumnPlace place = places[column];
    return place.vector * vectorWidth + place.lane + pairOffset;
  }
};

// The first column from `from` on of the row that holds `value`, or -1.
// REQUIRES: value > 0 and no cell of the row from `from` on holds more, so
// that the zeros past the word's last column never match.
int findInRow(const std::uint16_t* row, const StripedRows& rows, int from, std::uint16_t value) {
  if (rows.places == nullptr) {
    for (int column = from; column < rows.columns; ++column)
      if (row[column] == value) return column;
    return -1;
  }
  const ColumnPlace start = rows.placeOf(from);
  const std::size_t width = rows.vectorWidth;
  const std::uint16_t* entry = row + start.vector * width + start.lane + rows.pairOffset;
  for (int vector = start.vector; vector < rows.vectors; ++vector, entry += width)
    if (*entry == value) return start.lane * rows.vectors + vector;
  const std::uint16_t* laneMaxima = row + static_cast<std::size_t>(rows.vectors) * width + rows.pairOffset;
  const std::uint16_t* lanesAfter = laneMaxima + width;
  if (lanesAfter[start.lane] != value) return -1;
  int lane = start.lane + 1;
  while (laneMaxima[lane] != value) ++lane;
  entry = row + static_cast<std::size_t>(lane) + rows.pairOffset;
  int vector = 0;
  while (*entry != value) {
    entry += width;
    ++vector;
  }
  return lane * rows.vectors + vector;
}

}  // namespace

int traceStripes(const StripedChains& chains, int pair, const CorrespondenceTable& table,
                 std::span<const Letter> first, std::span<const Letter> second,
                 int minimumMatch, MatchedCell* cells) {
  const int firstLength = static_cast<int>(first.size());
  const int secondLength = static_cast<int>(second.size());
  if (firstLength == 0 || secondLength == 0) return 0;
  const StripeLayout& layout = chains.layout;
  StripedRows rows;
  if (layout.lanes > 1)
    rows.places = columnPlaces[static_cast<std::size_t>(layout.vectors - 1)].data();
  rows.vectorWidth = static_cast<std::size_t>(layout.vectorWidth);
  rows.pairOffset = static_cast<std::size_t>(pair * layout.lanes);
  rows.vectors = layout.vectors;
  rows.columns = secondLength;

  int value = chains.largest[pair];
  if (value < minimumMatch) return 0;
  const std::uint16_t* row = stripedRows(chains);
  int count = 0;
  int startRow = 0;
  int startColumn = 0;
  for (;;) {
    int matchRow = startRow;
    int matchColumn = startColumn;
    // Most often the region's first cell is the one.
    if (row[rows.entryOf(startColumn)] != value) {
      const auto wanted = static_cast<std::uint16_t>(value);
      matchColumn = findInRow(row, rows, startColumn, wanted);
      while (matchColumn < 0) {
        if (++matchRow >= firstLength) return count;
        row += layout.rowStride;
        matchColumn = findInRow(row, rows, startColumn, wanted);
      }
    }
    cells[count++] = {static_cast<std::uint8_t>(matchRow), static_cast<std::uint8_t>(matchColumn)};
    if (matchRow == firstLength - 1 || matchColumn == secondLength - 1) break;
    value -= matchScore(table, first[static_cast<std::size_t>(matchRow)],
                        second[static_cast<std::size_t>(matchColumn)]);
    if (value < minimumMatch) break;
    startRow = matchRow + 1;
    startColumn = matchColumn + 1;
    row += layout.rowStride;
  }
  return count;
}

}  // namespace varlune
