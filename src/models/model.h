// The models that judge the word pairs of a prepared run of two languages:
// each gives every word pair a score and a related / not related verdict by
// its rule, and a calibrated model also a p for each pair and for the two
// languages as a whole.
//
//   spec        the program's own verdict over pass 1 or 2, exactly as the
//               pair browser shows it: the relatedness (-100 to 100) as the
//               score, related above 10.
//   ned         the normalized edit distance over the same letters: the
//               fewest insertions, deletions and substitutions that turn one
//               word into the other, over the longer word's length; the score
//               is 1 - distance, related at a distance of at most 0.5.
#pragma once
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "align/verdict.h"
#include "passes/passes.h"
#include "passes/prepared_run.h"

namespace varlune {

enum class ModelKind { spec, ned };

// "spec", "ned".
std::string_view modelName(ModelKind kind);
bool parseModelName(std::string_view name, ModelKind& kind);
// Every model, in the order their names are listed.
const std::vector<ModelKind>& allModels();

constexpr double nedRelatedDistance = 0.5;

struct ModelSettings {
  ModelKind model = ModelKind::spec;
  int passNumber = 2;                      // spec: the pass whose table judges
  int minimumMatch = initialMinimumMatch;  // for the second pass and every alignment
  int threads = 1;                         // for the passes of a long run
};

constexpr double noPValue = std::numeric_limits<double>::quiet_NaN();

// A word pair as a model judges it.
struct WordPairVerdict {
  double score = 0;       // the higher, the more alike (see the models above)
  double distance = 1;    // 0 to 1, the lower the more alike: spec (100 -
                          // relatedness) / 200, ned the distance itself
  bool related = false;   // the model's rule
  double pValue = noPValue;  // calibrated models: the pair's p; NaN otherwise
};

// Every word pair of a run, in the run's order.
struct LanguagePairVerdicts {
  std::vector<WordPairVerdict> pairs;
  int relatedCount = 0;
  double languagePValue = noPValue;  // calibrated models: the languages' p
};

// The model's name, with the pass where it reads one other than pass 2:
// "spec", "spec pass 1", "ned".
std::string modelLabel(const ModelSettings& settings);

// A thread's work space, reused from language pair to language pair.
struct ModelWork {
  AlignmentWork alignment = newAlignmentWork();
  PairJudgement judgement;
  std::vector<int> editRow;
};

// Judges every word pair of the run by the model. Computes the passes the
// model reads into the run's tables (overwriting what they held).
// REQUIRES: the run prepared; 1 <= passNumber <= 2; 0 <= minimumMatch <= 80.
void judgeWordPairs(PreparedRun* run, const ModelSettings& settings, ModelWork* work,
                    LanguagePairVerdicts* verdicts);

}  // namespace varlune
