// Aligning word pairs: the compact rows against the plain reference, each
// through the tests' harness, and the whole second pass over a list of the
// longest usual words.
#include <benchmark/benchmark.h>

#include <random>

#include "align/alignment.h"
#include "stats/counting.h"
#include "stats/scores.h"
#include "support/alignment_harness.h"
#include "support/counting_reference.h"

namespace varlune {
namespace {

// Large enough for the letter codes used here: a to z are 97 to 122 in ASCII.
constexpr int benchLetters = 128;
constexpr int wordLength = 80;
constexpr int listLength = 32767;

std::vector<Letter> randomWord(std::mt19937& random, int length) {
  std::uniform_int_distribution<int> letter('a', 'z');
  std::vector<Letter> word(static_cast<std::size_t>(length));
  for (Letter& l : word) l = static_cast<Letter>(letter(random));
  return word;
}

// The second language spells most letters one letter further on and changes
// the others at random, so the first pass finds real correspondences.
std::vector<Letter> relatedWord(std::mt19937& random, const std::vector<Letter>& word) {
  std::uniform_int_distribution<int> chance(0, 9);
  std::uniform_int_distribution<int> letter('a', 'z');
  std::vector<Letter> related = word;
  // The shift wraps round the alphabet: a becomes b, and z becomes a, since (25 + 1) % 26 is 0.
  // Draws 0 to 6 of 0 to 9 shift, so about seven letters in ten follow the rule; a redrawn letter
  // can still hit the shifted one by chance.
  for (Letter& l : related)
    l = chance(random) < 7 ? static_cast<Letter>('a' + (l - 'a' + 1) % 26)
                           : static_cast<Letter>(letter(random));
  return related;
}

CorrespondenceTable randomlyScoredTable(std::mt19937& random) {
  CorrespondenceTable table = newCorrespondenceTable(benchLetters);
  std::uniform_int_distribution<int> score(0, 99);
  // The scores are set directly, with no counts behind them, so the table serves for aligning but
  // says nothing of real correspondences.
  for (std::uint8_t& s : table.matchScores) s = static_cast<std::uint8_t>(score(random));
  return table;
}

void alignFast80(benchmark::State& state) {
  // The seed and the order of the draws (table, first word, second word) are the same as in
  // alignRegionScan80, so both benchmarks align the same pair. Change them together or the two
  // times can't be compared.
  std::mt19937 random(7);
  CorrespondenceTable table = randomlyScoredTable(random);
  const std::vector<Letter> first = randomWord(random, wordLength);
  const std::vector<Letter> second = randomWord(random, wordLength);
  testing::AlignmentWays ways;
  Alignment alignment;
  for (auto _ : state) {
    testing::alignWith(testing::AlignmentWay::compactRows, table, first, second, 0, ways,
                       alignment);
    // Keeps the compiler from dropping an alignment whose result nobody reads.
    benchmark::DoNotOptimize(alignment.alignedFirst.data());
  }
}
BENCHMARK(alignFast80);

void alignRegionScan80(benchmark::State& state) {
  std::mt19937 random(7);
  const CorrespondenceTable table = randomlyScoredTable(random);
  const std::vector<Letter> first = randomWord(random, wordLength);
  const std::vector<Letter> second = randomWord(random, wordLength);
  testing::AlignmentWays ways;
  Alignment alignment;
  for (auto _ : state) {
    testing::alignWith(testing::AlignmentWay::plainReference, table, first, second, 0, ways,
                       alignment);
    benchmark::DoNotOptimize(alignment.alignedFirst.data());
  }
}
BENCHMARK(alignRegionScan80)->Unit(benchmark::kMillisecond);

struct WordPairs {
  std::vector<std::vector<Letter>> first;
  std::vector<std::vector<Letter>> second;
};

WordPairs relatedPairs() {
  std::mt19937 random(11);
  WordPairs pairs;
  for (int k = 0; k < listLength; ++k) {
    pairs.first.push_back(randomWord(random, wordLength));
    // The related word is drawn right after its source, so the whole list follows from the one
    // seed and is the same in each run.
    pairs.second.push_back(relatedWord(random, pairs.first.back()));
  }
  return pairs;
}

void secondPass32767(benchmark::State& state) {
  const WordPairs pairs = relatedPairs();
  CorrespondenceTable firstPass = newCorrespondenceTable(benchLetters);
  // The first pass is built once, outside the timed loop: counts first, then totals, then scores.
  // The second pass below keeps that order.
  for (int k = 0; k < listLength; ++k) testing::countAllPairsCellByCell(firstPass, pairs.first[k], pairs.second[k]);
  computeTotals(firstPass);
  computeMatchScores(firstPass);
  CorrespondenceTable secondPass = newCorrespondenceTable(benchLetters);
  AlignmentWork work = newAlignmentWork();
  Alignment alignment;
  for (auto _ : state) {
    // Without this the counts of earlier iterations would pile up in the table.
    clearTable(secondPass);
    for (int k = 0; k < listLength; ++k) {
      // Scores are read from the first table and counts go into the second, so the pairs already
      // counted don't change how later ones are aligned.
      alignPair(firstPass, pairs.first[k], pairs.second[k], 50, work, alignment);
      testing::countAlignedPairs(secondPass, alignment.alignedFirst, alignment.alignedSecond);
    }
    computeTotals(secondPass);
    computeMatchScores(secondPass);
    benchmark::DoNotOptimize(secondPass.matchScores.data());
  }
}
BENCHMARK(secondPass32767)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace varlune

BENCHMARK_MAIN();
