// The trace of the best chain over a filled chain grid in compact rows
// (align/chain_kernels.h): which cells the chain matches, in order.
#pragma once
#include <cstddef>
#include <cstdint>

namespace varlune {

// A matched cell: row and column from 0.
struct ChainMatch {
  int row = 0;
  int column = 0;
};

// The same in two bytes, as the passes keep every pair's matches: rows and
// columns from 0 fit a byte, since a word holds at most 255 letters.
struct MatchedCell {
  std::uint8_t row = 0;
  std::uint8_t column = 0;
};

// The cells the best chain matches. Each search takes the largest chain
// value of the rows and columns after the last match, and the first cell
// (smallest row, then smallest column) that holds it; it finds a match when
// that value reaches minimumMatch, and the trace ends after a match in the
// last row or column. The largest value of a later region needs no scan: a
// matched cell's chain value less its own score is the best value after it
// when that reached minimumMatch, and less than minimumMatch ends the trace.
// Returns the number of matches written to `matches`.
// REQUIRES: `chain` filled by fillChainRows from `similarity` (both `stride`
// apart, readable chainLaneMultiple entries past the last row) under
// minimumMatch; `largest` the value it returned; `matches` holds
// min(rows, columns) entries.
int traceChain(const std::uint16_t* chain, const std::uint8_t* similarity,
               std::size_t stride, int rows, int columns, int minimumMatch,
               std::uint16_t largest, ChainMatch* matches);

}  // namespace varlune
