// What a pass gives back for every word pair, so that no caller aligns a
// pair again: the cells its alignment over the pass's table matched and its
// relatedness, in a compact record (two bytes a matched cell, one a
// relatedness, two the chain value it came from). The aligned strings and
// the verdict follow from them.
#pragma once
#include <cstdint>
#include <span>
#include <vector>

#include "align/alignment.h"
#include "passes/prepared_run.h"

namespace varlune {

struct PairRecords {
  int passNumber = 0;    // the table the pairs were aligned over
  int minimumMatch = 0;  // and under which minimum match
  std::vector<std::int8_t> relatedness;  // [pair - 1], -100 to 100
  // The chain value at the first match (the grid's largest), 0 for none.
  std::vector<std::uint16_t> firstMatchChain;
  // Pair k's matched cells are cells[cellStarts[k - 1]] on, cellCounts[k - 1]
  // of them; each pair has room for as many as its shorter word has letters.
  std::vector<std::uint32_t> cellStarts;
  std::vector<std::uint8_t> cellCounts;
  std::vector<MatchedCell> cells;
};

// The room of every pair of the run, for a pass of the table `passNumber`
// under minimumMatch; what each pair holds is left to the pass.
void prepareRecords(const PreparedRun& run, int passNumber, int minimumMatch,
                    PairRecords& records);

// Pair `pair` (from 1) of the records.
int recordedRelatedness(const PairRecords& records, int pair);
std::span<const MatchedCell> recordedCells(const PairRecords& records, int pair);
// Its alignment as alignPair gives it: the strings, whether any pair
// matched, the chain value at the first match.
// REQUIRES: the records of that run.
void recordedAlignment(const PairRecords& records, const PreparedRun& run, int pair,
                       Alignment& alignment);

}  // namespace varlune
