#include "models/model.h"

#include <algorithm>
#include <cmath>

namespace varlune {

namespace {

void judgeByScore(ModelKind kind, const ModelSettings& settings,
                  const std::vector<double>& scores, LanguagePairVerdicts& verdicts) {
  for (std::size_t k = 0; k < scores.size(); ++k) {
    WordPairVerdict& verdict = verdicts.pairs[k];
    verdict.score = scores[k];
    verdict.distance = distanceOfScore(kind, scores[k]);
    verdict.related = relatedByScore(kind, settings, scores[k]);
  }
}

// Each real pair read against the shuffled pairings' scores; with no null,
// no p and nothing related.
void judgeAgainstNull(const PermutationNull& null, double alpha,
                      const std::vector<double>& scores, LanguagePairVerdicts& verdicts) {
  for (std::size_t k = 0; k < scores.size(); ++k) {
    WordPairVerdict& verdict = verdicts.pairs[k];
    verdict.pValue = nullPValue(null, scores[k]);
    verdict.related = verdict.pValue < alpha;
    verdict.distance = std::isnan(verdict.pValue) ? 1 : verdict.pValue;
    verdict.score = 1 - verdict.distance;
  }
}

// The q of each p: the least false discovery rate at which it would be
// taken (Benjamini and Hochberg's step-up), times the estimated share of true
// nulls (Storey's, with lambda 0.5) when asked.
std::vector<double> qValuesOf(const std::vector<double>& pValues, bool estimateNulls) {
  const std::size_t m = pValues.size();
  std::vector<std::size_t> order(m);
  for (std::size_t k = 0; k < m; ++k) order[k] = k;
  std::sort(order.begin(), order.end(),
            [&pValues](std::size_t a, std::size_t b) { return pValues[a] < pValues[b]; });
  double nullShare = 1;
  if (estimateNulls && m > 0) {
    std::size_t above = 0;
    for (double p : pValues) above += p > 0.5;
    nullShare = std::min(1.0, static_cast<double>(above) / (0.5 * static_cast<double>(m)));
    nullShare = std::max(nullShare, 1.0 / static_cast<double>(m));
  }
  std::vector<double> q(m, 1);
  double least = 1;
  for (std::size_t rank = m; rank >= 1; --rank) {
    const std::size_t k = order[rank - 1];
    least = std::min(least, nullShare * pValues[k] * static_cast<double>(m) / rank);
    q[k] = least;
  }
  return q;
}

int countByRule(const std::vector<double>& pValues, const ModelSettings& settings) {
  if (settings.falseDiscovery == 0) {
    int count = 0;
    for (double p : pValues) count += p < settings.alpha;
    return count;
  }
  int count = 0;
  for (double q : qValuesOf(pValues, settings.falseDiscovery == 2)) count += q < settings.alpha;
  return count;
}

void judgeByFalseDiscovery(const ModelSettings& settings, LanguagePairVerdicts& verdicts) {
  if (settings.falseDiscovery == 0 || verdicts.pairs.empty() ||
      std::isnan(verdicts.pairs[0].pValue))
    return;
  std::vector<double> pValues;
  for (const WordPairVerdict& pair : verdicts.pairs) pValues.push_back(pair.pValue);
  const std::vector<double> q = qValuesOf(pValues, settings.falseDiscovery == 2);
  for (std::size_t k = 0; k < q.size(); ++k) {
    verdicts.pairs[k].related = q[k] < settings.alpha;
    verdicts.pairs[k].score = 1 - q[k];
    verdicts.pairs[k].distance = q[k];
  }
}

// Research: the test with the sum of -ln p, or the count of p < 0.01.
double pairingStatistic(const std::vector<double>& pValues, int kind) {
  double statistic = 0;
  for (double p : pValues) statistic += kind == 3 ? -std::log(p) : (p < 0.01 ? 1 : 0);
  return statistic;
}

double languagePValueOfPValues(const PermutationNull& null, const std::vector<double>& real,
                               int kind) {
  if (null.permutations == 0) return noPValue;
  const double observed = pairingStatistic(real, kind);
  int asMany = 0;
  std::vector<double> pValues(static_cast<std::size_t>(null.wordPairs));
  for (int k = 0; k < null.permutations; ++k) {
    for (int i = 0; i < null.wordPairs; ++i)
      pValues[static_cast<std::size_t>(i)] =
          nullPValue(null, null.scores[static_cast<std::size_t>(k) * null.wordPairs + i]);
    asMany += pairingStatistic(pValues, kind) >= observed - 1e-9;
  }
  return (1.0 + asMany) / (1.0 + null.permutations);
}

double languagePValueByRule(const PermutationNull& null, int relatedCount,
                            const ModelSettings& settings) {
  if (null.permutations == 0) return noPValue;
  int asMany = 0;
  std::vector<double> pValues(static_cast<std::size_t>(null.wordPairs));
  for (int k = 0; k < null.permutations; ++k) {
    for (int i = 0; i < null.wordPairs; ++i)
      pValues[static_cast<std::size_t>(i)] =
          nullPValue(null, null.scores[static_cast<std::size_t>(k) * null.wordPairs + i]);
    asMany += countByRule(pValues, settings) >= relatedCount;
  }
  return (1.0 + asMany) / (1.0 + null.permutations);
}

}  // namespace

void judgeWordPairs(PreparedRun* run, const ModelSettings& settings, ModelWork* work,
                    LanguagePairVerdicts* verdicts) {
  *verdicts = LanguagePairVerdicts{};
  verdicts->pairs.assign(static_cast<std::size_t>(run->wordPairCount), WordPairVerdict{});
  const ModelKind scoring =
      isCalibrated(settings.model) ? settings.calibratedScore : scoringModelOf(settings.model);
  if (alignsSounds(scoring)) {
    work->general = generalLetterScores(*run);
    work->scoring.general = &work->general;
    const int threads = std::max(settings.threads, 1);
    if (work->shuffles.size() < static_cast<std::size_t>(threads))
      work->shuffles.resize(static_cast<std::size_t>(threads));
    for (ShuffleWork& shuffle : work->shuffles) shuffle.scoring.general = &work->general;
  }
  scoreRunPairs(run, scoring, settings, &work->scoring, work->scores);
  if (isCalibrated(settings.model)) {
    computePermutationNull(*run, scoring, settings, work->shuffles, &work->null);
    judgeAgainstNull(work->null, settings.alpha, work->scores, *verdicts);
    judgeByFalseDiscovery(settings, *verdicts);
  } else {
    judgeByScore(scoring, settings, work->scores, *verdicts);
  }
  for (const WordPairVerdict& verdict : verdicts->pairs) verdicts->relatedCount += verdict.related;
  if (isCalibrated(settings.model)) {
    double sum = 0;
    for (double score : work->scores) sum += score;
    std::vector<double> realP;
    for (double score : work->scores) realP.push_back(nullPValue(work->null, score));
    verdicts->languagePValue =
        settings.languageStatistic >= 3 ? languagePValueOfPValues(work->null, realP, settings.languageStatistic)
        : settings.languageStatistic == 1   ? languagePValueOfSums(work->null, sum)
        : settings.languageStatistic == 2 ? languagePValueByRule(work->null, verdicts->relatedCount, settings)
                                          : languagePValue(work->null, verdicts->relatedCount, settings.alpha);
  }
}

}  // namespace varlune
