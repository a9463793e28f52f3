/*
 * Runs the chosen verdict model over a prepared run, copies the outcome into the report, and words
 * it as lines of text. judgeReportModel has to come first, since both line functions read the
 * record it fills. For the program's own verdict the record stays empty, and its empty name is
 * what tells the formats to leave the model out.
 */
#include "tools/report/report_model.h"

#include <cmath>

#include "models/model.h"
#include "tools/common/model_options.h"

namespace varlune {

void judgeReportModel(PreparedRun& run, const ModelSettings& settings, int threads,
                      ReportData& report) {
  // Cleared before the early return, so that a report filled earlier under another model keeps
  // none of its figures.
  report.model = ReportModel{};
  if (settings.model == ModelKind::program) return;
  ModelSettings threaded = settings;
  threaded.threads = threads;
  ModelWork work;
  LanguagePairVerdicts verdicts;
  judgeWordPairs(run, threaded, work, verdicts);
  report.model.name = std::string(modelName(settings.model));
  report.model.calibrated = isCalibrated(settings.model);
  report.model.falseDiscovery = settings.model == ModelKind::sounds;
  report.model.wholeSimilarity = pairScoreOf(settings.model) == PairScore::relatedness;
  report.model.permutations = settings.permutations;
  // Only the pairs are moved out of the verdicts; the two figures read below are untouched by the
  // move.
  report.model.verdicts = std::move(verdicts.pairs);
  report.model.relatedCount = verdicts.relatedCount;
  report.model.languagePValue = verdicts.languagePValue;
}

std::string modelSummaryLine(const ReportModel& model, int wordPairs) {
  std::string line = model.name + ": " + std::to_string(model.relatedCount) + " of " +
                     std::to_string(wordPairs) + " word pairs judged related";
  if (!model.calibrated) return line;
  // NaN marks a p that could not be computed, so it is tested before any p is worded.
  if (std::isnan(model.languagePValue))
    return line + "; no p of the lists, which need two word pairs for a shuffled pairing";
  return line + "; the lists' p by Kessler's test over " + std::to_string(model.permutations) +
         " shuffled pairings " + pValueText(model.languagePValue);
}

std::string modelAgreementLine(const ReportData& report, const ExpertJudgements& judgements) {
  return report.model.name + " against the experts of " + judgements.fileName + ": " +
         describeAgreement(scoreModelAgainstExperts(report, judgements));
}

}  // namespace varlune
