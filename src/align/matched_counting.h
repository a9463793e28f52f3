// The second pass's counts of one pair straight from the cells its
// alignment matched, without the aligned strings: the counts that the plain
// reading of the rule, position by position along the aligned strings,
// adds for the strings those cells make.
#pragma once
#include <cstddef>
#include <cstdint>
#include <span>

#include "align/chain_trace.h"
#include "stats/count_grid.h"

namespace varlune {

// The strings an alignment makes put, before each matched pair and after
// the last, first the unmatched letters x of the first word over gaps, then
// the unmatched letters y of the second word under gaps. For such a stretch
// the rule adds 2 to each [x, gap], [gap, y] and [x, y]; 1 to [x, the second
// letter of the match before] and to [the first letter of the match after,
// y]; when the stretch has no y, 1 to [x, the second letter of the match
// after], and when it has no x, 1 to [the first letter of the match before,
// y]. Each matched pair gets 2.
// REQUIRES: the cells in order, as a trace gives them.
void countMatchedPair(CountGrid& grid, std::span<const Letter> first,
                      std::span<const Letter> second, std::span<const MatchedCell> cells);

// The same a match at a time, as a trace finds them, so that the trace
// counts as it goes: countMatchedPair is startCounting, countMatch for each
// cell and finishCounting.
struct MatchCounter {
  const Letter* firstLetters = nullptr;
  const Letter* secondLetters = nullptr;
  int rows = 0;
  int columns = 0;
  std::uint32_t* counts = nullptr;
  std::size_t stride = 0;
  std::size_t sink = 0;
  std::size_t gap = 0;
  // Where the stretch before the next match starts.
  int row = 0;
  int column = 0;

  std::size_t indexOf(Letter letter) const { return letter < sink ? letter : sink; }
  std::size_t first(int i) const { return indexOf(firstLetters[i]); }
  std::size_t second(int j) const { return indexOf(secondLetters[j]); }
  std::uint32_t* countsOf(std::size_t rowIndex) const { return counts + rowIndex * stride; }
};

void startCounting(CountGrid& grid, std::span<const Letter> first, std::span<const Letter> second,
                   MatchCounter& counter);
// The letters the match at matchRow, matchColumn skips, and the match.
void countStretchBefore(MatchCounter& counter, int matchRow, int matchColumn);
inline void countMatch(MatchCounter& counter, int matchRow, int matchColumn) {
  // Most matches follow the one before them straight on the diagonal.
  if (matchRow != counter.row || matchColumn != counter.column)
    countStretchBefore(counter, matchRow, matchColumn);
  counter.countsOf(counter.first(matchRow))[counter.second(matchColumn)] += 2;
  counter.row = matchRow + 1;
  counter.column = matchColumn + 1;
}
// The letters after the last match.
void finishCounting(MatchCounter& counter);

}  // namespace varlune
