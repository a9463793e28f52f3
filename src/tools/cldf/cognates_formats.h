// What `cognates` writes beside the CLDF dataset: the whole dataset as one
// EDICTOR wordlist, and with the experts' sets the agreement per concept.
#pragma once
#include <string>
#include <vector>

#include "cldf/dataset.h"
#include "comparison/cognate_agreement.h"
#include "comparison/cognate_tables.h"

namespace varlune {

// ID, DOCULECT (the language's ID), CONCEPT (its name, else its ID), FORM,
// TOKENS, COGID and ALIGNMENT: one row per word, in FormTable order, each
// cell as tools/common/tsv_cell.h writes it.
std::string edictorWordlist(const Dataset& dataset, const DatasetJudgements& judgements,
                            const std::vector<WordCognate>& words);

// One row per concept with a judged word: concept_id, concept_name, forms
// (judged), sets (found among them), expert_sets, precision, recall, f; then
// the row of all concepts, its concept_id empty.
std::string agreementTsv(const Dataset& dataset, const DatasetJudgements& judgements,
                         const std::vector<ConceptCognates>& cognates,
                         const CognateAgreement& agreement);

// "B-cubed against the experts: precision 0.981, recall 0.912, F 0.945 over
// 3652 forms".
std::string agreementSummary(const BcubedScores& scores);

}  // namespace varlune
