// The calibrated models over whole datasets: every two languages judged,
// each with its permutation null of the default number of shuffled
// pairings, both passes rerun on every pairing. Kessler's eight languages
// (28 language pairs, in tests/data) and all 19 varieties of leeainu (171
// language pairs), on one thread and on every core, for `calibrated` and
// `sounds`; and one language pair with its pairings on 1 to all threads.
//
// The full leeainu is not part of the project (the tests carry three of its
// varieties); it is read from VARLUNE_LEEAINU, or else from the shared data
// folder beside the project, and its benchmarks are skipped without it.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <thread>

#include "comparison/language_pair_threads.h"

namespace varlune {
namespace {

std::string leeainuFolder() {
  if (const char* folder = std::getenv("VARLUNE_LEEAINU")) return folder;
  for (const char* beside : {"/../shared/data/leeainu/cldf", "/../../shared/data/leeainu/cldf"}) {
    const std::string folder = std::string(VARLUNE_SOURCE_DIR) + beside;
    if (std::filesystem::exists(folder)) return folder;
  }
  return std::string(VARLUNE_SOURCE_DIR) + "/../shared/data/leeainu/cldf";
}

std::string kesslerFolder() { return std::string(VARLUNE_SOURCE_DIR) + "/tests/data/kessler"; }

int allCores() {
  const unsigned cores = std::thread::hardware_concurrency();
  return cores == 0 ? 1 : static_cast<int>(cores);
}

bool readOrSkip(benchmark::State& state, const std::string& folder, Dataset& dataset) {
  DatasetError error;
  if (readDataset(folder, dataset, &error)) return true;
  state.SkipWithError((describeDatasetError(error) + " (set VARLUNE_LEEAINU)").c_str());
  return false;
}

std::vector<ComparedLanguage> languagesOf(const Dataset& dataset) {
  std::vector<ComparedLanguage> languages;
  for (std::uint32_t k = 0; k < dataset.languages.size(); ++k)
    languages.push_back(comparedLanguageOf(dataset, k, defaultFormColumn(dataset)));
  return languages;
}

// state.range(0): the model (1 calibrated, 3 sounds, as ModelKind counts);
// state.range(1): threads, 0 for every core.
void benchmarkDataset(benchmark::State& state, const std::string& folder) {
  Dataset dataset;
  if (!readOrSkip(state, folder, dataset)) return;
  const std::vector<ComparedLanguage> languages = languagesOf(dataset);
  ModelSettings settings;
  settings.model = static_cast<ModelKind>(state.range(0));
  const int threads = state.range(1) == 0 ? allCores() : static_cast<int>(state.range(1));
  std::size_t pairs = 0;
  for (auto _ : state) {
    const std::vector<JudgedLanguagePair> judged =
        judgeLanguagePairs(dataset, languages, {settings}, threads);
    pairs = judged.size();
    benchmark::DoNotOptimize(judged.data());
  }
  state.SetLabel(std::string(modelName(settings.model)));
  state.counters["language_pairs"] = static_cast<double>(pairs);
  state.counters["threads"] = threads;
  state.counters["permutations"] = settings.permutations;
}

void BM_KesslerDataset(benchmark::State& state) { benchmarkDataset(state, kesslerFolder()); }
void BM_LeeainuDataset(benchmark::State& state) { benchmarkDataset(state, leeainuFolder()); }

void datasetArguments(benchmark::internal::Benchmark* bench) {
  for (int model : {static_cast<int>(ModelKind::calibrated), static_cast<int>(ModelKind::sounds)}) {
    bench->Args({model, 1});
    bench->Args({model, 0});
  }
  bench->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
}
BENCHMARK(BM_KesslerDataset)->Apply(datasetArguments)->Repetitions(3);
BENCHMARK(BM_LeeainuDataset)->Apply(datasetArguments)->Repetitions(3);

// One language pair (English and German), its pairings shared out among
// state.range(1) threads (0: every core).
void BM_OneLanguagePair(benchmark::State& state) {
  Dataset dataset;
  if (!readOrSkip(state, kesslerFolder(), dataset)) return;
  const std::vector<ComparedLanguage> languages = languagesOf(dataset);
  const ComparedLanguage& english = languages[3];
  const ComparedLanguage& german = languages[2];
  const LanguagePairWords words = languagePairWords(dataset, english, german);
  PreparedRun run;
  Stop stop;
  if (!prepareLanguagePairRun(dataset, english, german, words, run, stop)) {
    state.SkipWithError(stop.place.c_str());
    return;
  }
  ModelSettings settings;
  settings.model = static_cast<ModelKind>(state.range(0));
  settings.threads = state.range(1) == 0 ? allCores() : static_cast<int>(state.range(1));
  ModelWork work;
  LanguagePairVerdicts verdicts;
  for (auto _ : state) {
    judgeWordPairs(run, settings, work, verdicts);
    benchmark::DoNotOptimize(verdicts.pairs.data());
  }
  state.SetLabel(std::string(modelName(settings.model)));
  state.counters["threads"] = settings.threads;
}
BENCHMARK(BM_OneLanguagePair)
    ->ArgsProduct({{static_cast<int>(ModelKind::calibrated), static_cast<int>(ModelKind::sounds)},
                   {1, 4, 0}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
}  // namespace varlune

BENCHMARK_MAIN();
