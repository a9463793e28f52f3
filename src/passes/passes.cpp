#include "passes/passes.h"

#include "stats/counting.h"
#include "stats/scores.h"

namespace varlune {

namespace {

void scoreTable(CorrespondenceTable& table) {
  computeTotals(table);
  computeMatchScores(table);
}

}  // namespace

bool computeFirstPass(PreparedRun* run, CancelFlag cancel) {
  clearTable(run->firstPassTable);
  clearTable(run->secondPassTable);
  for (int k = 1; k <= run->wordPairCount; ++k) {
    if (cancelRaised(cancel)) return false;
    countAllPairs(run->firstPassTable, lettersOfWord(run->firstLetters, k),
                  lettersOfWord(run->secondLetters, k));
  }
  scoreTable(run->firstPassTable);
  return true;
}

bool computeSecondPass(PreparedRun* run, int minimumMatch, CancelFlag cancel) {
  clearTable(run->secondPassTable);
  AlignmentWork work = newAlignmentWork();
  Alignment alignment;
  for (int k = 1; k <= run->wordPairCount; ++k) {
    if (cancelRaised(cancel)) return false;
    alignPair(run->firstPassTable, lettersOfWord(run->firstLetters, k),
              lettersOfWord(run->secondLetters, k), minimumMatch, &work, &alignment);
    countAlignedPairs(run->secondPassTable, alignment.alignedFirst, alignment.alignedSecond);
  }
  scoreTable(run->secondPassTable);
  return true;
}

const CorrespondenceTable& passTable(const PreparedRun& run, int passNumber) {
  return passNumber == 1 ? run.firstPassTable : run.secondPassTable;
}

void judgeRunPair(const PreparedRun& run, int passNumber, int pairIndex,
                  int minimumMatch, AlignmentWork* work, PairJudgement* judgement) {
  judgePair(passTable(run, passNumber), lettersOfWord(run.firstLetters, pairIndex),
            lettersOfWord(run.secondLetters, pairIndex), minimumMatch, work, judgement);
}

}  // namespace varlune
