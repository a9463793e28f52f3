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
//
// Whole processes, `varlune-cldf matrix` of generated datasets into a file:
//   matrixPairCost: 300 languages of 40 concepts (44,850 pairs) on one
//     thread and one core, beside the same run of another build given by
//     --baseline_cldf=PATH (this program's commit before the matrix was made
//     faster), one run of each per iteration; the counters give each one's
//     microseconds per language pair (the whole run over its pairs) and
//     their ratio.
//   matrixScale: 1000 languages of 100 concepts and 3000 of 40, on one
//     thread and on every core, and 10,000 of 40 (the doculects of a
//     database like ASJP) on every core: seconds, microseconds per pair and
//     the peak memory of the process.
//
//   build/matrix_bench [--baseline_cldf=PATH] [--one_core=N] [benchmark flags]
#include <benchmark/benchmark.h>

#include <map>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <thread>

#include "own_flags.h"
#include "process_runs.h"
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

// --- Whole processes.

std::string baselineCldf;

// A generated dataset of that many languages and concepts, written once.
const std::string& datasetOf(int languages, int concepts) {
  static testing::TempDirectory scratch;
  static std::map<std::pair<int, int>, std::string> folders;
  std::string& folder = folders[{languages, concepts}];
  if (folder.empty()) {
    const std::filesystem::path path =
        scratch.path / (std::to_string(languages) + "x" + std::to_string(concepts));
    std::filesystem::create_directories(path);
    testing::writeDatasetFolder(testing::generateDataset(languages, concepts), path.string());
    folder = path.string();
  }
  return folder;
}

bench::ProcessRun matrixRun(const std::string& binary, const std::string& dataset, int threads) {
  static testing::TempDirectory outputs;
  bench::ProcessRun run;
  run.arguments = {binary, "matrix", dataset, "--threads", std::to_string(threads), "--quiet",
                   "-o", (outputs.path / "matrix.phy").string()};
  run.oneCore = threads == 1;
  return run;
}

void matrixPairCost(benchmark::State& state) {
  if (baselineCldf.empty()) {
    state.SkipWithError("no --baseline_cldf given");
    return;
  }
  const std::string& dataset = datasetOf(300, 40);
  const double pairs = 300.0 * 299.0 / 2.0;
  double oursSeconds = 0;
  double baselineSeconds = 0;
  for (auto _ : state) {
    auto start = std::chrono::steady_clock::now();
    bool done = bench::runOnce(matrixRun(VARLUNE_CLDF_BINARY, dataset, 1));
    oursSeconds += bench::secondsSince(start);
    start = std::chrono::steady_clock::now();
    done = bench::runOnce(matrixRun(baselineCldf, dataset, 1)) && done;
    baselineSeconds += bench::secondsSince(start);
    if (!done) {
      state.SkipWithError("a run failed");
      return;
    }
  }
  const double runs = static_cast<double>(state.iterations());
  state.counters["varlune_us_per_pair"] = 1e6 * oursSeconds / runs / pairs;
  state.counters["baseline_us_per_pair"] = 1e6 * baselineSeconds / runs / pairs;
  state.counters["ratio"] = oursSeconds / baselineSeconds;
}
BENCHMARK(matrixPairCost)->Unit(benchmark::kSecond)->UseRealTime()->Iterations(3);

// range: languages, concepts, threads (0: every core).
void matrixScale(benchmark::State& state) {
  const int languages = static_cast<int>(state.range(0));
  const int concepts = static_cast<int>(state.range(1));
  const int threads = state.range(2) == 0 ? static_cast<int>(std::thread::hardware_concurrency())
                                          : static_cast<int>(state.range(2));
  const std::string& dataset = datasetOf(languages, concepts);
  const double pairs = static_cast<double>(languages) * (languages - 1) / 2.0;
  long peak = 0;
  double seconds = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    if (!bench::runOnce(matrixRun(VARLUNE_CLDF_BINARY, dataset, threads), &peak)) {
      state.SkipWithError("the run failed");
      return;
    }
    seconds += bench::secondsSince(start);
  }
  const double runs = static_cast<double>(state.iterations());
  state.counters["seconds"] = seconds / runs;
  state.counters["us_per_pair"] = 1e6 * seconds / runs / pairs;
  state.counters["threads"] = threads;
  state.counters["peak_MiB"] = static_cast<double>(peak) / 1024.0;
}
BENCHMARK(matrixScale)
    ->Args({1000, 100, 1})
    ->Args({1000, 100, 0})
    ->Args({3000, 40, 1})
    ->Args({3000, 40, 0})
    ->Args({10000, 40, 0})
    ->ArgNames({"languages", "concepts", "threads"})
    ->Unit(benchmark::kSecond)
    ->UseRealTime()
    ->Iterations(1);

}  // namespace
}  // namespace varlune

// --baseline_cldf=PATH and --one_core=N are ours; the rest goes to the
// benchmark library.
int main(int argc, char** argv) {
  varlune::bench::takeOwnFlags(
      argc, argv,
      {{"--baseline_cldf=", [](const char* value) { varlune::baselineCldf = value; }},
       {"--one_core=", [](const char* value) { varlune::bench::oneCore = std::atoi(value); }}});
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
