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
  std::vector<MatrixLanguage> languages;
  for (std::uint32_t language = 0; language < dataset.languages.size(); ++language)
    languages.push_back(matrixLanguageOf(dataset, language, line.column));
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
const std::string& generatedFolder() { return testing::generatedDatasetFolder(200, 200); }

void BM_Generated200Languages200Concepts(benchmark::State& state) {
  benchmarkMatrix(state, generatedFolder(), static_cast<int>(state.range(0)));
}
BENCHMARK(BM_Generated200Languages200Concepts)
    ->Arg(1)
    ->Arg(8)
    ->Iterations(1)
    ->Unit(benchmark::kSecond)
    ->UseRealTime();

}  // namespace
}  // namespace varlune

BENCHMARK_MAIN();
