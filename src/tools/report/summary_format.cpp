/*
 * Builds the run's summary as one JSON object and returns it as indented text with a line end. The
 * verdicts are counted pass by pass from the gathered pairs, and the agreement with the experts is
 * scored here while the object is built. Without judgements the "against_experts" entries are left
 * out, and without a model so is "model", so a reader must test for these keys rather than expect
 * null.
 */
#include "tools/report/summary_format.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "tools/common/version.h"

namespace varlune {

namespace {

using nlohmann::json;

// JSON has no NaN, so a figure that could not be computed is stored as null: a precision of NaN
// gives "precision": null.
json figure(double value) { return std::isnan(value) ? json(nullptr) : json(value); }

json listJson(const ListDescription& list) {
  // nlohmann takes a braced list of two-element lists that each begin with a string as an object,
  // not an array. An entry of another shape would turn the whole into an array.
  return {{"file", list.fileName}, {"title", list.title}, {"label", list.label}};
}

json scoresJson(const AgreementScores& scores, const ExpertJudgements& judgements) {
  return {{"experts_file", judgements.fileName}, {"known_pairs", scores.knownPairs},
          {"cognate_pairs", scores.cognatePairs}, {"judged_related", scores.judgedRelated},
          {"precision", figure(scores.precision)}, {"recall", figure(scores.recall)},
          {"f1", figure(scores.f1)},               {"roc_auc", figure(scores.rocAuc)}};
}

// The model beside the program's verdict: its name, the pairs it judges
// related, under a calibrated model its pairings and the lists' p, and with
// the experts' file its agreement with it.
json modelJson(const ReportData& report, const ExpertJudgements* judgements) {
  const ReportModel& model = report.model;
  json entry = {{"name", model.name}, {"related", model.relatedCount}};
  // The two keys stand only under a calibrated model; there the p may still be null, when the
  // lists were too short for one.
  if (model.calibrated) {
    entry["permutations"] = model.permutations;
    entry["languages_p_value"] = figure(model.languagePValue);
  }
  if (judgements != nullptr)
    entry["against_experts"] = scoresJson(scoreModelAgainstExperts(report, *judgements), *judgements);
  return entry;
}

}  // namespace

std::string summaryJson(const ReportData& report, const ExpertJudgements* judgements) {
  json passes = json::array();
  for (int passIndex = 0; passIndex < passCount; ++passIndex) {
    const VerdictCounts counts = countVerdicts(report, passIndex);
    json pass = {{"pass", passIndex + 1},
                 {"related", counts.related},
                 {"unsure", counts.unsure},
                 {"not_related", counts.notRelated}};
    if (judgements != nullptr)
      pass["against_experts"] =
          scoresJson(scoreAgainstExperts(report, passIndex, *judgements), *judgements);
    passes.push_back(pass);
  }
  // nlohmann's json keeps its keys sorted, so the text starts with "first_list" whatever the order
  // written here.
  json summary = {{"tool", "varlune-report"},
                        {"version", toolsVersion},
                        {"first_list", listJson(report.firstList)},
                        {"second_list", listJson(report.secondList)},
                        {"minimum_match", report.minimumMatch},
                        {"word_pairs", report.pairs.size()},
                        {"passes", passes}};
  // The empty name is the mark for no model.
  if (!report.model.name.empty()) summary["model"] = modelJson(report, judgements);
  // Text that is no UTF-8 is written with the replacement character.
  return summary.dump(2, ' ', false, json::error_handler_t::replace) + "\n";
}

}  // namespace varlune
