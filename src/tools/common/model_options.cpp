/*
 * Builds the table entries for the options that choose and tune a verdict model, and turns a
 * parsed line back into ModelSettings. The option functions supply names, ranges and defaults;
 * modelSettingsOf reads the values through optionText and optionNumber under the matching keys, so
 * a renamed option must be renamed there too. modelListOf splits the --models list and calls
 * modelSettingsOf once per name, so every model in the list gets the same pass, permutations, seed
 * and alpha.
 */
#include "tools/common/model_options.h"

#include <charconv>
#include <cmath>
#include <cstdio>

#include "tools/common/refusal.h"
#include "tools/common/say.h"

namespace varlune {

namespace {

std::vector<std::string> modelNames() {
  std::vector<std::string> names;
  for (ModelKind kind : allModels()) names.emplace_back(modelName(kind));
  return names;
}

// "program, calibrated, ned and sounds", or with `separator` between all.
std::string nameList(const std::vector<std::string>& names, const std::string& separator = "") {
  std::string text;
  for (std::size_t k = 0; k < names.size(); ++k) {
    // An empty `separator` means prose, with " and " before the last name; a given one stands
    // between all names, as the default of --models needs.
    if (k > 0) text += !separator.empty() ? separator : k + 1 == names.size() ? " and " : ", ";
    text += names[k];
  }
  return text;
}

bool readAlpha(const std::string& text, double& alpha, std::string* err) {
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, alpha);
  // The whole text must be a number, so "0.05x" fails on `stop != end`. from_chars also accepts
  // "nan", which would slip past both range comparisons; isfinite catches it.
  if (text.empty() || error != std::errc() || stop != end || !std::isfinite(alpha) ||
      alpha <= 0 || alpha >= 1)
    return refuse(err, "--alpha takes a number above 0 and below 1, not " + quotedText(text));
  return true;
}

}  // namespace

std::string pValueText(double p) {
  if (std::isnan(p)) return {};
  char text[32];
  // %g drops trailing zeros and turns to exponents for small values: 1 / 200001 comes out as
  // "5e-06".
  std::snprintf(text, sizeof text, "%.4g", p);
  return text;
}

OptionSpec modelOption(const std::string& defaultModel) {
  return {.names = "--model",
          .kind = ValueKind::choice,
          .choices = modelNames(),
          .defaultValue = defaultModel,
          .help = "the verdict model: program, the program's own verdict (related above 10); "
                  "calibrated, its relatedness against shuffled pairings of the two languages "
                  "(related when p < alpha); ned, the normalized edit distance (related at 0.5 "
                  "or less); sounds, the words aligned by their sounds and what the pair's "
                  "second pass learnt, against the same shuffled pairings (related when the "
                  "false discovery rate q < alpha)"};
}

OptionSpec modelsOption() {
  // The default is joined with bare commas because modelListOf splits there and trims nothing; a
  // blank after a comma would become part of the next name.
  return {.names = "--models",
          .kind = ValueKind::text,
          .valueName = "NAME,NAME,...",
          .defaultValue = nameList(modelNames(), ","),
          .help = "the models to set side by side, among " + nameList(modelNames()) +
                  " (see --model of varlune-cldf matrix)"};
}

OptionSpec passOption() {
  return {.names = "--pass",
          .kind = ValueKind::wholeNumber,
          .valueName = "N",
          .lowest = 1,
          .highest = 2,
          .defaultValue = "2",
          .help = "the pass whose table program, calibrated and sounds judge by"};
}

OptionSpec permutationsOption() {
  return {.names = "--permutations",
          .kind = ValueKind::wholeNumber,
          .valueName = "N",
          .lowest = 1,
          .highest = largestPermutations,
          .defaultValue = std::to_string(defaultPermutations),
          .help = "calibrated and sounds: the shuffled pairings of the two languages, both "
                  "passes run on each; the languages' p is at least 1 / (N + 1)"};
}

// The upper end is the largest 32-bit int, since optionNumber returns an int. The lower end of 0
// keeps the cast to an unsigned seed in modelSettingsOf from wrapping.
OptionSpec seedOption() {
  return {.names = "--seed",
          .kind = ValueKind::wholeNumber,
          .valueName = "S",
          .lowest = 0,
          .highest = 2147483647,
          .defaultValue = std::to_string(defaultSeed),
          .help = "calibrated and sounds: which shuffles; the same seed gives the same "
                  "figures on any number of threads"};
}

// ValueKind has no kind for fractions, so alpha passes the table as text and its range is checked
// only in readAlpha.
OptionSpec alphaOption() {
  return {.names = "--alpha",
          .kind = ValueKind::text,
          .valueName = "A",
          .defaultValue = "0.05",
          .help = "calibrated and sounds: a pair is related when its p (calibrated) or its q "
                  "(sounds) is below A, above 0 and below 1"};
}

bool modelSettingsOf(const CommandLine& line, const std::string& modelText,
                     ModelSettings& settings, std::string* err) {
  // Starting afresh drops whatever the caller's object held. After a false return the settings may
  // be partly filled and should not be used.
  settings = ModelSettings{};
  if (!parseModelName(modelText, settings.model))
    return refuse(err, "no model " + quotedText(modelText) + "; the models are " +
                           nameList(modelNames()));
  // An empty text means the command lacks this option or it has no value. The default from
  // ModelSettings then stays, where optionNumber would have put 0 in its place. The same test
  // guards each option below.
  if (!optionText(line, "pass").empty())
    settings.passNumber = optionNumber(line, "pass");
  if (!optionText(line, "minimum-match").empty())
    settings.minimumMatch = optionNumber(line, "minimum-match");
  if (!optionText(line, "permutations").empty())
    settings.permutations = optionNumber(line, "permutations");
  if (!optionText(line, "seed").empty())
    settings.seed = static_cast<std::uint64_t>(optionNumber(line, "seed"));
  if (!optionText(line, "alpha").empty() &&
      !readAlpha(optionText(line, "alpha"), settings.alpha, err))
    return false;
  return true;
}

// `models` is emptied first and grows name by name, so after a false return it may still hold the
// models read before the fault.
bool modelListOf(const CommandLine& line, std::vector<ModelSettings>& models, std::string* err) {
  models.clear();
  const std::string list = optionText(line, "models");
  std::size_t start = 0;
  for (;;) {
    const std::size_t comma = list.find(',', start);
    const std::string name = list.substr(start, comma - start);
    // This catches an empty list, two commas in a row and a comma at the end: "ned," gives "ned"
    // and then an empty name.
    if (name.empty()) return refuse(err, "--models holds an empty name: " + quotedText(list));
    ModelSettings settings;
    if (!modelSettingsOf(line, name, settings, err)) return false;
    for (const ModelSettings& named : models) {
      // Models are compared by kind after parsing, not by spelling, so each kind appears at most
      // once in the result.
      if (named.model == settings.model)
        return refuse(err, "--models names " + name + " twice");
    }
    models.push_back(settings);
    if (comma == std::string::npos) return true;
    start = comma + 1;
  }
}

}  // namespace varlune
