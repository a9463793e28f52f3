/*
 * Walks a filled chain grid forward from its top left corner and turns the largest chain value
 * into a list of matched cells. Each round searches the remaining region row by row for the
 * current value, records the first cell that holds it, takes off that cell's similarity score and
 * goes on one row down and one column right.
 */
#include "align/chain_trace.h"

#include "align/chain_kernels.h"

namespace varlune {

namespace {

// The first cell from `from` on (row by row) that holds `value`; false when
// none does.
bool locateValue(const std::uint16_t* chain, std::size_t stride, int rows, int columns,
                 ChainMatch from, std::uint16_t value, ChainMatch& found) {
  // Later rows start at from.column too: the region left is a rectangle, closed to the columns up
  // to the last match.
  for (int row = from.row; row < rows; ++row) {
    const int column = findInChainRow(chain + static_cast<std::size_t>(row) * stride,
                                      from.column, columns, value);
    if (column >= 0) {
      found = {row, column};
      return true;
    }
  }
  return false;
}

}  // namespace

int traceChain(const std::uint16_t* chain, const std::uint8_t* similarity,
               std::size_t stride, int rows, int columns, int minimumMatch,
               std::uint16_t largest, ChainMatch* matches) {
  int count = 0;
  ChainMatch from{0, 0};
  std::uint16_t value = largest;
  while (from.row < rows && from.column < columns && value >= minimumMatch) {
    ChainMatch match;
    if (!locateValue(chain, stride, rows, columns, from, value, match)) break;
    matches[count++] = match;
    if (match.row == rows - 1 || match.column == columns - 1) break;
    const std::size_t cell = static_cast<std::size_t>(match.row) * stride +
                             static_cast<std::size_t>(match.column);
    // With a minimum match of 30, a chain value of 90 and a score of 40 leave 50 to search for
    // next; a remainder of 20 ends the loop.
    value = static_cast<std::uint16_t>(chain[cell] - similarity[cell]);
    from = {match.row + 1, match.column + 1};
  }
  return count;
}

}  // namespace varlune
