/*
 * Keeps one table of models and names that name lookup, parsing and the model list all read, so an
 * entry added there reaches all three. The other functions derive a rule or label from the
 * settings, or a thread count from the machine.
 */
#include "models/model_settings.h"

#include <array>
#include <thread>
#include <utility>

namespace varlune {

namespace {

// The order here is the order allModels returns, and the array size must grow with a new entry.
constexpr std::array<std::pair<ModelKind, std::string_view>, 4> modelNames = {{
    {ModelKind::program, "program"},
    {ModelKind::calibrated, "calibrated"},
    {ModelKind::ned, "ned"},
    {ModelKind::sounds, "sounds"},
}};

}  // namespace

std::string_view modelName(ModelKind kind) {
  for (const auto& [model, name] : modelNames) {
    if (model == kind) return name;
  }
  return "program";
}

bool parseModelName(std::string_view name, ModelKind& kind) {
  for (const auto& [model, modelText] : modelNames) {
    if (modelText != name) continue;
    // Written only on a match, so the caller's value survives an unknown name.
    kind = model;
    return true;
  }
  return false;
}

const std::vector<ModelKind>& allModels() {
  static const std::vector<ModelKind> models = [] {
    std::vector<ModelKind> all;
    for (const auto& entry : modelNames) all.push_back(entry.first);
    return all;
  }();
  return models;
}

int machineThreadCount() {
  const unsigned cores = std::thread::hardware_concurrency();
  return cores == 0 ? 1 : static_cast<int>(cores);
}

bool isCalibrated(ModelKind kind) {
  return kind == ModelKind::calibrated || kind == ModelKind::sounds;
}

bool readsPasses(ModelKind kind) { return kind != ModelKind::ned; }

std::string modelLabel(const ModelSettings& settings) {
  std::string label(modelName(settings.model));
  // A ned label never names a pass, whatever passNumber holds.
  if (readsPasses(settings.model) && settings.passNumber != 2)
    label += " pass " + std::to_string(settings.passNumber);
  return label;
}

}  // namespace varlune
