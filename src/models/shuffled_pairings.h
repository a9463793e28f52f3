// The shuffled pairings of a run, scored: the work of a chance model. Each
// pairing keeps the first language's words and gives each a partner drawn
// from the second's (models/shuffles.h), is made a run of its own and scored
// by the model from scratch, its passes learnt from that pairing. The
// pairings are shared out among threads in blocks, each thread with a work
// space of its own; pairing k always draws the same shuffle and writes its
// own place, so the null is the same for a seed and any number of threads.
#pragma once
#include <vector>

#include "models/pair_scores.h"
#include "models/permutation_null.h"

namespace varlune {

// One thread's work space, reused from pairing to pairing and from language
// pair to language pair.
struct ShuffleWork {
  PreparedRun run;
  ScoringWork scoring;
  std::vector<int> order;
  std::vector<double> scores;
};

// The null of the run's word pairs: settings.permutations pairings under
// settings.seed, each pair scored by `score` on settings.threads threads
// (at least one, one work space each, taken from `works`, which grows as
// needed). A run of fewer than two word pairs has no pairing: the null is
// empty.
// REQUIRES: the run prepared; each work's scoring ready for `score`.
void computePermutationNull(const PreparedRun& run, PairScore score,
                            const ModelSettings& settings, std::vector<ShuffleWork>& works,
                            PermutationNull& null);

}  // namespace varlune
