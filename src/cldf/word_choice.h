// Which word a language has for each concept: of its forms for the concept,
// in FormTable order, the first whose text in the chosen column is not
// empty; the others are synonyms, counted. Every comparison of two
// languages (word lists, a matrix of all pairs) chooses its words here.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "cldf/dataset.h"

namespace varlune {

enum class FormColumn { form, segments, value };

// "form", "segments", "value".
std::string_view formColumnName(FormColumn column);
bool parseFormColumn(std::string_view name, FormColumn& column);
// Whether the dataset's FormTable has the column (Form it always has).
bool datasetHasColumn(const Dataset& dataset, FormColumn column);

// The sounds of a form's segments, one segment one sound: the morpheme and
// word boundaries "+", "_" and "#" dropped, and of a slash pair "a/b" (as
// written / as pronounced) the sound "b" (none when it is empty).
std::vector<std::string> soundSegments(const std::vector<std::string>& segments);
// The sounds as one word, joined without a separator.
std::string joinSegments(const std::vector<std::string>& segments);
// The form's text in the column: Form, Value, or the joined segments.
std::string formText(const Form& form, FormColumn column);

constexpr std::int32_t noForm = -1;

struct LanguageWords {
  std::uint32_t language = 0;
  // Per concept (index into Dataset::concepts): the chosen form's index in
  // Dataset::forms, or noForm.
  std::vector<std::int32_t> chosenForm;
  // Per concept: the chosen form's text, "" with no form.
  std::vector<std::string> words;
  // Per concept: the forms with text beyond the chosen one.
  std::vector<std::uint32_t> synonymsSkipped;
};

// REQUIRES: language < dataset.languages.size().
LanguageWords chooseLanguageWords(const Dataset& dataset, std::uint32_t language,
                                  FormColumn column);
std::uint32_t totalSynonymsSkipped(const LanguageWords& words);

enum class ConceptSelection { shared, all };

// The concepts two languages are compared on, in dataset order: `shared`,
// those both have a word for; `all`, those either has.
// REQUIRES: both chosen from the same dataset.
std::vector<std::uint32_t> pairedConcepts(const LanguageWords& first, const LanguageWords& second,
                                          ConceptSelection selection);

enum class CognateVerdict { yes, no, unknown };

// Whether the experts put the two languages' words for the concept in one
// cognate set: unknown when either has no word or its word no judgement.
CognateVerdict cognateVerdict(const Dataset& dataset, const LanguageWords& first,
                              const LanguageWords& second, std::uint32_t conceptIndex);
std::string_view cognateVerdictName(CognateVerdict verdict);  // "yes", "no", "unknown"

}  // namespace varlune
