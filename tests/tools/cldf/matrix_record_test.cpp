// Distances from verdict counts, the pair order, and the correlation.
#include "tools/cldf/matrix_record.h"

#include <gtest/gtest.h>

#include <cmath>

namespace varlune {
namespace {

// Works through the arithmetic from verdict counts to a matrix of distances and on to the
// correlation of two matrices. The inputs are small tables filled by hand, so the expected values
// follow from the counts. A distance that cannot be computed is an empty optional, kept apart from
// a real 0.0 or 1.0. The matrix test places its pairs with languagePairIndex, so it relies on the
// order that the index test pins down.
TEST(MatrixRecord, DistancesAreTheShareNotFoundAndNoneWithoutMeanings) {
  LanguagePairCounts counts;
  // Program: 1 - 6/8 = 0.25, so the unsure meaning counts as not found. Expert: 1 - 4/5 = 0.2,
  // over the judged meanings alone.
  counts.sharedMeanings = 8;
  counts.related = 6;
  counts.unsure = 1;
  counts.notRelated = 1;
  counts.judgedMeanings = 5;
  counts.cognatePairs = 4;
  EXPECT_DOUBLE_EQ(*programDistance(counts), 0.25);
  EXPECT_DOUBLE_EQ(*expertDistance(counts), 0.2);
  EXPECT_FALSE(programDistance(LanguagePairCounts{}));
  LanguagePairCounts unjudged;
  unjudged.sharedMeanings = 3;
  EXPECT_FALSE(expertDistance(unjudged));
  EXPECT_DOUBLE_EQ(*programDistance(unjudged), 1.0);
}

TEST(MatrixRecord, PairIndexRunsRowByRowOverTheUpperTriangle) {
  const std::size_t n = 7;
  std::size_t expected = 0;
  for (std::size_t first = 0; first < n; ++first) {
    for (std::size_t second = first + 1; second < n; ++second)
      EXPECT_EQ(languagePairIndex(n, first, second), expected++) << first << "," << second;
  }
  // For n = 7 the loop leaves expected at 21 = 7 * 6 / 2, so the indexes fill the table without
  // gaps.
  EXPECT_EQ(languagePairCount(n), expected);
  EXPECT_EQ(languagePairCount(1), 0u);
  EXPECT_EQ(languagePairCount(0), 0u);
}

TEST(MatrixRecord, MatrixIsSymmetricWithZeroDiagonalAndMissingCells) {
  LanguagePairTable table;
  table.languages = {"a", "b", "c"};
  table.pairs.resize(3);
  // 4 shared with 1 related give 1 - 1/4 = 0.75, and 4 judged with 3 cognate give 1 - 3/4 = 0.25.
  // Pair (0,2) stays as resize made it, without meanings, hence without a distance.
  table.pairs[languagePairIndex(3, 0, 1)] = {4, 1, 2, 1, 4, 3};
  table.pairs[languagePairIndex(3, 1, 2)] = {2, 2, 0, 0, 0, 0};
  const DistanceMatrix program = distanceMatrixOf(table, DistanceKind::program);
  const DistanceMatrix expert = distanceMatrixOf(table, DistanceKind::expert);
  EXPECT_DOUBLE_EQ(*distanceAt(program, 0, 1), 0.75);
  EXPECT_DOUBLE_EQ(*distanceAt(program, 1, 0), 0.75);
  EXPECT_DOUBLE_EQ(*distanceAt(program, 1, 2), 0.0);
  EXPECT_DOUBLE_EQ(*distanceAt(program, 2, 2), 0.0);
  EXPECT_FALSE(distanceAt(program, 0, 2));
  EXPECT_FALSE(distanceAt(program, 2, 0));
  EXPECT_DOUBLE_EQ(*distanceAt(expert, 0, 1), 0.25);
  EXPECT_FALSE(distanceAt(expert, 1, 2));
  // The missing pair is empty on both sides of the diagonal but is listed once.
  const std::vector<MissingDistance> missing = missingDistances(program);
  ASSERT_EQ(missing.size(), 1u);
  EXPECT_EQ(missing[0].first, "a");
  EXPECT_EQ(missing[0].second, "c");
  // A calibrated model's own distances stand in for the share not related,
  // a missing one left missing; the experts' are the same.
  table.modelDistances = {0.4, std::nullopt, 1.0};
  // The counts alone would give (1,2) a distance of 0.0, so reading 1.0 shows that the model's
  // value took their place.
  const DistanceMatrix model = distanceMatrixOf(table, DistanceKind::program);
  EXPECT_DOUBLE_EQ(*distanceAt(model, 1, 0), 0.4);
  EXPECT_DOUBLE_EQ(*distanceAt(model, 1, 2), 1.0);
  EXPECT_FALSE(distanceAt(model, 0, 2));
  EXPECT_DOUBLE_EQ(*distanceAt(distanceMatrixOf(table, DistanceKind::expert), 0, 1), 0.25);
}

TEST(MatrixRecord, PearsonAgainstValuesWorkedByHand) {
  // x = 1 2 3 4, y = 2 4 5 9: deviations -1.5 -0.5 0.5 1.5 and -3 -1 0 4,
  // sums of products 11, of squares 5 and 26: r = 11 / sqrt(130).
  EXPECT_NEAR(*pearsonCorrelation({1, 2, 3, 4}, {2, 4, 5, 9}), 11 / std::sqrt(130.0), 1e-12);
  EXPECT_NEAR(*pearsonCorrelation({1, 2, 3}, {6, 4, 2}), -1.0, 1e-12);
  // A constant list has no spread to correlate. The sum of three 0.1 is not exact in binary, so
  // the deviations from the mean may come out tiny instead of zero.
  EXPECT_FALSE(pearsonCorrelation({0.1, 0.1, 0.1}, {1, 2, 3}));
  EXPECT_FALSE(pearsonCorrelation({1}, {2}));
  EXPECT_FALSE(pearsonCorrelation({}, {}));
}

TEST(MatrixRecord, CorrelationSkipsPairsMissingOnEitherSide) {
  DistanceMatrix first{{"a", "b", "c", "d"}, {}};
  DistanceMatrix second = first;
  first.cells.assign(16, 0.0);
  second.cells.assign(16, 0.0);
  auto set = [](DistanceMatrix& m, std::size_t r, std::size_t c, std::optional<double> v) {
    m.cells[r * 4 + c] = v;
    m.cells[c * 4 + r] = v;
  };
  // Pairs (0,1) (0,2) (0,3) (1,2) (1,3) (2,3); (1,3) lacks the first, (2,3)
  // the second distance.
  const double x[] = {0.1, 0.2, 0.3, 0.4, 0.0, 0.0};
  // The closing zeros are overwritten on one side only, so a pair wrongly kept would enter the
  // sums as a 0.0.
  const double y[] = {0.2, 0.1, 0.4, 0.5, 0.0, 0.0};
  std::size_t k = 0;
  for (std::size_t r = 0; r < 4; ++r) {
    for (std::size_t c = r + 1; c < 4; ++c, ++k) {
      set(first, r, c, x[k]);
      set(second, r, c, y[k]);
    }
  }
  set(first, 1, 3, std::nullopt);
  set(second, 2, 3, std::nullopt);
  const MatrixCorrelation correlation = correlateMatrices(first, second);
  // Six pairs less the two with a gap; counting both triangles would give 8.
  EXPECT_EQ(correlation.pairsUsed, 4u);
  EXPECT_NEAR(*correlation.pearson, *pearsonCorrelation({0.1, 0.2, 0.3, 0.4}, {0.2, 0.1, 0.4, 0.5}),
              1e-12);
}

}  // namespace
}  // namespace varlune
