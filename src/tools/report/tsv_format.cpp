#include "tools/report/tsv_format.h"

#include "tools/report/report_model.h"
#include "tools/report/tsv_cells.h"

namespace varlune {

namespace {

// The model's cells of a pair, after the program's.
void appendModelCells(std::string& out, const ReportModel& model, const PairResult& pair) {
  if (model.name.empty()) return;
  for (const std::string& cell : modelCells(model, pair.pairNumber)) out += '\t' + tsvCell(cell);
}

void appendPassRow(std::string& out, const ReportModel& model, const PairResult& pair,
                   int passIndex) {
  const PassResult& pass = pair.passes[passIndex];
  const VerdictKind verdict = verdictKindOf(pass.relatedness);
  out += std::to_string(pair.pairNumber) + '\t' + static_cast<char>('1' + passIndex) + '\t';
  out += tsvCell(pair.firstWord.text) + '\t' + tsvCell(pair.secondWord.text) + '\t';
  out += std::to_string(pass.relatedness) + '\t' + std::string(verdictName(verdict)) + '\t';
  if (verdict != VerdictKind::unsure) out += std::to_string(surenessOf(pass.relatedness));
  out += '\t' + tsvCell(alignedSide(pair.firstWord, pass.alignment, true));
  out += '\t' + tsvCell(alignedSide(pair.secondWord, pass.alignment, false));
  appendModelCells(out, model, pair);
  out += '\n';
}

std::string tableLetter(const ReportData& report, int letter) {
  if (letter == report.gapLetterIndex) return "-";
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
  out += "pair\tpass\tfirst word\tsecond word\trelatedness\tverdict\tsureness\t"
         "first aligned\tsecond aligned";
  if (!report.model.name.empty()) {
    for (const std::string& name : modelColumnNames(report.model)) out += '\t' + tsvCell(name);
  }
  out += '\n';
  for (const PairResult& pair : report.pairs) {
    for (int passIndex = 0; passIndex < passCount; ++passIndex)
      appendPassRow(out, report.model, pair, passIndex);
  }
}

void appendTableTsv(std::string& out, const ReportData& report) {
  out += "pass\tfirst letter\tsecond letter\tcount\tmatch score\n";
  for (int passIndex = 0; passIndex < passCount; ++passIndex) {
    for (const LetterPairCount& entry : report.tables[passIndex].letterPairs) {
      out += std::to_string(passIndex + 1) + '\t' + tableLetter(report, entry.firstLetter) +
             '\t' + tableLetter(report, entry.secondLetter) + '\t' + std::to_string(entry.count) +
             '\t' + std::to_string(entry.score) + '\n';
    }
  }
}

}  // namespace varlune
