#include "tools/report/report_compute.h"

#include "align/alignment.h"
#include "align/verdict.h"
#include "flow/driver.h"
#include "text/letters_text.h"
#include "wordlists/loader.h"

namespace varlune {

namespace {

bool loadList(const std::string& fileName, WordList& list, ReportStop& stop) {
  Console console = scriptedConsole("");
  try {
    loadWordList(console, fileName, list);
    return true;
  } catch (const ProgramExit& exit) {
    stop.number = exit.exitCode;
    stop.place = screenAsText(console.screen);
    std::erase(stop.place, '\n');
    const std::string prefix = "Runtime error " + std::to_string(exit.exitCode) + " at ";
    if (const std::size_t at = stop.place.find(prefix); at != std::string::npos)
      stop.place.erase(0, at + prefix.size());
    while (!stop.place.empty() && (stop.place.back() == '\n' || stop.place.back() == '.'))
      stop.place.pop_back();
    return false;
  }
}

void spellWord(const WordList& list, int index, SpelledWord& word) {
  std::vector<std::string_view> letters;
  splitLetters(wordAt(list, index), list.encoding, letters);
  word.text.clear();
  word.letterEnds.clear();
  for (std::string_view letter : letters) {
    if (list.encoding == TextEncoding::eightBit) {
      appendLetter(word, cp437Glyph(static_cast<unsigned char>(letter[0])));
    } else {
      appendLetter(word, letter);
    }
  }
}

std::vector<AlignedPosition> positionsOf(const std::vector<Letter>& alignedFirst,
                                         const std::vector<Letter>& alignedSecond) {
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

bool prepareReportRun(const std::string& firstFile, const std::string& secondFile,
                      int minimumMatch, Run& run, ReportStop& stop) {
  run.firstFileName = firstFile;
  run.secondFileName = secondFile;
  run.minimumMatch = minimumMatch;
  if (!loadList(firstFile, run.firstList, stop) || !loadList(secondFile, run.secondList, stop))
    return false;
  learnLetters(run.alphabet, run.firstList);
  learnLetters(run.alphabet, run.secondList);
  run.firstPassTable = newCorrespondenceTable(letterCodeCount(run.alphabet));
  run.secondPassTable = newCorrespondenceTable(letterCodeCount(run.alphabet));
  run.wordPairCount = run.firstList.wordCount;
  computeFirstPass(run);
  computeSecondPass(run);
  return true;
}

void describeRun(const Run& run, ReportData& report) {
  report.firstList = {run.firstFileName, displayText(run.firstList.title, run.firstList.encoding)};
  report.secondList = {run.secondFileName,
                       displayText(run.secondList.title, run.secondList.encoding)};
  report.minimumMatch = run.minimumMatch;
  const int letters = letterCodeCount(run.alphabet);
  report.letterSpellings.assign(static_cast<std::size_t>(letters), std::string());
  for (int code = 0; code < letters; ++code) {
    report.letterSpellings[code] =
        code < firstExtraLetter ? std::string(1, static_cast<char>(code))
                                : run.alphabet.extraSpellings[code - firstExtraLetter];
  }
  report.gapLetterIndex = gapLetter;
  report.tables[0] = passTableOf(run.firstPassTable);
  report.tables[1] = passTableOf(run.secondPassTable);
}

void computePairResult(Run& run, int pairNumber, PairResult& result) {
  std::vector<Letter> first;
  std::vector<Letter> second;
  std::vector<Letter> alignedFirst;
  std::vector<Letter> alignedSecond;
  result.pairNumber = pairNumber;
  spellWord(run.firstList, pairNumber, result.firstWord);
  spellWord(run.secondList, pairNumber, result.secondWord);
  wordLetters(run.alphabet, run.firstList.encoding, wordAt(run.firstList, pairNumber), first);
  wordLetters(run.alphabet, run.secondList.encoding, wordAt(run.secondList, pairNumber), second);
  CorrespondenceTable* tables[passCount] = {&run.firstPassTable, &run.secondPassTable};
  for (int passIndex = 0; passIndex < passCount; ++passIndex) {
    alignPair(*tables[passIndex], first, second, run.minimumMatch, alignedFirst, alignedSecond);
    result.passes[passIndex].relatedness =
        relatednessOf(*tables[passIndex], alignedFirst, alignedSecond);
    result.passes[passIndex].alignment = positionsOf(alignedFirst, alignedSecond);
  }
}

}  // namespace varlune
