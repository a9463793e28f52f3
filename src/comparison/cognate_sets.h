// Cognate sets across all chosen languages, concept by concept: the words of
// every language that has one are clustered from their pairwise distances,
// and each set is aligned as a whole.
#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

#include "comparison/pair_judgements.h"

namespace varlune {

enum class ClusterMethod { upgma, infomap };

std::string_view clusterMethodName(ClusterMethod method);  // "upgma", "infomap"
bool parseClusterMethod(std::string_view name, ClusterMethod& method);

struct ClusterSettings {
  ClusterMethod method = ClusterMethod::upgma;
  // UPGMA joins sets whose average distance is at most this; Infomap links
  // the words at most this far apart, each link weighing 1 - distance.
  double threshold = 0.5;
  std::uint64_t seed = 1;  // Infomap's, mixed with the concept's number
  int threads = 1;         // the concepts are shared out among them (not Infomap's)
};

// The sets of one concept.
struct ConceptCognates {
  std::uint32_t conceptIndex = 0;
  std::vector<std::uint32_t> members;  // chosen languages with a word, in order
  std::vector<std::uint32_t> sets;     // per member, numbered from 0 by first member
  // Per member, per column of its set's alignment: its letter's position or
  // alignmentGap.
  std::vector<std::vector<std::int32_t>> alignments;
};

// Every concept that at least one chosen language has a word for, in
// dataset order; the same on any number of threads. False when Infomap
// fails (the memory runs out).
bool findCognateSets(const DatasetJudgements& judgements, const ClusterSettings& settings,
                     std::vector<ConceptCognates>& cognates);

// The distances between a concept's members.
ItemDistances memberDistances(const DatasetJudgements& judgements, std::uint32_t conceptIndex,
                              const std::vector<std::uint32_t>& members);

std::size_t setCount(const ConceptCognates& cognates);

}  // namespace varlune
