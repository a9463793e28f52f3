#include "tools/report/summary_format.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "tools/common/version.h"

namespace varlune {

namespace {

using nlohmann::json;

json figure(double value) { return std::isnan(value) ? json(nullptr) : json(value); }

json listJson(const ListDescription& list) {
  return {{"file", list.fileName}, {"title", list.title}, {"label", list.label}};
}

json agreementJson(const ReportData& report, int passIndex, const ExpertJudgements& judgements) {
  const AgreementScores scores = scoreAgainstExperts(report, passIndex, judgements);
  return {{"experts_file", judgements.fileName}, {"known_pairs", scores.knownPairs},
          {"cognate_pairs", scores.cognatePairs}, {"judged_related", scores.judgedRelated},
          {"precision", figure(scores.precision)}, {"recall", figure(scores.recall)},
          {"f1", figure(scores.f1)},               {"roc_auc", figure(scores.rocAuc)}};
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
    if (judgements != nullptr) pass["against_experts"] = agreementJson(report, passIndex, *judgements);
    passes.push_back(pass);
  }
  const json summary = {{"tool", "varlune-report"},
                        {"version", toolsVersion},
                        {"first_list", listJson(report.firstList)},
                        {"second_list", listJson(report.secondList)},
                        {"minimum_match", report.minimumMatch},
                        {"word_pairs", report.pairs.size()},
                        {"passes", passes}};
  // Text that is no UTF-8 is written with the replacement character.
  return summary.dump(2, ' ', false, json::error_handler_t::replace) + "\n";
}

}  // namespace varlune
