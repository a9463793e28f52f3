// Every two of a dataset's chosen languages, judged by one or more models on
// several threads. The language pairs are independent: each thread takes the
// next pair not yet taken, prepares its run and judges it in a work space of
// its own, and each result goes to the pair's own place, so the outcome is
// the same for any number of threads.
#pragma once
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <string>
#include <thread>
#include <vector>

#include "cldf/dataset.h"
#include "comparison/language_pair.h"
#include "models/model.h"

namespace varlune {

// One language pair judged by every model asked for.
struct JudgedLanguagePair {
  std::uint32_t first = 0;   // index into the compared languages
  std::uint32_t second = 0;  // the same; first < second
  LanguagePairWords words;
  std::vector<LanguagePairVerdicts> verdicts;  // per model, in the order asked
  std::string error;  // not empty: the pair could not be judged (why)
};

struct LanguagePairsJob {
  const Dataset* dataset = nullptr;
  const std::vector<ComparedLanguage>* languages = nullptr;
  std::vector<ModelSettings> models;
  bool withoutBorrowings = false;  // each pair's borrowed word pairs left out
  std::vector<JudgedLanguagePair> pairs;  // (0,1), (0,2), ..., (1,2), ...
  std::atomic<std::size_t> nextPair{0};
  std::atomic<std::size_t> pairsDone{0};
  std::vector<std::thread> workers;
};

// Starts `threadCount` threads (at least 1, at most one per pair) on every
// two of the languages. The dataset and the languages must outlive the job.
// REQUIRES: every language of the dataset, all chosen from one column.
// With `withoutBorrowings`, each pair's borrowed word pairs are left out
// before it is judged.
void startLanguagePairsJob(LanguagePairsJob& job, const Dataset& dataset,
                           const std::vector<ComparedLanguage>& languages,
                           const std::vector<ModelSettings>& models, int threadCount,
                           bool withoutBorrowings = false);
std::size_t languagePairsDone(const LanguagePairsJob& job);
// Waits for every thread to end.
void finishLanguagePairsJob(LanguagePairsJob& job);

// Both of the above, without progress: the judged pairs in table order.
std::vector<JudgedLanguagePair> judgeLanguagePairs(const Dataset& dataset,
                                                   const std::vector<ComparedLanguage>& languages,
                                                   const std::vector<ModelSettings>& models,
                                                   int threadCount, bool withoutBorrowings = false);

// The threads a job takes when none is asked for: one per core.
int languagePairThreads();

}  // namespace varlune
