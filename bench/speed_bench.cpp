// The figures of the program's speed, in one run so that their ratios hold:
// on the largest lists (32767 pairs; related words of up to 80 letters, and
// the worst case, 80 random letters of "abcd" at a minimum match of 0)
// loading, the first and second pass and the whole run, each on one thread
// and on all cores, beside the ways kept as baselines (counting cell by
// cell, the alignment with a maxima grid, a plain byte loader); one 80x80
// pair aligned on each instruction set; the pair screen of two 255-letter
// and two 80-letter words drawn and painted; and the whole program as a
// process on scripted keys.
//
//   build/speed_bench [--baseline_binary=PATH] [benchmark flags]
//
// PATH, an older build of the program, is timed beside this one.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sched.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "bench_support.h"
#include "own_flags.h"
#include "align/alignment.h"
#include "align/chain_kernels.h"
#include "browser/browser.h"
#include "console/painter.h"
#include "e2e/scale_lists.h"
#include "passes/passes.h"
#include "passes/prepared_run.h"
#include "stats/counting.h"
#include "stats/scores.h"
#include "support/alignment_harness.h"
#include "support/counting_reference.h"
#include "scale_list_files.h"
#include "support/temp_files.h"
#include "wordlists/builder.h"

namespace varlune {
namespace {

std::string baselineBinary;

using bench::listFiles;
using bench::randomLists;
using bench::relatedLists;

// The minimum match each kind is browsed at: the initial one, and 0 for the
// worst case.
int minimumMatchOf(int kind) { return kind == randomLists ? 0 : initialMinimumMatch; }

void prepare(int kind, PreparedRun& run) {
  bench::prepareRunOrFail(listFiles().first[kind], listFiles().second[kind], run);
}

// A run of each kind with both passes computed, made once.
PreparedRun& computedRun(int kind) {
  static PreparedRun runs[2];
  static bool made[2] = {false, false};
  if (!made[kind]) {
    prepare(kind, runs[kind]);
    computeFirstPass(runs[kind]);
    computeSecondPass(runs[kind], minimumMatchOf(kind));
    made[kind] = true;
  }
  return runs[kind];
}

int allCores() { return static_cast<int>(std::max(std::thread::hardware_concurrency(), 1u)); }

// The thread count of a benchmark: range(1), 0 standing for all cores.
int threadsOf(const benchmark::State& state) {
  const auto threads = static_cast<int>(state.range(1));
  return threads == 0 ? allCores() : threads;
}

void threadArguments(benchmark::internal::Benchmark* bench) {
  for (int kind : {relatedLists, randomLists})
    for (int threads : {1, 0}) bench->Args({kind, threads});
  bench->ArgNames({"random", "threads"})->Unit(benchmark::kMillisecond)->UseRealTime();
}

void kindArguments(benchmark::internal::Benchmark* bench) {
  bench->Arg(relatedLists)->Arg(randomLists)->ArgName("random");
  bench->Unit(benchmark::kMillisecond)->UseRealTime();
}

// --- Loading

void loadBothLists(benchmark::State& state) {
  const int kind = static_cast<int>(state.range(0));
  listFiles();
  for (auto _ : state) {
    PreparedRun run;
    prepare(kind, run);
    benchmark::DoNotOptimize(run.firstLetters.codes.data());
  }
}
BENCHMARK(loadBothLists)->Apply(kindArguments);

// The least a loader does: read the bytes, cut the lines and keep each
// word's bytes once.
std::size_t plainByteLoad(const std::string& fileName, std::vector<char>& bytes,
                          std::vector<std::uint32_t>& lineStarts) {
  std::FILE* file = std::fopen(fileName.c_str(), "rb");
  if (file == nullptr) std::exit(1);
  bytes.clear();
  char buffer[1 << 16];
  for (std::size_t got; (got = std::fread(buffer, 1, sizeof buffer, file)) > 0;)
    bytes.insert(bytes.end(), buffer, buffer + got);
  std::fclose(file);
  lineStarts.clear();
  lineStarts.push_back(0);
  for (std::size_t k = 0; k < bytes.size(); ++k)
    if (bytes[k] == '\n') lineStarts.push_back(static_cast<std::uint32_t>(k + 1));
  return lineStarts.size();
}

// Into the same memory every time, which is had once: the least of all.
void plainByteLoaderBaseline(benchmark::State& state) {
  const int kind = static_cast<int>(state.range(0));
  std::vector<char> bytes;
  std::vector<std::uint32_t> lineStarts;
  for (auto _ : state) {
    benchmark::DoNotOptimize(plainByteLoad(listFiles().first[kind], bytes, lineStarts));
    benchmark::DoNotOptimize(plainByteLoad(listFiles().second[kind], bytes, lineStarts));
  }
}
BENCHMARK(plainByteLoaderBaseline)->Apply(kindArguments);

// Into memory of its own each time, as a run that loads its lists once has
// it (and as the program's loading has it).
void plainByteLoaderFreshBaseline(benchmark::State& state) {
  const int kind = static_cast<int>(state.range(0));
  for (auto _ : state) {
    for (const std::string* file : {&listFiles().first[kind], &listFiles().second[kind]}) {
      std::vector<char> bytes;
      std::vector<std::uint32_t> lineStarts;
      benchmark::DoNotOptimize(plainByteLoad(*file, bytes, lineStarts));
    }
  }
}
BENCHMARK(plainByteLoaderFreshBaseline)->Apply(kindArguments);

// --- The first pass

void firstPass(benchmark::State& state) {
  PreparedRun& run = computedRun(static_cast<int>(state.range(0)));
  const int threads = threadsOf(state);
  for (auto _ : state) {
    computeFirstPassOn(run, threads);
    benchmark::DoNotOptimize(run.firstPassTable.matchScores.data());
  }
}
BENCHMARK(firstPass)->Apply(threadArguments);

// Each letter of the first word against each of the second, cell by cell.
void firstPassCellByCellBaseline(benchmark::State& state) {
  PreparedRun& run = computedRun(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    clearTable(run.firstPassTable);
    for (int k = 1; k <= wordPairCount(run); ++k)
      testing::countAllPairsCellByCell(run.firstPassTable, lettersOfWord(run.firstLetters, k),
                              lettersOfWord(run.secondLetters, k));
    computeTotals(run.firstPassTable);
    computeMatchScores(run.firstPassTable);
    benchmark::DoNotOptimize(run.firstPassTable.matchScores.data());
  }
}
BENCHMARK(firstPassCellByCellBaseline)->Apply(kindArguments);

// --- The second pass

void secondPass(benchmark::State& state) {
  const int kind = static_cast<int>(state.range(0));
  PreparedRun& run = computedRun(kind);
  const int threads = threadsOf(state);
  for (auto _ : state) {
    computeSecondPassOn(run, minimumMatchOf(kind), threads);
    benchmark::DoNotOptimize(run.secondPassTable.matchScores.data());
  }
}
BENCHMARK(secondPass)->Apply(threadArguments);

// The alignment with a grid of running maxima, one pair after the other.
void secondPassMaximaGridBaseline(benchmark::State& state) {
  const int kind = static_cast<int>(state.range(0));
  PreparedRun& run = computedRun(kind);
  testing::AlignmentWays ways;
  Alignment alignment;
  for (auto _ : state) {
    clearTable(run.secondPassTable);
    for (int k = 1; k <= wordPairCount(run); ++k) {
      testing::alignWith(testing::AlignmentWay::maximaGrid, run.firstPassTable,
                         lettersOfWord(run.firstLetters, k), lettersOfWord(run.secondLetters, k),
                         minimumMatchOf(kind), ways, alignment);
      testing::countAlignedPairs(run.secondPassTable, alignment.alignedFirst, alignment.alignedSecond);
    }
    computeTotals(run.secondPassTable);
    computeMatchScores(run.secondPassTable);
    benchmark::DoNotOptimize(run.secondPassTable.matchScores.data());
  }
}
BENCHMARK(secondPassMaximaGridBaseline)->Apply(kindArguments);

// --- The whole run in one process: load, the first pass and its first
// screen, the second pass at the kind's minimum and its last pair.

void judgeShown(const PreparedRun& run, int passNumber, int pair, int minimumMatch,
                AlignmentWork& work, ScreenModel& screen) {
  const BrowsedPass pass = browsedPassOf(run, passNumber);
  PairView view;
  view.currentPair = pair;
  alignShownPair(pass, minimumMatch, work, view);
  drawPairScreen(screen, pass, minimumMatch, view);
}

void wholeRun(benchmark::State& state) {
  const int kind = static_cast<int>(state.range(0));
  const int threads = threadsOf(state);
  listFiles();
  AlignmentWork work = newAlignmentWork();
  ScreenModel screen;
  for (auto _ : state) {
    PreparedRun run;
    prepare(kind, run);
    computeFirstPassOn(run, threads);
    judgeShown(run, 1, 1, initialMinimumMatch, work, screen);
    computeSecondPassOn(run, minimumMatchOf(kind), threads);
    judgeShown(run, 2, wordPairCount(run), minimumMatchOf(kind), work, screen);
    benchmark::DoNotOptimize(screen.storedRows.data());
  }
}
BENCHMARK(wholeRun)->Apply(threadArguments);

// The program itself on the keys of a user who names the files, sets the
// minimum match to 0, goes to pass 2 with O, then to its last pair with End,
// and quits with Q Q; standard input is a file, so nothing is painted.
// range(1) 1 confines the process to one core (it then takes one thread),
// 0 lets it have all.
[[noreturn]] void becomeProgram(const std::string& binary, const std::string& keyFile,
                                bool oneCore) {
  if (oneCore) {
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    if (sched_getaffinity(0, sizeof allowed, &allowed) == 0) {
      int first = 0;
      while (!CPU_ISSET(first, &allowed)) ++first;
      CPU_ZERO(&allowed);
      CPU_SET(first, &allowed);
      sched_setaffinity(0, sizeof allowed, &allowed);
    }
  }
  const int keys = ::open(keyFile.c_str(), O_RDONLY);
  const int nowhere = ::open("/dev/null", O_WRONLY);
  if (keys < 0 || nowhere < 0 || dup2(keys, 0) < 0 || dup2(nowhere, 1) < 0) _exit(126);
  char* argv[] = {const_cast<char*>(binary.c_str()), nullptr};
  execv(binary.c_str(), argv);
  _exit(127);
}

void runProcess(benchmark::State& state, const std::string& binary) {
  const int kind = static_cast<int>(state.range(0));
  const bool oneCore = state.range(1) == 1;
  listFiles();
  const std::string keys = listFiles().first[kind] + "\r" + listFiles().second[kind] +
                           "\rM0\rO" + "\x1b[F" + "QQ";
  const std::string keyFile = listFiles().directory.write("keys-" + std::to_string(kind), keys);
  for (auto _ : state) {
    const pid_t pid = fork();
    if (pid == 0) becomeProgram(binary, keyFile, oneCore);
    int status = 0;
    if (pid < 0 || waitpid(pid, &status, 0) != pid || !WIFEXITED(status) ||
        WEXITSTATUS(status) != 0) {
      state.SkipWithError(("the run of " + binary + " failed").c_str());
      return;
    }
  }
}

void processArguments(benchmark::internal::Benchmark* bench) {
  for (int kind : {relatedLists, randomLists})
    for (int oneCore : {1, 0}) bench->Args({kind, oneCore});
  bench->ArgNames({"random", "one_core"})->Unit(benchmark::kMillisecond)->UseRealTime();
}

void wholeRunAsProcess(benchmark::State& state) { runProcess(state, VARLUNE_BINARY); }
BENCHMARK(wholeRunAsProcess)->Apply(processArguments);

void wholeRunAsProcessBaseline(benchmark::State& state) {
  if (baselineBinary.empty()) {
    state.SkipWithError("no --baseline_binary given");
    return;
  }
  runProcess(state, baselineBinary);
}
BENCHMARK(wholeRunAsProcessBaseline)->Apply(processArguments);

// --- One 80x80 pair

struct EightyPair {
  CorrespondenceTable table;
  std::vector<Letter> first;
  std::vector<Letter> second;
};

// Random scores, words of 80 random letters.
const EightyPair& eightyPair() {
  static const EightyPair pair = [] {
    std::mt19937 random(7);
    EightyPair made{newCorrespondenceTable(128), {}, {}};
    std::uniform_int_distribution<int> score(0, 99);
    for (std::uint8_t& s : made.table.matchScores) s = static_cast<std::uint8_t>(score(random));
    std::uniform_int_distribution<int> letter('a', 'z');
    for (int k = 0; k < testing::scaleLongestWord; ++k) {
      made.first.push_back(static_cast<Letter>(letter(random)));
      made.second.push_back(static_cast<Letter>(letter(random)));
    }
    return made;
  }();
  return pair;
}

// range(0) the minimum match; range(1) the instruction set, 0 for the
// processor's choice, else its place in usableSimdTargets from 1.
void alignPair80(benchmark::State& state) {
  const EightyPair& pair = eightyPair();
  const std::vector<std::int64_t> targets = usableSimdTargets();
  const auto target = static_cast<std::size_t>(state.range(1));
  if (target > targets.size()) {
    state.SkipWithError("no such instruction set here");
    return;
  }
  if (target > 0) {
    useSimdTarget(targets[target - 1]);
    state.SetLabel(simdTargetName(targets[target - 1]));
  }
  AlignmentWork work = newAlignmentWork();
  Alignment alignment;
  for (auto _ : state) {
    alignPair(pair.table, pair.first, pair.second, static_cast<int>(state.range(0)), work,
              alignment);
    benchmark::DoNotOptimize(alignment.alignedFirst.data());
  }
  useSimdTarget(0);
}
BENCHMARK(alignPair80)
    ->ArgsProduct({{0, 50}, {0, 1, 2, 3, 4}})
    ->ArgNames({"minimum", "simd"})
    ->Unit(benchmark::kMicrosecond);

void alignPair80MaximaGridBaseline(benchmark::State& state) {
  const EightyPair& pair = eightyPair();
  testing::AlignmentWays ways;
  Alignment alignment;
  for (auto _ : state) {
    testing::alignWith(testing::AlignmentWay::maximaGrid, pair.table, pair.first, pair.second,
                       static_cast<int>(state.range(0)), ways, alignment);
    benchmark::DoNotOptimize(alignment.alignedFirst.data());
  }
}
BENCHMARK(alignPair80MaximaGridBaseline)->Arg(0)->Arg(50)->ArgName("minimum")->Unit(benchmark::kMicrosecond);

void alignPair80RegionScanBaseline(benchmark::State& state) {
  const EightyPair& pair = eightyPair();
  testing::AlignmentWays ways;
  Alignment alignment;
  for (auto _ : state) {
    testing::alignWith(testing::AlignmentWay::plainReference, pair.table, pair.first, pair.second,
                       static_cast<int>(state.range(0)), ways, alignment);
    benchmark::DoNotOptimize(alignment.alignedFirst.data());
  }
}
BENCHMARK(alignPair80RegionScanBaseline)->Arg(0)->Arg(50)->ArgName("minimum")->Unit(benchmark::kMicrosecond);

// --- The pair screen: for each key, a pair of two words of range(0)
// letters aligned, drawn and painted into a buffer. Two such pairs take
// turns, so that every paint sends the rows that changed.

void pairScreen(benchmark::State& state) {
  const auto length = static_cast<std::size_t>(state.range(0));
  std::mt19937 random(3);
  std::uniform_int_distribution<int> letter('a', 'z');
  std::vector<std::string> words[2];
  for (std::vector<std::string>& list : words) {
    for (int pair = 0; pair < 2; ++pair) {
      std::string word;
      for (std::size_t k = 0; k < length; ++k) word += static_cast<char>(letter(random));
      list.push_back(word);
    }
  }
  PreparedRun run;
  Stop stop;
  WordList lists[2];
  const bool built = buildWordList("first", "First", words[0], lists[0], stop) &&
                     buildWordList("second", "Second", words[1], lists[1], stop);
  if (!built || !prepareRunFromLists(lists[0], lists[1], run, stop)) {
    state.SkipWithError("the pairs were not prepared");
    return;
  }
  computeFirstPass(run);
  const BrowsedPass pass = browsedPassOf(run, 1);
  AlignmentWork work = newAlignmentWork();
  ScreenModel screen;
  TerminalPicture picture;
  PairView view;
  std::size_t painted = 0;
  for (auto _ : state) {
    view.currentPair = view.currentPair == 1 ? 2 : 1;
    alignShownPair(pass, initialMinimumMatch, work, view);
    drawPairScreen(screen, pass, initialMinimumMatch, view);
    const std::string bytes = paintBytes(screen, picture);
    painted += bytes.size();
    benchmark::DoNotOptimize(bytes.data());
  }
  state.counters["painted_bytes"] =
      benchmark::Counter(static_cast<double>(painted), benchmark::Counter::kAvgIterations);
}
BENCHMARK(pairScreen)->Arg(80)->Arg(255)->ArgName("letters")->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace varlune

// --baseline_binary=PATH is ours; the rest goes to the benchmark library.
int main(int argc, char** argv) {
  varlune::bench::takeOwnFlags(
      argc, argv,
      {{"--baseline_binary=", [](const char* value) { varlune::baselineBinary = value; }}});
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
