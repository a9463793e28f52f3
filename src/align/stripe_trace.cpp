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

// Where a column stands: in a stored row, vector * vectorWidth + lane +
// the pair's offset, and in its score row, vector * lanes + lane.
struct Place {
  int vector = 0;
  int lane = 0;
};

// One pair's view of the stored rows.
struct StripedRows {
  const ColumnPlace* places = nullptr;  // null for one lane
  std::size_t vectorWidth = 0;
  std::size_t pairOffset = 0;  // the pair's first lane
  int lanes = 1;
  int vectors = 0;
  int columns = 0;

  Place placeOf(int column) const {
    if (places == nullptr) return {column, 0};
    return {places[column].vector, places[column].lane};
  }
  // The next column's place, without a look-up.
  Place after(Place place) const {
    if (place.vector + 1 < vectors) return {place.vector + 1, place.lane};
    return {0, place.lane + 1};
  }
  std::size_t entry(Place place) const {
    return static_cast<std::size_t>(place.vector) * vectorWidth +
           static_cast<std::size_t>(place.lane) + pairOffset;
  }
  int columnOf(Place place) const { return place.lane * vectors + place.vector; }
};

// The first place from `from` on of the row that holds `value`; false when
// none does.
// REQUIRES: value > 0 and no cell of the row from `from` on holds more, so
// that the zeros past the word's last column never match.
bool findInRow(const std::uint16_t* row, const StripedRows& rows, Place from, std::uint16_t value,
               Place* found) {
  const std::size_t width = rows.vectorWidth;
  const std::uint16_t* entry = row + rows.entry(from);
  for (int vector = from.vector; vector < rows.vectors; ++vector, entry += width) {
    if (*entry == value) {
      *found = {vector, from.lane};
      return true;
    }
  }
  if (rows.places == nullptr) return false;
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
  *found = {vector, lane};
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
  if (layout.lanes > 1)
    rows.places = columnPlaces[static_cast<std::size_t>(layout.vectors - 1)].data();
  rows.vectorWidth = static_cast<std::size_t>(layout.vectorWidth);
  rows.pairOffset = static_cast<std::size_t>(pair * layout.lanes);
  rows.lanes = layout.lanes;
  rows.vectors = layout.vectors;
  rows.columns = secondLength;
  // The score of a matched cell stands in its row's score row, the
  // qualifying bit aside.
  const std::uint16_t* const* scoreRows = stripedScoreRows(chains, pair);

  int value = chains.largest[pair];
  if (value < minimumMatch) return 0;
  const std::uint16_t* row = stripedRows(chains);
  int count = 0;
  int startRow = 0;
  Place start;
  for (;;) {
    int matchRow = startRow;
    Place match = start;
    // Most often the region's first cell is the one.
    if (row[rows.entry(start)] != value) {
      const auto wanted = static_cast<std::uint16_t>(value);
      while (!findInRow(row, rows, start, wanted, &match)) {
        if (++matchRow >= firstLength) return count;
        row += layout.rowStride;
      }
    }
    const int matchColumn = rows.columnOf(match);
    cells[count++] = {static_cast<std::uint8_t>(matchRow), static_cast<std::uint8_t>(matchColumn)};
    if (counter != nullptr) countMatch(*counter, matchRow, matchColumn);
    if (matchRow == firstLength - 1 || matchColumn == secondLength - 1) break;
    const std::uint16_t entry =
        scoreRows[matchRow][static_cast<std::size_t>(match.vector) * layout.lanes + match.lane];
    value -= entry & ~stripedQualifyingBit;
    if (value < minimumMatch) break;
    startRow = matchRow + 1;
    start = rows.after(match);
    row += layout.rowStride;
  }
  return count;
}

}  // namespace varlune
