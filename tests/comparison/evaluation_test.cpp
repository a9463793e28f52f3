// Models measured against the experts on a dataset small enough to work out
// by hand, with and without its borrowings, and the threads giving one
// outcome whatever their number.
#include "comparison/evaluation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace varlune {
namespace {

// Three languages, four concepts. A and B share c0 to c2 (one word, one
// cognate set each) and differ in c3. C shares no cognate with either, but
// its word for c1, a borrowing, is theirs letter for letter; its c3 has no
// judgement.
Dataset handMadeDataset() {
  Dataset dataset;
  dataset.hasCognateTable = true;
  dataset.hasLoans = true;
  dataset.languages = {{"A", "Aa", ""}, {"B", "Bb", ""}, {"C", "Cc", ""}};
  dataset.concepts = {{"c0", ""}, {"c1", ""}, {"c2", ""}, {"c3", ""}};
  const std::vector<std::vector<std::string>> words = {
      {"pata", "kumi", "sola", "nenu"}, {"pata", "kumi", "sola", "rivo"},
      {"xyxy", "kumi", "wewe", "dodo"}};
  const std::vector<std::vector<std::string>> sets = {
      {"s0", "s1", "s2", "s3"}, {"s0", "s1", "s2", "s4"}, {"s5", "s6", "s7", ""}};
  dataset.formsOfLanguage.assign(3, {});
  for (std::uint32_t language = 0; language < 3; ++language) {
    for (std::uint32_t conceptIndex = 0; conceptIndex < 4; ++conceptIndex) {
      Form form;
      form.id = std::to_string(language) + "-" + std::to_string(conceptIndex);
      form.language = language;
      form.conceptIndex = conceptIndex;
      form.form = words[language][conceptIndex];
      if (!sets[language][conceptIndex].empty())
        form.cognateSets = {sets[language][conceptIndex]};
      form.loan = language == 2 && conceptIndex == 1;
      dataset.formsOfLanguage[language].push_back(static_cast<std::uint32_t>(dataset.forms.size()));
      dataset.forms.push_back(form);
    }
  }
  return dataset;
}

std::vector<ModelSettings> nedAndSpec() {
  ModelSettings ned;
  ned.model = ModelKind::ned;
  return {ned, ModelSettings{}};
}

TEST(Evaluation, FiguresOfTheEditDistanceWorkedOutByHand) {
  const Dataset dataset = handMadeDataset();
  const Evaluation evaluation = evaluateModels(dataset, FormColumn::form, nedAndSpec(), 2);
  ASSERT_EQ(evaluation.models.size(), 4u);  // two models, then both without loans
  EXPECT_EQ(evaluation.models[0].model, "ned");
  EXPECT_EQ(evaluation.models[2].model, "ned without loans");
  EXPECT_EQ(evaluation.models[3].model, "program without loans");

  const ModelFigures& ned = evaluation.models[0];
  EXPECT_EQ(ned.counts.truePositives, 3);
  EXPECT_EQ(ned.counts.falsePositives, 2);  // the borrowed c1 of A-C and B-C
  EXPECT_EQ(ned.counts.falseNegatives, 0);
  EXPECT_EQ(ned.counts.trueNegatives, 5);
  EXPECT_DOUBLE_EQ(ned.precision, 0.6);
  EXPECT_DOUBLE_EQ(ned.recall, 1);
  EXPECT_DOUBLE_EQ(ned.f1, 0.75);
  // Each cognate pair outscores five of the seven others and ties two.
  EXPECT_DOUBLE_EQ(ned.rocAuc, 6.0 / 7);
  EXPECT_DOUBLE_EQ(ned.meanRocAuc, 1);  // only A-B has both kinds
  EXPECT_DOUBLE_EQ(ned.pearson, 1);
  EXPECT_DOUBLE_EQ(ned.spearman, 1);
  EXPECT_DOUBLE_EQ(ned.unrelatedRelatedShare, 2.0 / 8);

  const ModelFigures& nedWithoutLoans = evaluation.models[2];
  EXPECT_EQ(nedWithoutLoans.counts.falsePositives, 0);
  EXPECT_DOUBLE_EQ(nedWithoutLoans.f1, 1);
  EXPECT_DOUBLE_EQ(nedWithoutLoans.rocAuc, 1);
  EXPECT_DOUBLE_EQ(nedWithoutLoans.unrelatedRelatedShare, 0);

  ASSERT_EQ(evaluation.pairs.size(), 3u);
  const LanguagePairFigures& ac = evaluation.pairs[1];
  EXPECT_EQ(ac.first, 0u);
  EXPECT_EQ(ac.second, 2u);
  EXPECT_EQ(ac.sharedMeanings, 4);
  EXPECT_EQ(ac.judgedMeanings, 3);
  EXPECT_EQ(ac.cognatePairs, 0);
  EXPECT_DOUBLE_EQ(ac.expertDistance, 1);
  ASSERT_EQ(ac.models.size(), 2u);
  EXPECT_EQ(ac.models[0].related, 1);
  EXPECT_DOUBLE_EQ(ac.models[0].distance, 0.75);
  EXPECT_TRUE(std::isnan(ac.models[0].rocAuc));
  EXPECT_TRUE(std::isnan(ac.models[0].languagePValue));
  EXPECT_DOUBLE_EQ(evaluation.pairs[0].expertDistance, 0.25);
}

TEST(Evaluation, WithoutBorrowingsMarkedThereAreNoRowsWithoutLoans) {
  // A Loan column that marks nothing, as leeainu's, leaves nothing out.
  Dataset dataset = handMadeDataset();
  for (Form& form : dataset.forms) form.loan = false;
  EXPECT_FALSE(marksBorrowings(dataset));
  EXPECT_EQ(evaluateModels(dataset, FormColumn::form, nedAndSpec(), 1).models.size(), 2u);
}

// Kessler's eight languages: the models rank and judge as measured on the
// development data (docs/models.md), within a margin that a change of the
// pairings leaves alone.
TEST(Evaluation, KesslersLanguagesAreToldApartByTheSoundsModel) {
  Dataset dataset;
  DatasetError error;
  ASSERT_TRUE(readDataset(std::string(VARLUNE_SOURCE_DIR) + "/tests/data/kessler", dataset, &error));
  std::vector<ModelSettings> models(3);
  models[1].model = ModelKind::calibrated;
  models[2].model = ModelKind::sounds;
  for (ModelSettings& settings : models) settings.permutations = 50;
  const Evaluation evaluation =
      evaluateModels(dataset, FormColumn::segments, models, languagePairThreads());
  ASSERT_EQ(evaluation.models.size(), 6u);
  const ModelFigures& program = evaluation.models[0];
  const ModelFigures& calibrated = evaluation.models[1];
  const ModelFigures& sounds = evaluation.models[2];
  EXPECT_EQ(evaluation.models[5].model, "sounds without loans");
  EXPECT_GT(calibrated.rocAuc, program.rocAuc);
  EXPECT_GT(sounds.rocAuc, 0.9);
  EXPECT_GT(sounds.f1, 0.6);
  EXPECT_LT(sounds.unrelatedRelatedShare, 0.01);
  EXPECT_GT(program.unrelatedRelatedShare, 0.05);
  // German and English, German's first pair after Albanian's seven and
  // Latin's six, are related beyond any of the 50 pairings.
  ASSERT_EQ(evaluation.pairs.size(), 28u);
  const LanguagePairFigures& englishGerman = evaluation.pairs[13];
  EXPECT_EQ(dataset.languages[englishGerman.first].id, "German");
  EXPECT_EQ(dataset.languages[englishGerman.second].id, "English");
  EXPECT_DOUBLE_EQ(englishGerman.models[2].languagePValue, 1.0 / 51);
  EXPECT_TRUE(std::isnan(englishGerman.models[0].languagePValue));
}

TEST(EvaluationThreads, AnyNumberOfThreadsJudgesAlike) {
  const Dataset dataset = handMadeDataset();
  std::vector<ComparedLanguage> languages;
  for (std::uint32_t k = 0; k < 3; ++k)
    languages.push_back(comparedLanguageOf(dataset, k, FormColumn::form));
  const auto once = judgeLanguagePairs(dataset, languages, nedAndSpec(), 1);
  for (int threads : {2, 3, 8}) {
    const auto again = judgeLanguagePairs(dataset, languages, nedAndSpec(), threads);
    ASSERT_EQ(again.size(), once.size());
    for (std::size_t pair = 0; pair < once.size(); ++pair) {
      for (std::size_t model = 0; model < 2; ++model) {
        const auto& a = once[pair].verdicts[model].pairs;
        const auto& b = again[pair].verdicts[model].pairs;
        ASSERT_EQ(a.size(), b.size());
        for (std::size_t k = 0; k < a.size(); ++k) EXPECT_EQ(a[k].score, b[k].score);
      }
    }
  }
}

}  // namespace
}  // namespace varlune
