// The options that choose a verdict model (models/model_settings.h), made
// once for every command that takes them: --model (or --models), --pass,
// --permutations, --seed and --alpha, and the settings a line gives.
#pragma once
#include <string>
#include <vector>

#include "models/model_settings.h"
#include "tools/common/command_table.h"

namespace varlune {

// --model program|calibrated|ned|sounds, `defaultModel` without it.
OptionSpec modelOption(const std::string& defaultModel);
// --models NAME,NAME,...: the models to set side by side, all of them
// without it.
OptionSpec modelsOption();
// --pass 1|2: the pass whose table the models that read a pass judge by.
OptionSpec passOption();
// --permutations N, --seed S, --alpha A: the chance model's.
OptionSpec permutationsOption();
OptionSpec seedOption();
OptionSpec alphaOption();

constexpr int largestPermutations = 1000000;

// A p (or a q) as the formats write it: four significant digits, so that the
// least p of many pairings (1 / 200001) still shows; "" for none (NaN).
std::string pValueText(double p);

// The settings of the line's options (those the command has), the model
// named by `modelName`. False with the reason (a usage error) for an alpha
// that is no number above 0 and below 1.
bool modelSettingsOf(const CommandLine& line, const std::string& modelName,
                     ModelSettings& settings, std::string* err);
// The same for each model --models names; also false for a name that is no
// model, an empty name or a model named twice.
bool modelListOf(const CommandLine& line, std::vector<ModelSettings>& models, std::string* err);

}  // namespace varlune
