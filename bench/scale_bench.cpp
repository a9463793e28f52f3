// The program at its largest: two related lists of 32767 words of up to 80
// letters, read from files. Loading both lists, the first pass, the second
// pass, and browsing to the last pair, 20 back and to a middle pair. Each
// benchmark reports the peak memory of the process, against the words' own
// size, their letter codes and the size of the two tables.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <cstdio>
#include <cstdlib>

#include "browser/browser.h"
#include "e2e/scale_lists.h"
#include "passes/passes.h"
#include "passes/prepared_run.h"
#include "bench_support.h"
#include "scale_list_files.h"

namespace varlune {
namespace {

void loadRun(PreparedRun& run) {
  bench::prepareRunOrFail(bench::listFiles().first[bench::relatedLists],
                          bench::listFiles().second[bench::relatedLists], run);
}

// A run with both lists loaded and both passes computed, made once.
PreparedRun& computedRun() {
  static PreparedRun run = [] {
    PreparedRun made;
    loadRun(made);
    computeFirstPass(made);
    computeSecondPass(made, initialMinimumMatch);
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
         bytesOf(table.columnTotals);
}

double letterBytes(const ListLetters& letters) {
  return bytesOf(letters.codes) + bytesOf(letters.wordStarts) + bytesOf(letters.letterBytes);
}

void reportSizes(benchmark::State& state, const PreparedRun& run) {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  auto bytes = [](double value) {
    return benchmark::Counter(value, benchmark::Counter::kDefaults,
                              benchmark::Counter::OneK::kIs1024);
  };
  state.counters["peak_memory"] = bytes(static_cast<double>(usage.ru_maxrss) * 1024.0);
  state.counters["words"] =
      bytes(static_cast<double>(bytesHeld(run.firstList) + bytesHeld(run.secondList)));
  state.counters["letters"] = bytes(letterBytes(run.firstLetters) + letterBytes(run.secondLetters));
  state.counters["tables"] = bytes(tableBytes(run.firstPassTable) + tableBytes(run.secondPassTable));
}

void loadBothListsFromFiles(benchmark::State& state) {
  bench::listFiles();
  PreparedRun loaded;
  for (auto _ : state) {
    loaded = PreparedRun{};
    loadRun(loaded);
    benchmark::DoNotOptimize(loaded.firstLetters.codes.data());
  }
  reportSizes(state, loaded);
}
BENCHMARK(loadBothListsFromFiles)->Unit(benchmark::kMillisecond);

void firstPass(benchmark::State& state) {
  PreparedRun& run = computedRun();
  for (auto _ : state) {
    computeFirstPass(run);
    benchmark::DoNotOptimize(run.firstPassTable.matchScores.data());
  }
  reportSizes(state, run);
}
BENCHMARK(firstPass)->Unit(benchmark::kMillisecond);

void secondPass(benchmark::State& state) {
  PreparedRun& run = computedRun();
  for (auto _ : state) {
    computeSecondPass(run, initialMinimumMatch);
    benchmark::DoNotOptimize(run.secondPassTable.matchScores.data());
  }
  reportSizes(state, run);
}
BENCHMARK(secondPass)->Unit(benchmark::kMillisecond);

// What the browser does for End, then PgUp, then J to a middle pair: align
// the pair over the pass's table and draw its screen.
void browseEndPageUpJump(benchmark::State& state) {
  PreparedRun& run = computedRun();
  const BrowsedPass pass = browsedPassOf(run, static_cast<int>(state.range(0)));
  const int shownPairs[] = {wordPairCount(run), wordPairCount(run) - pageStep, 16000};
  ScreenModel screen;
  PairView view;
  AlignmentWork work = newAlignmentWork();
  for (auto _ : state) {
    for (int pair : shownPairs) {
      view.currentPair = pair;
      alignShownPair(pass, initialMinimumMatch, work, view);
      drawPairScreen(screen, pass, initialMinimumMatch, view);
    }
    benchmark::DoNotOptimize(screen.storedRows.data());
  }
  reportSizes(state, run);
}
BENCHMARK(browseEndPageUpJump)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace varlune

BENCHMARK_MAIN();
