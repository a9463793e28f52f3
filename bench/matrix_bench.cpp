// The distance matrix of a whole dataset, from its files to the NEXUS text:
// the dataset read, every language's words chosen, every two languages
// compared on threads (both passes, a verdict per shared meaning), the
// matrix written. Two datasets: all 19 varieties of leeainu (171 language
// pairs), and a generated one of 200 languages and 200 concepts (19,900
// language pairs), on 1 and on 8 threads.
//
// The full leeainu is not part of the project (the tests carry three of its
// varieties); it is read from VARLUNE_LEEAINU, or else from the shared data
// folder beside the project, and the benchmark is skipped without it.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>

#include "support/matrix/generated_dataset.h"
#include "support/temp_files.h"
#include "tools/cldf/matrix_command.h"
#include "tools/cldf/matrix_threads.h"

namespace varlune {
namespace {

std::string leeainuFolder() {
  if (const char* folder = std::getenv("VARLUNE_LEEAINU")) return folder;
  return std::string(VARLUNE_SOURCE_DIR) + "/../shared/data/leeainu/cldf";
}

// The matrix of every language of the dataset, as `matrix --format nexus`
// makes it; false (the reason in `err`) when some step fails.
bool nexusMatrixOf(const std::string& folder, int threads, std::string& nexus,
                   std::size_t& pairs, std::string* err) {
  Dataset dataset;
  DatasetError error;
  if (!readDataset(folder, dataset, &error)) {
    *err = describeDatasetError(error);
    return false;
  }
  MatrixCommandLine line;
  line.formatGiven = true;
  line.format = MatrixFormat::nexus;
  std::vector<std::uint32_t> all(dataset.languages.size());
  for (std::uint32_t language = 0; language < all.size(); ++language) all[language] = language;
  const std::vector<MatrixLanguage> languages = matrixLanguagesOf(dataset, all, line.column);
  const LanguagePairTable table = compareAllPairs(dataset, languages, line.settings, threads, err);
  if (!err->empty()) return false;
  MatrixOutputs outputs;
  if (!matrixOutputsOf(table, line, outputs, err)) return false;
  nexus = outputs.standardOutput;
  pairs = table.pairs.size();
  return true;
}

void benchmarkMatrix(benchmark::State& state, const std::string& folder, int threads) {
  std::size_t pairs = 0;
  for (auto _ : state) {
    std::string nexus;
    std::string err;
    if (!nexusMatrixOf(folder, threads, nexus, pairs, &err)) {
      state.SkipWithError(err.c_str());
      return;
    }
    benchmark::DoNotOptimize(nexus.data());
  }
  state.counters["language_pairs"] = static_cast<double>(pairs);
  state.counters["threads"] = threads;
}

void BM_LeeainuAllVarieties(benchmark::State& state) {
  const std::string folder = leeainuFolder();
  if (!std::filesystem::exists(folder)) {
    state.SkipWithError(("no full leeainu at " + folder + " (set VARLUNE_LEEAINU)").c_str());
    return;
  }
  benchmarkMatrix(state, folder, static_cast<int>(state.range(0)));
}
BENCHMARK(BM_LeeainuAllVarieties)->Arg(1)->Arg(8)->Unit(benchmark::kMillisecond)->UseRealTime();

// 200 languages of 200 concepts, written once as CLDF tables.
const std::string& generatedFolder() {
  static testing::TempDirectory scratch;
  static const std::string folder = [] {
    testing::writeDatasetFolder(testing::generateDataset(200, 200), scratch.path.string());
    return scratch.path.string();
  }();
  return folder;
}

void BM_Generated200Languages200Concepts(benchmark::State& state) {
  benchmarkMatrix(state, generatedFolder(), static_cast<int>(state.range(0)));
}
BENCHMARK(BM_Generated200Languages200Concepts)
    ->Arg(1)
    ->Arg(8)
    ->Iterations(1)
    ->Unit(benchmark::kSecond)
    ->UseRealTime();

// One language pair at 40 concepts on one thread: every pair of the first
// 40 languages of a generated dataset of 40 concepts (780 pairs), compared
// one after another in one work space, as a matrix thread compares them.
struct FortyConcepts {
  Dataset dataset;
  std::vector<MatrixLanguage> languages;
};

const FortyConcepts& fortyConcepts() {
  static const FortyConcepts data = [] {
    testing::TempDirectory scratch;
    testing::writeDatasetFolder(testing::generateDataset(40, 40), scratch.path.string());
    FortyConcepts made;
    DatasetError error;
    readDataset(scratch.path.string(), made.dataset, &error);
    std::vector<std::uint32_t> all(made.dataset.languages.size());
    for (std::uint32_t language = 0; language < all.size(); ++language) all[language] = language;
    made.languages = matrixLanguagesOf(made.dataset, all, FormColumn::form);
    return made;
  }();
  return data;
}

void BM_LanguagePairAt40Concepts(benchmark::State& state) {
  const FortyConcepts& data = fortyConcepts();
  MatrixSettings settings;
  MatrixPairWork work;
  std::size_t pairs = 0;
  for (auto _ : state) {
    for (std::size_t first = 0; first < data.languages.size(); ++first)
      for (std::size_t second = first + 1; second < data.languages.size(); ++second) {
        const PairComparison comparison = compareLanguagePair(
            data.dataset, data.languages[first], data.languages[second], settings, work);
        benchmark::DoNotOptimize(comparison.counts.related);
        ++pairs;
      }
  }
  // The time per million pairs in seconds: microseconds per pair.
  state.counters["us_per_pair"] =
      benchmark::Counter(static_cast<double>(pairs) / 1e6,
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_LanguagePairAt40Concepts)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace varlune

BENCHMARK_MAIN();
