// The working store of one pass: letter-pair counts, their totals and match
// scores, and the two grids over which one word pair at a time is aligned.
// Rows stand for letters of the first language, columns for the second.
#pragma once
#include <cstdint>
#include <vector>

#include "text/letter.h"

namespace varlune {

// The longest word a list can store; the grids hold a pair of such words.
constexpr int maxWordLetters = 255;
constexpr int gridSize = maxWordLetters + 1;  // positions 1..255, 0 unused

struct CorrespondenceTable {
  int letterCount = 0;  // rows and columns: letter codes 0..letterCount-1
  std::vector<std::uint32_t> pairCounts;   // [row * letterCount + column]
  std::vector<std::uint8_t> matchScores;   // [row * letterCount + column]
  std::vector<std::uint32_t> rowTotals;    // [row]
  std::vector<std::uint32_t> columnTotals; // [column]
  std::int64_t grandTotal = 0;
  // Alignment work space, [i * gridSize + j] for positions i, j from 1.
  std::vector<std::uint8_t> similarityGrid;
  std::vector<std::uint16_t> chainGrid;
  // Running maxima of chainGrid over the region below and right of a cell,
  // which let the chain grid and the search avoid rescanning regions.
  std::vector<std::uint16_t> regionMaxima;
};

// Obtains a table with places for `letterCount` letter codes.
CorrespondenceTable newCorrespondenceTable(int letterCount);
void clearTable(CorrespondenceTable& table);
void computeTotals(CorrespondenceTable& table);

// The table index of a letter, or -1 when it has no place in the table.
int letterIndex(const CorrespondenceTable& table, Letter letter);
std::uint8_t matchScore(const CorrespondenceTable& table, Letter row,
                        Letter column);
std::uint32_t pairCount(const CorrespondenceTable& table, Letter row,
                        Letter column);

}  // namespace varlune
