// The scores of every word pair of a run, before any chance model: what a
// model judges by, and what a chance model computes again on every shuffled
// pairing, passes and all.
#pragma once
#include <vector>

#include "align/alignment.h"
#include "align/verdict.h"
#include "models/model_settings.h"
#include "models/sound_alignment.h"
#include "passes/prepared_run.h"

namespace varlune {

enum class PairScore {
  relatedness,      // the program's, -100 to 100, over the chosen pass
  editSimilarity,   // 1 - the normalized edit distance
  soundSimilarity,  // the sound alignment's (models/sound_alignment.h)
};

// What the model scores its pairs by.
PairScore pairScoreOf(ModelKind kind);

// What two identical words score: a relatedness of 100, a similarity of 1
// (the sound alignment's under the general sound scores).
double identicalWordsScore(PairScore score);

// A thread's work space for scoring, reused from run to run.
struct ScoringWork {
  AlignmentWork alignment = newAlignmentWork();
  PairJudgement judgement;
  std::vector<int> editRow;
  // The sounds' general scores of the language pair's letters, set by
  // whoever scores a run of that pair, and the scores of one run mixed with
  // what its pass learnt.
  const LetterPairScores* general = nullptr;
  LetterPairScores mixed;
  std::vector<float> alignmentRow;
};

// The score of each of the run's word pairs into `scores` (one per pair, in
// order), under `settings`. Computes the passes the score reads into the
// run's tables.
// REQUIRES: the run prepared; for soundSimilarity work->general made of a
// run of the same letters (generalLetterScores).
void scoreRunPairs(PreparedRun& run, PairScore score, const ModelSettings& settings,
                   ScoringWork& work, std::vector<double>& scores);

// The general sound scores and what a pass learnt of the pair, half and half:
// a match score s (0 to 99) counts as (s - 50) / 5, on the same scale of -10
// to 10 as the general scores.
void mixLearntScores(const CorrespondenceTable& table, const LetterPairScores& general,
                     LetterPairScores& mixed);

}  // namespace varlune
