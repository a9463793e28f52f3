// The matrix formats written and read back as a tree program reads them.
#include "tools/cldf/matrix_formats.h"

#include <gtest/gtest.h>

#include "support/matrix/matrix_parsers.h"

namespace varlune {
namespace {

using testing::parseNexus;
using testing::parsePhylip;
using testing::parseTsv;

// Three languages; b and c share no meaning.
LanguagePairTable threeLanguages() {
  LanguagePairTable table;
  table.languages = {"alpha", "b", "gamma"};
  table.pairs.resize(3);
  table.pairs[languagePairIndex(3, 0, 1)] = {3, 1, 1, 1, 3, 2};
  table.pairs[languagePairIndex(3, 0, 2)] = {8, 7, 0, 1, 6, 6};
  return table;
}

TEST(MatrixFormats, DistancesHaveFourDecimals) {
  EXPECT_EQ(distanceText(2.0 / 3.0), "0.6667");
  EXPECT_EQ(distanceText(0.0), "0.0000");
  EXPECT_EQ(distanceText(1.0), "1.0000");
  EXPECT_EQ(distanceText(0.125), "0.1250");
}

TEST(MatrixFormats, PhylipRowsLineUpAndReadBack) {
  LanguagePairTable table = threeLanguages();
  table.pairs[languagePairIndex(3, 1, 2)] = {4, 3, 1, 0, 0, 0};
  const DistanceMatrix matrix = distanceMatrixOf(table, DistanceKind::program);
  std::string text;
  std::string err;
  ASSERT_TRUE(phylipText(matrix, text, &err)) << err;
  EXPECT_EQ(text,
            "3\n"
            "alpha 0.0000 0.6667 0.1250\n"
            "b     0.6667 0.0000 0.2500\n"
            "gamma 0.1250 0.2500 0.0000\n");
  DistanceMatrix back;
  ASSERT_TRUE(parsePhylip(text, back, &err)) << err;
  EXPECT_EQ(back.labels, matrix.labels);
  ASSERT_EQ(back.cells.size(), 9u);
  for (std::size_t i = 0; i < 9; ++i) EXPECT_NEAR(*back.cells[i], *matrix.cells[i], 5e-5);
}

TEST(MatrixFormats, PhylipRefusesAMissingDistanceNamingTheLanguages) {
  const DistanceMatrix matrix = distanceMatrixOf(threeLanguages(), DistanceKind::program);
  std::string text = "untouched";
  std::string err;
  EXPECT_FALSE(phylipText(matrix, text, &err));
  EXPECT_EQ(err, "b and gamma have no distance, and PHYLIP has no missing value");
  EXPECT_EQ(text, "untouched");
}

TEST(MatrixFormats, PhylipRefusesALabelABlankWouldSplit) {
  for (const std::string label : {"two words", "tab\there", "", "line\nend"}) {
    DistanceMatrix matrix{{"a", label}, {0.0, 0.5, 0.5, 0.0}};
    std::string text;
    std::string err;
    EXPECT_FALSE(phylipText(matrix, text, &err)) << label;
    EXPECT_NE(err.find("PHYLIP"), std::string::npos);
  }
}

TEST(MatrixFormats, NexusHoldsTaxaAndDistancesWithMissingAsQuestionMark) {
  const DistanceMatrix matrix = distanceMatrixOf(threeLanguages(), DistanceKind::program);
  const std::string text = nexusText(matrix);
  EXPECT_EQ(text,
            "#NEXUS\n\n"
            "BEGIN TAXA;\n\tDIMENSIONS NTAX=3;\n\tTAXLABELS\n\t\talpha\n\t\tb\n\t\tgamma\n\t;\nEND;\n\n"
            "BEGIN DISTANCES;\n\tDIMENSIONS NTAX=3;\n"
            "\tFORMAT TRIANGLE=BOTH DIAGONAL LABELS=LEFT;\n\tMATRIX\n"
            "\t\talpha 0.0000 0.6667 0.1250\n"
            "\t\tb     0.6667 0.0000 ?\n"
            "\t\tgamma 0.1250 ? 0.0000\n"
            "\t;\nEND;\n");
  DistanceMatrix back;
  std::string err;
  ASSERT_TRUE(parseNexus(text, back, &err)) << err;
  EXPECT_EQ(back.labels, matrix.labels);
  EXPECT_FALSE(distanceAt(back, 1, 2));
  EXPECT_NEAR(*distanceAt(back, 0, 1), 0.6667, 1e-9);
}

TEST(MatrixFormats, NexusQuotesLabelsThatAreNoPlainWord) {
  EXPECT_EQ(nexusLabel("yakumo"), "yakumo");
  EXPECT_EQ(nexusLabel("old_norse.2"), "old_norse.2");
  EXPECT_EQ(nexusLabel("north-east"), "'north-east'");
  EXPECT_EQ(nexusLabel("two words"), "'two words'");
  EXPECT_EQ(nexusLabel("o'brien"), "'o''brien'");
  EXPECT_EQ(nexusLabel("sôya"), "'sôya'");
  EXPECT_EQ(nexusLabel(""), "''");
  DistanceMatrix matrix{{"o'brien", "a;b"}, {0.0, 0.5, 0.5, 0.0}};
  DistanceMatrix back;
  std::string err;
  ASSERT_TRUE(parseNexus(nexusText(matrix), back, &err)) << err;
  EXPECT_EQ(back.labels, matrix.labels);
}

TEST(MatrixFormats, TsvHasOneRowPerPairAndExpertColumnsOnRequest) {
  const LanguagePairTable table = threeLanguages();
  const auto plain = parseTsv(tsvText(table, false));
  ASSERT_EQ(plain.size(), 4u);
  EXPECT_EQ(plain[0], (std::vector<std::string>{"language_1", "language_2", "shared_meanings",
                                                "related", "unsure", "not_related",
                                                "distance"}));
  EXPECT_EQ(plain[1], (std::vector<std::string>{"alpha", "b", "3", "1", "1", "1", "0.6667"}));
  EXPECT_EQ(plain[3], (std::vector<std::string>{"b", "gamma", "0", "0", "0", "0", ""}));
  const auto expert = parseTsv(tsvText(table, true));
  ASSERT_EQ(expert.size(), 4u);
  EXPECT_EQ(expert[0].back(), "expert_distance");
  EXPECT_EQ(expert[2], (std::vector<std::string>{"alpha", "gamma", "8", "7", "0", "1", "0.1250",
                                                 "6", "0.0000"}));
  EXPECT_EQ(expert[3].size(), 9u);
  EXPECT_EQ(expert[3][8], "");
}

TEST(MatrixFormats, TsvEscapesTabsAndLineBreaksInIds) {
  LanguagePairTable table;
  table.languages = {"a\tb", "c\nd"};
  table.pairs = {{1, 1, 0, 0, 0, 0}};
  const auto rows = parseTsv(tsvText(table, false));
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[1][0], "a\\tb");
  EXPECT_EQ(rows[1][1], "c\\nd");
}

}  // namespace
}  // namespace varlune
