// Bootstrap support of a tree's branches: the concepts are drawn with
// replacement, as many as there are, the distances and the tree made again
// from the draw, and each branch of the tree of all concepts gets the share
// of such trees that part its languages the same way. Replicate r draws from
// its own stream of random numbers, made from the seed and r alone, so the
// support is the same for a seed on any number of threads.
#pragma once
#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

#include "comparison/language_distances.h"
#include "comparison/language_tree.h"
#include "comparison/tree_building.h"

namespace varlune {

// The concepts replicate r draws: per concept how often.
std::vector<std::uint32_t> resampledConcepts(std::size_t concepts, std::uint64_t seed,
                                             std::uint64_t replicate);

struct BootstrapRequest {
  TreeMethod method = TreeMethod::neighbourJoining;
  int replicates = 0;
  std::uint64_t seed = 1;
  int threads = 1;
  // Raised by the caller to stop early; may be null. Replicates done are
  // counted in `done` (may be null) as they finish.
  const std::atomic<bool>* cancel = nullptr;
  std::atomic<std::size_t>* done = nullptr;
};

// Sets the support of `tree`, made by `request.method` from all of
// `outcomes`, whose languages are its leaves in order. A pair that a draw
// leaves without a shared concept keeps its distance over all concepts.
// False, with the reason, when a replicate's tree cannot be made or the
// work is cancelled.
bool setBootstrapSupport(LanguageTree& tree, const ConceptOutcomes& outcomes,
                         const BootstrapRequest& request, std::string* err);

}  // namespace varlune
