#include "models/model.h"

#include <array>

#include "models/edit_distance.h"

namespace varlune {

namespace {

constexpr std::array<std::pair<ModelKind, std::string_view>, 2> modelNames = {{
    {ModelKind::spec, "spec"},
    {ModelKind::ned, "ned"},
}};

void judgeBySpec(PreparedRun& run, const ModelSettings& settings, ModelWork& work,
                 LanguagePairVerdicts& verdicts) {
  computeFirstPassOn(&run, settings.threads);
  if (settings.passNumber == 2) computeSecondPassOn(&run, settings.minimumMatch, settings.threads);
  for (int pair = 1; pair <= run.wordPairCount; ++pair) {
    judgeRunPair(run, settings.passNumber, pair, settings.minimumMatch, &work.alignment,
                 &work.judgement);
    const int relatedness = work.judgement.relatedness;
    WordPairVerdict& verdict = verdicts.pairs[static_cast<std::size_t>(pair - 1)];
    verdict.score = relatedness;
    verdict.distance = (100.0 - relatedness) / 200.0;
    verdict.related = verdictKindOf(relatedness) == VerdictKind::related;
  }
}

void judgeByEditDistance(const PreparedRun& run, ModelWork& work,
                         LanguagePairVerdicts& verdicts) {
  for (int pair = 1; pair <= run.wordPairCount; ++pair) {
    const double distance =
        normalizedEditDistance(lettersOfWord(run.firstLetters, pair),
                               lettersOfWord(run.secondLetters, pair), work.editRow);
    WordPairVerdict& verdict = verdicts.pairs[static_cast<std::size_t>(pair - 1)];
    verdict.score = 1 - distance;
    verdict.distance = distance;
    verdict.related = distance <= nedRelatedDistance;
  }
}

}  // namespace

std::string_view modelName(ModelKind kind) {
  for (const auto& [model, name] : modelNames) {
    if (model == kind) return name;
  }
  return "spec";
}

bool parseModelName(std::string_view name, ModelKind& kind) {
  for (const auto& [model, modelText] : modelNames) {
    if (modelText != name) continue;
    kind = model;
    return true;
  }
  return false;
}

std::string modelLabel(const ModelSettings& settings) {
  std::string label(modelName(settings.model));
  if (settings.model == ModelKind::spec && settings.passNumber != 2)
    label += " pass " + std::to_string(settings.passNumber);
  return label;
}

const std::vector<ModelKind>& allModels() {
  static const std::vector<ModelKind> models = [] {
    std::vector<ModelKind> all;
    for (const auto& entry : modelNames) all.push_back(entry.first);
    return all;
  }();
  return models;
}

void judgeWordPairs(PreparedRun* run, const ModelSettings& settings, ModelWork* work,
                    LanguagePairVerdicts* verdicts) {
  *verdicts = LanguagePairVerdicts{};
  verdicts->pairs.assign(static_cast<std::size_t>(run->wordPairCount), WordPairVerdict{});
  switch (settings.model) {
    case ModelKind::spec: judgeBySpec(*run, settings, *work, *verdicts); break;
    case ModelKind::ned: judgeByEditDistance(*run, *work, *verdicts); break;
  }
  for (const WordPairVerdict& verdict : verdicts->pairs) verdicts->relatedCount += verdict.related;
}

}  // namespace varlune
