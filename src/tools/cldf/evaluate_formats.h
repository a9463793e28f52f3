// What `varlune-cldf evaluate` writes: the models' figures against the
// experts, one row per model (and per model without loans), then one row per
// language pair, as Markdown tables for reading or as TSV for scripts.
#pragma once
#include <string>
#include <vector>

#include "cldf/dataset.h"
#include "comparison/evaluation.h"
#include "models/model_settings.h"

namespace varlune {

enum class EvaluationFormat { markdown, tsv };

// The columns of the models' table (TSV names).
std::vector<std::string> modelFigureColumns();

// TSV: the models' table with the columns above, an empty line, then the
// language pairs' table: language_1, language_2, shared_meanings,
// judged_meanings, cognate_pairs, expert_distance, and per model
// MODEL_related, MODEL_distance, MODEL_roc_auc, and for a calibrated model
// MODEL_p_value (and MODEL_p_value_without_loans when the dataset marks
// borrowings). A figure that cannot be computed is an empty cell.
std::string evaluationTsv(const Dataset& dataset, const std::vector<ModelSettings>& models,
                          const Evaluation& evaluation);

// Markdown: a heading line naming what was measured (`what`), the same two
// tables, "n/a" for a figure that cannot be computed.
std::string evaluationMarkdown(const Dataset& dataset, const std::vector<ModelSettings>& models,
                               const Evaluation& evaluation, const std::string& what);

}  // namespace varlune
