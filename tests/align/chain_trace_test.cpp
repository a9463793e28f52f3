/*
 * Checks traceChain against a reference that scans whole regions of the grid for each choice.
 * traceOnTarget selects an instruction set, fills the chain rows, traces them and hands back both
 * the chain values and the matches, which the tests compare with the reference as text. The fill
 * must come before the trace, because the chain values and the largest value it returns are inputs
 * of traceChain. The selected instruction set outlasts the call that sets it, so the helper
 * selects target 0 again before it returns.
 */
#include "align/chain_trace.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>

#include "align/chain_kernels.h"
#include "support/alignment_reference.h"

namespace varlune {
namespace {

using testing::CompactGrid;

// Gives text such as [0,1][2,3], so a failed comparison prints both whole paths and a difference
// in order counts as a difference. No matches give an empty string.
std::string shown(const std::vector<ChainMatch>& matches) {
  std::string text;
  for (const ChainMatch& m : matches)
    text += "[" + std::to_string(m.row) + "," + std::to_string(m.column) + "]";
  return text;
}

struct Traced {
  std::vector<std::uint16_t> chain;
  std::vector<ChainMatch> matches;
};

Traced traceOnTarget(std::int64_t target, const CompactGrid& grid, int minimumMatch) {
  useSimdTarget(target);
  Traced traced;
  traced.chain.assign(chainGridEntries(grid.rows, grid.stride), 0);
  std::vector<std::uint16_t> maxima(chainMaximaEntries(grid.stride));
  const std::uint16_t largest =
      fillChainRows(grid.similarity.data(), traced.chain.data(), grid.stride, grid.rows,
                    grid.columns, minimumMatch, maxima.data());
  // traceChain gets a bare pointer and no capacity, so the room must exist before the call: a 3x7
  // grid gets 3 entries. The resize after the call drops the entries that were not used.
  traced.matches.resize(static_cast<std::size_t>(std::min(grid.rows, grid.columns)));
  const int count = traceChain(traced.chain.data(), grid.similarity.data(), grid.stride,
                               grid.rows, grid.columns, minimumMatch, largest,
                               traced.matches.data());
  traced.matches.resize(static_cast<std::size_t>(count));
  useSimdTarget(0);
  return traced;
}

// Leaves out the padding between columns and stride, since the reference takes rows packed end to
// end. With 5 columns and stride 8, cell (2,3) is read at 19 and lands at 13.
std::vector<int> chainOf(const Traced& traced, const CompactGrid& grid) {
  std::vector<int> values;
  for (int r = 0; r < grid.rows; ++r)
    for (int c = 0; c < grid.columns; ++c)
      values.push_back(traced.chain[static_cast<std::size_t>(r) * grid.stride +
                                    static_cast<std::size_t>(c)]);
  return values;
}

// On every instruction set and at the thresholds the browser allows, the
// trace matches the cells that searches scanning each region choose: the
// same cells, ties to the smallest row and column, the same end.
TEST(ChainTrace, MatchesTheCellsOfTheRegionScanOnEveryInstructionSet) {
  std::mt19937 random(47);
  std::uniform_int_distribution<int> small(1, 20);
  for (int trial = 0; trial < 400; ++trial) {
    // The first 16 trials cover every size from 1x1 to 4x4 once: trial 6 has 1 + 6 % 4 = 3 rows
    // and 1 + 6 / 4 = 2 columns. Later sizes are drawn from 1 to 20.
    const int rows = trial < 16 ? 1 + trial % 4 : small(random);
    const int columns = trial < 16 ? 1 + trial / 4 : small(random);
    const CompactGrid grid = testing::randomCompactGrid(random, rows, columns);
    for (int minimumMatch : {0, 50, 80}) {
      const std::vector<int> chain = testing::chainByRegionScan(grid, minimumMatch);
      const std::vector<ChainMatch> expected =
          testing::traceByRegionScan(grid, chain, minimumMatch);
      for (std::int64_t target : usableSimdTargets()) {
        SCOPED_TRACE(simdTargetName(target) + " " + std::to_string(rows) + "x" +
                     std::to_string(columns) + " at " + std::to_string(minimumMatch));
        const Traced traced = traceOnTarget(target, grid, minimumMatch);
        ASSERT_EQ(shown(traced.matches), shown(expected));
      }
    }
  }
}

// Long words: the plain trace over each instruction set's chain values.
TEST(ChainTrace, LongWordsTraceAsTheRegionScanOnEveryInstructionSet) {
  std::mt19937 random(53);
  std::uniform_int_distribution<int> size(60, 255);
  for (int trial = 0; trial < 12; ++trial) {
    const CompactGrid grid = testing::randomCompactGrid(random, size(random), size(random));
    for (int minimumMatch : {0, 50, 80}) {
      for (std::int64_t target : usableSimdTargets()) {
        SCOPED_TRACE(simdTargetName(target));
        const Traced traced = traceOnTarget(target, grid, minimumMatch);
        // The reference traces the chain values this target has just computed, so a mismatch here
        // points to the trace and not to the fill.
        const std::vector<ChainMatch> expected =
            testing::traceByRegionScan(grid, chainOf(traced, grid), minimumMatch);
        ASSERT_EQ(shown(traced.matches), shown(expected));
        // Rules out that both traces agree merely by finding nothing.
        if (minimumMatch == 0) {
          EXPECT_FALSE(traced.matches.empty());
        }
      }
    }
  }
}

}  // namespace
}  // namespace varlune
