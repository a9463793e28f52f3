// Judging the word pairs of a prepared run of two languages by a model
// (models/model_settings.h): every pair gets a score and a related / not
// related verdict by the model's rule, and under a calibrated model also its
// p, and the two languages Kessler's p.
#pragma once
#include <limits>
#include <vector>

#include "models/language_test.h"
#include "models/model_settings.h"
#include "models/pair_scores.h"
#include "models/shuffled_pairings.h"
#include "passes/prepared_run.h"

namespace varlune {

constexpr double noPValue = std::numeric_limits<double>::quiet_NaN();

// A word pair as a model judges it.
struct WordPairVerdict {
  double score = 0;      // the higher, the more alike: program the relatedness,
                         // ned 1 - distance, calibrated 1 - p, sounds 1 - q
  double distance = 1;   // 0 to 1, the lower the more alike: program (100 -
                         // relatedness) / 200, ned the distance, calibrated
                         // p, sounds q
  bool related = false;  // the model's rule
  double pValue = noPValue;  // calibrated models: the pair's p; NaN otherwise,
                             // and without a null (fewer than two word pairs)
  double similarity = 0;     // the pair's own score before any chance model:
                             // the relatedness (program, calibrated), 1 - the
                             // edit distance (ned), the sound alignment's (sounds)
};

// Every word pair of a run, in the run's order, and the two languages.
struct LanguagePairVerdicts {
  std::vector<WordPairVerdict> pairs;
  int relatedCount = 0;
  double languagePValue = noPValue;  // calibrated models: Kessler's p of the
                                     // languages (sounds: models/language_test.h);
                                     // NaN without a null
  // 0 to 1 (models/language_distance.h): sounds 1 - the word pairs' likeness
  // beyond chance, 1 unless languagePValue < alpha; the others 1 - related /
  // pairs. NaN for no word pair.
  double languageDistance = noPValue;
};

// A thread's work space, reused from language pair to language pair.
struct ModelWork {
  ScoringWork scoring;
  std::vector<ShuffleWork> shuffles;  // calibrated models: one per thread
  std::vector<double> scores;
  std::vector<double> pValues;
  PermutationNull null;
  LetterPairScores general;
  WordLengths lengths;
};

// Judges every word pair of the run by the model. Computes the passes the
// model reads into the run's tables (overwriting what they held).
// REQUIRES: the run prepared; 1 <= passNumber <= 2; 0 <= minimumMatch <= 80;
// permutations >= 1 and 0 < alpha < 1 for a calibrated model.
void judgeWordPairs(PreparedRun& run, const ModelSettings& settings, ModelWork& work,
                    LanguagePairVerdicts& verdicts);

}  // namespace varlune
