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
// Each iteration runs one of this program's processes and then the
// baseline's, so that both meet the same load on the machine; the counters
// give each one's mean time and their ratio.
//   programAgainstCareful: load, M N, O, End, Q Q on scripted keys, on one
//     core or on all, against the baseline on one core without judging
//     every pair under pass 2 (CAREFUL_SKIP4, which the program never does).
//   reportAgainstCareful: varlune-report's TSV of both passes into a file,
//     on one core or all, against the baseline on one core judging every
//     pair in both passes and then writing the report's bytes as the report
//     writes a file (a temporary file flushed to the disk, then renamed).
// "One core" is --one_core=N, or the first core the benchmark may run on.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sched.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "passes/passes.h"
#include "passes/prepared_run.h"
#include "own_flags.h"
#include "process_runs.h"
#include "scale_list_files.h"
#include "support/temp_files.h"

namespace varlune {
namespace {

using bench::listFiles;
using bench::randomLists;
using bench::relatedLists;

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
  if (!prepareRun(listFiles().first[kind], listFiles().second[kind], run, stop)) return "no run";
  computeFirstPass(run);
  PairRecords first;
  PairRecords second;
  PassOptions options;
  options.records = &first;
  computeSecondPassWith(run, minimumMatch, options);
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

using bench::ProcessRun;
using bench::runOnce;
using bench::secondsSince;

std::string keysFor(int kind, int minimumMatch) {
  const std::string keys = listFiles().first[kind] + "\r" + listFiles().second[kind] + "\rM" +
                           std::to_string(minimumMatch) + "\rO" + "\x1b[F" + "QQ";
  return listFiles().directory.write(
      "keys-" + std::to_string(kind) + "-" + std::to_string(minimumMatch), keys);
}

std::string reportFile(int kind) {
  return (listFiles().directory.path / ("report-" + std::to_string(kind) + ".tsv")).string();
}

ProcessRun carefulRun(int kind, int minimumMatch, bool skipJudgingPass2) {
  ProcessRun run;
  run.arguments = {VARLUNE_CAREFUL_BINARY, listFiles().first[kind], listFiles().second[kind],
                   std::to_string(minimumMatch)};
  if (skipJudgingPass2) run.environment = {{"CAREFUL_SKIP4", "1"}};
  return run;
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

// The program's process, then the baseline's (then, where there are
// bytes to write, their writing), iteration by iteration.
void sideBySide(benchmark::State& state, const ProcessRun& ours, const ProcessRun& baseline,
                const std::string* bytesToWrite = nullptr) {
  double oursSeconds = 0;
  double baselineSeconds = 0;
  const std::string copy = reportFile(0) + ".written";
  for (auto _ : state) {
    auto start = std::chrono::steady_clock::now();
    bool done = runOnce(ours);
    oursSeconds += secondsSince(start);
    start = std::chrono::steady_clock::now();
    done = runOnce(baseline) && done;
    if (bytesToWrite != nullptr) done = writeWhole(copy, *bytesToWrite) && done;
    baselineSeconds += secondsSince(start);
    if (!done) {
      state.SkipWithError("a run failed");
      return;
    }
  }
  const double runs = static_cast<double>(state.iterations());
  state.counters["varlune_ms"] = 1e3 * oursSeconds / runs;
  state.counters["baseline_ms"] = 1e3 * baselineSeconds / runs;
  state.counters["ratio"] = oursSeconds / baselineSeconds;
}

int kindOf(const benchmark::State& state) { return static_cast<int>(state.range(0)); }
int minimumOf(const benchmark::State& state) { return static_cast<int>(state.range(1)); }

// range(2) 1: the program on one core, 0: on all.
void programAgainstCareful(benchmark::State& state) {
  ProcessRun program;
  program.arguments = {VARLUNE_BINARY};
  program.input = keysFor(kindOf(state), minimumOf(state));
  program.oneCore = state.range(2) == 1;
  sideBySide(state, program, carefulRun(kindOf(state), minimumOf(state), true));
}

// range(2) 1: the report on one core, 0: on all.
void reportAgainstCareful(benchmark::State& state) {
  const int kind = kindOf(state);
  ProcessRun report;
  report.arguments = {VARLUNE_REPORT_BINARY,  listFiles().first[kind], listFiles().second[kind],
                      "--minimum-match",      std::to_string(minimumOf(state)), "--output",
                      reportFile(kind)};
  if (!runOnce(report)) {
    state.SkipWithError("no report to write");
    return;
  }
  const std::string bytes = testing::fileText(reportFile(kind));
  report.oneCore = state.range(2) == 1;
  sideBySide(state, report, carefulRun(kind, minimumOf(state), false), &bytes);
  state.counters["bytes"] = static_cast<double>(bytes.size());
}

void sideBySideArguments(benchmark::internal::Benchmark* bench) {
  bench->ArgsProduct({{randomLists, relatedLists}, {0, 50}, {1, 0}})
      ->ArgNames({"random", "minimum", "one_core"})
      ->Unit(benchmark::kMillisecond)
      ->UseRealTime()
      ->MinTime(2.0);
}

BENCHMARK(programAgainstCareful)->Apply(sideBySideArguments);
BENCHMARK(reportAgainstCareful)->Apply(sideBySideArguments);

}  // namespace
}  // namespace varlune

// --one_core=N is ours; the rest goes to the benchmark library.
int main(int argc, char** argv) {
  varlune::bench::takeOwnFlags(
      argc, argv,
      {{"--one_core=", [](const char* value) { varlune::bench::oneCore = std::atoi(value); }}});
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
