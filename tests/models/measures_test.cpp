// The field's measures on cases worked out by hand: ties in a ranking, a
// rule that takes nothing, constant series.
#include "models/measures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace varlune {
namespace {

TEST(Measures, PrecisionRecallAndF1FromTheCounts) {
  AgreementCounts counts;
  // 3 true positives, 1 false positive, 2 false negatives, 4 true negatives.
  for (bool related : {true, true, true, false, false}) countAgreement(counts, related, true);
  for (bool related : {true, false, false, false, false}) countAgreement(counts, related, false);
  EXPECT_EQ(counts.truePositives, 3);
  EXPECT_EQ(counts.trueNegatives, 4);
  EXPECT_DOUBLE_EQ(precisionOf(counts), 0.75);
  EXPECT_DOUBLE_EQ(recallOf(counts), 0.6);
  EXPECT_DOUBLE_EQ(f1Of(counts), 6.0 / 9.0);
  AgreementCounts twice = counts;
  addAgreement(twice, counts);
  EXPECT_DOUBLE_EQ(f1Of(twice), f1Of(counts));
  // A rule that judges nothing related has no precision; nothing cognate, no recall.
  AgreementCounts none;
  countAgreement(none, false, false);
  EXPECT_TRUE(std::isnan(precisionOf(none)));
  EXPECT_TRUE(std::isnan(recallOf(none)));
  EXPECT_TRUE(std::isnan(f1Of(none)));
}

TEST(Measures, RocAucCountsATieHalf) {
  struct Case {
    std::vector<RankedCase> cases;
    double auc;
  };
  const std::vector<Case> cases = {
      {{{3, true}, {2, true}, {1, false}}, 1.0},
      {{{1, true}, {2, false}}, 0.0},
      {{{5, true}, {5, false}}, 0.5},
      // Positives 4, 2; negatives 3, 2, 1: 4 beats all three, 2 beats one and ties one.
      {{{4, true}, {3, false}, {2, true}, {2, false}, {1, false}}, (3 + 1.5) / 6},
      {{{1, true}, {2, true}}, std::nan("")},
      {{}, std::nan("")},
  };
  for (const Case& item : cases) {
    std::vector<RankedCase> ranked = item.cases;
    const double auc = rocAucOf(ranked);
    if (std::isnan(item.auc)) {
      EXPECT_TRUE(std::isnan(auc));
    } else {
      EXPECT_DOUBLE_EQ(auc, item.auc);
    }
  }
}

TEST(Measures, RocCurveStepsOncePerScore) {
  std::vector<RankedCase> cases = {{4, true}, {3, false}, {2, true}, {2, false}, {1, false}};
  const std::vector<RocPoint> curve = rocCurveOf(cases);
  ASSERT_EQ(curve.size(), 5u);
  const std::vector<std::pair<double, double>> expected = {
      {0, 0}, {0, 0.5}, {1.0 / 3, 0.5}, {2.0 / 3, 1}, {1, 1}};
  for (std::size_t k = 0; k < curve.size(); ++k) {
    EXPECT_DOUBLE_EQ(curve[k].falsePositiveRate, expected[k].first) << k;
    EXPECT_DOUBLE_EQ(curve[k].truePositiveRate, expected[k].second) << k;
  }
}

TEST(Measures, PearsonAndSpearman) {
  const std::vector<double> x{1, 2, 3, 4, 5};
  EXPECT_DOUBLE_EQ(pearsonOf(x, {2, 4, 6, 8, 10}), 1.0);
  EXPECT_DOUBLE_EQ(pearsonOf(x, {5, 4, 3, 2, 1}), -1.0);
  // Monotone but not linear: Spearman 1, Pearson below.
  const std::vector<double> cubes{1, 8, 27, 64, 125};
  EXPECT_LT(pearsonOf(x, cubes), 0.99);
  EXPECT_DOUBLE_EQ(spearmanOf(x, cubes), 1.0);
  EXPECT_NEAR(pearsonOf({1, 2, 3}, {1, 3, 2}), 0.5, 1e-12);
  EXPECT_EQ(meanRanksOf({10, 20, 10, 30}), (std::vector<double>{1.5, 3, 1.5, 4}));
  EXPECT_TRUE(std::isnan(pearsonOf({1}, {2})));
  EXPECT_TRUE(std::isnan(pearsonOf({1, 1, 1}, {1, 2, 3})));
  EXPECT_TRUE(std::isnan(spearmanOf({1, 2}, {3, 3})));
}

}  // namespace
}  // namespace varlune
