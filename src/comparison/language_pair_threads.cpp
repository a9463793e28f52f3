/*
 * Judges every two languages on several threads that share one job. Starting fills the pair table
 * and then launches workers, which draw pair numbers from an atomic counter until the table is
 * used up; each worker writes only to the pair it drew, so the table needs no lock. Finishing
 * joins the workers and must come before the job is destroyed or started again.
 */
#include "comparison/language_pair_threads.h"

#include <algorithm>
#include <functional>
#include <new>
#include <system_error>

namespace varlune {

namespace {

struct PairWork {
  PreparedRun run;
  ModelWork model;
};

std::string stopText(const Stop& stop) {
  return "error " + std::to_string(stop.errorNumber) + " at " + stop.place;
}

void judgePair(const LanguagePairsJob& job, JudgedLanguagePair& pair, PairWork& work) {
  const ComparedLanguage& first = (*job.languages)[pair.first];
  const ComparedLanguage& second = (*job.languages)[pair.second];
  pair.words = languagePairWords(*job.dataset, first, second);
  if (job.withoutBorrowings) pair.words = withoutBorrowings(pair.words);
  // Sized before the early returns, so that a pair with no common words or with an error still has
  // one default verdict per model.
  pair.verdicts.assign(job.models.size(), LanguagePairVerdicts{});
  if (pair.words.concepts.empty()) return;
  Stop stop;
  if (!prepareLanguagePairRun(*job.dataset, first, second, pair.words, work.run, stop)) {
    pair.error = stopText(stop);
    return;
  }
  for (std::size_t model = 0; model < job.models.size(); ++model)
    judgeWordPairs(work.run, job.models[model], work.model, pair.verdicts[model]);
}

void judgePairsWhileAny(LanguagePairsJob& job) {
  PairWork work;
  for (;;) {
    // Each number is handed out once, and every worker ends on one past the table: with 3 pairs
    // and 2 workers the counter stops at 5.
    const std::size_t index = job.nextPair.fetch_add(1, std::memory_order_relaxed);
    if (index >= job.pairs.size()) return;
    JudgedLanguagePair& pair = job.pairs[index];
    try {
      judgePair(job, pair, work);
    } catch (const std::bad_alloc&) {
      pair.error = "the memory ran out while judging them";
    }
    // Failed pairs count too, so the count reaches the table's size. The release pairs with the
    // acquire in languagePairsDone: whoever reads the full count also sees the finished results.
    job.pairsDone.fetch_add(1, std::memory_order_release);
  }
}

}  // namespace

int languagePairThreads() { return machineThreadCount(); }

void startLanguagePairsJob(LanguagePairsJob& job, const Dataset& dataset,
                           const std::vector<ComparedLanguage>& languages,
                           const std::vector<ModelSettings>& models, int threadCount,
                           bool withoutBorrowings) {
  job.dataset = &dataset;
  job.withoutBorrowings = withoutBorrowings;
  job.languages = &languages;
  job.models = models;
  // The table must be complete before the first worker starts, since growing it would move the
  // pairs that workers refer to.
  job.pairs.clear();
  for (std::uint32_t first = 0; first < languages.size(); ++first) {
    for (std::uint32_t second = first + 1; second < languages.size(); ++second) {
      JudgedLanguagePair pair;
      pair.first = first;
      pair.second = second;
      job.pairs.push_back(std::move(pair));
    }
  }
  job.nextPair.store(0);
  job.pairsDone.store(0);
  // 4 languages make 6 pairs, so 8 threads asked for become 6, and 0 becomes 1.
  const std::size_t threads = std::clamp<std::size_t>(
      static_cast<std::size_t>(std::max(threadCount, 1)), 1,
      std::max<std::size_t>(job.pairs.size(), 1));
  try {
    for (std::size_t t = 0; t < threads; ++t)
      job.workers.emplace_back(judgePairsWhileAny, std::ref(job));
  } catch (const std::system_error&) {
    // The system gives no more threads: those started do all the work, or
    // the calling thread when none could be started.
    if (job.workers.empty()) judgePairsWhileAny(job);
  }
}

std::size_t languagePairsDone(const LanguagePairsJob& job) {
  return job.pairsDone.load(std::memory_order_acquire);
}

void finishLanguagePairsJob(LanguagePairsJob& job) {
  for (std::thread& worker : job.workers) worker.join();
  job.workers.clear();
}

std::vector<JudgedLanguagePair> judgeLanguagePairs(const Dataset& dataset,
                                                   const std::vector<ComparedLanguage>& languages,
                                                   const std::vector<ModelSettings>& models,
                                                   int threadCount, bool withoutBorrowings) {
  LanguagePairsJob job;
  startLanguagePairsJob(job, dataset, languages, models, threadCount, withoutBorrowings);
  // The workers write into the pairs until they are joined, so the move has to wait.
  finishLanguagePairsJob(job);
  return std::move(job.pairs);
}

}  // namespace varlune
