#include "passes/pass_threads.h"

#include <sched.h>

#include <algorithm>
#include <cstdint>
#include <thread>

namespace varlune {

namespace {

// Extra count tables are small for the usual alphabets (128 letters take
// 64 KiB); this keeps a run with thousands of letters from taking a table
// of many megabytes for every core.
constexpr std::size_t extraTableBudget = std::size_t{256} << 20;

}  // namespace

// A run confined to one core takes one thread.
unsigned usableCoreCount() {
  unsigned cores = std::thread::hardware_concurrency();
  cpu_set_t allowed;
  CPU_ZERO(&allowed);
  if (sched_getaffinity(0, sizeof allowed, &allowed) == 0) {
    const auto count = static_cast<unsigned>(CPU_COUNT(&allowed));
    if (count > 0 && (cores == 0 || count < cores)) cores = count;
  }
  return cores;
}

PassThreadLimits machinePassLimits(int letterCount, int pairsPerThread) {
  const auto letters = static_cast<std::size_t>(std::max(letterCount, 0));
  // A count and a score per letter pair.
  const std::size_t tableBytes = letters * letters * (sizeof(std::uint32_t) + 1);
  return {usableCoreCount(), pairsPerThread, tableBytes, extraTableBudget};
}

int passThreadCount(int pairCount, const PassThreadLimits& limits) {
  long threads = static_cast<long>(std::max(limits.cores, 1u));
  threads = std::min<long>(threads, pairCount / std::max(limits.pairsPerThread, 1));
  if (limits.tableBytes > 0) {
    threads = std::min<long>(threads, 1 + static_cast<long>(limits.memoryBudget / limits.tableBytes));
  }
  return static_cast<int>(std::max<long>(threads, 1));
}

PairBlock pairBlockOf(int pairCount, int threads, int thread) {
  const long pairs = std::max(pairCount, 0);
  const long first = pairs * thread / threads;
  const long next = pairs * (thread + 1) / threads;
  return {static_cast<int>(first + 1), static_cast<int>(next)};
}

int workThreadCount(int items, int itemsPerThread, int asked) {
  const int cores = asked > 0 ? asked : static_cast<int>(usableCoreCount());
  return std::max(1, std::min(cores, items / itemsPerThread));
}

}  // namespace varlune
