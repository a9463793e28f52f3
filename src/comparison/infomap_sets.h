// Sets of items as igraph's Infomap finds them: the communities of the graph
// whose edges join the items judged related, each weighted by how strongly
// (a positive weight). An item without an edge is a set of its own.
#pragma once
#include <cstdint>
#include <vector>

namespace varlune {

struct WeightedEdge {
  std::uint32_t first = 0;
  std::uint32_t second = 0;
  double weight = 0;  // > 0
};

// The runs Infomap makes from random starts, of which the best is kept.
constexpr int infomapTrials = 10;

// Per item its set, numbered from 0 in the order of the sets' first items.
// The same edges and seed give the same sets. False when igraph fails (the
// memory runs out).
// REQUIRES: every edge's ends < itemCount, weights > 0; no other thread
// calls igraph meanwhile (igraph's random numbers are one for the process).
bool infomapSets(std::uint32_t itemCount, const std::vector<WeightedEdge>& edges,
                 std::uint64_t seed, std::vector<std::uint32_t>& sets);

}  // namespace varlune
