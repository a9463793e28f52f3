// The program at its largest: two related lists of 32767 words of up to 80
// letters, read from files. Loading both lists, the first pass, the second
// pass, and browsing to the last pair, 20 back and to a middle pair. Each
// benchmark reports the peak memory of the process, against the words' own
// size and the size of the two tables.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include "browser/browser.h"
#include "e2e/scale_lists.h"
#include "flow/driver.h"
#include "support/temp_files.h"

namespace varlune {
namespace {

// The two list files, written once into a scratch directory that goes when
// the program ends.
struct ScaleFiles {
  testing::TempDirectory directory;
  std::string first;
  std::string second;

  ScaleFiles() {
    testing::RelatedListTexts texts = testing::relatedListTexts();
    first = directory.write("first.txt", texts.first);
    second = directory.write("second.txt", texts.second);
  }
};

const ScaleFiles& scaleFiles() {
  static const ScaleFiles files;
  return files;
}

void loadRun(Run& run) {
  Console console = scriptedConsole("");
  run.firstFileName = scaleFiles().first;
  run.secondFileName = scaleFiles().second;
  loadBothLists(console, run);
}

// A run with both lists loaded and both passes computed, made once.
Run& computedRun() {
  static Run run = [] {
    Run made;
    loadRun(made);
    computeFirstPass(made);
    computeSecondPass(made);
    return made;
  }();
  return run;
}

template <typename Element>
double bytesOf(const std::vector<Element>& elements) {
  return static_cast<double>(elements.capacity() * sizeof(Element));
}

double tableBytes(const CorrespondenceTable& table) {
  return bytesOf(table.pairCounts) + bytesOf(table.matchScores) + bytesOf(table.rowTotals) +
         bytesOf(table.columnTotals) + bytesOf(table.similarityGrid) +
         bytesOf(table.chainGrid) + bytesOf(table.regionMaxima);
}

void reportSizes(benchmark::State& state, const Run& run) {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  auto bytes = [](double value) {
    return benchmark::Counter(value, benchmark::Counter::kDefaults,
                              benchmark::Counter::OneK::kIs1024);
  };
  state.counters["peak_memory"] = bytes(static_cast<double>(usage.ru_maxrss) * 1024.0);
  state.counters["words"] =
      bytes(static_cast<double>(run.firstList.bytesHeld) + run.secondList.bytesHeld);
  state.counters["tables"] = bytes(tableBytes(run.firstPassTable) + tableBytes(run.secondPassTable));
}

void loadBothListsFromFiles(benchmark::State& state) {
  scaleFiles();
  Run loaded;
  for (auto _ : state) {
    loaded = Run{};
    loadRun(loaded);
    benchmark::DoNotOptimize(loaded.firstList.block.data());
  }
  reportSizes(state, loaded);
}
BENCHMARK(loadBothListsFromFiles)->Unit(benchmark::kMillisecond);

void firstPass(benchmark::State& state) {
  Run& run = computedRun();
  for (auto _ : state) {
    computeFirstPass(run);
    benchmark::DoNotOptimize(run.firstPassTable.matchScores.data());
  }
  reportSizes(state, run);
}
BENCHMARK(firstPass)->Unit(benchmark::kMillisecond);

void secondPass(benchmark::State& state) {
  Run& run = computedRun();
  for (auto _ : state) {
    computeSecondPass(run);
    benchmark::DoNotOptimize(run.secondPassTable.matchScores.data());
  }
  reportSizes(state, run);
}
BENCHMARK(secondPass)->Unit(benchmark::kMillisecond);

// What the browser does for End, then PgUp, then J to a middle pair: align
// the pair over the pass's table and draw its screen.
void browseEndPageUpJump(benchmark::State& state) {
  Run& run = computedRun();
  const int passNumber = static_cast<int>(state.range(0));
  const int shownPairs[] = {run.wordPairCount, run.wordPairCount - pageStep, 16000};
  ScreenModel screen;
  PairView view;
  for (auto _ : state) {
    for (int pair : shownPairs) {
      view.currentPair = pair;
      alignShownPair(run, passNumber, view);
      drawPairScreen(screen, run, passNumber, view);
    }
    benchmark::DoNotOptimize(screen.storedRows.data());
  }
  reportSizes(state, run);
}
BENCHMARK(browseEndPageUpJump)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace varlune

BENCHMARK_MAIN();
