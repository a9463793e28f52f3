// The experts' pair list read as the CLDF tool writes it, its faults, and
// the agreement figures computed by hand.
#include "tools/report/cognates.h"

#include <gtest/gtest.h>

#include <cmath>

#include "support/report_builder.h"
#include "wordlists/builder.h"

namespace varlune::testing {
namespace {

// Takes an expert table through its three steps: parseExpertJudgements reads it into vectors
// indexed by pair number less one, checkAgainstLists compares its forms with two word lists, and
// scoreAgainstExperts sets the judgements against one pass of a report. The parser is given the
// number of word pairs and refuses a pair beyond it, but whether the table belongs to the lists
// shows only in the second step. The scoring tests skip both steps and build their judgements and
// reports directly.
const std::string cldfHeader =
    "pair\tconcept_id\tconcept_name\tfirst_form\tsecond_form\tfirst_cognate_set\t"
    "second_cognate_set\tcognate\n";

TEST(ExpertJudgements, ReadsTheCldfToolsPairList) {
  // Pairs 2 and 6 have no record, pair 4 says "unknown" and pair 5 leaves the cell empty: all four
  // must come out as unknown. The byte order mark, the carriage returns and the blank line must
  // not disturb the reading.
  const std::string contents = "\xEF\xBB\xBF" + cldfHeader +
                               "1\t1_hand\thand\tte\tti\ts1\ts1\tyes\r\n"
                               "3\t3_a\\b\ta\\b\t\"x\"\"\ty\"\ty\ts2\ts3\tno\n"
                               "\n"
                               "4\t4_eye\t\tp\tq\t\t\tunknown\n"
                               "5\t5_ear\t\tp\tq\t\t\t\n";
  ExpertJudgements judgements;
  std::string err;
  ASSERT_TRUE(parseExpertJudgements(contents, "x.cognates.tsv", 6, judgements, &err)) << err;
  EXPECT_EQ(judgements.judgements,
            (std::vector<Judgement>{Judgement::cognate, Judgement::unknown,
                                    Judgement::notCognate, Judgement::unknown,
                                    Judgement::unknown, Judgement::unknown}));
  // Names as written; the ID where the name is blank.
  EXPECT_EQ(judgements.conceptNames,
            (std::vector<std::string>{"hand", "", "a\\b", "4_eye", "5_ear", ""}));
  // A quoted cell, with its quote doubled, holds a tab and a quote.
  EXPECT_EQ(judgements.firstForms[2], "x\"\ty");
  EXPECT_TRUE(judgements.hasForms);
  // Counts the records that were read, not the six pairs; the blank line is no record.
  EXPECT_EQ(judgements.rows, 4u);
}

TEST(ExpertJudgements, ColumnsAreFoundByNameInAnyOrderAndCase) {
  ExpertJudgements judgements;
  std::string err;
  // Blanks around the header names and the cells are dropped before they are compared. Two columns
  // are enough for parsing: the forms are needed later, for the check against the lists.
  ASSERT_TRUE(parseExpertJudgements(" Cognate \tPAIR\n YES \t 2 \n", "x", 2, judgements, &err))
      << err;
  EXPECT_EQ(judgements.judgements[1], Judgement::cognate);
}

TEST(ExpertJudgements, FaultsNameTheFileAndTheLine) {
  struct Fault {
    std::string contents;
    std::string message;
  };
  const std::vector<Fault> faults = {
      {"", "x:1: the file is empty"},
      {"pair\tconcept_name\n", "x:1: the header names no \"cognate\" column"},
      {"cognate\n", "x:1: the header names no \"pair\" column"},
      {"pair\tcognate\n1\tyes\n2\tmaybe\n", "x:3: the cognate cell \"maybe\" is none of"},
      {"pair\tcognate\n1\tyes\t\n", "x:2:7: the record has 3 fields, the header 2"},
      {"pair\tcognate\n1\t\"yes\n", "x:2:3: unterminated quote"},
      {"pair\tcognate\none\tyes\n", "x:2: the pair \"one\" is no whole number"},
      {"pair\tcognate\n4\tyes\n", "x:2: pair 4 lies outside the 3 word pairs"},
      {"pair\tcognate\n0\tyes\n", "x:2: pair 0 lies outside"},
      {"pair\tcognate\n2\tyes\n2\tno\n", "x:3: pair 2 is judged a second time"},
  };
  for (const Fault& fault : faults) {
    SCOPED_TRACE(fault.contents);
    ExpertJudgements judgements;
    std::string err;
    EXPECT_FALSE(parseExpertJudgements(fault.contents, "x", 3, judgements, &err));
    // rfind from position 0 finds the message at the very start or not at all, so the rest of the
    // text may change freely.
    EXPECT_EQ(err.rfind(fault.message, 0), 0u) << err;
    EXPECT_EQ(err.find('\n'), std::string::npos);
  }
}

WordList listOf(const std::vector<std::string>& words) {
  WordList list;
  Stop stop;
  // On failure the place of the stop is printed; the test goes on with whatever the list then
  // holds.
  EXPECT_TRUE(buildWordList("l.txt", "title", words, list, stop)) << stop.place;
  return list;
}

TEST(ExpertJudgements, TheTableMustBeTheListsOwnPairByPair) {
  const WordList first = listOf({"acqua", "mano", "notte"});
  const WordList second = listOf({"agua", "mano", "noche"});
  struct Case {
    std::string table;
    std::string fault;  // "" for a table of these lists
  };
  const std::string header = "pair\tfirst_form\tsecond_form\tcognate\n";
  const std::vector<Case> cases = {
      {header + "1\tacqua\tagua\tyes\n2\tmano\tmano\tyes\n3\tnotte\tnoche\tyes\n", ""},
      // The forms as the lists' lines hold them: the program's cleaning makes them one.
      {header + "1\tac qua (water)\tagua\tyes\n2\tmano\tmano\tyes\n3\tnotte\tnoche\t\n", ""},
      {header + "1\tacqua\tagua\tyes\n3\tnotte\tnoche\tyes\n",
       "x: 2 pairs, the lists 3: it is not the table of these lists"},
      {header + "2\tmano\tmano\tyes\n1\tacqua\tagua\tyes\n3\tnotte\tnotte\tyes\n",
       "x:4: pair 3 is \"notte\" and \"notte\" there but \"notte\" and \"noche\" in the lists: it "
       "is not the table of these lists"},
      {"pair\tcognate\n1\tyes\n2\tyes\n3\tyes\n",
       "x: the table has no first_form and second_form columns to check against the lists"},
  };
  for (const Case& item : cases) {
    SCOPED_TRACE(item.table);
    ExpertJudgements judgements;
    std::string err;
    // Every table here must parse, even the wrong ones, so that the fault can come from
    // checkAgainstLists alone.
    ASSERT_TRUE(parseExpertJudgements(item.table, "x", 3, judgements, &err)) << err;
    EXPECT_EQ(checkAgainstLists(judgements, first, second, &err), item.fault.empty());
    if (!item.fault.empty()) {
      EXPECT_EQ(err, item.fault);
    }
  }
}

// Pass 1 relatedness per pair, pass 2 the negated value.
ReportData reportWithRelatedness(const std::vector<int>& values) {
  std::vector<PairResult> pairs;
  for (std::size_t i = 0; i < values.size(); ++i)
    pairs.push_back(pairOf(static_cast<int>(i) + 1, "a", "b", {values[i], "a-", "-b"},
                           {-values[i], "a-", "-b"}));
  return reportOf(pairs);
}

// Sets no forms, so these judgements serve for scoring but not for the check against the lists.
// The names are blank but as many as the judgements, which keeps the vectors the same length.
ExpertJudgements judged(const std::vector<Judgement>& judgements) {
  ExpertJudgements experts;
  experts.fileName = "experts.tsv";
  experts.judgements = judgements;
  experts.conceptNames.assign(judgements.size(), "");
  return experts;
}

constexpr Judgement yes = Judgement::cognate;
constexpr Judgement no = Judgement::notCognate;
constexpr Judgement unknown = Judgement::unknown;

TEST(Agreement, PrecisionRecallF1AndAucOverTheKnownPairs) {
  // Related (above 10): pairs 1 and 2; cognate: 1 and 3; pair 5 unknown.
  const ReportData report = reportWithRelatedness({50, 20, 5, -30, 80});
  const ExpertJudgements experts = judged({yes, no, yes, no, unknown});
  // The pass is counted from 0, so 0 stands for pass 1.
  const AgreementScores scores = scoreAgainstExperts(report, 0, experts);
  // Pair 5 drops out of every count despite its 80. Of the related pairs 1 and 2 only pair 1 is
  // cognate, so precision is 1/2; of the cognates 1 and 3 only pair 1 is found, so recall is 1/2.
  EXPECT_EQ(scores.knownPairs, 4);
  EXPECT_EQ(scores.cognatePairs, 2);
  EXPECT_EQ(scores.judgedRelated, 2);
  EXPECT_EQ(scores.truePositives, 1);
  EXPECT_DOUBLE_EQ(scores.precision, 0.5);
  EXPECT_DOUBLE_EQ(scores.recall, 0.5);
  EXPECT_DOUBLE_EQ(scores.f1, 0.5);
  // Cognates 50 and 5 against others 20 and -30: three of four orderings right.
  EXPECT_DOUBLE_EQ(scores.rocAuc, 0.75);
  // The curve starts at the origin and takes the known pairs from the highest relatedness down: 50
  // is cognate and goes up by a half, 20 is not and goes right by a half, then 5 goes up and -30
  // goes right to the corner.
  const std::vector<std::pair<double, double>> expected = {
      {0, 0}, {0, 0.5}, {0.5, 0.5}, {0.5, 1}, {1, 1}};
  ASSERT_EQ(scores.rocCurve.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_DOUBLE_EQ(scores.rocCurve[i].falsePositiveRate, expected[i].first) << i;
    EXPECT_DOUBLE_EQ(scores.rocCurve[i].truePositiveRate, expected[i].second) << i;
  }
  EXPECT_EQ(describeAgreement(scores),
            "precision 0.500, recall 0.500, F1 0.500, ROC AUC 0.750 over 4 pairs with a known "
            "judgement (2 cognate)");
  // Pass 2 ranks the other way round and judges only pair 4 related.
  const AgreementScores second = scoreAgainstExperts(report, 1, experts);
  // The negated values rank the pairs 30, -5, -20, -50. One of the four orderings is right, the
  // cognate at -5 above the other at -20, and the one pair judged related, at 30, is not cognate.
  EXPECT_DOUBLE_EQ(second.rocAuc, 0.25);
  EXPECT_EQ(second.judgedRelated, 1);
  EXPECT_DOUBLE_EQ(second.precision, 0.0);
}

TEST(Agreement, TiesCountHalfAndMissingClassesGiveNoFigure) {
  const AgreementScores tied =
      scoreAgainstExperts(reportWithRelatedness({30, 30, 30}), 0, judged({yes, no, no}));
  // The one cognate ties with both others, which gives two halves out of two orderings. All three
  // pairs are judged related and one is cognate, hence the precision of 1/3.
  EXPECT_DOUBLE_EQ(tied.rocAuc, 0.5);
  EXPECT_DOUBLE_EQ(tied.precision, 1.0 / 3.0);

  // No cognate and nothing judged related: only the counts mean anything.
  const AgreementScores none =
      scoreAgainstExperts(reportWithRelatedness({-50, -60}), 0, judged({no, no}));
  // Each figure would divide by zero here. NaN equals nothing, not even itself, so it has to be
  // tested with isnan.
  EXPECT_TRUE(std::isnan(none.precision));
  EXPECT_TRUE(std::isnan(none.recall));
  EXPECT_TRUE(std::isnan(none.f1));
  EXPECT_TRUE(std::isnan(none.rocAuc));
  EXPECT_EQ(describeAgreement(none),
            "precision n/a, recall n/a, F1 n/a, ROC AUC n/a over 2 pairs with a known "
            "judgement (0 cognate)");
  const AgreementScores unknownOnly =
      scoreAgainstExperts(reportWithRelatedness({40}), 0, judged({unknown}));
  // The relatedness of 40 alone does not make the pair count: without a judgement it is left out.
  EXPECT_EQ(unknownOnly.knownPairs, 0);
}

}  // namespace
}  // namespace varlune::testing
