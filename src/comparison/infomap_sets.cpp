/*
 * Groups items into communities by handing their weighted edges to igraph's Infomap and
 * renumbering the labels it gives back. Small owning structs hold igraph's objects, so each early
 * return frees what was made up to then. The error handlers and the random generator it touches
 * belong to igraph as a whole, not to one call, hence the ban on concurrent use.
 */
#include "comparison/infomap_sets.h"

#include <igraph/igraph.h>

#include "comparison/item_sets.h"

namespace varlune {

namespace {

// igraph's objects, destroyed on every way out.
struct IgraphIntegers {
  igraph_vector_int_t vector;
  // Set only after igraph's init succeeded; destroying a vector that was never initialised would
  // be undefined.
  bool made = false;
  ~IgraphIntegers() {
    if (made) igraph_vector_int_destroy(&vector);
  }
};
struct IgraphReals {
  igraph_vector_t vector;
  bool made = false;
  ~IgraphReals() {
    if (made) igraph_vector_destroy(&vector);
  }
};
struct IgraphGraph {
  igraph_t graph;
  bool made = false;
  ~IgraphGraph() {
    if (made) igraph_destroy(&graph);
  }
};

// igraph's default handler ends the process on an error; while Infomap runs
// an error is returned instead, and the handler put back after.
struct QuietIgraphErrors {
  igraph_error_handler_t* previous = igraph_set_error_handler(igraph_error_handler_ignore);
  igraph_warning_handler_t* previousWarning =
      igraph_set_warning_handler(igraph_warning_handler_ignore);
  ~QuietIgraphErrors() {
    igraph_set_error_handler(previous);
    igraph_set_warning_handler(previousWarning);
  }
};

// Fills the graph and its weights in the same edge order, since igraph matches a weight to its
// edge by position. On failure the caller's structs still free whatever was made.
bool makeGraph(std::uint32_t itemCount, const std::vector<WeightedEdge>& edges,
               IgraphGraph& graph, IgraphReals& weights) {
  IgraphIntegers ends;
  if (igraph_vector_int_init(&ends.vector, static_cast<igraph_integer_t>(2 * edges.size())) !=
      IGRAPH_SUCCESS)
    return false;
  ends.made = true;
  if (igraph_vector_init(&weights.vector, static_cast<igraph_integer_t>(edges.size())) !=
      IGRAPH_SUCCESS)
    return false;
  weights.made = true;
  for (std::size_t k = 0; k < edges.size(); ++k) {
    // The ends lie flat, two to an edge: edge 1 takes places 2 and 3, and its weight place 1.
    VECTOR(ends.vector)[2 * k] = edges[k].first;
    VECTOR(ends.vector)[2 * k + 1] = edges[k].second;
    VECTOR(weights.vector)[k] = edges[k].weight;
  }
  if (igraph_create(&graph.graph, &ends.vector, itemCount, IGRAPH_UNDIRECTED) != IGRAPH_SUCCESS)
    return false;
  graph.made = true;
  return true;
}

}  // namespace

bool infomapSets(std::uint32_t itemCount, const std::vector<WeightedEdge>& edges,
                 std::uint64_t seed, std::vector<std::uint32_t>& sets) {
  // If igraph fails later, the caller is left with these zeros beside the false result.
  sets.assign(itemCount, 0);
  if (itemCount == 0) return true;
  // Without edges each item is its own set, which needs no igraph call.
  if (edges.empty()) {
    for (std::uint32_t item = 0; item < itemCount; ++item) sets[item] = item;
    return true;
  }
  // Declared before the igraph objects and so destroyed after them: the previous handlers come
  // back once those are freed.
  QuietIgraphErrors quiet;
  IgraphGraph graph;
  IgraphReals weights;
  if (!makeGraph(itemCount, edges, graph, weights)) return false;
  IgraphIntegers membership;
  if (igraph_vector_int_init(&membership.vector, 0) != IGRAPH_SUCCESS) return false;
  membership.made = true;
  // Seeded anew on each call, so the result doesn't depend on random numbers drawn earlier in the
  // process.
  igraph_rng_seed(igraph_rng_default(), static_cast<igraph_uint_t>(seed));
  igraph_real_t codeLength = 0;
  if (igraph_community_infomap(&graph.graph, &weights.vector, nullptr, infomapTrials,
                               &membership.vector, &codeLength) != IGRAPH_SUCCESS)
    return false;
  std::vector<std::int64_t> labels(itemCount);
  for (std::uint32_t item = 0; item < itemCount; ++item)
    labels[item] = VECTOR(membership.vector)[item];
  // Infomap's own label numbers carry no order to rely on; renumbering makes equal partitions
  // equal vectors.
  sets = numberedByFirstItem(labels);
  return true;
}

}  // namespace varlune
