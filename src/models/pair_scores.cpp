/*
 * Scores every word pair of a run in one of three ways, with pair k, counted from 1, landing in
 * slot k - 1. scoreRunPairs sizes the result and picks the way; relatedness and sound scoring
 * first compute the run's passes and then read them, while edit distance needs the letters alone.
 * Sound scoring also needs work.general set beforehand.
 */
#include "models/pair_scores.h"

#include <algorithm>

#include "models/edit_distance.h"
#include "passes/passes.h"

namespace varlune {

namespace {

// The general score's share of the mix; the learnt score takes the rest, so the weights add up to
// 1.
constexpr double generalWeight = 0.5;

// On as many threads as asked for, but no more than the pass would take by
// itself: a short run is passed on one.
void computePasses(PreparedRun& run, const ModelSettings& settings) {
  // A thread setting of 0 or less becomes 1.
  computeFirstPassOn(run, std::clamp(settings.threads, 1, firstPassThreadCount(run)));
  if (settings.passNumber == 2)
    computeSecondPassOn(run, settings.minimumMatch,
                        std::clamp(settings.threads, 1, secondPassThreadCount(run)));
}

void scoreByRelatedness(PreparedRun& run, const ModelSettings& settings, ScoringWork& work,
                        std::vector<double>& scores) {
  computePasses(run, settings);
  for (int pair = 1; pair <= wordPairCount(run); ++pair) {
    judgeRunPair(run, settings.passNumber, pair, settings.minimumMatch, work.alignment,
                 work.judgement);
    scores[static_cast<std::size_t>(pair - 1)] = work.judgement.relatedness;
  }
}

void scoreByEditDistance(const PreparedRun& run, ScoringWork& work,
                         std::vector<double>& scores) {
  for (int pair = 1; pair <= wordPairCount(run); ++pair) {
    scores[static_cast<std::size_t>(pair - 1)] =
        1 - normalizedEditDistance(lettersOfWord(run.firstLetters, pair),
                                   lettersOfWord(run.secondLetters, pair), work.editRow);
  }
}

void scoreBySounds(PreparedRun& run, const ModelSettings& settings, ScoringWork& work,
                   std::vector<double>& scores) {
  computePasses(run, settings);
  // Mixed once per run, after the passes have filled the table it reads and before any pair is
  // aligned.
  mixLearntScores(passTable(run, settings.passNumber), *work.general, work.mixed);
  for (int pair = 1; pair <= wordPairCount(run); ++pair) {
    scores[static_cast<std::size_t>(pair - 1)] = soundSimilarityOf(
        work.mixed, *work.general, lettersOfWord(run.firstLetters, pair),
        lettersOfWord(run.secondLetters, pair), soundAlignmentSettings, work.alignmentRow);
  }
}

}  // namespace

PairScore pairScoreOf(ModelKind kind) {
  switch (kind) {
    case ModelKind::program: case ModelKind::calibrated: return PairScore::relatedness;
    case ModelKind::ned: return PairScore::editSimilarity;
    case ModelKind::sounds: return PairScore::soundSimilarity;
  }
  return PairScore::relatedness;
}

// judgeWordPairs hands this to chanceCorrectedDistance beside the scores, so it must be on the
// scale scoreRunPairs writes for the same kind.
double identicalWordsScore(PairScore score) {
  return score == PairScore::relatedness ? 100 : 1;
}

void mixLearntScores(const CorrespondenceTable& table, const LetterPairScores& general,
                     LetterPairScores& mixed) {
  mixed = general;
  // Each row of scores is one slot longer than the column letters; the loops skip that slot, which
  // keeps the value copied from general.
  const std::size_t columns = general.columnLetters.size() + 1;
  for (std::size_t r = 0; r < general.rowLetters.size(); ++r) {
    for (std::size_t c = 0; c < general.columnLetters.size(); ++c) {
      // Centres the match score on 0: 50 gives 0, 60 gives 2, 40 gives -2. A general score of 3
      // with a match score of 60 then mixes to 0.5 * 3 + 0.5 * 2 = 2.5.
      const double learnt =
          (matchScore(table, general.rowLetters[r], general.columnLetters[c]) - 50.0) / 5.0;
      float& score = mixed.scores[r * columns + c];
      score = static_cast<float>(generalWeight * score + (1 - generalWeight) * learnt);
    }
  }
}

void scoreRunPairs(PreparedRun& run, PairScore score, const ModelSettings& settings,
                   ScoringWork& work, std::vector<double>& scores) {
  // The scorers write by index, so the vector must have its full size first; assign also clears
  // what an earlier run left.
  scores.assign(static_cast<std::size_t>(wordPairCount(run)), 0.0);
  switch (score) {
    case PairScore::relatedness: scoreByRelatedness(run, settings, work, scores); break;
    case PairScore::editSimilarity: scoreByEditDistance(run, work, scores); break;
    case PairScore::soundSimilarity: scoreBySounds(run, settings, work, scores); break;
  }
}

}  // namespace varlune
