/*
 * Draws reproducible derangements: seed and index are hashed into a generator's starting state,
 * its draws drive a swap shuffle, and a result that leaves a word in place is shuffled again from
 * the same stream. No state outlives a call, so threads can draw in any order.
 */
#include "models/shuffles.h"

#include <numeric>
#include <utility>

namespace varlune {

namespace {

// Each step can be undone, so distinct inputs give distinct outputs, and under one seed no two
// indexes start from the same state.
std::uint64_t mixed(std::uint64_t value) {
  value = (value ^ (value >> 30)) * 0xBF58476D1CE4E5B9ULL;
  value = (value ^ (value >> 27)) * 0x94D049BB133111EBULL;
  return value ^ (value >> 31);
}

bool hasFixedPoint(const std::vector<int>& order) {
  for (std::size_t i = 0; i < order.size(); ++i) {
    if (order[i] == static_cast<int>(i)) return true;
  }
  return false;
}

}  // namespace

RandomStream streamOf(std::uint64_t seed, std::uint64_t index) {
  return {mixed(seed ^ mixed(index + 0x9E3779B97F4A7C15ULL))};
}

std::uint64_t nextRandom(RandomStream& stream) {
  stream.state += 0x9E3779B97F4A7C15ULL;
  return mixed(stream.state);
}

std::uint32_t randomBelow(RandomStream& stream, std::uint32_t bound) {
  // The multiply-shift of a 32-bit draw, with the few draws that would bias
  // it rejected.
  const std::uint32_t threshold = static_cast<std::uint32_t>(-bound) % bound;
  for (;;) {
    const std::uint64_t product =
        static_cast<std::uint64_t>(static_cast<std::uint32_t>(nextRandom(stream))) * bound;
    // For a bound of 6 the threshold is 2^32 mod 6 = 4, which leaves each result equally many
    // draws.
    if (static_cast<std::uint32_t>(product) >= threshold)
      return static_cast<std::uint32_t>(product >> 32);
  }
}

void shuffledOrder(std::uint64_t seed, std::uint64_t index, int count, std::vector<int>& order) {
  order.resize(static_cast<std::size_t>(count > 0 ? count : 0));
  std::iota(order.begin(), order.end(), 0);
  // A single word has no derangement: the loop below would never end.
  if (count < 2) return;
  RandomStream stream = streamOf(seed, index);
  // Uniform shuffles until one moves every word: about e tries on average.
  do {
    std::iota(order.begin(), order.end(), 0);
    for (int i = count - 1; i > 0; --i) {
      // j may equal i; leaving i out would yield only single-cycle orders.
      const int j = static_cast<int>(randomBelow(stream, static_cast<std::uint32_t>(i + 1)));
      std::swap(order[static_cast<std::size_t>(i)], order[static_cast<std::size_t>(j)]);
    }
  } while (hasFixedPoint(order));
}

}  // namespace varlune
