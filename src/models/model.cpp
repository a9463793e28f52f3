#include "models/model.h"

#include <algorithm>
#include <cmath>

#include "models/false_discovery.h"
#include "models/language_distance.h"

namespace varlune {

namespace {

// The rules of the models without a chance model.
bool relatedByScore(ModelKind kind, double score) {
  if (kind == ModelKind::ned) return 1 - score <= nedRelatedDistance;
  return verdictKindOf(static_cast<int>(score)) == VerdictKind::related;
}

double distanceOfScore(ModelKind kind, double score) {
  if (kind == ModelKind::ned) return 1 - score;
  return (100.0 - score) / 200.0;
}

void judgeByScore(ModelKind kind, const std::vector<double>& scores,
                  LanguagePairVerdicts& verdicts) {
  for (std::size_t k = 0; k < scores.size(); ++k) {
    WordPairVerdict& verdict = verdicts.pairs[k];
    verdict.score = scores[k];
    verdict.distance = distanceOfScore(kind, scores[k]);
    verdict.related = relatedByScore(kind, scores[k]);
  }
}

// Each real pair read against the shuffled pairings: its p, and as its
// distance its p (calibrated) or its q (sounds); related below alpha.
// Without a null there is no p and nothing is related.
void judgeAgainstNull(const ModelSettings& settings, const std::vector<double>& pValues,
                      LanguagePairVerdicts& verdicts) {
  const bool noNull = pValues.empty() || std::isnan(pValues[0]);
  const std::vector<double> rates =
      settings.model == ModelKind::sounds && !noNull ? qValuesOf(pValues) : pValues;
  for (std::size_t k = 0; k < pValues.size(); ++k) {
    WordPairVerdict& verdict = verdicts.pairs[k];
    verdict.pValue = pValues[k];
    verdict.distance = noNull ? 1 : rates[k];
    verdict.score = 1 - verdict.distance;
    verdict.related = !noNull && rates[k] < settings.alpha;
  }
}

void prepareSoundScores(const PreparedRun& run, const ModelSettings& settings, ModelWork& work) {
  work.general = generalLetterScores(run);
  work.scoring.general = &work.general;
  const int threads = std::max(settings.threads, 1);
  if (work.shuffles.size() < static_cast<std::size_t>(threads))
    work.shuffles.resize(static_cast<std::size_t>(threads));
  for (ShuffleWork& shuffle : work.shuffles) shuffle.scoring.general = &work.general;
}

void measureWordLengths(const PreparedRun& run, WordLengths& lengths) {
  lengths.first.clear();
  lengths.second.clear();
  for (int pair = 1; pair <= wordPairCount(run); ++pair) {
    lengths.first.push_back(static_cast<int>(lettersOfWord(run.firstLetters, pair).size()));
    lengths.second.push_back(static_cast<int>(lettersOfWord(run.secondLetters, pair).size()));
  }
}

// The calibrated reading of the program's verdict keeps Kessler's test as he
// gave it, over the pairs judged related, and the share not judged related as
// its distance, as the matrix has always made it. The sound model reads its
// test against shuffled pairs of the same word lengths and measures its
// distance as likeness beyond chance (models/language_test.h,
// models/language_distance.h).
bool readsLikenessBeyondChance(ModelKind kind) { return kind == ModelKind::sounds; }

}  // namespace

void judgeWordPairs(PreparedRun& run, const ModelSettings& settings, ModelWork& work,
                    LanguagePairVerdicts& verdicts) {
  verdicts = LanguagePairVerdicts{};
  verdicts.pairs.assign(static_cast<std::size_t>(wordPairCount(run)), WordPairVerdict{});
  const PairScore score = pairScoreOf(settings.model);
  if (score == PairScore::soundSimilarity) prepareSoundScores(run, settings, work);
  scoreRunPairs(run, score, settings, work.scoring, work.scores);
  for (std::size_t k = 0; k < work.scores.size(); ++k)
    verdicts.pairs[k].similarity = work.scores[k];
  if (!isCalibrated(settings.model)) {
    judgeByScore(settings.model, work.scores, verdicts);
  } else {
    computePermutationNull(run, score, settings, work.shuffles, work.null);
    work.pValues.clear();
    for (double value : work.scores) work.pValues.push_back(nullPValue(work.null, value));
    judgeAgainstNull(settings, work.pValues, verdicts);
    if (readsLikenessBeyondChance(settings.model)) {
      measureWordLengths(run, work.lengths);
      verdicts.languagePValue =
          lengthConditionedLanguagePValue(work.null, work.scores, work.lengths);
    } else {
      const auto related = std::count_if(work.pValues.begin(), work.pValues.end(),
                                         [&settings](double p) { return p < settings.alpha; });
      verdicts.languagePValue =
          languagePValue(work.null, static_cast<int>(related), settings.alpha);
    }
  }
  for (const WordPairVerdict& verdict : verdicts.pairs) verdicts.relatedCount += verdict.related;
  verdicts.languageDistance =
      readsLikenessBeyondChance(settings.model)
          ? chanceCorrectedDistance(work.scores, work.null, identicalWordsScore(score),
                                    verdicts.languagePValue, settings.alpha)
          : shareNotRelated(verdicts.relatedCount, wordPairCount(run));
}

}  // namespace varlune
