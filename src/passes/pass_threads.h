// How a pass shares its word pairs out among threads. The pairs are
// independent: each thread aligns and counts a block of consecutive pairs
// with its own work space and its own count table, and the count tables are
// summed at the end, which gives the same whole numbers in any order.
#pragma once
#include <cstddef>
#include <functional>
#include <system_error>
#include <thread>
#include <vector>

namespace varlune {

// A thread's pairs: firstPair to lastPair, counted from 1; empty when
// lastPair < firstPair.
struct PairBlock {
  int firstPair = 1;
  int lastPair = 0;
};

// What bounds the threads of a pass.
struct PassThreadLimits {
  unsigned cores = 1;            // usable cores (0: unknown)
  int pairsPerThread = 1;        // fewer pairs than this are not worth a thread
  std::size_t tableBytes = 0;    // the memory of one thread's count table
  std::size_t memoryBudget = 0;  // what all the threads' extra tables may take
};

// The limits of this machine for a pass whose count tables have
// `letterCount` letters, each thread taking at least `pairsPerThread` pairs:
// std::thread::hardware_concurrency cores, or fewer when the process may
// run on fewer.
PassThreadLimits machinePassLimits(int letterCount, int pairsPerThread);

// How many threads a pass over `pairCount` pairs uses: one per core, but
// one for each pairsPerThread pairs at most and no more extra count tables
// than the memory budget holds; always at least one.
int passThreadCount(int pairCount, const PassThreadLimits& limits);

// Block `thread` (from 0) of `threads` nearly equal blocks of the pairs
// 1..pairCount, in order, without gaps or overlaps.
// REQUIRES: 0 <= thread < threads.
PairBlock pairBlockOf(int pairCount, int threads, int thread);

// The cores this process may run on: std::thread::hardware_concurrency, or
// fewer under a narrower CPU affinity (taskset, a container's CPU set).
unsigned usableCoreCount();

// The threads for `items` items of work other than a pass's (gathering or
// writing what it found): `asked` of them, or one per usable core when
// `asked` is 0, but one for each itemsPerThread items at most; at least one.
int workThreadCount(int items, int itemsPerThread, int asked);

// Runs `task(tasks[t])` for every task, the first on this thread and each
// other on a thread of its own; a task whose thread cannot be started runs
// here after the first. Returns when all have.
template <typename Task>
void runTasksOnThreads(std::vector<Task>& tasks, void (*task)(Task&)) {
  std::vector<std::thread> workers;
  std::vector<Task*> notStarted;
  workers.reserve(tasks.size());
  notStarted.reserve(tasks.size());
  for (std::size_t t = 1; t < tasks.size(); ++t) {
    try {
      workers.emplace_back(task, std::ref(tasks[t]));
    } catch (const std::system_error&) {
      notStarted.push_back(&tasks[t]);
    }
  }
  if (!tasks.empty()) task(tasks[0]);
  for (Task* waiting : notStarted) task(*waiting);
  for (std::thread& worker : workers) worker.join();
}

}  // namespace varlune
