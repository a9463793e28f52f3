#include "tools/report/edictor_format.h"

#include <cctype>

#include "tools/report/report_model.h"
#include "tools/report/tsv_cells.h"

namespace varlune {

namespace {

constexpr int alignedPassIndex = 1;

std::string conceptOf(const PairResult& pair, const ExpertJudgements* judgements) {
  const std::size_t index = static_cast<std::size_t>(pair.pairNumber - 1);
  if (judgements != nullptr && index < judgements->conceptNames.size() &&
      !isBlank(judgements->conceptNames[index]))
    return judgements->conceptNames[index];
  return std::to_string(pair.pairNumber);
}

struct WordRow {
  int id = 0;
  const ReportModel* model = nullptr;
  int pairNumber = 0;
  const std::string* doculect = nullptr;
  const std::string* conceptLabel = nullptr;
  const SpelledWord* word = nullptr;
  int cognateSet = 0;
  const PassResult* pass = nullptr;
  bool firstSide = true;
};

void appendWordRow(std::string& out, const WordRow& row) {
  out += std::to_string(row.id);
  out += '\t';
  appendEscaped(out, *row.doculect);
  out += '\t';
  appendEscaped(out, *row.conceptLabel);
  out += '\t';
  appendEscaped(out, row.word->text);
  out += '\t';
  appendLetters(out, *row.word);
  out += '\t';
  out += std::to_string(row.cognateSet);
  out += '\t';
  appendAligned(out, *row.word, row.pass->alignment, row.firstSide);
  out += '\t';
  out += std::to_string(row.pass->relatedness);
  if (!row.model->name.empty()) {
    for (const std::string& cell : modelCells(*row.model, row.pairNumber)) out += '\t' + cell;
  }
  out += '\n';
}

// EDICTOR's column names are capitals: "sounds p" is SOUNDS_P.
std::string edictorColumnName(const std::string& name) {
  std::string column;
  for (char c : name)
    column += c == ' ' ? '_' : static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return column;
}

void appendProvenance(std::string& out, const ReportData& report) {
  out += "# varlune-report: word pairs of ";
  appendEscaped(out, report.firstList.fileName);
  out += " and ";
  appendEscaped(out, report.secondList.fileName);
  out += "\n# minimum match ";
  out += std::to_string(report.minimumMatch);
  out += "\n# cognate sets and alignments from pass 2\n";
  if (report.model.name.empty()) return;
  out += "# ";
  appendEscaped(out, modelSummaryLine(report.model, static_cast<int>(report.pairs.size())));
  out += '\n';
}

}  // namespace

void appendEdictor(std::string& out, const ReportData& report,
                   const ExpertJudgements* judgements) {
  std::string firstDoculect = listName(report.firstList);
  std::string secondDoculect = listName(report.secondList);
  // Two doculects of one name would be read as one language.
  if (firstDoculect == secondDoculect) {
    firstDoculect += " (1)";
    secondDoculect += " (2)";
  }
  appendProvenance(out, report);
  out += "ID\tDOCULECT\tCONCEPT\tFORM\tTOKENS\tCOGID\tALIGNMENT\tRELATEDNESS";
  if (!report.model.name.empty()) {
    for (const std::string& name : modelColumnNames(report.model))
      out += '\t' + edictorColumnName(name);
  }
  out += '\n';
  int nextId = 1;
  int nextCognateSet = 1;
  for (const PairResult& pair : report.pairs) {
    const std::string conceptLabel = conceptOf(pair, judgements);
    const PassResult& pass = pair.passes[alignedPassIndex];
    const bool related = verdictKindOf(pass.relatedness) == VerdictKind::related;
    const int firstSet = nextCognateSet++;
    const int secondSet = related ? firstSet : nextCognateSet++;
    appendWordRow(out, {nextId++, &report.model, pair.pairNumber, &firstDoculect, &conceptLabel,
                        &pair.firstWord, firstSet, &pass, true});
    appendWordRow(out, {nextId++, &report.model, pair.pairNumber, &secondDoculect, &conceptLabel,
                        &pair.secondWord, secondSet, &pass, false});
  }
}

}  // namespace varlune
