// The models by name, and what each is run with. Every model gives each word
// pair a score (the higher, the more alike) and a verdict by its rule:
//
//   spec        the program's own verdict over pass 1 or 2, exactly as the
//               pair browser shows it: the relatedness (-100 to 100) is the
//               score, related above 10.
//   ned         the normalized edit distance over the same letters: the
//               fewest insertions, deletions and substitutions that turn one
//               word into the other, over the longer word's length; the score
//               is 1 - distance, related at a distance of at most 0.5.
//   calibrated  spec's relatedness read against a chance model of the
//               language pair (models/permutation_null.h): related when its
//               p < alpha; the languages get Kessler's test.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "passes/passes.h"

namespace varlune {

enum class ModelKind { spec, ned, calibrated, sounds, mixed };

// "spec", "ned", "calibrated".
std::string_view modelName(ModelKind kind);
bool parseModelName(std::string_view name, ModelKind& kind);
// Every model, in the order their names are listed.
const std::vector<ModelKind>& allModels();

// Whether the model reads its scores against a permutation null.
bool isCalibrated(ModelKind kind);
// The model whose scores a calibrated model reads against the null; the
// model itself for one that is not calibrated.
ModelKind scoringModelOf(ModelKind kind);
// Whether the model's scores come from the passes (and so depend on the
// pass and the minimum match).
bool readsPasses(ModelKind kind);

constexpr double nedRelatedDistance = 0.5;
constexpr int defaultPermutations = 200;
constexpr std::uint64_t defaultSeed = 1;
constexpr double defaultAlpha = 0.05;

struct ModelSettings {
  ModelKind model = ModelKind::spec;
  int passNumber = 2;                      // the pass whose table judges
  int minimumMatch = initialMinimumMatch;  // for the second pass and every alignment
  int permutations = defaultPermutations;  // calibrated: shuffled pairings
  std::uint64_t seed = defaultSeed;        // calibrated: which shuffles
  double alpha = defaultAlpha;             // calibrated: related when p < alpha
  int threads = 1;  // for the passes of a long run and the shuffled pairings
  // Research: what a calibrated model calibrates, and the sound alignment.
  ModelKind calibratedScore = ModelKind::spec;
  double soundWeight = 0.5;       // mixed: the general sounds' share
  double soundThreshold = 0.5;    // sounds, mixed: related at this similarity
  float gap = -3;
  bool freeEnds = false;
  int languageStatistic = 0;  // 0 pairs judged related; 1 sum of scores
  int falseDiscovery = 0;
  int soundPasses = 0;
  double learntFloor = -10;  // mixed: the least a learnt score counts  // mixed: passes counted along the sound alignments  // 0 p < alpha; 1 Benjamini-Hochberg q < alpha; 2 Storey's q
};

// The model's name, with the pass where it reads one other than pass 2:
// "spec", "spec pass 1", "calibrated", "ned".
std::string modelLabel(const ModelSettings& settings);

}  // namespace varlune
