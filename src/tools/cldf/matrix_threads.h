// Every two languages compared on several threads, in blocks of rows of the
// table's upper triangle: each thread takes the next block not yet taken
// and compares its pairs with its own work space, each result going to the
// pair's own place, so the outcome is the same for any number of threads.
// Blocks finish in any order; a reader waits for them in order, so that it
// can write each row of the matrix as soon as the rows before it are done.
#pragma once
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "tools/cldf/matrix_pair.h"

namespace varlune {

// Rows firstRow up to endRow of the upper triangle of `languages`, and
// their pairs, firstPair up to endPair in table order.
struct RowBlock {
  std::size_t firstRow = 0;
  std::size_t endRow = 0;
  std::size_t firstPair = 0;
  std::size_t endPair = 0;
};

// The first pair of row `row` in table order.
std::size_t firstPairOfRow(std::size_t languages, std::size_t row);

// Rows firstRow to endRow in blocks of consecutive rows, each of about
// `pairsPerBlock` pairs (a row is never split), in order.
std::vector<RowBlock> rowBlocksOf(std::size_t languages, std::size_t firstRow,
                                  std::size_t endRow, std::size_t pairsPerBlock);

// Share `share` (from 1) of `shares` of the rows: consecutive rows whose
// pairs make about a share of all pairs, the rows whose first pair lies in
// that share of the pairs. The shares cover every row once, in order.
// REQUIRES: 1 <= share <= shares.
RowBlock shareOfRows(std::size_t languages, int share, int shares);

struct MatrixJob {
  const Dataset* dataset = nullptr;
  const std::vector<MatrixLanguage>* languages = nullptr;
  MatrixSettings settings;
  LanguagePairTable* table = nullptr;  // the job fills the pairs of its blocks
  std::vector<RowBlock> blocks;
  // Per block: done, and the first of its pairs (in table order) that could
  // not be compared, said naming both languages; empty when all were.
  std::unique_ptr<std::atomic<bool>[]> done;
  std::vector<std::string> errors;
  std::atomic<std::size_t> nextBlock{0};
  std::atomic<std::size_t> pairsDone{0};
  std::atomic<bool> stopped{false};
  std::mutex mutex;
  std::condition_variable blockDone;
  std::vector<std::thread> workers;
  ~MatrixJob();
};

// The number of threads when none is asked for: one per core.
int defaultThreadCount();

// Starts `threadCount` threads (at least 1, at most one per block) on the
// rows of `rows`, in blocks. The dataset, the languages and the table (its
// pairs sized for every pair of the languages) must outlive the job.
void startMatrixJob(MatrixJob& job, const Dataset& dataset,
                    const std::vector<MatrixLanguage>& languages,
                    const MatrixSettings& settings, const RowBlock& rows, int threadCount,
                    LanguagePairTable& table);
std::size_t pairsDone(const MatrixJob& job);
// Waits until block `block` is done or `timeout` has passed; whether it is.
bool waitForBlock(MatrixJob& job, std::size_t block, std::chrono::milliseconds timeout);
// Lets every thread end after its pair and waits for them.
void stopMatrixJob(MatrixJob& job);
// Waits for every thread to end.
void finishMatrixJob(MatrixJob& job);

// The first pair, in table order, that could not be compared: the message
// naming both languages; empty when every pair was compared.
// REQUIRES: the job finished.
std::string firstPairError(const MatrixJob& job);

// The table of the languages, the pairs counted from the word choice alone
// (their shared and judged meanings), so that what the matrix misses is
// known before any pair is compared; the rest is zero.
LanguagePairTable pairTableOf(const Dataset& dataset, const std::vector<MatrixLanguage>& languages);

// Every pair on `threadCount` threads, waited for: their table, or an empty
// one with the first pair's error in `err`.
LanguagePairTable compareAllPairs(const Dataset& dataset,
                                  const std::vector<MatrixLanguage>& languages,
                                  const MatrixSettings& settings, int threadCount,
                                  std::string* err);

}  // namespace varlune
