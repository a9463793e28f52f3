// Choosing each language's word per concept: the first form with text in the
// chosen column, synonyms counted, the concepts two languages share, and the
// experts' cognate verdict on a pair.
#include "cldf/word_choice.h"

#include <gtest/gtest.h>

namespace varlune {
namespace {

Form formOf(std::uint32_t language, std::uint32_t conceptIndex, std::string text,
            std::vector<std::string> segments = {}, std::vector<std::string> sets = {}) {
  Form form;
  form.id = std::to_string(language) + "-" + std::to_string(conceptIndex) + "-" + text;
  form.language = language;
  form.conceptIndex = conceptIndex;
  form.form = text;
  form.value = text.empty() ? "" : "(" + text + ")";
  form.segments = std::move(segments);
  form.cognateSets = std::move(sets);
  return form;
}

// Two languages, four concepts. Language 0: concept 0 has an empty form
// before its word and a synonym after it; concept 2 only an empty form.
// Language 1 lacks concept 1.
Dataset smallDataset() {
  Dataset dataset;
  dataset.hasValues = true;
  dataset.hasSegments = true;
  dataset.languages = {{"a", "Alpha", ""}, {"b", "Beta", ""}};
  dataset.concepts = {{"c0", ""}, {"c1", ""}, {"c2", ""}, {"c3", ""}};
  dataset.forms = {formOf(0, 0, ""),
                   formOf(0, 0, "wata", {"w", "a/ä", "+", "t", "a"}, {"s1"}),
                   formOf(1, 0, "vata", {}, {"s1"}),
                   formOf(0, 0, "aqua", {}, {"s2"}),
                   formOf(0, 1, "fire"),
                   formOf(0, 2, ""),
                   formOf(1, 2, "sun", {}, {"s3"}),
                   formOf(0, 3, "x", {}, {"s4"}),
                   formOf(1, 3, "y", {}, {"s5", "s4"})};
  dataset.formsOfLanguage = {{0, 1, 3, 4, 5, 7}, {2, 6, 8}};
  return dataset;
}

TEST(WordChoice, SegmentsJoinAsTheSounds) {
  const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
      {{"k", "u", "a", "n", "i", "+", "u", "t", "á/a", "r"}, "kuaniutar"},
      {{"ts", "i", "ʔ", "o", "k", "áy/ai"}, "tsiʔokai"},
      {{"+"}, ""},
      {{}, ""},
      {{"a/"}, ""},  // a written letter that stands for no sound
      {{"p", "_", "a", "#", "t", "+"}, "pat"},  // word and morpheme boundaries
  };
  for (const auto& [segments, word] : cases) EXPECT_EQ(joinSegments(segments), word);
}

TEST(WordChoice, SoundSegmentsKeepOneEntryPerSound) {
  EXPECT_EQ(soundSegments({"pʰ", "+", "tʃ", "áy/ai", "_", "⁵⁵", "a/", "#", "/o"}),
            (std::vector<std::string>{"pʰ", "tʃ", "ai", "⁵⁵", "o"}));
  EXPECT_TRUE(soundSegments({"+", "_"}).empty());
}

TEST(WordChoice, FirstFormWithTextIsTheWordAndTheRestAreSynonyms) {
  const Dataset dataset = smallDataset();
  const LanguageWords words = chooseLanguageWords(dataset, 0, FormColumn::form);
  EXPECT_EQ(words.words, (std::vector<std::string>{"wata", "fire", "", "x"}));
  EXPECT_EQ(words.chosenForm, (std::vector<std::int32_t>{1, 4, noForm, 7}));
  EXPECT_EQ(words.synonymsSkipped, (std::vector<std::uint32_t>{1, 0, 0, 0}));
  EXPECT_EQ(totalSynonymsSkipped(words), 1u);
  // Another column decides anew which forms have text.
  const LanguageWords sounds = chooseLanguageWords(dataset, 0, FormColumn::segments);
  EXPECT_EQ(sounds.words, (std::vector<std::string>{"wäta", "", "", ""}));
  EXPECT_EQ(sounds.synonymsSkipped, (std::vector<std::uint32_t>{0, 0, 0, 0}));
  EXPECT_EQ(chooseLanguageWords(dataset, 0, FormColumn::value).words[0], "(wata)");
}

TEST(WordChoice, ConceptsComparedAndTheirCognateVerdicts) {
  const Dataset dataset = smallDataset();
  const LanguageWords first = chooseLanguageWords(dataset, 0, FormColumn::form);
  const LanguageWords second = chooseLanguageWords(dataset, 1, FormColumn::form);
  EXPECT_EQ(pairedConcepts(first, second, ConceptSelection::shared),
            (std::vector<std::uint32_t>{0, 3}));
  EXPECT_EQ(pairedConcepts(first, second, ConceptSelection::all),
            (std::vector<std::uint32_t>{0, 1, 2, 3}));
  EXPECT_EQ(cognateVerdict(dataset, first, second, 0), CognateVerdict::yes);
  EXPECT_EQ(cognateVerdict(dataset, first, second, 1), CognateVerdict::unknown);  // b has none
  EXPECT_EQ(cognateVerdict(dataset, first, second, 2), CognateVerdict::unknown);  // a's is empty
  EXPECT_EQ(cognateVerdict(dataset, first, second, 3), CognateVerdict::yes);  // s4 in both
  // The synonym's set does not count: only the chosen word is judged.
  Dataset other = dataset;
  other.forms[1].cognateSets = {"s9"};
  EXPECT_EQ(cognateVerdict(other, first, second, 0), CognateVerdict::no);
  other.forms[2].cognateSets = {};
  EXPECT_EQ(cognateVerdict(other, first, second, 0), CognateVerdict::unknown);
}

TEST(WordChoice, ColumnNames) {
  for (FormColumn column : {FormColumn::form, FormColumn::segments, FormColumn::value}) {
    FormColumn parsed = FormColumn::form;
    ASSERT_TRUE(parseFormColumn(formColumnName(column), parsed));
    EXPECT_EQ(parsed, column);
  }
  FormColumn parsed = FormColumn::form;
  EXPECT_FALSE(parseFormColumn("Form", parsed));
  Dataset formsOnly;
  EXPECT_TRUE(datasetHasColumn(formsOnly, FormColumn::form));
  EXPECT_FALSE(datasetHasColumn(formsOnly, FormColumn::segments));
  EXPECT_FALSE(datasetHasColumn(formsOnly, FormColumn::value));
}

}  // namespace
}  // namespace varlune
