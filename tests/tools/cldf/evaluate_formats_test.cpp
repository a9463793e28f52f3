// What evaluate writes, on figures made by hand: the two tables of TSV with
// an empty line between, the p columns of the calibrated models only, an
// empty cell or "n/a" for what cannot be computed, and cells that cannot
// break a row (a tab quoted in TSV, a bar escaped in Markdown).
#include "tools/cldf/evaluate_formats.h"

#include <gtest/gtest.h>

#include <cmath>

#include "support/temp_files.h"

namespace varlune {
namespace {

// Stands for a figure that cannot be computed. NaN is unequal even to itself, so the tests compare
// the written text and not the numbers.
const double none = std::nan("");

// The three arguments both writers take, kept together. The settings in models and the models of
// each language pair run in parallel, so their order must match.
struct Figures {
  Dataset dataset;
  std::vector<ModelSettings> models;
  Evaluation evaluation;
};

// Builds two models and one language pair. With loans, each model gets a second row of figures,
// while the settings and the pair's models stay at two.
Figures handMade(bool withLoans) {
  Figures figures;
  // One name holds the bar that separates Markdown cells, the other the tab that separates TSV
  // cells, so each format meets a character that could break its row.
  figures.dataset.languages = {{"a|b", "", ""}, {"c\td", "", ""}};
  figures.models.resize(2);
  figures.models[1].model = ModelKind::calibrated;
  // The values follow the order of the table's columns, from precision to the last share. The
  // third is F1: 2 × 0.5 × 0.25 / 0.75 = 1/3.
  ModelFigures program{"program", {}, 0.5, 0.25, 1.0 / 3, 0.75, 0.75, none, none, 0.125};
  ModelFigures calibrated{"calibrated", {}, 1, 0.5, 2.0 / 3, 0.875, 0.875, none, none, none};
  figures.evaluation.models = {program, calibrated};
  if (withLoans) {
    program.model += " without loans";
    calibrated.model += " without loans";
    // Added after both plain rows, so the table lists all models with loans first and then all
    // without.
    figures.evaluation.models.push_back(program);
    figures.evaluation.models.push_back(calibrated);
  }
  LanguagePairFigures pair;
  pair.first = 0;
  pair.second = 1;
  pair.sharedMeanings = 4;
  pair.judgedMeanings = 3;
  pair.cognatePairs = 1;
  pair.expertDistance = 2.0 / 3;
  pair.models = {{.related = 2, .distance = 0.5, .languagePValue = none,
                  .languagePValueWithoutLoans = none, .rocAuc = 0.75},
                 {.related = 1, .distance = 0.75, .languagePValue = 0.0123456,
                  .languagePValueWithoutLoans = 0.5, .rocAuc = 0.875}};
  figures.evaluation.pairs = {pair};
  return figures;
}

TEST(EvaluateFormats, TsvIsTheModelsTableAnEmptyLineAndThePairsTable) {
  const Figures figures = handMade(true);
  const std::string tsv = evaluationTsv(figures.dataset, figures.models, figures.evaluation);
  // Most figures have four decimals, but p-values are written to four significant digits without
  // trailing zeros: 0.0123456 becomes 0.01235 and 0.5 stays 0.5.
  EXPECT_EQ(testing::textLines(tsv),
            (std::vector<std::string>{
                "model\tprecision\trecall\tf1\troc_auc\tmean_roc_auc\tpearson\tspearman\t"
                "unrelated_related_share",
                "program\t0.5000\t0.2500\t0.3333\t0.7500\t0.7500\t\t\t0.1250",
                "calibrated\t1.0000\t0.5000\t0.6667\t0.8750\t0.8750\t\t\t",
                "program without loans\t0.5000\t0.2500\t0.3333\t0.7500\t0.7500\t\t\t0.1250",
                "calibrated without loans\t1.0000\t0.5000\t0.6667\t0.8750\t0.8750\t\t\t",
                "",
                "language_1\tlanguage_2\tshared_meanings\tjudged_meanings\tcognate_pairs\t"
                "expert_distance\tprogram_related\tprogram_distance\tprogram_roc_auc\tcalibrated_related\t"
                "calibrated_distance\tcalibrated_roc_auc\tcalibrated_p_value\t"
                "calibrated_p_value_without_loans",
                "a|b\t\"c\td\"\t4\t3\t1\t0.6667\t2\t0.5000\t0.7500\t1\t0.7500\t0.8750\t0.01235\t0.5",
            }));
  // Without borrowings marked, no rows and no column without loans.
  const Figures plain = handMade(false);
  const std::string withoutLoans = evaluationTsv(plain.dataset, plain.models, plain.evaluation);
  EXPECT_EQ(withoutLoans.find("without loans"), std::string::npos);
}

TEST(EvaluateFormats, MarkdownWritesNotAvailableAndKeepsEveryCellInItsColumn) {
  const Figures figures = handMade(false);
  const std::string markdown =
      evaluationMarkdown(figures.dataset, figures.models, figures.evaluation, "Heading | here");
  const std::vector<std::string> lines = testing::textLines(markdown);
  // The heading and an empty line, then a table of heading, rule and two models, an empty line,
  // and a table of heading, rule and one pair: 2 + 4 + 1 + 3 = 10.
  ASSERT_EQ(lines.size(), 10u);
  EXPECT_EQ(lines[0], "Heading \\| here");
  EXPECT_EQ(lines[1], "");
  EXPECT_EQ(lines[3].substr(0, 10), "|---|---:|");
  EXPECT_EQ(lines[4], "| program | 0.500 | 0.250 | 0.333 | 0.750 | 0.750 | n/a | n/a | 0.125 |");
  // The bar in the first name is escaped, and the tab in the second becomes a space.
  EXPECT_EQ(lines[9].substr(0, 20), "| a\\|b | c d | 4 | 3");
}

}  // namespace
}  // namespace varlune
