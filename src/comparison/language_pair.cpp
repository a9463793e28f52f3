/*
 * Prepares two languages of a dataset for comparison: picks the concepts they share, attaches what
 * the experts say of each, and builds the two word lists a run is made from. The concept list ties
 * it together: expert entries and both languages' words follow its order, so one position is one
 * meaning throughout. Words go in as sound segments or as plain text lines, depending on the
 * column chosen.
 */
#include "comparison/language_pair.h"

#include <algorithm>
#include <utility>

#include "passes/letter_run.h"
#include "wordlists/builder.h"
#include "wordlists/letter_list.h"

namespace varlune {

namespace {

bool isControlByte(char byte) {
  // Plain char may be signed, and the bytes of non-ASCII UTF-8 letters would then be negative and
  // pass for control bytes below 32.
  const auto value = static_cast<unsigned char>(byte);
  return value < 32 || value == 127;
}

const Language& languageOf(const Dataset& dataset, const ComparedLanguage& language) {
  return dataset.languages[language.language];
}

std::string titleOf(const Language& language) {
  return language.name.empty() ? language.id : language.name;
}

// The stored index is used unchecked, so call this only for a concept the language has a word for,
// as the shared concepts are meant to ensure.
const Form& chosenForm(const Dataset& dataset, const ComparedLanguage& language,
                       std::uint32_t conceptIndex) {
  return dataset.forms[static_cast<std::size_t>(language.words.chosenForm[conceptIndex])];
}

// One borrowed word of the two is enough, since the likeness may then come from the loan and not
// from common descent.
bool borrowedPair(const Dataset& dataset, const ComparedLanguage& first,
                  const ComparedLanguage& second, std::uint32_t conceptIndex) {
  return chosenForm(dataset, first, conceptIndex).loan ||
         chosenForm(dataset, second, conceptIndex).loan;
}

bool buildLetterListOf(const Dataset& dataset, const ComparedLanguage& language,
                       const std::vector<std::uint32_t>& concepts, LetterList& list,
                       Stop& stop) {
  // One entry per concept, in the order given and with none skipped; a gap in one language would
  // set its later words against the wrong meanings in the other.
  std::vector<WordOfLetters> words;
  words.reserve(concepts.size());
  for (std::uint32_t conceptIndex : concepts)
    words.push_back(soundSegments(chosenForm(dataset, language, conceptIndex).segments));
  const Language& named = languageOf(dataset, language);
  return buildLetterList(named.id, titleOf(named), words, list, stop);
}

bool buildWordListOf(const Dataset& dataset, const ComparedLanguage& language,
                     const std::vector<std::uint32_t>& concepts, WordList& list, Stop& stop) {
  std::vector<std::string> lines;
  lines.reserve(concepts.size());
  for (std::uint32_t conceptIndex : concepts)
    lines.push_back(listWordLine(language.words.words[conceptIndex]));
  const Language& named = languageOf(dataset, language);
  return buildWordList(named.id, titleOf(named), lines, list, stop);
}

}  // namespace

FormColumn defaultFormColumn(const Dataset& dataset) {
  return dataset.hasSegments ? FormColumn::segments : FormColumn::form;
}

// Each control byte becomes one space, so a word holding a line break or a tab stays a single line
// and keeps its length in bytes: "a", tab, "b" turns into "a b".
std::string listWordLine(std::string_view word) {
  std::string line(word);
  std::replace_if(line.begin(), line.end(), isControlByte, ' ');
  return line;
}

ComparedLanguage comparedLanguageOf(const Dataset& dataset, std::uint32_t language,
                                    FormColumn column) {
  return {language, column, chooseLanguageWords(dataset, language, column)};
}

LanguagePairWords languagePairWords(const Dataset& dataset, const ComparedLanguage& first,
                                    const ComparedLanguage& second) {
  LanguagePairWords pair;
  pair.concepts = pairedConcepts(first.words, second.words, ConceptSelection::shared);
  pair.experts.reserve(pair.concepts.size());
  // Exactly one expert entry is added per concept, also when the verdict is unknown, so the two
  // lists keep the same length.
  for (std::uint32_t conceptIndex : pair.concepts) {
    pair.experts.push_back({cognateVerdict(dataset, first.words, second.words, conceptIndex),
                            borrowedPair(dataset, first, second, conceptIndex)});
  }
  return pair;
}

bool marksBorrowings(const Dataset& dataset) {
  return std::any_of(dataset.forms.begin(), dataset.forms.end(),
                     [](const Form& form) { return form.loan; });
}

// Concepts and expert entries are dropped together and the rest keep their order, so they still
// match by position. If every pair is borrowed the result is empty.
LanguagePairWords withoutBorrowings(const LanguagePairWords& words) {
  LanguagePairWords kept;
  for (std::size_t k = 0; k < words.concepts.size(); ++k) {
    if (words.experts[k].borrowed) continue;
    kept.concepts.push_back(words.concepts[k]);
    kept.experts.push_back(words.experts[k]);
  }
  return kept;
}

bool prepareLanguagePairRun(const Dataset& dataset, const ComparedLanguage& first,
                            const ComparedLanguage& second, const LanguagePairWords& words,
                            PreparedRun& run, Stop& stop) {
  run.firstFileName = languageOf(dataset, first).id;
  run.secondFileName = languageOf(dataset, second).id;
  // The first language's column decides for both, so the two must have been chosen with the same
  // column.
  if (first.column == FormColumn::segments) {
    LetterList firstList;
    LetterList secondList;
    // The chain stops at the first step that fails, so a run is prepared only from two complete
    // lists, and stop is left as the failing step set it.
    return buildLetterListOf(dataset, first, words.concepts, firstList, stop) &&
           buildLetterListOf(dataset, second, words.concepts, secondList, stop) &&
           prepareRunFromLetterLists(std::move(firstList), std::move(secondList), run, stop);
  }
  WordList firstList;
  WordList secondList;
  return buildWordListOf(dataset, first, words.concepts, firstList, stop) &&
         buildWordListOf(dataset, second, words.concepts, secondList, stop) &&
         prepareRunFromLists(std::move(firstList), std::move(secondList), run, stop);
}

}  // namespace varlune
