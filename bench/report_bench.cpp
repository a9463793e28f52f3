// varlune-report at the largest lists: 32767 pairs of 80-letter words, read
// from files. The whole TSV report (loading, both passes, every pair judged
// in both passes, the text), and its stages one by one: loading, the
// computation, the text. Run it on one core
// (taskset -c 0) to read it against the two seconds a report may take.
#include <benchmark/benchmark.h>

#include <random>

#include "e2e/scale_lists.h"
#include "passes/passes.h"
#include "bench_support.h"
#include "support/temp_files.h"
#include "tools/report/html_format.h"
#include "tools/report/report_compute.h"
#include "tools/report/tsv_format.h"

namespace varlune {
namespace {

// Related lists whose first words all have 80 letters.
testing::RelatedListTexts longWordTexts() {
  std::mt19937 generator(20261222u);
  testing::RelatedListTexts texts;
  const std::string count = std::to_string(testing::scaleWordCount);
  texts.first = "First language\r\n" + count + "\r\n";
  texts.second = "Second language\r\n" + count + "\r\n";
  for (int number = 1; number <= testing::scaleWordCount; ++number) {
    std::string word;
    for (int letter = 0; letter < testing::scaleLongestWord; ++letter)
      word += testing::scale_detail::randomLetter(generator);
    texts.first += word + "\r\n";
    texts.second += testing::scale_detail::relatedWord(generator, word) + "\r\n";
  }
  return texts;
}

struct LongWordFiles {
  testing::TempDirectory directory;
  std::string first;
  std::string second;

  LongWordFiles() {
    const testing::RelatedListTexts texts = longWordTexts();
    first = directory.write("first.txt", texts.first);
    second = directory.write("second.txt", texts.second);
  }
};

const LongWordFiles& longWordFiles() {
  static const LongWordFiles files;
  return files;
}

void prepare(PreparedRun& run) {
  bench::prepareRunOrFail(longWordFiles().first, longWordFiles().second, run);
}

// The lists loaded, both passes and every pair computed, made once.
struct ComputedReport {
  PreparedRun run;
  ReportData report;
  ComputedReport() {
    prepare(run);
    computeReport(&run, initialMinimumMatch, {}, report);
  }
};

ComputedReport& computedReport() {
  static ComputedReport computed;
  return computed;
}

void wholeTsvReport(benchmark::State& state) {
  longWordFiles();
  std::string out;
  for (auto _ : state) {
    PreparedRun run;
    prepare(run);
    ReportData report;
    computeReport(&run, initialMinimumMatch, {}, report);
    out.clear();
    appendReportTsv(out, report);
    benchmark::DoNotOptimize(out.data());
  }
  state.counters["tsv_bytes"] = static_cast<double>(out.size());
}
BENCHMARK(wholeTsvReport)->Unit(benchmark::kMillisecond)->Iterations(3);

void loadingBothLists(benchmark::State& state) {
  longWordFiles();
  for (auto _ : state) {
    PreparedRun run;
    prepare(run);
    benchmark::DoNotOptimize(run.firstLetters.codes.data());
  }
}
BENCHMARK(loadingBothLists)->Unit(benchmark::kMillisecond)->Iterations(3);

// Both passes, every pair judged in both and gathered into the report.
void everyPairInBothPasses(benchmark::State& state) {
  ComputedReport& computed = computedReport();
  for (auto _ : state) {
    computeReport(&computed.run, initialMinimumMatch, {}, computed.report);
    benchmark::DoNotOptimize(computed.report.pairs.data());
  }
}
BENCHMARK(everyPairInBothPasses)->Unit(benchmark::kMillisecond)->Iterations(3);

void tsvText(benchmark::State& state) {
  const ReportData& report = computedReport().report;
  std::string out;
  for (auto _ : state) {
    out.clear();
    appendReportTsv(out, report);
    benchmark::DoNotOptimize(out.data());
  }
}
BENCHMARK(tsvText)->Unit(benchmark::kMillisecond);

void htmlPage(benchmark::State& state) {
  const ReportData& report = computedReport().report;
  std::string out;
  for (auto _ : state) {
    out.clear();
    appendHtmlReport(out, report, nullptr);
    benchmark::DoNotOptimize(out.data());
  }
  state.counters["html_bytes"] = static_cast<double>(out.size());
}
BENCHMARK(htmlPage)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace varlune

BENCHMARK_MAIN();
