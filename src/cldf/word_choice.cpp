/*
 * Reduces each language's forms to one word per concept, and compares two languages through those
 * choices. chooseLanguageWords takes its text from formText and fills three vectors indexed by
 * concept. pairedConcepts and cognateVerdict then read only the chosen form indices, where noForm
 * marks a concept without a word, so their indices must come from the same dataset. The enum names
 * are spelled in one place each, and parsing a column name goes through the printing function.
 */
#include "cldf/word_choice.h"

#include <algorithm>

namespace varlune {

std::string_view formColumnName(FormColumn column) {
  switch (column) {
    case FormColumn::form: return "form";
    case FormColumn::segments: return "segments";
    case FormColumn::value: return "value";
  }
  return "form";
}

// Compares with each printed name exactly, case included; when none matches, `column` keeps the
// value it had.
bool parseFormColumn(std::string_view name, FormColumn& column) {
  for (FormColumn candidate : {FormColumn::form, FormColumn::segments, FormColumn::value}) {
    if (name == formColumnName(candidate)) {
      column = candidate;
      return true;
    }
  }
  return false;
}

bool datasetHasColumn(const Dataset& dataset, FormColumn column) {
  switch (column) {
    case FormColumn::form: return true;
    case FormColumn::segments: return dataset.hasSegments;
    case FormColumn::value: return dataset.hasValues;
  }
  return false;
}

namespace {

bool isBoundary(const std::string& segment) {
  return segment == "+" || segment == "_" || segment == "#";
}

}  // namespace

std::vector<std::string> soundSegments(const std::vector<std::string>& segments) {
  std::vector<std::string> sounds;
  sounds.reserve(segments.size());
  for (const std::string& segment : segments) {
    if (isBoundary(segment)) continue;
    // Only the first slash splits: "a/b/c" gives "b/c", while "a/" gives an empty sound, which is
    // dropped below.
    const std::size_t slash = segment.find('/');
    std::string sound = slash == std::string::npos ? segment : segment.substr(slash + 1);
    if (!sound.empty()) sounds.push_back(std::move(sound));
  }
  return sounds;
}

std::string joinSegments(const std::vector<std::string>& segments) {
  std::string word;
  for (const std::string& sound : soundSegments(segments)) word += sound;
  return word;
}

std::string formText(const Form& form, FormColumn column) {
  switch (column) {
    case FormColumn::form: return form.form;
    case FormColumn::segments: return joinSegments(form.segments);
    case FormColumn::value: return form.value;
  }
  return form.form;
}

LanguageWords chooseLanguageWords(const Dataset& dataset, std::uint32_t language,
                                  FormColumn column) {
  LanguageWords words;
  words.language = language;
  const std::size_t concepts = dataset.concepts.size();
  words.chosenForm.assign(concepts, noForm);
  words.words.assign(concepts, "");
  words.synonymsSkipped.assign(concepts, 0);
  for (std::uint32_t index : dataset.formsOfLanguage[language]) {
    const Form& form = dataset.forms[index];
    std::string text = formText(form, column);
    // A form without text in this column is neither chosen nor counted, so a later form can still
    // supply the word. Texts "", "pa", "ba" for one concept choose "pa" and count one synonym.
    if (text.empty()) continue;
    if (words.chosenForm[form.conceptIndex] == noForm) {
      words.chosenForm[form.conceptIndex] = static_cast<std::int32_t>(index);
      words.words[form.conceptIndex] = std::move(text);
    } else {
      ++words.synonymsSkipped[form.conceptIndex];
    }
  }
  return words;
}

std::uint32_t totalSynonymsSkipped(const LanguageWords& words) {
  std::uint32_t total = 0;
  for (std::uint32_t skipped : words.synonymsSkipped) total += skipped;
  return total;
}

std::vector<std::uint32_t> pairedConcepts(const LanguageWords& first, const LanguageWords& second,
                                          ConceptSelection selection) {
  std::vector<std::uint32_t> concepts;
  // Both vectors are indexed below, so the shorter one sets the bound.
  const std::size_t count = std::min(first.chosenForm.size(), second.chosenForm.size());
  for (std::size_t conceptIndex = 0; conceptIndex < count; ++conceptIndex) {
    const bool inFirst = first.chosenForm[conceptIndex] != noForm;
    const bool inSecond = second.chosenForm[conceptIndex] != noForm;
    const bool kept = selection == ConceptSelection::shared ? inFirst && inSecond
                                                            : inFirst || inSecond;
    if (kept) concepts.push_back(static_cast<std::uint32_t>(conceptIndex));
  }
  return concepts;
}

CognateVerdict cognateVerdict(const Dataset& dataset, const LanguageWords& first,
                              const LanguageWords& second, std::uint32_t conceptIndex) {
  // The index is not checked here: it must be below the size of both chosenForm vectors, as those
  // from pairedConcepts are.
  const std::int32_t firstForm = first.chosenForm[conceptIndex];
  const std::int32_t secondForm = second.chosenForm[conceptIndex];
  if (firstForm == noForm || secondForm == noForm) return CognateVerdict::unknown;
  const auto& firstSets = dataset.forms[static_cast<std::size_t>(firstForm)].cognateSets;
  const auto& secondSets = dataset.forms[static_cast<std::size_t>(secondForm)].cognateSets;
  // Without this test a form with no judgement would fall through the loop and be reported as
  // "no".
  if (firstSets.empty() || secondSets.empty()) return CognateVerdict::unknown;
  // One common set is enough: {"1", "2"} against {"2", "3"} is a yes. Set IDs are compared as
  // exact strings.
  for (const std::string& set : firstSets) {
    if (std::find(secondSets.begin(), secondSets.end(), set) != secondSets.end()) {
      return CognateVerdict::yes;
    }
  }
  return CognateVerdict::no;
}

std::string_view cognateVerdictName(CognateVerdict verdict) {
  switch (verdict) {
    case CognateVerdict::yes: return "yes";
    case CognateVerdict::no: return "no";
    case CognateVerdict::unknown: return "unknown";
  }
  return "unknown";
}

}  // namespace varlune
