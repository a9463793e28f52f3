// The models by name, and what each is run with. Every model gives each word
// pair a score (the higher, the more alike) and a verdict by its rule:
//
//   program        the program's own verdict over pass 1 or 2, exactly as the
//               pair browser shows it: the relatedness (-100 to 100) is the
//               score, related above 10.
//   calibrated  the same relatedness read against a chance model of the
//               language pair (models/permutation_null.h): each pair's p,
//               related when p < alpha, and Kessler's test of the two
//               languages over the number of pairs judged related.
//   ned         the normalized edit distance over the same letters: the
//               fewest insertions, deletions and substitutions that turn one
//               word into the other, over the longer word's length; the score
//               is 1 - distance, related at a distance of at most 0.5.
//   sounds      the words aligned by how alike their sounds are, in general
//               and by what the pair's second pass learnt of its letters
//               (models/sound_alignment.h), that similarity read against the
//               same chance model; related when its q, the false discovery
//               rate at which it is taken (models/false_discovery.h), is
//               below alpha. Kessler's test counts the pairs whose p < alpha.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "passes/passes.h"

namespace varlune {

enum class ModelKind { program, calibrated, ned, sounds };

// "program", "calibrated", "ned", "sounds".
std::string_view modelName(ModelKind kind);
bool parseModelName(std::string_view name, ModelKind& kind);
// Every model, in the order their names are listed.
const std::vector<ModelKind>& allModels();

// Whether the model reads its scores against a permutation null.
bool isCalibrated(ModelKind kind);
// Whether the model's scores come from the passes (and so depend on the
// pass and the minimum match).
bool readsPasses(ModelKind kind);

constexpr double nedRelatedDistance = 0.5;
// Enough shuffled pairings for every figure of the development datasets to
// stay within a few thousandths of what 1000 give, and for the languages'
// p to reach below 0.01 (its least value is 1 / (1 + permutations)).
constexpr int defaultPermutations = 200;
constexpr std::uint64_t defaultSeed = 1;
constexpr double defaultAlpha = 0.05;

struct ModelSettings {
  ModelKind model = ModelKind::program;
  int passNumber = 2;                      // the pass whose table judges
  int minimumMatch = initialMinimumMatch;  // for the second pass and every alignment
  int permutations = defaultPermutations;  // calibrated models: shuffled pairings
  std::uint64_t seed = defaultSeed;        // calibrated models: which shuffles
  double alpha = defaultAlpha;             // calibrated models: the level of the rule
  int threads = 1;  // for the passes of a long run and the shuffled pairings
};

// One thread per core of the machine (1 where that is not known): what the
// shuffled pairings of one language pair, or many language pairs, run on
// when no number is asked for.
int machineThreadCount();

// The model's name, with the pass where it reads one other than pass 2:
// "program", "program pass 1", "calibrated", "ned", "sounds".
std::string modelLabel(const ModelSettings& settings);

}  // namespace varlune
