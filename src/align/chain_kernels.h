// The inner loops of the alignment, built for several instruction sets (from
// plain x86-64 to AVX2); the best one the processor runs is used
// (stats/simd_dispatch.h). Every instruction set gives the same values: the loops only add,
// compare and take maxima of whole numbers.
//
// The grids are compact: row r (0-based) of a grid starts at r * stride, and
// column c (0-based) is its entry c.
#pragma once
#include <cstddef>
#include <cstdint>

#include "stats/simd_dispatch.h"

namespace varlune {

// Rows are read and written a vector at a time, up to the next multiple of
// this many entries, and searches read up to this many entries past their
// end.
constexpr int chainLaneMultiple = 16;

// The stride for rows of `columns` entries: the next multiple of
// chainLaneMultiple.
std::size_t chainRowStride(int columns);
// The entries a grid of `rows` rows of `stride` needs, its reading slack
// included.
std::size_t chainGridEntries(int rows, std::size_t stride);
// The entries the maxima work rows of fillChainRows need.
std::size_t chainMaximaEntries(std::size_t stride);

// Fills rows 0..rows-1 of the chain grid from the similarity grid, from the
// last row up: a cell that reaches minimumMatch, whose best successor (the
// largest chain value below and to the right) reaches it too, adds that
// successor to its score; every other cell keeps its score. Returns the
// largest chain value of the grid (0 for an empty grid).
// REQUIRES: similarity rows `stride` apart hold zeros from `columns` up to
// the next multiple of chainLaneMultiple; stride >= chainRowStride(columns);
// chain holds chainGridEntries(rows, stride) entries; maxima, work space of
// chainMaximaEntries(stride) entries, whatever they hold.
std::uint16_t fillChainRows(const std::uint8_t* similarity, std::uint16_t* chain,
                            std::size_t stride, int rows, int columns,
                            int minimumMatch, std::uint16_t* maxima);

// The first column from `from` up to (not including) `to` whose entry in
// `row` is `value`, or -1 when there is none.
// REQUIRES: `row` can be read up to to + chainLaneMultiple - 1.
int findInChainRow(const std::uint16_t* row, int from, int to, std::uint16_t value);

// A table of this many scores can be looked up a vector at a time.
constexpr int lookupTableSlots = 32;

// row[j] = table[slots[j]] for j from 0 to columns - 1.
// REQUIRES: table holds lookupTableSlots entries; every slot below that.
void lookUpRow(const std::uint8_t* table, const std::uint8_t* slots, int columns,
               std::uint8_t* row);

}  // namespace varlune
