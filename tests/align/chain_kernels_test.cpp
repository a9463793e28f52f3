#include "align/chain_kernels.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "support/alignment_reference.h"

namespace varlune {
namespace {

using testing::chainByRegionScan;
using Grid = testing::CompactGrid;

Grid randomGrid(std::mt19937& random, int rows, int columns) {
  return testing::randomCompactGrid(random, rows, columns);
}

struct Filled {
  std::vector<std::uint16_t> chain;
  std::uint16_t largest = 0;
};

Filled fillOnTarget(std::int64_t target, const Grid& grid, int minimumMatch) {
  useSimdTarget(target);
  Filled filled;
  filled.chain.assign(chainGridEntries(grid.rows, grid.stride), 0);
  // Work space left dirty by someone else must not matter.
  std::vector<std::uint16_t> maxima(chainMaximaEntries(grid.stride), 12345);
  filled.largest = fillChainRows(grid.similarity.data(), filled.chain.data(), grid.stride,
                                 grid.rows, grid.columns, minimumMatch, maxima.data());
  useSimdTarget(0);
  return filled;
}

std::vector<int> chainOf(const Filled& filled, const Grid& grid) {
  std::vector<int> values;
  for (int r = 0; r < grid.rows; ++r)
    for (int c = 0; c < grid.columns; ++c)
      values.push_back(filled.chain[static_cast<std::size_t>(r) * grid.stride + static_cast<std::size_t>(c)]);
  return values;
}

TEST(ChainKernels, EveryInstructionSetIsBuiltAndRunsHere) {
  const std::vector<std::int64_t> targets = usableSimdTargets();
  ASSERT_FALSE(targets.empty());
  for (std::int64_t target : targets) EXPECT_FALSE(simdTargetName(target).empty());
  // On x86-64 the plain path and at least one vector path.
  EXPECT_GE(targets.size(), 2u);
}

// Every instruction set gives the chain values of the plain region scan
// and the largest of them, at the thresholds the browser allows, on grids
// of every shape up to the longest words.
TEST(ChainKernels, ChainRowsEqualTheRegionScanOnEveryInstructionSet) {
  std::mt19937 random(41);
  std::uniform_int_distribution<int> small(1, 24);
  const std::vector<std::int64_t> targets = usableSimdTargets();
  for (int trial = 0; trial < 300; ++trial) {
    const int rows = trial < 20 ? 1 + trial % 4 : small(random);
    const int columns = trial < 20 ? 1 + trial / 4 : small(random);
    const Grid grid = randomGrid(random, rows, columns);
    for (int minimumMatch : {0, 50, 80}) {
      const std::vector<int> expected = chainByRegionScan(grid, minimumMatch);
      const int largest = *std::max_element(expected.begin(), expected.end());
      for (std::int64_t target : targets) {
        SCOPED_TRACE(simdTargetName(target) + " " + std::to_string(rows) + "x" +
                     std::to_string(columns) + " at " + std::to_string(minimumMatch));
        const Filled filled = fillOnTarget(target, grid, minimumMatch);
        ASSERT_EQ(chainOf(filled, grid), expected);
        ASSERT_EQ(filled.largest, largest);
      }
    }
  }
}

// Long words are too slow for the region scan; there every instruction set
// must agree with the plain one.
TEST(ChainKernels, LongRowsAgreeOnEveryInstructionSet) {
  std::mt19937 random(43);
  std::uniform_int_distribution<int> size(60, 255);
  const std::vector<std::int64_t> targets = usableSimdTargets();
  for (int trial = 0; trial < 20; ++trial) {
    const Grid grid = randomGrid(random, size(random), size(random));
    for (int minimumMatch : {0, 50, 80}) {
      const Filled plain = fillOnTarget(targets.back(), grid, minimumMatch);
      for (std::int64_t target : targets) {
        SCOPED_TRACE(simdTargetName(target));
        const Filled filled = fillOnTarget(target, grid, minimumMatch);
        ASSERT_EQ(chainOf(filled, grid), chainOf(plain, grid));
        ASSERT_EQ(filled.largest, plain.largest);
      }
    }
  }
}

TEST(ChainKernels, FindInChainRowGivesTheFirstColumnWithinTheBounds) {
  std::vector<std::uint16_t> row(64 + chainLaneMultiple, 0);
  row[5] = 7;
  row[20] = 7;
  row[40] = 9;  // beyond the bound of some searches
  for (std::int64_t target : usableSimdTargets()) {
    SCOPED_TRACE(simdTargetName(target));
    useSimdTarget(target);
    EXPECT_EQ(findInChainRow(row.data(), 0, 64, 7), 5);
    EXPECT_EQ(findInChainRow(row.data(), 6, 64, 7), 20);
    EXPECT_EQ(findInChainRow(row.data(), 21, 64, 7), -1);
    EXPECT_EQ(findInChainRow(row.data(), 0, 40, 9), -1);
    EXPECT_EQ(findInChainRow(row.data(), 40, 41, 9), 40);
    EXPECT_EQ(findInChainRow(row.data(), 3, 4, 0), 3);
    EXPECT_EQ(findInChainRow(row.data(), 4, 4, 0), -1);
    useSimdTarget(0);
  }
}

}  // namespace
}  // namespace varlune
