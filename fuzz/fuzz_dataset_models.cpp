// Any bytes as a dataset's tables (dataset_texts.h): the first two
// languages' word pairs, with each column the dataset has, are judged by
// every model with a few shuffled pairings, and every verdict keeps to its
// model's rule: a distance from 0 to 1, related exactly when the rule says,
// a p where a chance model has two word pairs to shuffle and none where it
// has not; and the evaluation of the two languages gives figures from 0 to
// 1 (or none).
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "comparison/evaluation.h"
#include "dataset_texts.h"
#include "invariants.h"

namespace {

using namespace varlune;
using fuzzing::require;

// NaN fails both comparisons, so a plain fraction also rules out a missing value.
bool fraction(double value) { return value >= 0 && value <= 1; }
bool fractionOrNone(double value) { return std::isnan(value) || fraction(value); }

// hasNull tells whether there were at least two word pairs to shuffle; only the calibrated and
// sounds cases depend on it.
void requireVerdict(const ModelSettings& settings, const WordPairVerdict& verdict,
                    bool hasNull) {
  require(fraction(verdict.distance), "a distance from 0 to 1");
  require(std::isfinite(verdict.score) && std::isfinite(verdict.similarity), "finite scores");
  switch (settings.model) {
    case ModelKind::program:
      // The bound is strict: a similarity of exactly 10 must be unrelated, 10.5 related.
      require(verdict.related == (verdict.similarity > 10), "program: related above 10");
      break;
    case ModelKind::ned:
      // Unlike the other rules this bound is inclusive, so a distance equal to nedRelatedDistance
      // still counts as related.
      require(verdict.related == (verdict.distance <= nedRelatedDistance), "ned: at most 0.5");
      break;
    case ModelKind::calibrated:
    case ModelKind::sounds:
      // The inequality of two booleans demands that exactly one holds: either the p is NaN or
      // there is a null.
      require(std::isnan(verdict.pValue) != hasNull, "a p exactly where there is a null");
      require(!hasNull || (verdict.pValue > 0 && verdict.pValue <= 1), "a p above 0, at most 1");
      // Without a null, related must be false whatever the distance; with one, a distance equal to
      // alpha is already unrelated.
      require(verdict.related == (hasNull && verdict.distance < settings.alpha),
              "calibrated: related below alpha");
      break;
  }
}

// The same run and work go through every model in turn, so the checks also cover a model that
// starts from what the one before it left there.
void judgeEveryModel(PreparedRun& run, std::vector<ModelSettings>& models) {
  ModelWork work;
  for (const ModelSettings& settings : models) {
    LanguagePairVerdicts verdicts;
    judgeWordPairs(run, settings, work, verdicts);
    require(verdicts.pairs.size() == static_cast<std::size_t>(wordPairCount(run)),
            "a verdict per word pair");
    // One word pair has no other pairing to shuffle into, so a calibrated model must then give NaN
    // as its p and call nothing related; from two pairs on it must give a p.
    const bool hasNull = wordPairCount(run) >= 2;
    int related = 0;
    for (const WordPairVerdict& verdict : verdicts.pairs) {
      requireVerdict(settings, verdict, hasNull);
      related += verdict.related;
    }
    require(related == verdicts.relatedCount, "the related pairs counted");
    // For the other models languagePValue is left unchecked.
    if (isCalibrated(settings.model)) {
      require(std::isnan(verdicts.languagePValue) != hasNull, "the languages' p with a null");
      require(fractionOrNone(verdicts.languagePValue), "the languages' p at most 1");
    }
  }
}

void requireFigures(const Evaluation& evaluation) {
  for (const ModelFigures& model : evaluation.models) {
    for (double figure : {model.precision, model.recall, model.f1, model.rocAuc, model.meanRocAuc,
                          model.unrelatedRelatedShare})
      require(fractionOrNone(figure), "a figure from 0 to 1");
    // The small slack lets a correlation that rounding pushed just past 1 pass; NaN stands for no
    // correlation.
    for (double correlation : {model.pearson, model.spearman})
      require(std::isnan(correlation) || std::fabs(correlation) <= 1 + 1e-9,
              "a correlation from -1 to 1");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Dataset dataset;
  DatasetError error;
  // The language count is read only once the dataset has been built, and languages 0 and 1 below
  // rely on there being two.
  if (!fuzzing::fuzzedDataset(data, size, dataset, error) || dataset.languages.size() < 2)
    return 0;
  std::vector<ModelSettings> models(allModels().size());
  for (std::size_t k = 0; k < models.size(); ++k) {
    models[k].model = allModels()[k];
    models[k].permutations = 4;
  }
  for (FormColumn column : {FormColumn::form, FormColumn::segments, FormColumn::value}) {
    if (!datasetHasColumn(dataset, column)) continue;
    const std::vector<ComparedLanguage> languages = {comparedLanguageOf(dataset, 0, column),
                                                     comparedLanguageOf(dataset, 1, column)};
    const LanguagePairWords words = languagePairWords(dataset, languages[0], languages[1]);
    require(words.experts.size() == words.concepts.size(), "an expert cell per word pair");
    PreparedRun run;
    Stop stop;
    // A stop ends only this column; the remaining columns are still tried.
    if (!prepareLanguagePairRun(dataset, languages[0], languages[1], words, run, stop)) {
      require(stop.errorNumber != 0 && !stop.place.empty(), "a stop with its number and place");
      continue;
    }
    require(wordPairCount(run) == static_cast<int>(words.concepts.size()), "a pair per concept");
    judgeEveryModel(run, models);
    // This judges the same two languages again from the dataset, without the run prepared above,
    // to feed the evaluation.
    const std::vector<JudgedLanguagePair> judged =
        judgeLanguagePairs(dataset, languages, models, 1);
    requireFigures(evaluationOf(languages, models, judged, {}));
  }
  return 0;
}
