// The field's measures of how well judgements agree with the experts':
// precision, recall and F1 of a yes/no rule, the area under the ROC curve of
// a score as a ranking, and the Pearson and Spearman correlations of two
// series (of language distances, for instance). A figure with nothing to
// divide by is NaN: the formats write it as their missing value.
#pragma once
#include <cstdint>
#include <vector>

namespace varlune {

// A yes/no rule against the experts' yes/no, counted.
struct AgreementCounts {
  std::int64_t truePositives = 0;   // judged related, cognate
  std::int64_t falsePositives = 0;  // judged related, not cognate
  std::int64_t falseNegatives = 0;  // judged not related, cognate
  std::int64_t trueNegatives = 0;   // judged not related, not cognate
};

void countAgreement(AgreementCounts& counts, bool judgedRelated, bool cognate);
void addAgreement(AgreementCounts& into, const AgreementCounts& from);

double precisionOf(const AgreementCounts& counts);
double recallOf(const AgreementCounts& counts);
// The harmonic mean of the two: 2 TP / (2 TP + FP + FN).
double f1Of(const AgreementCounts& counts);

// One case ranked by a score: the higher the score, the more the rule takes
// it for a positive.
struct RankedCase {
  double score = 0;
  bool positive = false;
};

// The probability that a positive outscores a negative, a tie counting half
// (the area under the ROC curve); NaN without a positive or a negative.
// The cases are sorted in place.
double rocAucOf(std::vector<RankedCase>& cases);

// One point of the ROC curve.
struct RocPoint {
  double falsePositiveRate = 0;
  double truePositiveRate = 0;
};
// From (0, 0) to (1, 1), one point per distinct score from the highest down;
// (0, 0) alone without a positive or a negative. The cases are sorted in place.
std::vector<RocPoint> rocCurveOf(std::vector<RankedCase>& cases);

// The Pearson correlation of two equally long series; NaN for fewer than
// two values or when either series is constant.
// REQUIRES: x.size() == y.size().
double pearsonOf(const std::vector<double>& x, const std::vector<double>& y);
// The Spearman correlation: Pearson's of the ranks, ties given their mean rank.
double spearmanOf(const std::vector<double>& x, const std::vector<double>& y);
// The ranks of the values, from 1, ties given their mean rank.
std::vector<double> meanRanksOf(const std::vector<double>& values);

}  // namespace varlune
