// Core for core: the whole program as a process beside a careful
// single-core version of the same computation (bench/baseline/careful_run,
// built at -O2 for baseline x86-64), on the largest lists (32767 pairs of
// 80 random letters of "abcd", and related words of 1 to 80 letters). Before
// any timing, the checksums of both tables and the sums of every pair's
// relatedness in both passes are checked to be the same for both, at
// minimum match 0, 50 and 80, computed by this program's core.
//
//   build/core_bench [--one_core=N] [benchmark flags]
//
// programProcess: load, M N, O, End, Q Q on scripted keys, on one core or
// all; carefulProcess: the baseline, on one core, with or without judging
// every pair under pass 2 (CAREFUL_SKIP4, which the interactive run never
// does); reportProcess: varlune-report's TSV of both passes into a file;
// carefulAndWriting: the baseline judging every pair in both passes, then
// writing the report's bytes to a file. programAgainstCareful and
// reportAgainstCareful run the two side by side, iteration by iteration,
// and give their ratio. "One core" is --one_core=N, or the first core the
// benchmark itself may run on.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sched.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "e2e/scale_lists.h"
#include "passes/passes.h"
#include "passes/prepared_run.h"
#include "support/temp_files.h"

namespace varlune {
namespace {

enum ListKind { relatedLists = 0, randomLists = 1 };

struct ListFiles {
  testing::TempDirectory directory;
  std::string first[2];
  std::string second[2];

