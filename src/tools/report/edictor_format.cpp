/*
 * Writes the report as tab-separated text, appended to a string the caller owns. A header line
 * comes first, then each pair gives up to two rows, filled in as WordRow values and written by
 * appendWordRow. Row ids and cognate set numbers run on through the whole output, so both counters
 * live outside the loop over the pairs. A model with a name adds its columns to the header and its
 * cells to the rows under the same test, which keeps the two in step.
 */
#include "tools/report/edictor_format.h"

#include <cctype>

#include "tools/report/report_model.h"
#include "tools/report/tsv_cells.h"

namespace varlune {

namespace {

// Passes count from 0, so this is the second one.
constexpr int alignedPassIndex = 1;

std::string conceptOf(const PairResult& pair, const ExpertJudgements* judgements) {
  // Pair numbers start at 1: pair 1 reads entry 0. A list of names that is too short falls back to
  // the number.
  const std::size_t index = static_cast<std::size_t>(pair.pairNumber - 1);
  if (judgements != nullptr && index < judgements->conceptNames.size() &&
      !isBlank(judgements->conceptNames[index]))
    return judgements->conceptNames[index];
  return std::to_string(pair.pairNumber);
}

// The pointers borrow from the report and from the loop's own conceptLabel, so a row must be
// written before that turn of the loop ends.
struct WordRow {
  const std::string* doculect = nullptr;
  const std::string* conceptLabel = nullptr;
  const SpelledWord* word = nullptr;
  int cognateSet = 0;
  std::string alignment;
  int relatedness = 0;
  const ReportModel* model = nullptr;  // its cells follow the program's
  int pairNumber = 0;
};

void appendWordRow(std::string& out, int& nextId, const WordRow& row) {
  // Leaving before nextId++ keeps the ids without holes.
  if (row.word->text.empty()) return;  // no word, no row
  out += std::to_string(nextId++) + '\t' + tsvCell(*row.doculect) + '\t' +
         tsvCell(*row.conceptLabel) + '\t' + tsvCell(row.word->text) + '\t' +
         tsvCell(spacedLetters(*row.word)) + '\t' + std::to_string(row.cognateSet) + '\t' +
         tsvCell(row.alignment) + '\t' + std::to_string(row.relatedness);
  if (!row.model->name.empty()) {
    for (const std::string& cell : modelCells(*row.model, row.pairNumber))
      out += '\t' + tsvCell(cell);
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

}  // namespace

void appendEdictor(std::string& out, const ReportData& report,
                   const ExpertJudgements* judgements) {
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
    const bool related = verdictKindOf(pass.relatedness) == VerdictKind::related &&
                         !pair.firstWord.text.empty() && !pair.secondWord.text.empty();
    const int firstSet = nextCognateSet++;
    // If pair 1 is related, both words get set 1; an unrelated pair 2 then takes 2 and 3. A
    // missing word still uses up its number.
    const int secondSet = related ? firstSet : nextCognateSet++;
    WordRow first{&report.firstList.label, &conceptLabel, &pair.firstWord, firstSet,
                  related ? alignedSide(pair.firstWord, pass.alignment, true)
                          : alignedLetters(pair.firstWord),
                  pass.relatedness, &report.model, pair.pairNumber};
    WordRow second{&report.secondList.label, &conceptLabel, &pair.secondWord, secondSet,
                   related ? alignedSide(pair.secondWord, pass.alignment, false)
                           : alignedLetters(pair.secondWord),
                   pass.relatedness, &report.model, pair.pairNumber};
    appendWordRow(out, nextId, first);
    appendWordRow(out, nextId, second);
  }
}

}  // namespace varlune
