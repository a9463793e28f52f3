#include "tools/report/tsv_format.h"

#include "tools/report/report_model.h"
#include "tools/report/tsv_cells.h"

namespace varlune {

namespace {

// The model's cells of a pair, after the program's.
void appendModelCells(std::string& out, const ReportModel& model, const PairResult& pair) {
  if (model.name.empty()) return;
  for (const std::string& cell : modelCells(model, pair.pairNumber)) out += '\t' + cell;
}

void appendPassRow(std::string& out, const ReportModel& model, const PairResult& pair,
                   int passIndex) {
  const PassResult& pass = pair.passes[passIndex];
  out += std::to_string(pair.pairNumber);
  out += '\t';
  out += static_cast<char>('1' + passIndex);
  out += '\t';
  appendEscaped(out, pair.firstWord.text);
  out += '\t';
  appendEscaped(out, pair.secondWord.text);
  out += '\t';
  out += std::to_string(pass.relatedness);
  out += '\t';
  const VerdictKind verdict = verdictKindOf(pass.relatedness);
  out += verdictName(verdict);
  out += '\t';
  if (verdict != VerdictKind::unsure) out += std::to_string(surenessOf(pass.relatedness));
  out += '\t';
  appendAligned(out, pair.firstWord, pass.alignment, true);
  out += '\t';
  appendAligned(out, pair.secondWord, pass.alignment, false);
  appendModelCells(out, model, pair);
  out += '\n';
}

}  // namespace

std::string agreementLine(const ReportData& report, int passIndex,
                          const ExpertJudgements& judgements) {
  return "pass " + std::to_string(passIndex + 1) + " against the experts of " +
         judgements.fileName + ": " +
         describeAgreement(scoreAgainstExperts(report, passIndex, judgements));
}

void appendAgreementComments(std::string& out, const ReportData& report,
                             const ExpertJudgements& judgements) {
  std::vector<std::string> lines;
  for (int passIndex = 0; passIndex < passCount; ++passIndex)
    lines.push_back(agreementLine(report, passIndex, judgements));
  if (!report.model.name.empty()) lines.push_back(modelAgreementLine(report, judgements));
  for (const std::string& line : lines) {
    out += "# ";
    appendEscaped(out, line);
    out += '\n';
  }
}

void appendReportTsv(std::string& out, const ReportData& report,
                     const ExpertJudgements* judgements) {
  if (judgements != nullptr) appendAgreementComments(out, report, *judgements);
  out += "pair\tpass\tfirst word\tsecond word\trelatedness\tverdict\tsureness\t"
         "first aligned\tsecond aligned";
  if (!report.model.name.empty()) {
    for (const std::string& name : modelColumnNames(report.model)) {
      out += '\t';
      appendEscaped(out, name);
    }
  }
  out += '\n';
  for (const PairResult& pair : report.pairs) {
    for (int passIndex = 0; passIndex < passCount; ++passIndex)
      appendPassRow(out, report.model, pair, passIndex);
  }
}

void appendTableLetter(std::string& out, const ReportData& report, int letter) {
  if (letter == report.gapLetterIndex) {
    out += '-';
    return;
  }
  appendLetterCell(out, report.letterSpellings[static_cast<std::size_t>(letter)]);
}

void appendTableTsv(std::string& out, const ReportData& report) {
  out += "pass\tfirst letter\tsecond letter\tcount\tmatch score\n";
  for (int passIndex = 0; passIndex < passCount; ++passIndex) {
    for (const LetterPairCount& entry : report.tables[passIndex].letterPairs) {
      out += std::to_string(passIndex + 1);
      out += '\t';
      appendTableLetter(out, report, entry.firstLetter);
      out += '\t';
      appendTableLetter(out, report, entry.secondLetter);
      out += '\t';
      out += std::to_string(entry.count);
      out += '\t';
      out += std::to_string(entry.score);
      out += '\n';
    }
  }
}

}  // namespace varlune
