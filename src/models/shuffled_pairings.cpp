/*
 * Fills a chance model's null by scoring many shuffled pairings of one prepared run. The calling
 * thread sizes the result, then hands each task a block of pairings, a borrowed work space and a
 * pointer to the shared null. A task copies the first list once, rebuilds the second for each
 * pairing, scores it and writes to that pairing's own stretch of the null, so the tasks need no
 * lock. Sorting waits until the tasks are done and none has run out of memory.
 */
#include "models/shuffled_pairings.h"

#include <algorithm>
#include <new>

#include "models/shuffles.h"
#include "passes/pass_threads.h"

namespace varlune {

namespace {

// The run of a pairing: the first language's letters as they are, tables of
// the run's size; the second language's letters are set per pairing.
void startShuffledRun(const PreparedRun& run, PreparedRun& shuffled) {
  shuffled.firstLetters = run.firstLetters;
  const int letterCount = run.firstPassTable.letterCount;
  // Tables of the right letter count are kept from the run before; scoreRunPairs computes the
  // passes it reads into them anew.
  if (shuffled.firstPassTable.letterCount != letterCount) {
    shuffled.firstPassTable = newCorrespondenceTable(letterCount);
    shuffled.secondPassTable = newCorrespondenceTable(letterCount);
  }
}

// Word i of the second list of the pairing is word order[i] of the run's.
void shuffleSecondLetters(const PreparedRun& run, const std::vector<int>& order,
                          ListLetters& letters) {
  // `letters` must not be the run's own second list, which is still read below after this clears
  // it.
  letters.codes.clear();
  // One entry more than there are words: words of 2 and 3 letters give 0, 2, 5.
  letters.wordStarts.assign(1, 0);
  for (int partner : order) {
    // The order counts words from 0, lettersOfWord from 1.
    const std::span<const Letter> word = lettersOfWord(run.secondLetters, partner + 1);
    letters.codes.insert(letters.codes.end(), word.begin(), word.end());
    letters.wordStarts.push_back(static_cast<std::uint32_t>(letters.codes.size()));
  }
}

struct PairingBlock {
  const PreparedRun* run = nullptr;
  PairScore score = PairScore::relatedness;
  const ModelSettings* settings = nullptr;
  ShuffleWork* work = nullptr;
  PermutationNull* null = nullptr;
  PairBlock block;  // pairings firstPair - 1 to lastPair - 1
  bool outOfMemory = false;
};

void scorePairings(PairingBlock& task) {
  try {
    ShuffleWork& work = *task.work;
    startShuffledRun(*task.run, work.run);
    const std::size_t pairs = static_cast<std::size_t>(wordPairCount(*task.run));
    for (int pairing = task.block.firstPair - 1; pairing < task.block.lastPair; ++pairing) {
      shuffledOrder(task.settings->seed, static_cast<std::uint64_t>(pairing),
                    wordPairCount(*task.run), work.order);
      shuffleSecondLetters(*task.run, work.order, work.run.secondLetters);
      scoreRunPairs(work.run, task.score, *task.settings, work.scoring, work.scores);
      // With 5 word pairs, pairing 3 fills places 15 to 19.
      const auto place = static_cast<std::ptrdiff_t>(pairing * pairs);
      std::copy(work.scores.begin(), work.scores.end(), task.null->scores.begin() + place);
      std::copy(work.order.begin(), work.order.end(), task.null->partners.begin() + place);
    }
  } catch (const std::bad_alloc&) {
    task.outOfMemory = true;
  }
}

}  // namespace

void computePermutationNull(const PreparedRun& run, PairScore score,
                            const ModelSettings& settings, std::vector<ShuffleWork>& works,
                            PermutationNull& null) {
  null = PermutationNull{};
  // Returns before the sizes are set, so the null keeps 0 permutations and its p values are NaN.
  if (wordPairCount(run) < 2 || settings.permutations < 1) return;
  null.wordPairs = wordPairCount(run);
  null.permutations = settings.permutations;
  const std::size_t shuffledPairs = static_cast<std::size_t>(settings.permutations) *
                                    static_cast<std::size_t>(wordPairCount(run));
  null.scores.assign(shuffledPairs, 0.0);
  null.partners.assign(shuffledPairs, 0);
  const int threads = std::clamp(settings.threads, 1, settings.permutations);
  // Grown before any task takes a pointer into it, as a resize could move the work spaces.
  if (works.size() < static_cast<std::size_t>(threads))
    works.resize(static_cast<std::size_t>(threads));
  // Each pairing scores on one thread: its passes take no threads of their own.
  ModelSettings oneThread = settings;
  oneThread.threads = 1;
  std::vector<PairingBlock> tasks(static_cast<std::size_t>(threads));
  for (int t = 0; t < threads; ++t) {
    tasks[static_cast<std::size_t>(t)] = {&run, score, &oneThread,
                                          &works[static_cast<std::size_t>(t)], &null,
                                          pairBlockOf(settings.permutations, threads, t)};
  }
  runTasksOnThreads(tasks, scorePairings);
  for (const PairingBlock& task : tasks) {
    // Raised again on the calling thread; `ascending` is still empty then, so nullPValue gives NaN
    // and not a p from a part-filled null.
    if (task.outOfMemory) throw std::bad_alloc();
  }
  finishNull(null);
}

}  // namespace varlune
