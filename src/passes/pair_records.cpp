/*
 * Lays out a pass's results in flat arrays and reads them back by pair number. Each pair gets its
 * own stretch of one shared cell array before the pass starts, so threads can fill different pairs
 * without locking.
 */
#include "passes/pair_records.h"

#include <algorithm>

namespace varlune {

void prepareRecords(const PreparedRun& run, int passNumber, int minimumMatch,
                    PairRecords& records) {
  records.passNumber = passNumber;
  records.minimumMatch = minimumMatch;
  const auto pairs = static_cast<std::size_t>(wordPairCount(run));
  // A pair the pass never reaches, as after a cancel, keeps -100 and no cells.
  records.relatedness.assign(pairs, -100);
  records.firstMatchChain.assign(pairs, 0);
  records.cellCounts.assign(pairs, 0);
  records.cellStarts.resize(pairs);
  std::uint32_t room = 0;
  for (std::size_t k = 0; k < pairs; ++k) {
    records.cellStarts[k] = room;
    const int pair = static_cast<int>(k) + 1;
    // The shorter word, cut at maxWordLetters, bounds the matches: pairs of 5 and 3 letters, then
    // 4 and 6, start at 0 and 3 and need 7 cells.
    const std::size_t shorter =
        std::min({lettersOfWord(run.firstLetters, pair).size(),
                  lettersOfWord(run.secondLetters, pair).size(),
                  static_cast<std::size_t>(maxWordLetters)});
    room += static_cast<std::uint32_t>(shorter);
  }
  records.cells.resize(room);
}

int recordedRelatedness(const PairRecords& records, int pair) {
  return records.relatedness[static_cast<std::size_t>(pair - 1)];
}

std::span<const MatchedCell> recordedCells(const PairRecords& records, int pair) {
  const auto k = static_cast<std::size_t>(pair - 1);
  // The span views the records' own array, so preparing them again may invalidate it.
  return std::span<const MatchedCell>(records.cells).subspan(records.cellStarts[k],
                                                               records.cellCounts[k]);
}

void recordedAlignment(const PairRecords& records, const PreparedRun& run, int pair,
                       Alignment& alignment) {
  const std::span<const Letter> first = lettersOfWord(run.firstLetters, pair);
  const std::span<const Letter> second = lettersOfWord(run.secondLetters, pair);
  const std::span<const MatchedCell> cells = recordedCells(records, pair);
  alignmentOfCells(first, second, cells,
                   records.firstMatchChain[static_cast<std::size_t>(pair - 1)], alignment);
}

}  // namespace varlune
