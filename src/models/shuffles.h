// The shuffled pairings of a chance model: for a seed, permutation k of the
// word pairs is always the same, whichever thread draws it and in whatever
// order, so a null is the same for a seed and any number of threads. Each is
// a derangement (no word keeps its partner), so every shuffled pair is
// unrelated by construction.
#pragma once
#include <cstdint>
#include <vector>

namespace varlune {

// A small, fast generator (splitmix64) with its whole state in the record.
struct RandomStream {
  std::uint64_t state = 0;
};

// The stream of permutation `index` under `seed`.
RandomStream streamOf(std::uint64_t seed, std::uint64_t index);
std::uint64_t nextRandom(RandomStream& stream);
// Uniform from 0 to bound - 1, without bias. REQUIRES: bound > 0.
std::uint32_t randomBelow(RandomStream& stream, std::uint32_t bound);

// Permutation `index` of 0..count-1 under `seed`: order[i] is the partner
// of word i. A derangement for count >= 2; for fewer there is none, and the
// order is the identity.
void shuffledOrder(std::uint64_t seed, std::uint64_t index, int count, std::vector<int>& order);

}  // namespace varlune
