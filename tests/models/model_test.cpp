// The models on runs of real lists: `program` says of every pair what the pair
// browser shows for it, in either pass and under any minimum match; `ned`
// follows the edit distance of the same letters.
#include "models/model.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "flow/run.h"
#include "wordlists/wordlist.h"
#include "support/run_fixture.h"

namespace varlune {
namespace {

using testing::browseWithKeys;
using testing::rowContaining;
using testing::trimmedRow;

varlune::Run exampleRun(const std::string& first, const std::string& second) {
  varlune::Run run;
  Stop stop;
  const std::string folder = std::string(VARLUNE_SOURCE_DIR) + "/examples/";
  EXPECT_TRUE(prepareRun(folder + first, folder + second, run.prepared, stop)) << stop.place;
  return run;
}

// The verdict line the browser shows for the pair, pass and minimum match.
std::string shownVerdict(varlune::Run& run, int passNumber, int pair) {
  std::string keys = "J";  // built in place: GCC 12 warns falsely on "J" + a string
  keys += std::to_string(pair);
  keys += '\r';
  const auto outcome = browseWithKeys(run, passNumber, keys);
  const int pairLine = rowContaining(outcome.console.screen, "(word pair #");
  return trimmedRow(outcome.console.screen, pairLine + 1);
}

TEST(Models, SpecGivesEveryPairThePairBrowsersVerdict) {
  varlune::Run run = exampleRun("dutch.txt", "english.txt");
  ModelWork work;
  for (int passNumber : {1, 2}) {
    for (int minimumMatch : {50, 30}) {
      ModelSettings settings;
      settings.passNumber = passNumber;
      settings.minimumMatch = minimumMatch;
      LanguagePairVerdicts verdicts;
      judgeWordPairs(run.prepared, settings, work, verdicts);
      ASSERT_EQ(verdicts.pairs.size(), static_cast<std::size_t>(wordPairCount(run.prepared)));
      run.minimumMatch = minimumMatch;
      int related = 0;
      for (int pair = 1; pair <= wordPairCount(run.prepared); pair += 7) {
        const WordPairVerdict& verdict = verdicts.pairs[static_cast<std::size_t>(pair - 1)];
        const int relatedness = static_cast<int>(verdict.score);
        EXPECT_EQ(shownVerdict(run, passNumber, pair), verdictSentence(relatedness) + ".")
            << "pass " << passNumber << ", minimum " << minimumMatch << ", pair " << pair;
        EXPECT_EQ(verdict.related, relatedness > 10);
        EXPECT_DOUBLE_EQ(verdict.distance, (100.0 - relatedness) / 200);
        EXPECT_TRUE(std::isnan(verdict.pValue));
      }
      for (const WordPairVerdict& verdict : verdicts.pairs) related += verdict.related;
      EXPECT_EQ(verdicts.relatedCount, related);
      EXPECT_GT(related, 0);
    }
  }
}

TEST(Models, NedJudgesByTheEditDistanceOfTheLetters) {
  varlune::Run run = exampleRun("tiny-a.txt", "tiny-b.txt");
  ModelSettings settings;
  settings.model = ModelKind::ned;
  ModelWork work;
  LanguagePairVerdicts verdicts;
  judgeWordPairs(run.prepared, settings, work, verdicts);
  // acqua/agua 2 of 5; mano/mano 0; notte/noche 2 of 5; fuoco/fuego 2 of 5;
  // pane/pan 1 of 4; otto/ocho 2 of 4; latte/leche 3 of 5; occhio/ojo 4 of 6.
  const std::vector<double> distances = {0.4, 0, 0.4, 0.4, 0.25, 0.5, 0.6, 4.0 / 6};
  ASSERT_EQ(verdicts.pairs.size(), distances.size());
  for (std::size_t k = 0; k < distances.size(); ++k) {
    EXPECT_DOUBLE_EQ(verdicts.pairs[k].distance, distances[k]) << k;
    EXPECT_DOUBLE_EQ(verdicts.pairs[k].score, 1 - distances[k]);
    EXPECT_EQ(verdicts.pairs[k].related, distances[k] <= 0.5);
  }
  EXPECT_EQ(verdicts.relatedCount, 6);
  EXPECT_DOUBLE_EQ(verdicts.languageDistance, 1 - 6.0 / 8);  // the share not related
}

// The Dutch and English examples, and the same English words given to
// other Dutch meanings: related lists and lists unrelated by construction.
struct ExampleLists {
  varlune::Run related;
  varlune::Run shifted;
};

ExampleLists exampleLists() {
  ExampleLists lists;
  lists.related = exampleRun("dutch.txt", "english.txt");
  Stop stop;
  WordList english = lists.related.prepared.secondList;
  WordList dutch = lists.related.prepared.firstList;
  // English shifted by a third of the list against the Dutch.
  WordList shifted = newWordList();
  shifted.encoding = english.encoding;
  const int count = wordCount(english);
  for (int k = 1; k <= count; ++k) appendWord(shifted, wordAt(english, (k + count / 3 - 1) % count + 1));
  EXPECT_TRUE(prepareRunFromLists(dutch, shifted, lists.shifted.prepared, stop));
  return lists;
}

ModelSettings calibratedSettings(ModelKind kind, int threads = 1) {
  ModelSettings settings;
  settings.model = kind;
  settings.permutations = 60;
  settings.threads = threads;
  return settings;
}

TEST(Models, CalibratedModelsReadEachPairAgainstShuffledPairings) {
  ExampleLists lists = exampleLists();
  ModelWork work;
  for (ModelKind kind : {ModelKind::calibrated, ModelKind::sounds}) {
    const ModelSettings settings = calibratedSettings(kind);
    LanguagePairVerdicts related;
    judgeWordPairs(lists.related.prepared, settings, work, related);
    LanguagePairVerdicts shifted;
    judgeWordPairs(lists.shifted.prepared, settings, work, shifted);
    const double leastP = 1.0 / (1 + 60.0 * wordPairCount(lists.related.prepared));
    for (const LanguagePairVerdicts* verdicts : {&related, &shifted}) {
      for (const WordPairVerdict& verdict : verdicts->pairs) {
        ASSERT_GE(verdict.pValue, leastP);
        ASSERT_LE(verdict.pValue, 1.0);
        EXPECT_EQ(verdict.related, verdict.distance < settings.alpha);
        EXPECT_DOUBLE_EQ(verdict.score, 1 - verdict.distance);
        if (kind == ModelKind::calibrated) {
          EXPECT_DOUBLE_EQ(verdict.distance, verdict.pValue);
        }
      }
    }
    // Kessler's test: the least p 60 pairings give for the related lists,
    // far from it for the shifted ones; which are judged related far less.
    EXPECT_DOUBLE_EQ(related.languagePValue, 1.0 / 61) << modelName(kind);
    EXPECT_GT(shifted.languagePValue, 0.01) << modelName(kind);
    EXPECT_GT(related.relatedCount, 2 * shifted.relatedCount + 5) << modelName(kind);
    if (kind == ModelKind::sounds) {
      // The related lists are some way beyond chance, the shifted ones hardly
      // if at all.
      EXPECT_LT(related.languageDistance, 0.8);
      EXPECT_GT(related.languageDistance, 0.1);
      EXPECT_GT(shifted.languageDistance, 0.95);
    } else {  // the share not judged related, as the program's matrix has it
      const double pairs = static_cast<double>(related.pairs.size());
      EXPECT_DOUBLE_EQ(related.languageDistance, 1 - related.relatedCount / pairs);
      EXPECT_DOUBLE_EQ(shifted.languageDistance, 1 - shifted.relatedCount / pairs);
    }
  }
}

TEST(Models, WithFewerThanTwoPairsACalibratedModelGivesNoP) {
  varlune::Run run;
  Stop stop;
  WordList one = newWordList();
  appendWord(one, "water");
  ASSERT_TRUE(prepareRunFromLists(one, one, run.prepared, stop));
  ModelWork work;
  for (ModelKind kind : {ModelKind::calibrated, ModelKind::sounds}) {
    LanguagePairVerdicts verdicts;
    judgeWordPairs(run.prepared, calibratedSettings(kind), work, verdicts);
    ASSERT_EQ(verdicts.pairs.size(), 1u);
    EXPECT_TRUE(std::isnan(verdicts.pairs[0].pValue));
    EXPECT_FALSE(verdicts.pairs[0].related);
    EXPECT_TRUE(std::isnan(verdicts.languagePValue));
    EXPECT_DOUBLE_EQ(verdicts.languageDistance, 1.0);
  }
}

TEST(CalibratedModelThreads, AnyNumberOfThreadsGivesTheSameVerdicts) {
  ExampleLists lists = exampleLists();
  for (ModelKind kind : {ModelKind::calibrated, ModelKind::sounds}) {
    ModelWork work;
    LanguagePairVerdicts once;
    judgeWordPairs(lists.related.prepared, calibratedSettings(kind, 1), work, once);
    for (int threads : {2, 5}) {
      ModelWork threaded;
      LanguagePairVerdicts again;
      judgeWordPairs(lists.related.prepared, calibratedSettings(kind, threads), threaded, again);
      ASSERT_EQ(again.pairs.size(), once.pairs.size());
      for (std::size_t k = 0; k < once.pairs.size(); ++k) {
        EXPECT_EQ(again.pairs[k].pValue, once.pairs[k].pValue);
        EXPECT_EQ(again.pairs[k].related, once.pairs[k].related);
      }
      EXPECT_EQ(again.languagePValue, once.languagePValue);
      EXPECT_EQ(again.languageDistance, once.languageDistance);
    }
    // Another seed draws other pairings.
    ModelSettings otherSeed = calibratedSettings(kind, 2);
    otherSeed.seed = 99;
    LanguagePairVerdicts other;
    judgeWordPairs(lists.related.prepared, otherSeed, work, other);
    int differ = 0;
    for (std::size_t k = 0; k < once.pairs.size(); ++k) differ += other.pairs[k].pValue != once.pairs[k].pValue;
    EXPECT_GT(differ, 0);
  }
}

TEST(Models, NamesReadBack) {
  for (ModelKind kind : allModels()) {
    ModelKind read = ModelKind::program;
    ASSERT_TRUE(parseModelName(modelName(kind), read));
    EXPECT_EQ(read, kind);
  }
  ModelKind unchanged = ModelKind::ned;
  EXPECT_FALSE(parseModelName("Spec", unchanged));
  EXPECT_FALSE(parseModelName("", unchanged));
  EXPECT_EQ(unchanged, ModelKind::ned);
  ModelSettings firstPass;
  firstPass.passNumber = 1;
  EXPECT_EQ(modelLabel(firstPass), "program pass 1");
  EXPECT_EQ(modelLabel(ModelSettings{}), "program");
  firstPass.model = ModelKind::ned;
  EXPECT_EQ(modelLabel(firstPass), "ned");
}

}  // namespace
}  // namespace varlune
