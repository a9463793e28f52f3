#include "tools/cldf/matrix_threads.h"

#include <algorithm>
#include <new>
#include <system_error>

namespace varlune {

namespace {

void comparePairsWhileAny(MatrixJob& job) {
  MatrixPairWork work;
  const std::vector<MatrixLanguage>& languages = *job.languages;
  for (;;) {
    const std::size_t index = job.nextPair.fetch_add(1, std::memory_order_relaxed);
    if (index >= job.pairs.size()) return;
    const auto [first, second] = job.pairs[index];
    try {
      PairComparison comparison =
          compareLanguagePair(*job.dataset, languages[first], languages[second],
                              job.settings, work);
      job.counts[index] = comparison.counts;
      job.languagePValues[index] = comparison.languagePValue;
      job.modelDistances[index] = comparison.modelDistance;
      job.errors[index] = std::move(comparison.error);
    } catch (const std::bad_alloc&) {
      job.errors[index] = "the memory ran out while comparing them";
    }
    job.pairsDone.fetch_add(1, std::memory_order_release);
  }
}

}  // namespace

int defaultThreadCount() {
  const unsigned cores = std::thread::hardware_concurrency();
  return cores == 0 ? 1 : static_cast<int>(cores);
}

void startMatrixJob(MatrixJob& job, const Dataset& dataset,
                    const std::vector<MatrixLanguage>& languages,
                    const MatrixSettings& settings, int threadCount) {
  job.dataset = &dataset;
  job.languages = &languages;
  job.settings = settings;
  job.pairs.clear();
  for (std::uint32_t first = 0; first < languages.size(); ++first) {
    for (std::uint32_t second = first + 1; second < languages.size(); ++second)
      job.pairs.emplace_back(first, second);
  }
  job.counts.assign(job.pairs.size(), LanguagePairCounts{});
  job.languagePValues.assign(job.pairs.size(), std::nullopt);
  job.modelDistances.assign(job.pairs.size(), std::nullopt);
  job.errors.assign(job.pairs.size(), std::string());
  job.nextPair.store(0);
  job.pairsDone.store(0);
  const std::size_t threads =
      std::clamp<std::size_t>(static_cast<std::size_t>(std::max(threadCount, 1)), 1,
                              std::max<std::size_t>(job.pairs.size(), 1));
  try {
    for (std::size_t t = 0; t < threads; ++t)
      job.workers.emplace_back(comparePairsWhileAny, std::ref(job));
  } catch (const std::system_error&) {
    // The system gives no more threads: those started do all the work, or
    // the calling thread when none could be started.
    if (job.workers.empty()) comparePairsWhileAny(job);
  }
}

std::size_t pairsDone(const MatrixJob& job) {
  return job.pairsDone.load(std::memory_order_acquire);
}

void finishMatrixJob(MatrixJob& job) {
  for (std::thread& worker : job.workers) worker.join();
  job.workers.clear();
}

std::string firstPairError(const MatrixJob& job) {
  for (std::size_t index = 0; index < job.pairs.size(); ++index) {
    if (job.errors[index].empty()) continue;
    const auto [first, second] = job.pairs[index];
    return (*job.languages)[first].id + " and " + (*job.languages)[second].id +
           " cannot be compared: " + job.errors[index];
  }
  return {};
}

LanguagePairTable pairTableOf(const MatrixJob& job) {
  LanguagePairTable table;
  for (const MatrixLanguage& language : *job.languages) {
    table.languages.push_back(language.id);
    table.names.push_back(language.name);
  }
  table.pairs = job.counts;
  if (isCalibrated(job.settings.model)) {
    table.languagePValues = job.languagePValues;
    table.modelDistances = job.modelDistances;
  }
  return table;
}

LanguagePairTable collectPairTable(MatrixJob& job, std::string* err) {
  finishMatrixJob(job);
  std::string error = firstPairError(job);
  if (!error.empty()) {
    if (err) *err = error;
    return {};
  }
  return pairTableOf(job);
}

LanguagePairTable compareAllPairs(const Dataset& dataset,
                                  const std::vector<MatrixLanguage>& languages,
                                  const MatrixSettings& settings, int threadCount,
                                  std::string* err) {
  MatrixJob job;
  startMatrixJob(job, dataset, languages, settings, threadCount);
  return collectPairTable(job, err);
}

}  // namespace varlune
