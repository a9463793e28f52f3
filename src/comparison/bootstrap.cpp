/*
 * Measures how well each branch of a finished tree holds up by building trees again from resampled
 * concepts. setBootstrapSupport computes the distances over all concepts once, makes one tree slot
 * and one error slot per replicate, and lets threads claim replicate numbers from a shared
 * counter. A replicate writes to its own slots alone, so they need no lock, and they are read
 * after the threads are joined. The tree gets its support only when no replicate left an error and
 * no cancel was seen.
 */
#include "comparison/bootstrap.h"

#include <algorithm>
#include <new>
#include <system_error>
#include <thread>

namespace varlune {

namespace {

// SplitMix64: a stream of well-mixed numbers from any start.
std::uint64_t nextRandom(std::uint64_t& state) {
  std::uint64_t z = (state += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

// A whole number below `bound`, from the high 32 bits of a draw.
// REQUIRES: 0 < bound < 2^32.
std::size_t randomBelow(std::uint64_t& state, std::size_t bound) {
  // Scales the draw without a division: with a bound of 10, high bits of 2^31 give (2^31 * 10) >>
  // 32 = 5. The product fits in 64 bits because both factors are below 2^32.
  return static_cast<std::size_t>(((nextRandom(state) >> 32) * bound) >> 32);
}

struct BootstrapJob {
  const ConceptOutcomes* outcomes = nullptr;
  const ItemDistances* fullDistances = nullptr;
  const std::vector<std::string>* labels = nullptr;
  BootstrapRequest request;
  std::vector<LanguageTree> trees;   // per replicate
  std::vector<std::string> errors;   // per replicate; empty: made
  std::atomic<std::size_t> next{0};
};

bool cancelled(const BootstrapRequest& request) {
  return request.cancel != nullptr && request.cancel->load(std::memory_order_relaxed);
}

void makeReplicate(BootstrapJob& job, std::size_t replicate) {
  const ConceptOutcomes& outcomes = *job.outcomes;
  const std::vector<std::uint32_t> weights =
      resampledConcepts(outcomes.concepts, job.request.seed, replicate);
  ItemDistances distances = languageDistances(outcomes, weights);
  for (std::size_t pair = 0; pair < distances.values.size(); ++pair) {
    if (!isKnownDistance(distances.values[pair]))
      distances.values[pair] = job.fullDistances->values[pair];
  }
  buildLanguageTree(distances, *job.labels, job.request.method, job.trees[replicate],
                    &job.errors[replicate]);
}

void makeReplicatesWhileAny(BootstrapJob& job) {
  for (;;) {
    const std::size_t replicate = job.next.fetch_add(1, std::memory_order_relaxed);
    // The counter runs past the last replicate, which is how a thread learns to stop. A cancel is
    // noticed between replicates, so one already begun is finished first.
    if (replicate >= job.trees.size() || cancelled(job.request)) return;
    try {
      makeReplicate(job, replicate);
    } catch (const std::bad_alloc&) {
      // An exception leaving a thread's function would end the process, so it is turned into this
      // replicate's error and the thread goes on.
      job.errors[replicate] = "the memory ran out";
    }
    if (job.request.done != nullptr) job.request.done->fetch_add(1, std::memory_order_release);
  }
}

void runOnThreads(BootstrapJob& job, int threadCount) {
  // The calling thread is counted too: 8 threads asked for 3 replicates become 3, two of them new.
  const std::size_t threads = std::clamp<std::size_t>(
      static_cast<std::size_t>(std::max(threadCount, 1)), 1, std::max<std::size_t>(job.trees.size(), 1));
  std::vector<std::thread> workers;
  try {
    for (std::size_t t = 1; t < threads; ++t) workers.emplace_back(makeReplicatesWhileAny, std::ref(job));
  } catch (const std::system_error&) {
    // Fewer threads: the ones started and this one share the work.
  }
  makeReplicatesWhileAny(job);
  for (std::thread& worker : workers) worker.join();
}

}  // namespace

std::vector<std::uint32_t> resampledConcepts(std::size_t concepts, std::uint64_t seed,
                                             std::uint64_t replicate) {
  std::uint64_t state = seed;
  // The multiplier is odd, so different replicates of a seed get different products modulo 2^64
  // and start from different states.
  state = nextRandom(state) ^ (replicate * 0xD1B54A32D192ED03ull);
  std::vector<std::uint32_t> weights(concepts, 0);
  // The weights add up to the number of concepts: for 4 concepts, draws of 2, 0, 2, 3 give 1, 0,
  // 2, 1. With no concepts the loop is skipped, so randomBelow is not called with a bound of 0.
  for (std::size_t draw = 0; draw < concepts; ++draw) ++weights[randomBelow(state, concepts)];
  return weights;
}

bool setBootstrapSupport(LanguageTree& tree, const ConceptOutcomes& outcomes,
                         const BootstrapRequest& request, std::string* err) {
  const ItemDistances full = languageDistances(outcomes, {});
  BootstrapJob job;
  job.outcomes = &outcomes;
  job.fullDistances = &full;
  job.labels = &tree.labels;
  job.request = request;
  job.trees.resize(static_cast<std::size_t>(std::max(request.replicates, 0)));
  job.errors.resize(job.trees.size());
  runOnThreads(job, request.threads);
  // Checked before the errors, because a replicate dropped by a cancel has an empty tree and no
  // error and would pass for a finished one.
  if (cancelled(request)) {
    if (err != nullptr) *err = "cancelled";
    return false;
  }
  for (std::size_t replicate = 0; replicate < job.errors.size(); ++replicate) {
    if (job.errors[replicate].empty()) continue;
    if (err != nullptr)
      *err = "bootstrap replicate " + std::to_string(replicate + 1) + ": " + job.errors[replicate];
    return false;
  }
  setSupport(tree, job.trees);
  return true;
}

}  // namespace varlune
