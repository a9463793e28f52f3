// The scores of every word pair of a run under a model that is not
// calibrated, computing the passes it reads: what a model judges by, and what
// a chance model computes again on every shuffled pairing.
#pragma once
#include <vector>

#include "align/alignment.h"
#include "align/verdict.h"
#include "models/model_settings.h"
#include "models/sound_alignment.h"
#include "passes/prepared_run.h"

namespace varlune {

// A thread's work space for scoring, reused from run to run.
struct ScoringWork {
  AlignmentWork alignment = newAlignmentWork();
  PairJudgement judgement;
  std::vector<int> editRow;
  // The sounds' general scores of the language pair's letters, set by
  // whoever scores a run of that pair, and the mixed scores of one run.
  const LetterPairScores* general = nullptr;
  LetterPairScores mixed;
  std::vector<float> alignmentRow;
  CorrespondenceTable soundTable;
  Alignment aligned;
};

// Whether the model aligns by the sounds' general scores.
bool alignsSounds(ModelKind kind);

// The score of each of the run's word pairs into `scores` (one per pair,
// in order), under `settings` with the model `kind`. Computes the passes
// the model reads into the run's tables.
// REQUIRES: kind is not calibrated; the run prepared.
void scoreRunPairs(PreparedRun* run, ModelKind kind, const ModelSettings& settings,
                   ScoringWork* work, std::vector<double>& scores);

// The rule of a model that is not calibrated: whether a score says related,
// and the score as a distance from 0 to 1.
bool relatedByScore(ModelKind kind, const ModelSettings& settings, double score);
double distanceOfScore(ModelKind kind, double score);

}  // namespace varlune
