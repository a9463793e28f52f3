// Every two languages compared on several threads. The pairs are
// independent: each thread takes the next pair not yet taken and compares it
// with its own work space, and each result goes to the pair's own place, so
// the outcome is the same for any number of threads.
#pragma once
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "tools/cldf/matrix_pair.h"

namespace varlune {

struct MatrixJob {
  const Dataset* dataset = nullptr;
  const std::vector<MatrixLanguage>* languages = nullptr;
  MatrixSettings settings;
  std::vector<std::pair<std::uint32_t, std::uint32_t>> pairs;  // in table order
  std::vector<LanguagePairCounts> counts;  // per pair
  std::vector<std::optional<double>> languagePValues;  // per pair
  std::vector<std::optional<double>> modelDistances;   // per pair
  std::vector<std::string> errors;         // per pair; empty: compared
  std::atomic<std::size_t> nextPair{0};
  std::atomic<std::size_t> pairsDone{0};
  std::vector<std::thread> workers;
};

// The number of threads when none is asked for: one per core.
int defaultThreadCount();

// Starts `threadCount` threads (at least 1, at most one per pair) on every
// two of the languages. The dataset and the languages must outlive the job.
void startMatrixJob(MatrixJob& job, const Dataset& dataset,
                    const std::vector<MatrixLanguage>& languages,
                    const MatrixSettings& settings, int threadCount);
std::size_t pairsDone(const MatrixJob& job);
// Waits for every thread to end.
void finishMatrixJob(MatrixJob& job);

// The first pair, in table order, that could not be compared: the message
// naming both languages; empty when every pair was compared.
std::string firstPairError(const MatrixJob& job);

// The finished job as a table of language pairs.
LanguagePairTable pairTableOf(const MatrixJob& job);

// Waits for the started job, then gives its table, or an empty one with the
// first pair's error in `err`.
LanguagePairTable collectPairTable(MatrixJob& job, std::string* err);

// All of the above on the calling thread's behalf, without progress.
LanguagePairTable compareAllPairs(const Dataset& dataset,
                                  const std::vector<MatrixLanguage>& languages,
                                  const MatrixSettings& settings, int threadCount,
                                  std::string* err);

}  // namespace varlune
