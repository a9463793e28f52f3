// One language pair of the matrix against the interactive program: the
// lists that `lists --concepts shared` writes for the two languages (with
// segments the pair's run of segments that `browse` starts the program on),
// loaded and computed as the program does, give the same relatedness for
// every word pair, hence the same counts and distance.
#include "tools/cldf/matrix_pair.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "align/verdict.h"
#include "browser/browser.h"
#include "comparison/language_pair.h"
#include "passes/passes.h"
#include "passes/prepared_run.h"
#include "support/run_fixture.h"
#include "support/temp_files.h"
#include "tools/cldf/lists_command.h"
#include "console/whole_files.h"

namespace varlune {
namespace {

const std::string leeainu = std::string(VARLUNE_SOURCE_DIR) + "/tests/data/leeainu";

// What the program computes for the two list files: the lists loaded and
// both passes computed as the driver does, then every pair aligned and judged
// as the browser of the pass shows it, with the verdict on its screen.
struct ProgramPair {
  int relatedness = 0;
  std::vector<std::string> screen;
};

std::vector<ProgramPair> programPairsOfRun(PreparedRun& run, const MatrixSettings& settings) {
  computeFirstPass(run);
  if (settings.passNumber == 2) computeSecondPass(run, settings.minimumMatch);
  const BrowsedPass pass = browsedPassOf(run, settings.passNumber);
  AlignmentWork work = newAlignmentWork();
  PairView view;
  std::vector<ProgramPair> pairs;
  for (int pair = 1; pair <= browsedPairCount(pass); ++pair) {
    view.currentPair = pair;
    alignShownPair(pass, settings.minimumMatch, work, view);
    ScreenModel screen;
    drawPairScreen(screen, pass, settings.minimumMatch, view);
    pairs.push_back({relatednessOf(view.alignment), testing::allRows(screen)});
  }
  return pairs;
}

std::vector<ProgramPair> programPairs(const std::string& firstFile,
                                      const std::string& secondFile,
                                      const MatrixSettings& settings) {
  PreparedRun run;
  Stop stop;
  EXPECT_TRUE(prepareRun(firstFile, secondFile, run, stop)) << stop.place;
  return programPairsOfRun(run, settings);
}

// With segments the program is started on the pair's run of segments, one
// segment one letter, as `browse` starts it.
std::vector<ProgramPair> segmentPairs(const Dataset& dataset, std::uint32_t first,
                                      std::uint32_t second, const MatrixSettings& settings) {
  const ComparedLanguage one = comparedLanguageOf(dataset, first, FormColumn::segments);
  const ComparedLanguage two = comparedLanguageOf(dataset, second, FormColumn::segments);
  PreparedRun run;
  Stop stop;
  EXPECT_TRUE(prepareLanguagePairRun(dataset, one, two, languagePairWords(dataset, one, two),
                                     run, stop))
      << stop.place;
  return programPairsOfRun(run, settings);
}

bool screenHolds(const std::vector<std::string>& rows, const std::string& text) {
  for (const std::string& row : rows) {
    if (row.find(text) != std::string::npos) return true;
  }
  return false;
}

// The two lists as `lists` writes them, into the folder.
std::vector<std::string> writtenLists(const Dataset& dataset, std::uint32_t first,
                                      std::uint32_t second, FormColumn column,
                                      const std::string& folder) {
  ListsRequest request;
  request.firstLanguage = first;
  request.secondLanguage = second;
  request.column = column;
  request.concepts = ConceptSelection::shared;
  request.outputFolder = folder;
  ListsOutcome outcome;
  std::string err;
  EXPECT_TRUE(makeLists(dataset, request, outcome, &err)) << err;
  EXPECT_TRUE(writeOutputFiles(outcome.files, {}, &err)) << err;
  return {outcome.files.at(0).path, outcome.files.at(1).path};
}

struct PairSettings {
  FormColumn column;
  MatrixSettings settings;
};

TEST(MatrixPair, EachLeeainuPairAsTheProgramComparesItsWrittenLists) {
  Dataset dataset;
  DatasetError error;
  ASSERT_TRUE(readDataset(leeainu, dataset, &error)) << describeDatasetError(error);
  ASSERT_EQ(dataset.languages.size(), 3u);
  const std::vector<PairSettings> cases = {{FormColumn::form, {2, 50}},
                                           {FormColumn::form, {1, 50}},
                                           {FormColumn::segments, {2, 30}},
                                           {FormColumn::value, {1, 65}}};
  MatrixPairWork work;
  for (const PairSettings& pairSettings : cases) {
    // Known once, as the matrix knows them (matrix_known_test.cpp checks
    // that building each pair's lists gives the same).
    const std::vector<MatrixLanguage> languages =
        matrixLanguagesOf(dataset, {0, 1, 2}, pairSettings.column);
    for (std::uint32_t first = 0; first < 3; ++first) {
      for (std::uint32_t second = first + 1; second < 3; ++second) {
        SCOPED_TRACE(dataset.languages[first].id + " and " + dataset.languages[second].id +
                     ", " + std::string(formColumnName(pairSettings.column)) + ", pass " +
                     std::to_string(pairSettings.settings.passNumber));
        const testing::TempDirectory scratch;
        const std::vector<std::string> files =
            writtenLists(dataset, first, second, pairSettings.column, scratch.path.string());
        const std::vector<ProgramPair> program =
            pairSettings.column == FormColumn::segments
                ? segmentPairs(dataset, first, second, pairSettings.settings)
                : programPairs(files[0], files[1], pairSettings.settings);
        const PairComparison matrix = compareLanguagePair(
            dataset, languages[first], languages[second], pairSettings.settings, work);
        ASSERT_EQ(matrix.error, "");
        ASSERT_GT(program.size(), 150u);
        ASSERT_EQ(matrix.relatedness.size(), program.size());
        for (std::size_t pair = 0; pair < program.size(); ++pair) {
          EXPECT_EQ(matrix.relatedness[pair], program[pair].relatedness) << "pair " << pair + 1;
          EXPECT_TRUE(screenHolds(program[pair].screen,
                                  verdictSentence(matrix.relatedness[pair]) + "."))
              << "pair " << pair + 1;
        }
        const auto related =
            std::count_if(program.begin(), program.end(),
                          [](const ProgramPair& pair) { return pair.relatedness > 10; });
        EXPECT_EQ(matrix.counts.sharedMeanings, static_cast<int>(program.size()));
        EXPECT_EQ(matrix.counts.related, related);
        EXPECT_DOUBLE_EQ(*programDistance(matrix.counts),
                         1.0 - static_cast<double>(related) / static_cast<double>(program.size()));
      }
    }
  }
}

// Under a calibrated model the pair's distance is the model's own, as the
// model gives it for the same run; under program there is none beside the counts.
TEST(MatrixPair, ACalibratedModelGivesItsOwnDistance) {
  Dataset dataset;
  DatasetError error;
  ASSERT_TRUE(readDataset(leeainu, dataset, &error)) << describeDatasetError(error);
  const MatrixLanguage yakumo = matrixLanguageOf(dataset, 0, FormColumn::segments);
  const MatrixLanguage kushiro = matrixLanguageOf(dataset, 1, FormColumn::segments);
  MatrixSettings settings;
  settings.model = ModelKind::sounds;
  settings.permutations = 20;
  MatrixPairWork work;
  const PairComparison matrix = compareLanguagePair(dataset, yakumo, kushiro, settings, work);
  ASSERT_TRUE(matrix.modelDistance.has_value());
  const ComparedLanguage first = comparedLanguageOf(dataset, 0, FormColumn::segments);
  const ComparedLanguage second = comparedLanguageOf(dataset, 1, FormColumn::segments);
  PreparedRun run;
  Stop stop;
  ASSERT_TRUE(prepareLanguagePairRun(dataset, first, second,
                                     languagePairWords(dataset, first, second), run, stop));
  ModelWork model;
  LanguagePairVerdicts verdicts;
  judgeWordPairs(run, modelSettingsOf(settings), model, verdicts);
  EXPECT_EQ(*matrix.modelDistance, verdicts.languageDistance);
  EXPECT_LT(*matrix.modelDistance, 0.5);  // close dialects
  settings.model = ModelKind::program;
  EXPECT_FALSE(compareLanguagePair(dataset, yakumo, kushiro, settings, work).modelDistance);
}

TEST(MatrixPair, SharedListsHoldTheWordsBothLanguagesHaveInConceptOrder) {
  Dataset dataset;
  DatasetError error;
  ASSERT_TRUE(readDataset(leeainu, dataset, &error)) << describeDatasetError(error);
  const MatrixLanguage yakumo = matrixLanguageOf(dataset, 0, FormColumn::form);
  const MatrixLanguage kushiro = matrixLanguageOf(dataset, 1, FormColumn::form);
  const SharedLists lists = sharedListsOf(yakumo, kushiro);
  ASSERT_EQ(lists.concepts.size(), 195u);
  ASSERT_EQ(lists.first.words.size(), 195u);
  ASSERT_EQ(lists.second.words.size(), 195u);
  EXPECT_TRUE(std::is_sorted(lists.concepts.begin(), lists.concepts.end()));
  // Concept 1 is "I": ku'ani in both.
  EXPECT_EQ(lists.first.words.front(), "ku'ani");
  EXPECT_EQ(lists.first.title, "Yakumo");
}

}  // namespace
}  // namespace varlune
