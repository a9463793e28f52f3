/*
 * Turns found cognate sets into text: a wordlist with a row per word, a table of agreement with
 * the experts per concept, and a one-line summary. Both tables build their rows as lists of cells
 * and pass them through one helper, which keeps the tabs and line ends uniform. The functions only
 * read their arguments and return the text; writing it is left to the caller.
 */
#include "tools/cldf/cognates_formats.h"

#include <set>

#include "tools/common/number_text.h"
#include "tools/common/tsv_cell.h"

namespace varlune {

namespace {

// Tabs go between cells and not after the last one, so an empty last cell still leaves its tab.
// Each cell passes through appendTsvCell, while the header lines are written directly.
void appendCells(std::string& out, const std::vector<std::string>& cells) {
  for (std::size_t k = 0; k < cells.size(); ++k) {
    if (k > 0) out += '\t';
    appendTsvCell(out, cells[k]);
  }
  out += '\n';
}

}  // namespace

std::string edictorWordlist(const Dataset& dataset, const DatasetJudgements& judgements,
                            const std::vector<WordCognate>& words) {
  std::string out = "ID\tDOCULECT\tCONCEPT\tFORM\tTOKENS\tCOGID\tALIGNMENT\n";
  std::size_t id = 0;
  // The ID is the row's place counted from 1, not the form's ID in the dataset. The language takes
  // two steps: word.language is a place in judgements.languages, which gives the place in
  // dataset.languages, since only some languages may have been chosen.
  for (const WordCognate& word : words) {
    const Form& form = dataset.forms[word.form];
    appendCells(out, {std::to_string(++id), dataset.languages[judgements.languages[word.language]].id,
                      shownConceptName(dataset.concepts[word.conceptIndex]), form.form,
                      joinedTokens(word.letters), std::to_string(word.cognatesetNumber),
                      joinedTokens(word.alignment)});
  }
  return out;
}

// agreement.perConcept must run parallel to `cognates`, because both are read at the same index.
std::string agreementTsv(const Dataset& dataset, const DatasetJudgements& judgements,
                         const std::vector<ConceptCognates>& cognates,
                         const CognateAgreement& agreement) {
  std::string out = "concept_id\tconcept_name\tforms\tsets\texpert_sets\tprecision\trecall\tf\n";
  for (std::size_t k = 0; k < cognates.size(); ++k) {
    const BcubedScores& scores = agreement.perConcept[k];
    // A concept with no judged word has no row.
    if (scores.items == 0) continue;
    const std::vector<std::int32_t> expert = expertSetsOf(dataset, judgements, cognates[k]);
    std::set<std::uint32_t> found;
    std::set<std::int32_t> experts;
    for (std::size_t m = 0; m < expert.size(); ++m) {
      // Words without an expert set count on neither side. With found sets 1, 1, 2 and expert sets
      // 5, 5 and none, the row shows one found set and one expert set, though the concept has two
      // found sets.
      if (expert[m] == noExpertSet) continue;
      found.insert(cognates[k].sets[m]);
      experts.insert(expert[m]);
    }
    const Concept& meaning = dataset.concepts[cognates[k].conceptIndex];
    appendCells(out, {meaning.id, meaning.name, std::to_string(scores.items), std::to_string(found.size()),
                      std::to_string(experts.size()), fixedDecimals(scores.precision, 4), fixedDecimals(scores.recall, 4),
                      fixedDecimals(scores.f, 4)});
  }
  // The closing row leaves the two set counts empty, and is missing when there is no overall
  // score.
  if (agreement.overall) {
    const BcubedScores& all = *agreement.overall;
    appendCells(out, {"", "all concepts", std::to_string(all.items), "", "", fixedDecimals(all.precision, 4),
                      fixedDecimals(all.recall, 4), fixedDecimals(all.f, 4)});
  }
  return out;
}

std::string agreementSummary(const BcubedScores& scores) {
  return "B-cubed against the experts: precision " + fixedDecimals(scores.precision, 3) + ", recall " +
         fixedDecimals(scores.recall, 3) + ", F " + fixedDecimals(scores.f, 3) + " over " +
         std::to_string(scores.items) + " forms";
}

}  // namespace varlune
