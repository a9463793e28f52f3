#include "models/pair_scores.h"

#include <algorithm>

#include "models/edit_distance.h"
#include "passes/passes.h"
#include "stats/counting.h"
#include "stats/scores.h"

namespace varlune {

namespace {

void scoreBySpec(PreparedRun& run, const ModelSettings& settings, ScoringWork& work,
                 std::vector<double>& scores) {
  computeFirstPassOn(&run, settings.threads);
  if (settings.passNumber == 2) computeSecondPassOn(&run, settings.minimumMatch, settings.threads);
  for (int pair = 1; pair <= run.wordPairCount; ++pair) {
    judgeRunPair(run, settings.passNumber, pair, settings.minimumMatch, &work.alignment,
                 &work.judgement);
    scores[static_cast<std::size_t>(pair - 1)] = work.judgement.relatedness;
  }
}

void scoreByEditDistance(const PreparedRun& run, ScoringWork& work,
                         std::vector<double>& scores) {
  for (int pair = 1; pair <= run.wordPairCount; ++pair) {
    scores[static_cast<std::size_t>(pair - 1)] =
        1 - normalizedEditDistance(lettersOfWord(run.firstLetters, pair),
                                   lettersOfWord(run.secondLetters, pair), work.editRow);
  }
}

void scoreBySounds(const PreparedRun& run, const LetterPairScores& scores,
                   const ModelSettings& settings, ScoringWork& work, std::vector<double>& out) {
  const SoundAlignmentSettings alignment{settings.gap, settings.freeEnds};
  for (int pair = 1; pair <= run.wordPairCount; ++pair) {
    out[static_cast<std::size_t>(pair - 1)] = soundSimilarityOf(
        scores, *work.general, lettersOfWord(run.firstLetters, pair),
        lettersOfWord(run.secondLetters, pair), alignment, work.alignmentRow);
  }
}

// The general scores mixed with what the pass learnt of the pair: a match
// score s (0 to 99) counts as (s - 50) / 5, -10 to 10 as the general ones.
void mixLearntScores(const CorrespondenceTable& table, const LetterPairScores& general,
                     double generalWeight, double floor, LetterPairScores& mixed) {
  mixed = general;
  const std::size_t columns = general.columnLetters.size() + 1;
  for (std::size_t r = 0; r < general.rowLetters.size(); ++r) {
    for (std::size_t c = 0; c < general.columnLetters.size(); ++c) {
      const double learnt = std::max(
          floor, (matchScore(table, general.rowLetters[r], general.columnLetters[c]) - 50.0) / 5.0);
      float& score = mixed.scores[r * columns + c];
      score = static_cast<float>(generalWeight * score + (1 - generalWeight) * learnt);
    }
  }
}

void scoreByMixedSounds(PreparedRun& run, const ModelSettings& settings, ScoringWork& work,
                        std::vector<double>& scores) {
  computeFirstPassOn(&run, settings.threads);
  if (settings.passNumber == 2) computeSecondPassOn(&run, settings.minimumMatch, settings.threads);
  mixLearntScores(passTable(run, settings.passNumber), *work.general, settings.soundWeight,
                  settings.learntFloor, work.mixed);
  // Further passes: the letters counted along the alignments by sound,
  // scored as the program scores a pass, and mixed anew.
  const SoundAlignmentSettings alignment{settings.gap, settings.freeEnds};
  for (int pass = 0; pass < settings.soundPasses; ++pass) {
    if (work.soundTable.letterCount != run.firstPassTable.letterCount)
      work.soundTable = newCorrespondenceTable(run.firstPassTable.letterCount);
    clearTable(work.soundTable);
    for (int pair = 1; pair <= run.wordPairCount; ++pair) {
      alignBySound(work.mixed, lettersOfWord(run.firstLetters, pair),
                   lettersOfWord(run.secondLetters, pair), alignment, work.alignmentRow,
                   work.aligned.alignedFirst, work.aligned.alignedSecond);
      countAlignedPairs(work.soundTable, work.aligned.alignedFirst, work.aligned.alignedSecond);
    }
    computeTotals(work.soundTable);
    computeMatchScores(work.soundTable);
    mixLearntScores(work.soundTable, *work.general, settings.soundWeight, settings.learntFloor,
                    work.mixed);
  }
  scoreBySounds(run, work.mixed, settings, work, scores);
}

}  // namespace

bool alignsSounds(ModelKind kind) { return kind == ModelKind::sounds || kind == ModelKind::mixed; }

void scoreRunPairs(PreparedRun* run, ModelKind kind, const ModelSettings& settings,
                   ScoringWork* work, std::vector<double>& scores) {
  scores.assign(static_cast<std::size_t>(run->wordPairCount), 0.0);
  switch (kind) {
    case ModelKind::spec: scoreBySpec(*run, settings, *work, scores); break;
    case ModelKind::ned: scoreByEditDistance(*run, *work, scores); break;
    case ModelKind::sounds: scoreBySounds(*run, *work->general, settings, *work, scores); break;
    case ModelKind::mixed: scoreByMixedSounds(*run, settings, *work, scores); break;
    case ModelKind::calibrated: break;
  }
}

bool relatedByScore(ModelKind kind, const ModelSettings& settings, double score) {
  switch (kind) {
    case ModelKind::spec: return verdictKindOf(static_cast<int>(score)) == VerdictKind::related;
    case ModelKind::ned: return 1 - score <= nedRelatedDistance;
    case ModelKind::sounds: case ModelKind::mixed: return score >= settings.soundThreshold;
    case ModelKind::calibrated: break;
  }
  return false;
}

double distanceOfScore(ModelKind kind, double score) {
  switch (kind) {
    case ModelKind::spec: return (100.0 - score) / 200.0;
    case ModelKind::ned: return 1 - score;
    case ModelKind::sounds: case ModelKind::mixed: return std::clamp(1 - score, 0.0, 1.0);
    case ModelKind::calibrated: break;
  }
  return 1;
}

}  // namespace varlune
