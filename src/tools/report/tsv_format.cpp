/*
 * Writes the report's pairs and its correspondence tables as tab-separated text at the end of a
 * string. The pair rows are made in two rounds on several threads: the first measures each block
 * of pairs, then the string is grown once and each block is given its place, and the second writes
 * the rows there. This holds only while passRowBytes and putPassRow agree to the byte. The tables
 * are appended plainly, on the calling thread.
 */
#include "tools/report/tsv_format.h"

#include <algorithm>
#include <charconv>
#include <cstring>

#include "passes/pass_threads.h"
#include "tools/report/report_compute.h"
#include "tools/report/report_model.h"
#include "tools/report/tsv_cells.h"

namespace varlune {

namespace {

// An int takes at most 11 characters, as in "-2147483648", so the limit of 12 is never reached and
// the returned pointer is the end of the digits. No terminating zero is written.
char* putNumber(char* to, int number) {
  return std::to_chars(to, to + 12, number).ptr;
}

// Measured by the same conversion that writes the number, so the two cannot differ.
std::size_t numberBytes(int number) {
  char digits[12];
  return static_cast<std::size_t>(putNumber(digits, number) - digits);
}

char* putText(char* to, std::string_view text) {
  std::memcpy(to, text.data(), text.size());
  return to + text.size();
}

// The model's cells of a pair, after the program's, each after a tab.
std::size_t modelCellsBytes(const ReportModel& model, int pairNumber) {
  // An empty name means no model, and then not even a tab is counted; putModelCells makes the same
  // test.
  if (model.name.empty()) return 0;
  std::size_t bytes = 0;
  for (const std::string& cell : modelCells(model, pairNumber)) bytes += 1 + tsvCellBytes(cell);
  return bytes;
}

char* putModelCells(char* to, const ReportModel& model, int pairNumber) {
  if (model.name.empty()) return to;
  for (const std::string& cell : modelCells(model, pairNumber)) {
    *to++ = '\t';
    to = putTsvCell(to, cell);
  }
  return to;
}

// A pass row's bytes, exactly: nine cells, eight tabs, the model's cells
// and the line end.
std::size_t passRowBytes(const ReportModel& model, const PairResult& pair, int passIndex) {
  const PassResult& pass = pair.passes[passIndex];
  const VerdictKind verdict = verdictKindOf(pass.relatedness);
  // The 1 is the pass digit and the 9 the eight tabs and the line end. Pair 12 with relatedness
  // 80, judged related, takes 2 + 1 + 2 + 7 + 2 + 9 = 23 bytes besides its words, aligned sides
  // and model cells.
  return numberBytes(pair.pairNumber) + 1 + tsvCellBytes(pair.firstWord.text) +
         tsvCellBytes(pair.secondWord.text) + numberBytes(pass.relatedness) +
         verdictName(verdict).size() +
         (verdict != VerdictKind::unsure ? numberBytes(surenessOf(pass.relatedness)) : 0) +
         alignedCellBytes(pair.firstWord, pass.alignment, true) +
         alignedCellBytes(pair.secondWord, pass.alignment, false) + 9 +
         modelCellsBytes(model, pair.pairNumber);
}

// Must write exactly what passRowBytes counts, in every case: a byte more would run into the next
// block's rows or past the string, a byte less would leave a stray zero byte. The pass is written
// as a single digit, which holds for fewer than ten passes.
char* putPassRow(char* to, const ReportModel& model, const PairResult& pair, int passIndex) {
  const PassResult& pass = pair.passes[passIndex];
  to = putNumber(to, pair.pairNumber);
  *to++ = '\t';
  *to++ = static_cast<char>('1' + passIndex);
  *to++ = '\t';
  to = putTsvCell(to, pair.firstWord.text);
  *to++ = '\t';
  to = putTsvCell(to, pair.secondWord.text);
  *to++ = '\t';
  to = putNumber(to, pass.relatedness);
  *to++ = '\t';
  const VerdictKind verdict = verdictKindOf(pass.relatedness);
  to = putText(to, verdictName(verdict));
  *to++ = '\t';
  // An unsure verdict leaves the cell empty, but its tab still follows, so the later columns stay
  // in place.
  if (verdict != VerdictKind::unsure) to = putNumber(to, surenessOf(pass.relatedness));
  *to++ = '\t';
  to = putAlignedCell(to, pair.firstWord, pass.alignment, true);
  *to++ = '\t';
  to = putAlignedCell(to, pair.secondWord, pass.alignment, false);
  to = putModelCells(to, model, pair.pairNumber);
  *to++ = '\n';
  return to;
}

// One thread's block of pairs: first the bytes its rows take, then, once
// every block has its place in the output, the rows. A pair not gathered
// is made from the records into the thread's own, again for each reading.
struct RowsTask {
  const ReportData* report = nullptr;
  PairBlock block;
  std::size_t bytes = 0;
  char* to = nullptr;
  PairResult recorded;
};

// The reference may point to the task's own scratch pair, which the next call overwrites, so
// finish with one pair before asking for another. The scratch belongs to one task, so threads do
// not share it.
const PairResult& pairOf(RowsTask& task, int pairNumber) {
  const ReportData& report = *task.report;
  if (!report.pairs.empty()) return report.pairs[static_cast<std::size_t>(pairNumber - 1)];
  recordedPairResult(*report.recorded.run, report.recorded.records, pairNumber, task.recorded);
  return task.recorded;
}

void measureRows(RowsTask& task) {
  task.bytes = 0;
  for (int k = task.block.firstPair; k <= task.block.lastPair; ++k) {
    const PairResult& pair = pairOf(task, k);
    for (int passIndex = 0; passIndex < passCount; ++passIndex)
      task.bytes += passRowBytes(task.report->model, pair, passIndex);
  }
}

// Must visit the same pairs and passes as measureRows, so that the block ends where the next one
// begins.
void putRows(RowsTask& task) {
  char* to = task.to;
  for (int k = task.block.firstPair; k <= task.block.lastPair; ++k) {
    const PairResult& pair = pairOf(task, k);
    for (int passIndex = 0; passIndex < passCount; ++passIndex)
      to = putPassRow(to, task.report->model, pair, passIndex);
  }
}

// A thread for every 2048 pairs, as many as the cores, each writing its
// block in its own place of the output, so that the rows stand in order
// and no byte is copied twice.
constexpr int pairsPerRowsThread = 2048;

void appendPairRows(std::string& out, const ReportData& report) {
  const int pairs = reportPairCount(report);
  const int threads = workThreadCount(pairs, pairsPerRowsThread, report.recorded.threads);
  std::vector<RowsTask> tasks(static_cast<std::size_t>(threads));
  for (int t = 0; t < threads; ++t) {
    tasks[static_cast<std::size_t>(t)].report = &report;
    tasks[static_cast<std::size_t>(t)].block = pairBlockOf(pairs, threads, t);
  }
  // The totals below need the bytes of all blocks, so this round has to be over before they are
  // added up.
  runTasksOnThreads(tasks, measureRows);
  std::size_t at = out.size();
  std::size_t total = at;
  for (const RowsTask& task : tasks) total += task.bytes;
  // Grown to its full size before any pointer into it is taken; growing it later could move the
  // text and leave the tasks' pointers dangling.
  out.resize(total);
  // With 100 bytes already in the string and blocks of 300 and 200, the tasks write from 100 and
  // 400 and the string ends at 600.
  for (RowsTask& task : tasks) {
    task.to = out.data() + at;
    at += task.bytes;
  }
  runTasksOnThreads(tasks, putRows);
}

// The gap is tested first and written bare, while a letter "-" goes through alignedLetter and
// comes out as "\-".
std::string tableLetter(const ReportData& report, int letter) {
  if (letter == gapLetter) return "-";
  return tsvCell(alignedLetter(report.letterSpellings[static_cast<std::size_t>(letter)]));
}

}  // namespace

std::string agreementLine(const ReportData& report, int passIndex,
                          const ExpertJudgements& judgements) {
  return "pass " + std::to_string(passIndex + 1) + " against the experts of " +
         judgements.fileName + ": " +
         describeAgreement(scoreAgainstExperts(report, passIndex, judgements));
}

void appendReportTsv(std::string& out, const ReportData& report) {
  // The nine names stand in the order in which putPassRow writes its cells; a column added here
  // needs its cell there and its bytes in passRowBytes.
  out += "pair\tpass\tfirst word\tsecond word\trelatedness\tverdict\tsureness\t"
         "first aligned\tsecond aligned";
  if (!report.model.name.empty()) {
    for (const std::string& name : modelColumnNames(report.model)) out += '\t' + tsvCell(name);
  }
  out += '\n';
  appendPairRows(out, report);
}

void appendTableTsv(std::string& out, const ReportData& report) {
  out += "pass\tfirst letter\tsecond letter\tcount\tmatch score\n";
  // Passes are numbered from 1 in the output, and the rows keep the order of letterPairs.
  for (int passIndex = 0; passIndex < passCount; ++passIndex) {
    for (const LetterPairCount& entry : report.tables[passIndex].letterPairs) {
      out += std::to_string(passIndex + 1) + '\t' + tableLetter(report, entry.firstLetter) +
             '\t' + tableLetter(report, entry.secondLetter) + '\t' + std::to_string(entry.count) +
             '\t' + std::to_string(entry.score) + '\n';
    }
  }
}

}  // namespace varlune
