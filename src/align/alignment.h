// Aligning one word pair letter by letter over a table's match scores: the
// best chain of matches whose scores reach minimumMatch, gaps elsewhere.
// The table is only read; the grids are the caller's work space, so any
// number of alignments may run over one table at once, each with its own.
#pragma once
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "align/chain_trace.h"
#include "stats/table.h"
#include "text/lines.h"

namespace varlune {

// The longest word a list can store (a line's bytes, each at most a
// letter); the grids hold a pair of such words.
constexpr int maxWordLetters = static_cast<int>(maxLineLength);

// The grids of one alignment in compact rows: row i (from 1) of a pair's
// grid starts at (i - 1) * stride, so the grids of a pair of short words
// stay in the first-level cache. Read them through similarityAt and chainAt.
// After an alignment they hold that pair's grids until the next one.
struct AlignmentWork {
  // The match score of letter i of the first word against letter j of the
  // second, zero beyond the second word up to the stride.
  std::vector<std::uint8_t> similarityGrid;
  // The value of the best chain of qualifying cells that starts at a cell.
  std::vector<std::uint16_t> chainGrid;
  // Two rows of running maxima, the chain grid's own work space.
  std::vector<std::uint16_t> chainMaxima;
  std::size_t stride = 0;
  int rows = 0;     // the first word's letters the grids hold
  int columns = 0;  // the second word's
  // The largest chain value of the pair, where the trace begins.
  std::uint16_t largestChain = 0;
};

// The cells of the pair last put into the grids, positions from 1.
// REQUIRES: 1 <= row <= work.rows, 1 <= column <= work.columns.
std::uint8_t similarityAt(const AlignmentWork& work, int row, int column);
std::uint16_t chainAt(const AlignmentWork& work, int row, int column);

// Grids sized for two words of maxWordLetters (a default one grows on use).
AlignmentWork newAlignmentWork();

// What an alignment gives: two strings of equal length in which gapLetter
// marks a gap, and what the verdict needs.
struct Alignment {
  std::vector<Letter> alignedFirst;
  std::vector<Letter> alignedSecond;
  bool matched = false;  // some pair of letters matched
  // The chain value at the first matched pair, where the trace began.
  std::uint16_t firstMatchChain = 0;
};

void fillSimilarityGrid(const CorrespondenceTable& table, std::span<const Letter> first,
                        std::span<const Letter> second, AlignmentWork& work);
// The chain grid of the pair whose similarity grid `work` holds.
// REQUIRES: fillSimilarityGrid for the pair.
void fillChainGrid(int minimumMatch, AlignmentWork& work);

// Traces the best chain into the alignment.
// REQUIRES: the chain grid of the same pair under the same minimumMatch.
void alignWords(const AlignmentWork& work, std::span<const Letter> first,
                std::span<const Letter> second, int minimumMatch, Alignment& alignment);

// The positions of an alignment, in order, each as the indexes (from 0) of
// the two letters that face each other there, -1 for a gap: before each
// matched cell first the skipped letters of the first word, each against a
// gap, then those of the second word; after the last matched cell the rest
// of both words, the first's first. Every way of writing an alignment out
// walks it here; `position(firstIndex, secondIndex)` is given each.
template <typename Position>
void walkStretch(int firstRow, int endRow, int firstColumn, int endColumn, Position& position) {
  for (int row = firstRow; row < endRow; ++row) position(row, -1);
  for (int column = firstColumn; column < endColumn; ++column) position(-1, column);
}

template <typename Position>
void walkAlignment(std::span<const MatchedCell> cells, std::size_t firstLength,
                   std::size_t secondLength, Position&& position) {
  int row = 0;
  int column = 0;
  for (const MatchedCell& cell : cells) {
    walkStretch(row, cell.row, column, cell.column, position);
    position(cell.row, cell.column);
    row = cell.row + 1;
    column = cell.column + 1;
  }
  walkStretch(row, static_cast<int>(firstLength), column, static_cast<int>(secondLength), position);
}

// The aligned strings that a trace's matched cells (rows and columns from
// 0, in order) make of the two words, as alignWords builds them; the chain
// value at the first of them is the grid's largest, `largestChain`.
void alignmentOfCells(std::span<const Letter> first, std::span<const Letter> second,
                      std::span<const MatchedCell> cells, std::uint16_t largestChain,
                      Alignment& alignment);

// All three, in order: aligns the pair over the table in `work`.
void alignPair(const CorrespondenceTable& table, std::span<const Letter> first,
               std::span<const Letter> second, int minimumMatch, AlignmentWork& work,
               Alignment& alignment);

}  // namespace varlune
