/*
 * Aligns a pair of words in one of four ways and gives the result in the same form, so that the
 * ways can be compared. Two of the aligners fill an Alignment themselves; the plain reference and
 * the stripes go through adapters that convert what they produce. The caller passes in the working
 * storage, which can serve pair after pair, so results of an earlier pair may still be in it.
 */
#include "support/alignment_harness.h"

#include <algorithm>
#include <vector>

#include "align/stripe_trace.h"

namespace varlune::testing {

namespace {

// The reference gives the strings and the chain grid; whether a pair
// matched and the chain value there are read at its first matched position.
void alignByReference(const CorrespondenceTable& table, std::span<const Letter> first,
                      std::span<const Letter> second, int minimumMatch,
                      RegionScanAlignment& plain, Alignment& alignment) {
  regionScanAlignPair(table, std::vector<Letter>(first.begin(), first.end()),
                      std::vector<Letter>(second.begin(), second.end()), minimumMatch, plain);
  alignment.alignedFirst = plain.alignedFirst;
  alignment.alignedSecond = plain.alignedSecond;
  // The loop below writes these only when it finds a match, so they are reset first; otherwise a
  // pair without one would keep the values of an earlier pair.
  alignment.matched = false;
  alignment.firstMatchChain = 0;
  std::size_t row = 0;
  std::size_t column = 0;
  for (std::size_t p = 0; p < plain.alignedFirst.size(); ++p) {
    // Each letter that is not a gap moves its index on by one before the grid is read, so indices
    // count from 1. For "ab" over " b" the match is at row 2, column 1.
    row += plain.alignedFirst[p] != gapLetter;
    column += plain.alignedSecond[p] != gapLetter;
    if (plain.alignedFirst[p] != gapLetter && plain.alignedSecond[p] != gapLetter) {
      alignment.matched = true;
      alignment.firstMatchChain = plain.chainGrid[row * gridSize + column];
      return;
    }
  }
}

// The stripes take words of one letter and more; a pair with an empty word
// matches nothing.
void alignByStripes(const CorrespondenceTable& table, std::span<const Letter> first,
                    std::span<const Letter> second, int minimumMatch, StripedChains& stripes,
                    Alignment& alignment) {
  // A letter is matched at most once, so the shorter word bounds the number of cells. The vector
  // is empty exactly when a word is.
  std::vector<MatchedCell> cells(std::min(first.size(), second.size()));
  int count = 0;
  if (!cells.empty()) {
    const StripedPair pair{first, second};
    // The pair goes in as a batch of one, so its results are at index 0. The trace reads what this
    // call fills and must come after it.
    fillStripedChains(table, minimumMatch, std::span<const StripedPair>(&pair, 1), stripes);
    count = traceStripes(stripes, 0, first, second, minimumMatch, cells.data());
  }
  // Without a match the chain is given as 0 and largest is not read; after an empty word it could
  // still belong to an earlier pair.
  alignmentOfCells(first, second,
                   std::span<const MatchedCell>(cells.data(), static_cast<std::size_t>(count)),
                   count > 0 ? stripes.largest[0] : 0, alignment);
}

}  // namespace

std::string alignmentWayName(AlignmentWay way) {
  switch (way) {
    case AlignmentWay::plainReference: return "plain reference";
    case AlignmentWay::maximaGrid: return "grid of running maxima";
    case AlignmentWay::compactRows: return "compact rows";
    case AlignmentWay::stripedRows: return "striped rows";
  }
  // Reached only by a value that is none of the named ways.
  return "?";
}

// Each way uses its own part of ways, so switching between them on one object does not mix their
// working storage.
void alignWith(AlignmentWay way, const CorrespondenceTable& table, std::span<const Letter> first,
               std::span<const Letter> second, int minimumMatch, AlignmentWays& ways,
               Alignment& alignment) {
  switch (way) {
    case AlignmentWay::plainReference:
      alignByReference(table, first, second, minimumMatch, ways.plain, alignment);
      return;
    case AlignmentWay::maximaGrid:
      maximaGridAlignPair(table, first, second, minimumMatch, ways.maxima, alignment);
      return;
    case AlignmentWay::compactRows:
      alignPair(table, first, second, minimumMatch, ways.compact, alignment);
      return;
    case AlignmentWay::stripedRows:
      alignByStripes(table, first, second, minimumMatch, ways.stripes, alignment);
      return;
  }
}

}  // namespace varlune::testing
