// Aligning one word pair letter by letter over a table's match scores: the
// best chain of matches whose scores reach minimumMatch, gaps elsewhere.
// The table is only read; the grids are the caller's work space, so any
// number of alignments may run over one table at once, each with its own.
#pragma once
#include <cstdint>
#include <span>
#include <vector>

#include "stats/table.h"

namespace varlune {

// The longest word a list can store; the grids hold a pair of such words.
constexpr int maxWordLetters = 255;
constexpr int gridSize = maxWordLetters + 1;  // positions 1..255, 0 unused

// The grids of one alignment, [i * gridSize + j] for positions i, j from 1.
// After an alignment they hold that pair's grids until the next one.
struct AlignmentWork {
  // The match score of letter i of the first word against letter j of the second.
  std::vector<std::uint8_t> similarityGrid;
  // The value of the best chain of qualifying cells that starts at a cell.
  std::vector<std::uint16_t> chainGrid;
  // Running maxima of chainGrid over the region below and right of a cell,
  // which let the chain grid and the search avoid rescanning regions.
  std::vector<std::uint16_t> regionMaxima;
};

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
// REQUIRES: the similarity grid of the same pair.
void fillChainGrid(std::span<const Letter> first, std::span<const Letter> second,
                   int minimumMatch, AlignmentWork& work);

// The search state of one trace.
struct TraceState {
  int startRow = 1;
  int startColumn = 1;
  int bestRow = 0;
  int bestColumn = 0;
  bool matchFound = false;
  bool reachedEnd = false;
};

// Finds the cell of the largest chain value in the region from startRow and
// startColumn to the end of both words; ties go to the smallest row, then the
// smallest column. An empty region finds no match.
void findBestCell(const AlignmentWork& work, int firstLength, int secondLength,
                  int minimumMatch, TraceState& trace);

// Traces the best chain into the alignment.
// REQUIRES: the chain grid of the same pair under the same minimumMatch.
void alignWords(const AlignmentWork& work, std::span<const Letter> first,
                std::span<const Letter> second, int minimumMatch, Alignment* alignment);

// All three, in order: aligns the pair over the table in `work`.
void alignPair(const CorrespondenceTable& table, std::span<const Letter> first,
               std::span<const Letter> second, int minimumMatch, AlignmentWork* work,
               Alignment* alignment);

}  // namespace varlune
