/*
 * Turns a prepared run into the data that the report formats read. The main path runs the first
 * pass, then the second, then judges the pairs over the second table, with each judging step
 * filling one set of records. After that it describes the lists, letters and tables, and if asked
 * it spreads the pairs over threads that rebuild words, relatedness and alignments from the
 * records. A second path aligns and judges a single pair directly, without the records. Pair
 * numbers count from 1 while passes and vector slots count from 0, so the two are shifted against
 * each other throughout.
 */
#include "tools/report/report_compute.h"

#include <algorithm>
#include <cstdint>
#include <new>
#include <span>

#include "passes/pass_threads.h"
#include "passes/passes.h"
#include "text/letters_text.h"

namespace varlune {

namespace {

// A UTF-8 list whose every letter is one byte (plain ASCII) is spelled by
// its words' own bytes, one letter each.
void spellWord(const WordList& list, const ListLetters& letters, int index,
               std::vector<std::string_view>& spelling, SpelledWord& word) {
  // The word may still hold the pair before, since callers reuse it, so both parts are emptied
  // before either branch fills them.
  word.text.clear();
  word.letterEnds.clear();
  if (list.encoding == TextEncoding::utf8 && letters.letterBytes.empty()) {
    word.text.assign(wordAt(list, index));
    // letterEnds holds the offset just past each letter. With one byte to a letter that is simply
    // k + 1, so "abc" gets the ends 1, 2 and 3.
    word.letterEnds.resize(word.text.size());
    for (std::size_t k = 0; k < word.text.size(); ++k)
      word.letterEnds[k] = static_cast<std::uint32_t>(k + 1);
    return;
  }
  // Other lists go letter by letter: the spelling of each letter is looked up first and then
  // appended, as a letter may take several bytes or have to be converted.
  spellingOfWord(list, letters, index, spelling);
  for (std::string_view letter : spelling) appendLetter(word, letter);
}

// The positions of a recorded alignment.
void recordedPositions(const PairRecords& records, const PreparedRun& run, int pair,
                       std::vector<AlignedPosition>& positions) {
  const std::span<const MatchedCell> cells = recordedCells(records, pair);
  const std::size_t firstLength = lettersOfWord(run.firstLetters, pair).size();
  const std::size_t secondLength = lettersOfWord(run.secondLetters, pair).size();
  // A matched cell uses up a letter of both words and any other position a letter of one, so the
  // count is the sum of the lengths less the matches. Words of 4 and 5 letters with 3 matches give
  // 6 positions. The walk below writes by index and relies on this size being exact.
  positions.resize(firstLength + secondLength - cells.size());
  std::size_t next = 0;
  walkAlignment(cells, firstLength, secondLength, [&](int first, int second) {
    positions[next++] = {static_cast<std::int16_t>(first), static_cast<std::int16_t>(second)};
  });
}

// Rebuilds letter indexes from two gapped rows. Each word has its own counter, which moves on
// where its row holds a letter; at a gap that side of the position keeps its default value. For
// the rows "ab-" and "a-c" the first word gets 0 and 1 at positions 0 and 1, and the second gets 0
// and 1 at positions 0 and 2.
std::vector<AlignedPosition> positionsOf(const Alignment& alignment) {
  const std::vector<Letter>& alignedFirst = alignment.alignedFirst;
  const std::vector<Letter>& alignedSecond = alignment.alignedSecond;
  std::vector<AlignedPosition> positions(std::min(alignedFirst.size(), alignedSecond.size()));
  std::int16_t first = 0;
  std::int16_t second = 0;
  for (std::size_t p = 0; p < positions.size(); ++p) {
    if (alignedFirst[p] != gapLetter) positions[p].first = first++;
    if (alignedSecond[p] != gapLetter) positions[p].second = second++;
  }
  return positions;
}

TableSummary summaryOfTable(const CorrespondenceTable& table) {
  TableSummary summary;
  const int letters = table.letterCount;
  summary.rowTotals.assign(table.rowTotals.begin(), table.rowTotals.end());
  summary.columnTotals.assign(table.columnTotals.begin(), table.columnTotals.end());
  for (int row = 0; row < letters; ++row) {
    for (int column = 0; column < letters; ++column) {
      // The tables are stored row by row in one flat array. With 30 letters, row 2 and column 5
      // are at 2 * 30 + 5 = 65. The cast comes first so that the product is worked out in
      // std::size_t.
      const std::size_t cell = static_cast<std::size_t>(row) * letters + column;
      // Letter pairs that were not counted are left out, so the summary lists the occupied cells,
      // in order of row and then column.
      if (table.pairCounts[cell] == 0) continue;
      summary.letterPairs.push_back({row, column, table.pairCounts[cell], table.matchScores[cell]});
    }
  }
  return summary;
}

// What one thread reuses from pair to pair.
struct PairSpelling {
  std::vector<std::string_view> letters;
};

// `records` points to one entry per pass, with pass 1 at index 0. The spelling buffer serves both
// words in turn: each call of spellWord has copied what it needs into the result before the next
// one refills it.
void resultFromRecords(const PreparedRun& run, const PairRecords* records, int pairNumber,
                       PairSpelling& spelling, PairResult& result) {
  result.pairNumber = pairNumber;
  spellWord(run.firstList, run.firstLetters, pairNumber, spelling.letters, result.firstWord);
  spellWord(run.secondList, run.secondLetters, pairNumber, spelling.letters, result.secondWord);
  for (int passIndex = 0; passIndex < passCount; ++passIndex) {
    result.passes[passIndex].relatedness = recordedRelatedness(records[passIndex], pairNumber);
    recordedPositions(records[passIndex], run, pairNumber, result.passes[passIndex].alignment);
  }
}

// One thread's block of pairs.
struct GatherTask {
  const PreparedRun* run = nullptr;
  const PairRecords* records = nullptr;
  ReportData* report = nullptr;
  PairBlock block;
  bool outOfMemory = false;
};

void gatherBlock(GatherTask& task) {
  try {
    PairSpelling spelling;
    // A block includes both its ends, and pair k belongs in slot k - 1. The threads share one
    // vector, which stays free of conflicts as long as their blocks do not overlap and its size
    // does not change.
    for (int k = task.block.firstPair; k <= task.block.lastPair; ++k)
      resultFromRecords(*task.run, task.records, k, spelling,
                        task.report->pairs[static_cast<std::size_t>(k - 1)]);
  } catch (const std::bad_alloc&) {
    // An exception that leaves a thread's own function ends the whole process. The failure is
    // therefore kept as a flag, and gatherPairsOf throws it again on the calling thread.
    task.outOfMemory = true;
  }
}

// A thread for every 1024 pairs, as many as the cores.
constexpr int pairsPerGatherThread = 1024;

void gatherPairsOf(const PreparedRun& run, const PairRecords* records, int threadsAsked,
                   ReportData& report) {
  const int pairs = wordPairCount(run);
  // The vector gets its full size before the threads start, because the tasks write by index and
  // growing it meanwhile would move the elements under them.
  report.pairs.assign(static_cast<std::size_t>(pairs), PairResult{});
  const int threads = workThreadCount(pairs, pairsPerGatherThread, threadsAsked);
  std::vector<GatherTask> tasks(static_cast<std::size_t>(threads));
  for (int t = 0; t < threads; ++t)
    tasks[static_cast<std::size_t>(t)] = {&run, records, &report, pairBlockOf(pairs, threads, t)};
  runTasksOnThreads(tasks, gatherBlock);
  // The flags are read after the tasks have run, and one failed block is enough to give up the
  // whole report.
  for (const GatherTask& task : tasks)
    if (task.outOfMemory) throw std::bad_alloc();
}

}  // namespace

void describeRun(const PreparedRun& run, int minimumMatch, ReportData& report) {
  report.firstList = {run.firstFileName, displayText(run.firstList.title, run.firstList.encoding)};
  report.secondList = {run.secondFileName,
                        displayText(run.secondList.title, run.secondList.encoding)};
  report.minimumMatch = minimumMatch;
  const int letters = letterCodeCount(run.alphabet);
  report.letterSpellings.assign(static_cast<std::size_t>(letters), std::string());
  // Codes below firstExtraLetter are spelled by the byte of the same value. Higher ones index the
  // alphabet's extra spellings from zero, so firstExtraLetter + 2 reads extraSpellings[2].
  for (int code = 0; code < letters; ++code) {
    report.letterSpellings[code] =
        code < firstExtraLetter ? std::string(1, static_cast<char>(code))
                                : run.alphabet.extraSpellings[code - firstExtraLetter];
  }
  report.tables[0] = summaryOfTable(passTable(run, 1));
  report.tables[1] = summaryOfTable(passTable(run, 2));
}

void recordedPairResult(const PreparedRun& run, const PairRecords* records, int pairNumber,
                        PairResult& result) {
  PairSpelling spelling;
  resultFromRecords(run, records, pairNumber, spelling, result);
}

void computePairResult(const PreparedRun& run, int pairNumber, int minimumMatch,
                       AlignmentWork& work, PairResult& result) {
  std::vector<std::string_view> spelling;
  result.pairNumber = pairNumber;
  spellWord(run.firstList, run.firstLetters, pairNumber, spelling, result.firstWord);
  spellWord(run.secondList, run.secondLetters, pairNumber, spelling, result.secondWord);
  PairJudgement judgement;
  // judgeRunPair takes the pass number, 1 or 2, while the results are indexed from 0. One
  // judgement object is reused, so its values are copied out before the next pass.
  for (int passIndex = 0; passIndex < passCount; ++passIndex) {
    judgeRunPair(run, passIndex + 1, pairNumber, minimumMatch, work, judgement);
    result.passes[passIndex].relatedness = judgement.relatedness;
    result.passes[passIndex].alignment = positionsOf(judgement.alignment);
  }
}

void computeReport(PreparedRun* run, int minimumMatch, const ReportComputing& computing,
                   ReportData& report) {
  PairRecords* records = report.recorded.records;
  // The report keeps a plain pointer to the run and takes no ownership.
  report.recorded.run = run;
  report.recorded.threads = computing.threads;
  // Pairs of an earlier computation are dropped here, so the vector stays empty when gathering is
  // not asked for.
  report.pairs.clear();
  PassOptions options;
  options.threads = computing.threads;
  computing.stage("computing the first pass");
  computeFirstPassWith(*run, options);
  computing.stage("computing the second pass");
  // The first pass ran with no records set. From here the options point at slot 0, which the
  // second pass fills while it goes through the pairs.
  options.records = &records[0];
  computeSecondPassWith(*run, minimumMatch, options);
  computing.stage("aligning the word pairs");
  // The options are reused with the same threads but must now point at slot 1. Left as they were,
  // the judgements over the second table would go into the slot of pass 1.
  options.records = &records[1];
  judgeEveryPair(*run, 2, minimumMatch, options);
  // This reads the tables of both passes, so it has to follow both computations.
  describeRun(*run, minimumMatch, report);
  if (computing.gatherPairs) gatherPairsOf(*run, records, computing.threads, report);
}

}  // namespace varlune
