// The statistics of one pass: letter-pair counts, their totals and match
// scores. Rows stand for letters of the first language, columns for the
// second. Once scored a table is only read, so any number of alignments may
// read it at once (each with its own work space, align/alignment.h).
#pragma once
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "text/letter.h"

namespace varlune {

struct CorrespondenceTable {
  int letterCount = 0;  // rows and columns: letter codes 0..letterCount-1
  std::vector<std::uint32_t> pairCounts;   // [row * letterCount + column]
  std::vector<std::uint8_t> matchScores;   // [row * letterCount + column]
  std::vector<std::uint32_t> rowTotals;    // [row]
  std::vector<std::uint32_t> columnTotals; // [column]
  std::int64_t grandTotal = 0;
  // The codes whose rows and columns may hold counts and scores, in order:
  // every other row and column is zero. What clears, totals, adds and
  // scores a table reads these alone, so that a run of few letters costs
  // in proportion to them and not to every code.
  std::vector<Letter> usedLetters;
};

// Obtains a table with places for `letterCount` letter codes, every one of
// them used.
CorrespondenceTable newCorrespondenceTable(int letterCount);
// Makes a table, new or used before, one of `letterCount` codes of which
// only `used` (in order, each below letterCount) may be counted, cleared:
// in time in proportion to the letters used before and now.
void prepareTable(CorrespondenceTable& table, int letterCount, std::span<const Letter> used);
void clearTable(CorrespondenceTable& table);
// The row, column and grand totals of the counts, computed afresh.
void computeTotals(CorrespondenceTable& table);

// Whether a letter has a place in the table: its codes run from 0, and
// unknownLetter has none. Inline, since the inner loops of counting and
// alignment ask it for every letter.
inline bool hasPlace(const CorrespondenceTable& table, Letter letter) {
  return letter != unknownLetter && letter < table.letterCount;
}
// The table index of a letter, or -1 when it has no place in the table.
inline int letterIndex(const CorrespondenceTable& table, Letter letter) {
  return hasPlace(table, letter) ? letter : -1;
}
// The score and the count of a letter pair; 0 when either letter has no
// place. Inline, for the same inner loops.
inline std::uint8_t matchScore(const CorrespondenceTable& table, Letter row, Letter column) {
  if (!hasPlace(table, row) || !hasPlace(table, column)) return 0;
  return table.matchScores[static_cast<std::size_t>(row) *
                               static_cast<std::size_t>(table.letterCount) +
                           column];
}
inline std::uint32_t pairCount(const CorrespondenceTable& table, Letter row, Letter column) {
  if (!hasPlace(table, row) || !hasPlace(table, column)) return 0;
  return table.pairCounts[static_cast<std::size_t>(row) *
                              static_cast<std::size_t>(table.letterCount) +
                          column];
}

}  // namespace varlune
