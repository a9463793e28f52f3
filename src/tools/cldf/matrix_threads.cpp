/*
 * Compares every two languages of a range of rows on several threads, writing into a table the
 * caller owns. pairTableOf makes the table with its shared and judged meanings, startMatrixJob
 * cuts the rows into blocks and starts the threads, and each thread takes the next free block
 * until none is left or the job is stopped. Threads share the job, but a block belongs to one
 * thread, so results and errors need no lock; the mutex serves only the waiting for a block. The
 * table, the dataset and the languages must stay in place until finishMatrixJob or stopMatrixJob
 * has joined the threads.
 */
#include "tools/cldf/matrix_threads.h"

#include <algorithm>
#include <bit>
#include <limits>
#include <new>
#include <system_error>

namespace varlune {

namespace {

// Blocks of about this many pairs when the threads are few; more threads
// take smaller blocks, so that the last ones are not left to one.
constexpr std::size_t mostPairsPerBlock = 4096;
constexpr std::size_t blocksPerThread = 16;

// Compares the pairs of one block in table order, with the index counted along from the block's
// first pair. It ends early on a stop or at the first pair that fails, so the pairs after that
// keep what the table held before.
void compareBlock(MatrixJob& job, std::size_t block, MatrixPairWork& work) {
  const RowBlock& rows = job.blocks[block];
  const std::vector<MatrixLanguage>& languages = *job.languages;
  std::size_t index = rows.firstPair;
  for (std::size_t first = rows.firstRow; first < rows.endRow; ++first) {
    for (std::size_t second = first + 1; second < languages.size(); ++second, ++index) {
      // Asked before each pair, so a stop waits for at most the pair each thread has in hand.
      if (job.stopped.load(std::memory_order_relaxed)) return;
      std::string error;
      // An exception that leaves a thread's function ends the whole program, so running out of
      // memory here is turned into this pair's error.
      try {
        PairComparison comparison = compareLanguagePair(
            *job.dataset, languages[first], languages[second], job.settings, work);
        job.table->pairs[index] = comparison.counts;
        // Both model lists are sized together before the threads start, so one test serves for
        // both, and no thread changes their length.
        if (!job.table->languagePValues.empty()) {
          job.table->languagePValues[index] = comparison.languagePValue;
          job.table->modelDistances[index] = comparison.modelDistance;
        }
        error = std::move(comparison.error);
      } catch (const std::bad_alloc&) {
        error = "the memory ran out while comparing them";
      }
      // A failed pair counts as done too, but the pairs skipped after it do not, so a run with
      // errors can end below the total.
      job.pairsDone.fetch_add(1, std::memory_order_relaxed);
      if (!error.empty()) {
        // The pairs after it in the block matter no more: the run fails.
        job.errors[block] = languages[first].id + " and " + languages[second].id +
                            " cannot be compared: " + error;
        return;
      }
    }
  }
}

void compareBlocksWhileAny(MatrixJob& job) {
  // One work space per thread, used again for all its blocks and shared with no other thread.
  MatrixPairWork work;
  for (;;) {
    if (job.stopped.load(std::memory_order_relaxed)) return;
    // fetch_add gives each block number to one thread only. Relaxed order is enough, since the
    // number carries no other data: what the threads read was written before they were started.
    const std::size_t block = job.nextBlock.fetch_add(1, std::memory_order_relaxed);
    if (block >= job.blocks.size()) return;
    compareBlock(job, block, work);
    {
      // The flag is set under the mutex so that it cannot change between a waiter's test and its
      // falling asleep, where the wake-up would be missed. A block cut short by a failure or a
      // stop is marked as well: done means only that its thread has left it.
      const std::lock_guard<std::mutex> lock(job.mutex);
      job.done[block].store(true, std::memory_order_release);
    }
    job.blockDone.notify_all();
  }
}

// A language's concepts as bits: those it has a word for, and those whose
// word carries an expert judgement.
struct ConceptBits {
  std::vector<std::uint64_t> words;
  std::vector<std::uint64_t> judged;
};

// Lets two languages be matched 64 concepts at a time. Bit c % 64 of word c / 64 stands for
// concept c, so concept 70 is bit 6 of word 1, and 100 concepts take (100 + 63) / 64 = 2 words. A
// judged bit is set only where the word bit is.
ConceptBits conceptBitsOf(const Dataset& dataset, const MatrixLanguage& language) {
  const std::size_t concepts = language.words.words.size();
  ConceptBits bits;
  bits.words.assign((concepts + 63) / 64, 0);
  bits.judged.assign(bits.words.size(), 0);
  for (std::size_t c = 0; c < concepts; ++c) {
    if (language.words.words[c].empty()) continue;
    const std::uint64_t bit = std::uint64_t{1} << (c % 64);
    bits.words[c / 64] |= bit;
    const std::int32_t form = language.words.chosenForm[c];
    if (form != noForm && !dataset.forms[static_cast<std::size_t>(form)].cognateSets.empty())
      bits.judged[c / 64] |= bit;
  }
  return bits;
}

// Both must cover the same concepts: the length is taken from `a` alone.
std::uint16_t commonBits(const std::vector<std::uint64_t>& a, const std::vector<std::uint64_t>& b) {
  std::size_t count = 0;
  for (std::size_t k = 0; k < a.size(); ++k) count += static_cast<std::size_t>(std::popcount(a[k] & b[k]));
  // Only whether it is 0 matters before the pair is compared.
  return static_cast<std::uint16_t>(std::min<std::size_t>(count, std::numeric_limits<std::uint16_t>::max()));
}

}  // namespace

// The number of pairs in the rows before `row`. For 5 languages rows 0 to 3 begin at 0, 4, 7 and
// 9, and row 4 gives 10, the count of all pairs, so the result also serves as the end of the last
// row.
std::size_t firstPairOfRow(std::size_t languages, std::size_t row) {
  return row * (2 * languages - row - 1) / 2;
}

std::vector<RowBlock> rowBlocksOf(std::size_t languages, std::size_t firstRow,
                                  std::size_t endRow, std::size_t pairsPerBlock) {
  std::vector<RowBlock> blocks;
  std::size_t row = firstRow;
  while (row < endRow) {
    RowBlock block;
    block.firstRow = row;
    block.firstPair = firstPairOfRow(languages, row);
    // At least one row is taken whatever its length, so the loop moves on, and rows are never
    // split, so a block can exceed pairsPerBlock. For 5 languages and 4 pairs a block, the blocks
    // are row 0 (pairs 0 to 3), rows 1 and 2 (4 to 8) and row 3 (9).
    do {
      ++row;
    } while (row < endRow && firstPairOfRow(languages, row) - block.firstPair < pairsPerBlock);
    block.endRow = row;
    block.endPair = firstPairOfRow(languages, row);
    blocks.push_back(block);
  }
  return blocks;
}

// Gives share 1..shares the rows whose first pair lies in its even part of the pairs. For 5
// languages in 2 shares the cut is at pair 5: share 1 gets rows 0 and 1 with 7 pairs, share 2 rows
// 2 and 3 with 3. One share's end is the next one's start, so the shares neither overlap nor leave
// a gap, but with many shares some are empty.
RowBlock shareOfRows(std::size_t languages, int share, int shares) {
  const std::size_t pairs = languagePairCount(languages);
  const auto from = pairs * static_cast<std::size_t>(share - 1) / static_cast<std::size_t>(shares);
  const auto to = pairs * static_cast<std::size_t>(share) / static_cast<std::size_t>(shares);
  const std::size_t rows = languages < 2 ? 0 : languages - 1;
  RowBlock block;
  block.firstRow = rows;
  block.endRow = rows;
  for (std::size_t row = 0; row < rows; ++row) {
    const std::size_t first = firstPairOfRow(languages, row);
    if (first >= from && block.firstRow == rows) block.firstRow = row;
    if (first >= to) {
      block.endRow = row;
      break;
    }
  }
  block.endRow = std::max(block.endRow, block.firstRow);
  if (share == shares) block.endRow = rows;
  block.firstPair = firstPairOfRow(languages, block.firstRow);
  block.endPair = firstPairOfRow(languages, block.endRow);
  return block;
}

// Destroying a thread that was not joined ends the program, so a job given up early, also by an
// exception, first stops and joins its threads.
MatrixJob::~MatrixJob() { stopMatrixJob(*this); }

int defaultThreadCount() {
  const unsigned cores = std::thread::hardware_concurrency();
  return cores == 0 ? 1 : static_cast<int>(cores);
}

void startMatrixJob(MatrixJob& job, const Dataset& dataset,
                    const std::vector<MatrixLanguage>& languages,
                    const MatrixSettings& settings, const RowBlock& rows, int threadCount,
                    LanguagePairTable& table) {
  job.dataset = &dataset;
  job.languages = &languages;
  job.settings = settings;
  job.table = &table;
  // Sized before any thread starts, since growing the lists later would move them under the
  // threads. Until a pair is compared, its entries are none.
  if (isCalibrated(settings.model)) {
    table.languagePValues.resize(table.pairs.size());
    table.modelDistances.resize(table.pairs.size());
  }
  const std::size_t threads = static_cast<std::size_t>(std::max(threadCount, 1));
  const std::size_t pairs = firstPairOfRow(languages.size(), rows.endRow) -
                            firstPairOfRow(languages.size(), rows.firstRow);
  // For 19900 pairs and 8 threads this is 19900 / 128 = 155 pairs a block. The lower limit of 1
  // covers jobs with fewer pairs than that divisor.
  const std::size_t perBlock =
      std::clamp<std::size_t>(pairs / (threads * blocksPerThread), 1, mostPairsPerBlock);
  job.blocks = rowBlocksOf(languages.size(), rows.firstRow, rows.endRow, perBlock);
  job.done = std::make_unique<std::atomic<bool>[]>(job.blocks.size());
  for (std::size_t b = 0; b < job.blocks.size(); ++b) job.done[b].store(false);
  job.errors.assign(job.blocks.size(), std::string());
  job.nextBlock.store(0);
  job.pairsDone.store(0);
  job.stopped.store(false);
  // No more threads than blocks, but at least one, which ends at once when there is no block.
  const std::size_t started = std::clamp<std::size_t>(threads, 1, std::max<std::size_t>(job.blocks.size(), 1));
  try {
    // A thread copies its arguments and a job cannot be copied, so it goes by reference and must
    // not move while the threads run.
    for (std::size_t t = 0; t < started; ++t)
      job.workers.emplace_back(compareBlocksWhileAny, std::ref(job));
  } catch (const std::system_error&) {
    // The system gives no more threads: those started do all the work, or
    // the calling thread when none could be started.
    if (job.workers.empty()) compareBlocksWhileAny(job);
  }
}

std::size_t pairsDone(const MatrixJob& job) {
  return job.pairsDone.load(std::memory_order_relaxed);
}

bool waitForBlock(MatrixJob& job, std::size_t block, std::chrono::milliseconds timeout) {
  std::unique_lock<std::mutex> lock(job.mutex);
  return job.blockDone.wait_for(lock, timeout, [&] {
    return job.done[block].load(std::memory_order_acquire);
  });
}

void stopMatrixJob(MatrixJob& job) {
  job.stopped.store(true, std::memory_order_relaxed);
  finishMatrixJob(job);
}

// Clearing the list makes a second call harmless, such as the destructor's after the job was
// finished.
void finishMatrixJob(MatrixJob& job) {
  for (std::thread& worker : job.workers) worker.join();
  job.workers.clear();
}

// Blocks lie in table order and each keeps only its first failure, so the first text found belongs
// to the earliest failed pair. Read it after the threads are joined, as they write these texts.
std::string firstPairError(const MatrixJob& job) {
  for (const std::string& error : job.errors)
    if (!error.empty()) return error;
  return {};
}

LanguagePairTable pairTableOf(const Dataset& dataset, const std::vector<MatrixLanguage>& languages) {
  LanguagePairTable table;
  std::vector<ConceptBits> bits;
  bits.reserve(languages.size());
  for (const MatrixLanguage& language : languages) {
    table.languages.push_back(language.id);
    table.names.push_back(language.name);
    bits.push_back(conceptBitsOf(dataset, language));
  }
  table.pairs.resize(languagePairCount(languages.size()));
  // The index follows the same order as languagePairIndex, without working it out for each pair.
  std::size_t index = 0;
  for (std::size_t first = 0; first < languages.size(); ++first)
    for (std::size_t second = first + 1; second < languages.size(); ++second, ++index) {
      table.pairs[index].sharedMeanings = commonBits(bits[first].words, bits[second].words);
      table.pairs[index].judgedMeanings = commonBits(bits[first].judged, bits[second].judged);
    }
  return table;
}

LanguagePairTable compareAllPairs(const Dataset& dataset,
                                  const std::vector<MatrixLanguage>& languages,
                                  const MatrixSettings& settings, int threadCount,
                                  std::string* err) {
  LanguagePairTable table = pairTableOf(dataset, languages);
  MatrixJob job;
  RowBlock all;
  // The last language begins no pair, so the rows end one before it.
  all.endRow = languages.size() < 2 ? 0 : languages.size() - 1;
  startMatrixJob(job, dataset, languages, settings, all, threadCount, table);
  finishMatrixJob(job);
  const std::string error = firstPairError(job);
  if (error.empty()) return table;
  if (err) *err = error;
  return {};
}

}  // namespace varlune
