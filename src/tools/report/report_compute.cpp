#include "tools/report/report_compute.h"

#include <algorithm>

#include "passes/passes.h"
#include "text/letters_text.h"

namespace varlune {

namespace {

void spellWord(const WordList& list, const ListLetters& letters, int index,
               std::vector<std::string_view>& spelling, SpelledWord& word) {
  spellingOfWord(list, letters, index, spelling);
  word.text.clear();
  word.letterEnds.clear();
  for (std::string_view letter : spelling) appendLetter(word, letter);
}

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

PassTable passTableOf(const CorrespondenceTable& table) {
  PassTable summary;
  const int letters = table.letterCount;
  summary.rowTotals.assign(table.rowTotals.begin(), table.rowTotals.end());
  summary.columnTotals.assign(table.columnTotals.begin(), table.columnTotals.end());
  for (int row = 0; row < letters; ++row) {
    for (int column = 0; column < letters; ++column) {
      const std::size_t cell = static_cast<std::size_t>(row) * letters + column;
      if (table.pairCounts[cell] == 0) continue;
      summary.letterPairs.push_back({row, column, table.pairCounts[cell], table.matchScores[cell]});
    }
  }
  return summary;
}

}  // namespace

void computeBothPasses(PreparedRun* run, int minimumMatch, ProgressMeter* meter) {
  showStage(*meter, "computing the first pass");
  computeFirstPass(run);
  showStage(*meter, "computing the second pass");
  computeSecondPass(run, minimumMatch);
}

void describeRun(const PreparedRun& run, int minimumMatch, ReportData* report) {
  report->firstList = {run.firstFileName, displayText(run.firstList.title, run.firstList.encoding)};
  report->secondList = {run.secondFileName,
                        displayText(run.secondList.title, run.secondList.encoding)};
  report->minimumMatch = minimumMatch;
  const int letters = letterCodeCount(run.alphabet);
  report->letterSpellings.assign(static_cast<std::size_t>(letters), std::string());
  for (int code = 0; code < letters; ++code) {
    report->letterSpellings[code] =
        code < firstExtraLetter ? std::string(1, static_cast<char>(code))
                                : run.alphabet.extraSpellings[code - firstExtraLetter];
  }
  report->gapLetterIndex = gapLetter;
  report->tables[0] = passTableOf(passTable(run, 1));
  report->tables[1] = passTableOf(passTable(run, 2));
}

void computePairResult(const PreparedRun& run, int pairNumber, int minimumMatch,
                       AlignmentWork* work, PairResult* result) {
  std::vector<std::string_view> spelling;
  result->pairNumber = pairNumber;
  spellWord(run.firstList, run.firstLetters, pairNumber, spelling, result->firstWord);
  spellWord(run.secondList, run.secondLetters, pairNumber, spelling, result->secondWord);
  PairJudgement judgement;
  for (int passIndex = 0; passIndex < passCount; ++passIndex) {
    judgeRunPair(run, passIndex + 1, pairNumber, minimumMatch, work, &judgement);
    result->passes[passIndex].relatedness = judgement.relatedness;
    result->passes[passIndex].alignment = positionsOf(judgement.alignment);
  }
}

void computeAllPairs(const PreparedRun& run, int minimumMatch, ReportData* report,
                     ProgressMeter* meter) {
  AlignmentWork work = newAlignmentWork();
  report->pairs.resize(static_cast<std::size_t>(run.wordPairCount));
  for (int k = 1; k <= run.wordPairCount; ++k) {
    computePairResult(run, k, minimumMatch, &work, &report->pairs[k - 1]);
    if ((k & 255) == 0) showProgress(*meter, "aligning word pairs:", k, run.wordPairCount);
  }
}

}  // namespace varlune
