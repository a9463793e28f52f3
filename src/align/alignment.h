// Aligning one word pair letter by letter over a table's match scores: the
// best chain of matches whose scores reach minimumMatch, gaps elsewhere.
#pragma once
#include <vector>

#include "stats/table.h"

namespace varlune {

void fillSimilarityGrid(CorrespondenceTable& table,
                        const std::vector<Letter>& first,
                        const std::vector<Letter>& second);
void fillChainGrid(CorrespondenceTable& table, const std::vector<Letter>& first,
                   const std::vector<Letter>& second, int minimumMatch);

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
void findBestCell(const CorrespondenceTable& table, int firstLength,
                  int secondLength, int minimumMatch, TraceState& trace);

// Traces the best chain into two strings of equal length in which gapLetter
// marks a gap. Needs the chain grid of the same pair and minimumMatch.
void alignWords(const CorrespondenceTable& table,
                const std::vector<Letter>& first,
                const std::vector<Letter>& second, int minimumMatch,
                std::vector<Letter>& alignedFirst,
                std::vector<Letter>& alignedSecond);

// All three, in order.
void alignPair(CorrespondenceTable& table, const std::vector<Letter>& first,
               const std::vector<Letter>& second, int minimumMatch,
               std::vector<Letter>& alignedFirst,
               std::vector<Letter>& alignedSecond);

}  // namespace varlune
