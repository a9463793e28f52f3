/*
 * Turns tallies of yes/no judgements, scored cases and paired series into agreement figures. The
 * figures made from counts all divide through one guarded ratio. The two ROC functions both total
 * the classes first, give up early if one is empty, then sort the caller's cases and walk them in
 * runs of equal score. The rank correlation is the plain correlation applied to mean ranks.
 * Nothing is kept between calls.
 */
#include "models/measures.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>

namespace varlune {

namespace {

constexpr double notAvailable = std::numeric_limits<double>::quiet_NaN();

// Counts are not negative, so it is a zero total that ends as NaN: with no pair judged related,
// precision is 0 / 0 and comes out as missing, not as 0.
double ratio(double part, double whole) { return whole > 0 ? part / whole : notAvailable; }

// Highest score first, so that a run of equal scores is one step of the curve.
void sortByScoreDown(std::vector<RankedCase>& cases) {
  // The order among equal scores is left open by std::sort; both callers take a run of ties as a
  // whole, so their results do not depend on it.
  std::sort(cases.begin(), cases.end(),
            [](const RankedCase& a, const RankedCase& b) { return a.score > b.score; });
}

// Held as doubles so that the rates and the product of the two totals are worked out without
// integer division.
struct ClassTotals {
  double positives = 0;
  double negatives = 0;
};

ClassTotals totalsOf(const std::vector<RankedCase>& cases) {
  ClassTotals totals;
  for (const RankedCase& item : cases) (item.positive ? totals.positives : totals.negatives) += 1;
  return totals;
}

}  // namespace

void countAgreement(AgreementCounts& counts, bool judgedRelated, bool cognate) {
  if (judgedRelated) {
    ++(cognate ? counts.truePositives : counts.falsePositives);
  } else {
    ++(cognate ? counts.falseNegatives : counts.trueNegatives);
  }
}

void addAgreement(AgreementCounts& into, const AgreementCounts& from) {
  into.truePositives += from.truePositives;
  into.falsePositives += from.falsePositives;
  into.falseNegatives += from.falseNegatives;
  into.trueNegatives += from.trueNegatives;
}

double precisionOf(const AgreementCounts& counts) {
  return ratio(static_cast<double>(counts.truePositives),
               static_cast<double>(counts.truePositives + counts.falsePositives));
}

double recallOf(const AgreementCounts& counts) {
  return ratio(static_cast<double>(counts.truePositives),
               static_cast<double>(counts.truePositives + counts.falseNegatives));
}

double f1Of(const AgreementCounts& counts) {
  // Taken from the counts, not from precision and recall, so it still has a value where one of
  // them is NaN: 0 true positives, 0 false positives and 3 false negatives give 0 / 3 = 0. With 6,
  // 2 and 4 it is 12 / 18 = 0.67, the harmonic mean of 0.75 and 0.6.
  return ratio(2.0 * static_cast<double>(counts.truePositives),
               static_cast<double>(2 * counts.truePositives + counts.falsePositives +
                                   counts.falseNegatives));
}

double rocAucOf(std::vector<RankedCase>& cases) {
  const ClassTotals totals = totalsOf(cases);
  if (totals.positives == 0 || totals.negatives == 0) return notAvailable;
  sortByScoreDown(cases);
  // Every positive wins over the negatives below its score and half of
  // those level with it.
  double wins = 0;
  double negativesAbove = 0;
  for (std::size_t start = 0; start < cases.size();) {
    std::size_t end = start;
    double positives = 0;
    double negatives = 0;
    for (; end < cases.size() && cases[end].score == cases[start].score; ++end)
      (cases[end].positive ? positives : negatives) += 1;
    // For positives at 0.9 and 0.5 and negatives at 0.5 and 0.1, the first run wins 1 * 2 = 2; the
    // second has one negative below and one level, so it adds 1 * (1 + 0.5) = 1.5. The area is 3.5
    // / (2 * 2) = 0.875.
    const double negativesBelow = totals.negatives - negativesAbove - negatives;
    wins += positives * (negativesBelow + 0.5 * negatives);
    negativesAbove += negatives;
    start = end;
  }
  return wins / (totals.positives * totals.negatives);
}

std::vector<RocPoint> rocCurveOf(std::vector<RankedCase>& cases) {
  std::vector<RocPoint> curve{{0, 0}};
  const ClassTotals totals = totalsOf(cases);
  if (totals.positives == 0 || totals.negatives == 0) return curve;
  sortByScoreDown(cases);
  double truePositives = 0;
  double falsePositives = 0;
  for (std::size_t k = 0; k < cases.size(); ++k) {
    (cases[k].positive ? truePositives : falsePositives) += 1;
    // A point is added only at the last case of a run of ties; points inside the run would depend
    // on the order the sort left. The last case is never skipped, so the curve ends at (1, 1).
    if (k + 1 < cases.size() && cases[k + 1].score == cases[k].score) continue;
    curve.push_back({falsePositives / totals.negatives, truePositives / totals.positives});
  }
  return curve;
}

double pearsonOf(const std::vector<double>& x, const std::vector<double>& y) {
  const std::size_t n = std::min(x.size(), y.size());
  if (n < 2) return notAvailable;
  const double meanX = std::accumulate(x.begin(), x.begin() + n, 0.0) / n;
  const double meanY = std::accumulate(y.begin(), y.begin() + n, 0.0) / n;
  double sxy = 0;
  double sxx = 0;
  double syy = 0;
  for (std::size_t k = 0; k < n; ++k) {
    const double dx = x[k] - meanX;
    const double dy = y[k] - meanY;
    sxy += dx * dy;
    sxx += dx * dx;
    syy += dy * dy;
  }
  // A constant series has no spread, and dividing by its zero sum would be meaningless.
  if (sxx <= 0 || syy <= 0) return notAvailable;
  return sxy / std::sqrt(sxx * syy);
}

std::vector<double> meanRanksOf(const std::vector<double>& values) {
  std::vector<std::size_t> order(values.size());
  std::iota(order.begin(), order.end(), 0);
  // Positions are sorted instead of values, so each rank can be written back to its value's own
  // place. For 3, 1, 3 the order is 1, 0, 2; the run of 3s covers ranks 2 and 3, and the result is
  // 2.5, 1, 2.5.
  std::stable_sort(order.begin(), order.end(),
                   [&values](std::size_t a, std::size_t b) { return values[a] < values[b]; });
  std::vector<double> ranks(values.size());
  for (std::size_t start = 0; start < order.size();) {
    std::size_t end = start;
    while (end < order.size() && values[order[end]] == values[order[start]]) ++end;
    // Ranks start + 1 to end share their mean.
    const double mean = (static_cast<double>(start + 1) + static_cast<double>(end)) / 2;
    for (std::size_t k = start; k < end; ++k) ranks[order[k]] = mean;
    start = end;
  }
  return ranks;
}

double spearmanOf(const std::vector<double>& x, const std::vector<double>& y) {
  return pearsonOf(meanRanksOf(x), meanRanksOf(y));
}

}  // namespace varlune