  ListFiles() {
    const testing::RelatedListTexts related = testing::relatedListTexts();
    const testing::RelatedListTexts random = testing::randomListTexts();
    first[relatedLists] = directory.write("related-1.txt", related.first);
    second[relatedLists] = directory.write("related-2.txt", related.second);
    first[randomLists] = directory.write("random-1.txt", random.first);
    second[randomLists] = directory.write("random-2.txt", random.second);
  }
};

const ListFiles& listFiles() {
  static const ListFiles files;
  return files;
}

// --- The checksums of the baseline: 64-bit FNV over the 95 x 95 cells of
// the letters 32 to 126, rows then columns.

std::uint64_t checksum(const CorrespondenceTable& table, bool scores) {
  std::uint64_t hash = 14695981039346656037ull;
  for (Letter row = 32; row <= 126; ++row)
    for (Letter column = 32; column <= 126; ++column) {
      const std::uint64_t value = scores ? matchScore(table, row, column) : pairCount(table, row, column);
      hash = (hash ^ value) * 1099511628211ull;
    }
  return hash;
}

long long relatednessSum(const PairRecords& records) {
  long long sum = 0;
  for (std::int8_t r : records.relatedness) sum += r;
  return sum;
}

std::string coreChecksums(int kind, int minimumMatch) {
  PreparedRun run;
  Stop stop;
  if (!prepareRun(listFiles().first[kind], listFiles().second[kind], &run, &stop)) return "no run";
  computeFirstPass(&run);
  PairRecords first;
  PairRecords second;
  PassOptions options;
  options.records = &first;
  computeSecondPassWith(&run, minimumMatch, options);
  options.records = &second;
  judgeEveryPair(run, 2, minimumMatch, options);
  std::ostringstream line;
  line << "p1_counts=" << checksum(run.firstPassTable, false)
       << " p1_scores=" << checksum(run.firstPassTable, true)
       << " p1_relatedness=" << relatednessSum(first)
       << " p2_counts=" << checksum(run.secondPassTable, false)
       << " p2_scores=" << checksum(run.secondPassTable, true)
       << " p2_relatedness=" << relatednessSum(second);
  return line.str();
}

std::string baselineChecksums(int kind, int minimumMatch) {
  const std::string command = std::string(VARLUNE_CAREFUL_BINARY) + " " + listFiles().first[kind] +
                              " " + listFiles().second[kind] + " " + std::to_string(minimumMatch);
  std::FILE* pipe = ::popen(command.c_str(), "r");
  if (pipe == nullptr) return "no baseline";
  char line[512] = {};
  const bool got = std::fgets(line, sizeof line, pipe) != nullptr;
  ::pclose(pipe);
  std::string text = got ? line : "no output";
  while (!text.empty() && text.back() == '\n') text.pop_back();
  return text;
}

bool checksumsAgree() {
  bool agree = true;
  for (int kind : {randomLists, relatedLists}) {
    for (int minimumMatch : {0, 50, 80}) {
      const std::string core = coreChecksums(kind, minimumMatch);
      const std::string baseline = baselineChecksums(kind, minimumMatch);
      const bool same = core == baseline;
      std::fprintf(stderr, "%s lists, minimum match %d: %s\n  core     %s\n  baseline %s\n",
                   kind == randomLists ? "random" : "related", minimumMatch,
                   same ? "the same" : "DIFFERENT", core.c_str(), baseline.c_str());
      agree = agree && same;
    }
  }
  return agree;
}

// --- Processes

// The core that runs "on one core" (--one_core=N), or -1 for the first the
// benchmark may run on.
int oneCore = -1;

void confineToOneCore() {
  cpu_set_t allowed;
  CPU_ZERO(&allowed);
  if (sched_getaffinity(0, sizeof allowed, &allowed) != 0) return;
  int core = oneCore;
  if (core < 0 || !CPU_ISSET(core, &allowed)) {
    core = 0;
    while (!CPU_ISSET(core, &allowed)) ++core;
  }
  CPU_ZERO(&allowed);
  CPU_SET(core, &allowed);
  sched_setaffinity(0, sizeof allowed, &allowed);
}

struct ProcessRun {
  std::vector<std::string> arguments;
  std::string input = "/dev/null";
  bool oneCore = true;
  bool skipJudgingPass2 = false;
};

bool runOnce(const ProcessRun& run) {
  const pid_t pid = fork();
  if (pid == 0) {
    if (run.oneCore) confineToOneCore();
    if (run.skipJudgingPass2) ::setenv("CAREFUL_SKIP4", "1", 1);
    const int in = ::open(run.input.c_str(), O_RDONLY);
    const int nowhere = ::open("/dev/null", O_WRONLY);
    if (in < 0 || nowhere < 0 || dup2(in, 0) < 0 || dup2(nowhere, 1) < 0) _exit(126);
    std::vector<char*> argv;
    for (const std::string& a : run.arguments) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    execv(argv[0], argv.data());
    _exit(127);
  }
  int status = 0;
  return pid > 0 && waitpid(pid, &status, 0) == pid && WIFEXITED(status) &&
         WEXITSTATUS(status) == 0;
}

void timeProcess(benchmark::State& state, const ProcessRun& run) {
  for (auto _ : state) {
    if (!runOnce(run)) {
      state.SkipWithError(("the run of " + run.arguments[0] + " failed").c_str());
      return;
    }
  }
}

int kindOf(const benchmark::State& state) { return static_cast<int>(state.range(0)); }

std::string keysFor(int kind, int minimumMatch) {
  const std::string keys = listFiles().first[kind] + "\r" + listFiles().second[kind] + "\rM" +
                           std::to_string(minimumMatch) + "\rO" + "\x1b[F" + "QQ";
  return listFiles().directory.write(
      "keys-" + std::to_string(kind) + "-" + std::to_string(minimumMatch), keys);
}

// range(0) the lists, range(1) the minimum match, range(2) 1 for one core.
void programProcess(benchmark::State& state) {
  const int kind = kindOf(state);
  ProcessRun run;
  run.arguments = {VARLUNE_BINARY};
  run.input = keysFor(kind, static_cast<int>(state.range(1)));
  run.oneCore = state.range(2) == 1;
  timeProcess(state, run);
}

// range(2) 1 leaves out judging every pair under pass 2.
void carefulProcess(benchmark::State& state) {
  const int kind = kindOf(state);
  ProcessRun run;
  run.arguments = {VARLUNE_CAREFUL_BINARY, listFiles().first[kind], listFiles().second[kind],
                   std::to_string(state.range(1))};
  run.skipJudgingPass2 = state.range(2) == 1;
  timeProcess(state, run);
}

std::string reportFile(int kind) {
  return (listFiles().directory.path / ("report-" + std::to_string(kind) + ".tsv")).string();
}

std::vector<std::string> reportArguments(int kind, int minimumMatch) {
  return {VARLUNE_REPORT_BINARY, listFiles().first[kind], listFiles().second[kind],
          "--minimum-match", std::to_string(minimumMatch), "--output", reportFile(kind)};
}

// range(2) 1 for one core.
void reportProcess(benchmark::State& state) {
  const int kind = kindOf(state);
  ProcessRun run;
  run.arguments = reportArguments(kind, static_cast<int>(state.range(1)));
  run.oneCore = state.range(2) == 1;
  timeProcess(state, run);
}

// Written as the report writes its files, whole or not at all: under a
// name of its own, flushed to the disk, renamed into place, the folder
// flushed too.
bool writeWhole(const std::string& name, const std::string& bytes) {
  const std::string temporary = name + ".partial";
  const int out = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (out < 0) return false;
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t wrote = ::write(out, bytes.data() + done, bytes.size() - done);
    if (wrote <= 0) break;
    done += static_cast<std::size_t>(wrote);
  }
  const bool flushed = ::fsync(out) == 0;
  if (::close(out) != 0 || !flushed || done != bytes.size()) return false;
  if (::rename(temporary.c_str(), name.c_str()) != 0) return false;
  const int folder = ::open(listFiles().directory.path.c_str(), O_RDONLY | O_DIRECTORY);
  if (folder >= 0) {
    ::fsync(folder);
    ::close(folder);
  }
  return true;
}

// The baseline judging every pair in both passes, then the report's own
// bytes written to a file as the report writes them.
void carefulAndWriting(benchmark::State& state) {
  const int kind = kindOf(state);
  const int minimumMatch = static_cast<int>(state.range(1));
  ProcessRun report;
  report.arguments = reportArguments(kind, minimumMatch);
  if (!runOnce(report)) {
    state.SkipWithError("no report to write");
    return;
  }
  std::ifstream in(reportFile(kind), std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  ProcessRun careful;
  careful.arguments = {VARLUNE_CAREFUL_BINARY, listFiles().first[kind], listFiles().second[kind],
                       std::to_string(minimumMatch)};
  const std::string copy = reportFile(kind) + ".written";
  for (auto _ : state) {
    if (!runOnce(careful) || !writeWhole(copy, bytes)) {
      state.SkipWithError("the baseline failed");
      return;
    }
  }
  state.counters["bytes"] = static_cast<double>(bytes.size());
}

// --- Side by side: each iteration runs the program's process and then the
// baseline's, so that both meet the same load on the machine; the counters
// give each one's mean time and their ratio.

double secondsOf(const ProcessRun& run, bool& failed) {
  const auto start = std::chrono::steady_clock::now();
  failed = failed || !runOnce(run);
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void sideBySide(benchmark::State& state, const ProcessRun& ours, const ProcessRun& baseline,
                const std::string* bytesToWrite = nullptr, const std::string& copy = {}) {
  double oursSeconds = 0;
  double baselineSeconds = 0;
  bool failed = false;
  for (auto _ : state) {
    oursSeconds += secondsOf(ours, failed);
    const auto start = std::chrono::steady_clock::now();
    failed = failed || !runOnce(baseline);
    if (bytesToWrite != nullptr) failed = failed || !writeWhole(copy, *bytesToWrite);
    baselineSeconds +=
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (failed) {
      state.SkipWithError("a run failed");
      return;
    }
  }
  const double runs = static_cast<double>(state.iterations());
  state.counters["varlune_ms"] = 1e3 * oursSeconds / runs;
  state.counters["baseline_ms"] = 1e3 * baselineSeconds / runs;
  state.counters["ratio"] = oursSeconds / baselineSeconds;
}

ProcessRun carefulRun(int kind, int minimumMatch, bool skipJudgingPass2) {
  ProcessRun run;
  run.arguments = {VARLUNE_CAREFUL_BINARY, listFiles().first[kind], listFiles().second[kind],
                   std::to_string(minimumMatch)};
  run.skipJudgingPass2 = skipJudgingPass2;
  return run;
}

ProcessRun programRun(int kind, int minimumMatch, bool oneCore) {
  ProcessRun run;
  run.arguments = {VARLUNE_BINARY};
  run.input = keysFor(kind, minimumMatch);
  run.oneCore = oneCore;
  return run;
}

// range(2) 1: the program on one core, 0: on all; the baseline on one core,
// without judging every pair under pass 2.
void programAgainstCareful(benchmark::State& state) {
  const int kind = kindOf(state);
  const int minimumMatch = static_cast<int>(state.range(1));
  sideBySide(state, programRun(kind, minimumMatch, state.range(2) == 1),
             carefulRun(kind, minimumMatch, true));
}

// The report on one core or all against the baseline judging every pair in
// both passes and then writing the report's bytes.
void reportAgainstCareful(benchmark::State& state) {
  const int kind = kindOf(state);
  const int minimumMatch = static_cast<int>(state.range(1));
  ProcessRun report;
  report.arguments = reportArguments(kind, minimumMatch);
  if (!runOnce(report)) {
    state.SkipWithError("no report to write");
    return;
  }
  std::ifstream in(reportFile(kind), std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  report.oneCore = state.range(2) == 1;
  sideBySide(state, report, carefulRun(kind, minimumMatch, false), &bytes,
             reportFile(kind) + ".written");
  state.counters["bytes"] = static_cast<double>(bytes.size());
}

void processArguments(benchmark::internal::Benchmark* bench, const std::vector<std::int64_t>& last) {
  bench->ArgsProduct({{randomLists, relatedLists}, {0, 50}, last})
      ->ArgNames({"random", "minimum", "x"})
      ->Unit(benchmark::kMillisecond)
      ->UseRealTime()
      ->MinTime(1.0);
}

BENCHMARK(programProcess)->Apply([](auto* b) { processArguments(b, {1, 0}); })->ArgNames({"random", "minimum", "one_core"});
BENCHMARK(carefulProcess)->Apply([](auto* b) { processArguments(b, {1, 0}); })->ArgNames({"random", "minimum", "skip4"});
BENCHMARK(reportProcess)->Apply([](auto* b) { processArguments(b, {1, 0}); })->ArgNames({"random", "minimum", "one_core"});
BENCHMARK(carefulAndWriting)->Apply([](auto* b) { processArguments(b, {1}); })->ArgNames({"random", "minimum", "one_core"});
BENCHMARK(programAgainstCareful)->Apply([](auto* b) { processArguments(b, {1, 0}); })->ArgNames({"random", "minimum", "one_core"});
BENCHMARK(reportAgainstCareful)->Apply([](auto* b) { processArguments(b, {1, 0}); })->ArgNames({"random", "minimum", "one_core"});

}  // namespace
}  // namespace varlune

// --one_core=N is ours; the rest goes to the benchmark library.
int main(int argc, char** argv) {
  const std::string flag = "--one_core=";
  int kept = 0;
  for (int k = 0; k < argc; ++k) {
    if (std::strncmp(argv[k], flag.c_str(), flag.size()) == 0) {
      varlune::oneCore = std::atoi(argv[k] + flag.size());
    } else {
      argv[kept++] = argv[k];
    }
  }
  argc = kept;
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  if (!varlune::checksumsAgree()) {
    std::fprintf(stderr, "The checksums differ: no timing.\n");
    return 1;
  }
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
