/*
 * Tests the striped chains, which fill the grids of several word pairs in one call, against the
 * plain region scan and, for long words, against the grid of running maxima. Each round draws as
 * many pairs as one call takes, fills all their chains together, and then checks and traces each
 * pair by its index in the call. The trace reads the filled chains, so every check of a round
 * comes before the next fill. Everything runs inside onEveryInstructionSet, and the number of
 * pairs is asked for there.
 */
#include "align/chain_stripes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "align/chain_kernels.h"
#include "align/stripe_trace.h"
#include "support/alignment_reference.h"
#include "support/maxima_grid_alignment.h"
#include "support/random_words.h"
#include "support/simd_targets.h"

namespace varlune {
namespace {

constexpr int testLetters = 130;

using testing::RandomWords;

// The matched cells of aligned strings, rows and columns from 0.
std::vector<std::pair<int, int>> matchesOf(const std::vector<Letter>& alignedFirst,
                                           const std::vector<Letter>& alignedSecond) {
  // Both counters start at -1, so the first letter of each string becomes index 0, the numbering
  // that traceStripes uses.
  std::vector<std::pair<int, int>> matches;
  int row = -1;
  int column = -1;
  for (std::size_t p = 0; p < alignedFirst.size(); ++p) {
    row += alignedFirst[p] != gapLetter;
    column += alignedSecond[p] != gapLetter;
    if (alignedFirst[p] != gapLetter && alignedSecond[p] != gapLetter) matches.emplace_back(row, column);
  }
  return matches;
}

// Traces one pair and turns its cells into plain number pairs, which can be compared with ==. The
// words must be the ones that were filled at index `pair`, at the same minimum.
std::vector<std::pair<int, int>> tracedCells(const StripedChains& chains, int pair,
                                             const std::vector<Letter>& first,
                                             const std::vector<Letter>& second, int minimumMatch) {
  // traceStripes writes through a bare pointer, so the room must suffice beforehand. Each match
  // uses up a row and a column, so there are at most as many as the shorter word has letters. Only
  // the first `count` entries are read.
  std::vector<MatchedCell> cells(std::min(first.size(), second.size()));
  const int count = traceStripes(chains, pair, first, second, minimumMatch, cells.data());
  std::vector<std::pair<int, int>> matches;
  for (int k = 0; k < count; ++k) matches.emplace_back(cells[k].row, cells[k].column);
  return matches;
}

// A pair with its reference result, kept together so that position p in the list is also pair p of
// the striped call.
struct Expected {
  std::vector<Letter> first;
  std::vector<Letter> second;
  testing::RegionScanAlignment scan;
};

// Every stored cell, the largest value and the traced cells of each pair of
// a call, against the plain region scan.
void expectLikeRegionScan(const StripedChains& chains, const CorrespondenceTable& table,
                          const std::vector<Expected>& pairs, int minimumMatch) {
  for (std::size_t p = 0; p < pairs.size(); ++p) {
    const Expected& e = pairs[p];
    SCOPED_TRACE("pair " + std::to_string(p) + ": " + std::to_string(e.first.size()) + "x" +
                 std::to_string(e.second.size()));
    int largest = 0;
    for (std::size_t i = 0; i < e.first.size(); ++i) {
      for (std::size_t j = 0; j < e.second.size(); ++j) {
        // The reference grid has a border row and column, so cell 0, 0 lies at gridSize + 1.
        const int chain = e.scan.chainGrid[(i + 1) * testing::gridSize + j + 1];
        // The stripes store 0 for a cell below the minimum, where the reference keeps the plain
        // score. A score of 40 at a minimum of 50 is 40 in one and 0 in the other.
        const bool qualifies = matchScore(table, e.first[i], e.second[j]) >= minimumMatch;
        largest = std::max(largest, chain);
        ASSERT_EQ(stripedValueAt(chains, static_cast<int>(p), static_cast<int>(i),
                                 static_cast<int>(j)),
                  qualifies ? chain : 0)
            << "cell " << i << ", " << j;
      }
    }
    // A grid whose every cell fails gives no match from either.
    if (largest >= minimumMatch) {
      // From the minimum upwards the largest value belongs to a qualifying cell, since failing
      // cells hold scores below it. If all scores were 40 at a minimum of 50, the reference would
      // have 40 with nothing stored to compare. At a minimum of 0 this also runs for empty words
      // and expects 0.
      ASSERT_EQ(chains.largest[p], largest);
    }
    ASSERT_EQ(tracedCells(chains, static_cast<int>(p), e.first, e.second, minimumMatch),
              matchesOf(e.scan.alignedFirst, e.scan.alignedSecond));
  }
}

// In a table of the usual size and in one too small for some letters.
TEST(ChainStripes, CellsAndTraceEqualTheRegionScanOnEveryInstructionSet) {
  for (int letterCount : {testLetters, 100}) testing::onEveryInstructionSet([&] {
    SCOPED_TRACE(std::to_string(letterCount) + " letters");
    RandomWords random;
    CorrespondenceTable table = newCorrespondenceTable(letterCount);
    StripedChains chains;
    for (int minimumMatch : {0, 50, 80}) {
      for (int round = 0; round < 600; ++round) {
        if (round % 25 == 0) random.score(table);
        const int longest = round % 50 == 0 ? 40 : 14;
        // Asked for within the loop over instruction sets, because the number of pairs may differ
        // between them.
        std::vector<Expected> pairs(static_cast<std::size_t>(stripedPairsPerCall()));
        std::vector<StripedPair> striped;
        for (Expected& e : pairs) {
          e.first = random.word(longest, 2 + random.below(4));
          e.second = random.word(longest, 2 + random.below(4));
          testing::regionScanAlignPair(table, e.first, e.second, minimumMatch, e.scan);
          striped.push_back({e.first, e.second});
        }
        // A call of fewer pairs than a vector takes, too.
        if (round % 7 == 0 && pairs.size() > 1) {
          // Both lists shrink together to keep the indexes in step, and the size check above keeps
          // at least one pair in the call.
          pairs.pop_back();
          striped.pop_back();
        }
        // Refills the same `chains` every round, so grids of other sizes from the round before
        // must leave no trace.
        fillStripedChains(table, minimumMatch, striped, chains);
        SCOPED_TRACE("minimum match " + std::to_string(minimumMatch) + ", round " +
                     std::to_string(round));
        expectLikeRegionScan(chains, table, pairs, minimumMatch);
      }
    }
  });
}

// Up to the longest words a list stores, many distinct letters included:
// the trace matches the cells of the alignment with a grid of running
// maxima, and starts from its first matched chain value.
TEST(ChainStripes, LongWordsTraceLikeTheMaximaGridOnEveryInstructionSet) {
  testing::onEveryInstructionSet([] {
    RandomWords random;
    CorrespondenceTable table = newCorrespondenceTable(testLetters);
    StripedChains chains;
    testing::MaximaGridWork work;
    for (int minimumMatch : {0, 50, 80}) {
      for (int round = 0; round < 60; ++round) {
        if (round % 10 == 0) random.score(table);
        // Every third round may reach the longest word. The alphabet alternates between 5 letters,
        // where many cells tie, and 60, where a letter seldom repeats.
        const int longest = round % 3 == 0 ? maxWordLetters : 100;
        const int alphabet = round % 2 == 0 ? 5 : 60;
        std::vector<std::vector<Letter>> words;
        std::vector<StripedPair> striped;
        for (int p = 0; p < stripedPairsPerCall(); ++p) {
          words.push_back(random.word(longest, alphabet));
          words.push_back(random.word(longest, alphabet));
        }
        // Words 2p and 2p + 1 form pair p, so pair 3 is words 6 and 7. The pairs are made once
        // `words` has stopped growing, so none is taken from a vector that is moved later.
        for (std::size_t p = 0; p + 1 < words.size(); p += 2) striped.push_back({words[p], words[p + 1]});
        fillStripedChains(table, minimumMatch, striped, chains);
        for (std::size_t p = 0; p < striped.size(); ++p) {
          SCOPED_TRACE("round " + std::to_string(round) + ", pair " + std::to_string(p));
          Alignment expected;
          testing::maximaGridAlignPair(table, words[2 * p], words[2 * p + 1], minimumMatch, work,
                                       expected);
          const auto traced = tracedCells(chains, static_cast<int>(p), words[2 * p],
                                          words[2 * p + 1], minimumMatch);
          ASSERT_EQ(traced, matchesOf(expected.alignedFirst, expected.alignedSecond));
          if (expected.matched) {
            // The trace starts at the largest chain value, which therefore has to be the value at
            // the first matched pair. Without a match there is no such value to compare.
            ASSERT_EQ(chains.largest[p], expected.firstMatchChain);
          }
        }
      }
    }
  });
}

}  // namespace
}  // namespace varlune
