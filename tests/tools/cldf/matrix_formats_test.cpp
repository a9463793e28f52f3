// The matrix formats written and read back as a tree program reads them:
// PHYLIP with names padded to 10, NEXUS declaring its missing value, the
// square table and the table of pairs with quoted cells.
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
  table.names = {"Alpha", "B", "Gamma"};
  // Entries start with zero counts, and the pair of b and gamma is left that way, which makes its
  // distance missing. The other two give 1 - 1/3 = 0.6667 and 1 - 7/8 = 0.1250; an unsure meaning
  // counts as not related.
  table.pairs.resize(3);
  table.pairs[languagePairIndex(3, 0, 1)] = {3, 1, 1, 1, 3, 2};
  table.pairs[languagePairIndex(3, 0, 2)] = {8, 7, 0, 1, 6, 6};
  return table;
}

TEST(MatrixFormats, DistancesHaveFourDecimals) {
  // Rounded, not cut off, which would give 0.6666.
  EXPECT_EQ(distanceText(2.0 / 3.0), "0.6667");
  EXPECT_EQ(distanceText(0.0), "0.0000");
  EXPECT_EQ(distanceText(1.0), "1.0000");
  EXPECT_EQ(distanceText(0.125), "0.1250");
}

TEST(MatrixFormats, PhylipPadsEveryNameToTenAndASpace) {
  LanguagePairTable table = threeLanguages();
  // PHYLIP cannot show a missing distance, so the gap is filled first, with 1 - 3/4 = 0.2500.
  table.pairs[languagePairIndex(3, 1, 2)] = {4, 3, 1, 0, 0, 0};
  const DistanceMatrix matrix = distanceMatrixOf(table, DistanceKind::program);
  const std::string text = phylipText(matrix, table.languages);
  EXPECT_EQ(text,
            "3\n"
            "alpha      0.0000 0.6667 0.1250\n"
            "b          0.6667 0.0000 0.2500\n"
            "gamma      0.1250 0.2500 0.0000\n");
  DistanceMatrix back;
  std::string err;
  ASSERT_TRUE(parsePhylip(text, back, &err)) << err;
  EXPECT_EQ(back.labels, matrix.labels);
  ASSERT_EQ(back.cells.size(), 9u);
  // Four decimals can be off by half of the last one, hence 5e-5: 2/3 is read back as 0.6667,
  // about 0.00003 away.
  for (std::size_t i = 0; i < 9; ++i) EXPECT_NEAR(*back.cells[i], *matrix.cells[i], 5e-5);
  // A longer name lines the rows up at its width, still with a space after it.
  const std::string wide = phylipText(matrix, {"tarantomari", "b", "c"});
  EXPECT_NE(wide.find("\ntarantomari 0.0000"), std::string::npos) << wide;
  // The longest name has 11 letters, so "b" gets 10 spaces of padding and then the separating one.
  EXPECT_NE(wide.find("\nb           0.6667"), std::string::npos) << wide;
}

TEST(MatrixFormats, NexusHoldsTaxaAndDistances) {
  // The gap between b and gamma stays in: the writer itself puts "?" in both halves of the matrix,
  // and leaving languages out is the command's work. Names are padded to the longest one here, not
  // to 10.
  const DistanceMatrix matrix = distanceMatrixOf(threeLanguages(), DistanceKind::program);
  const std::string text = nexusText(matrix, {"alpha", "b", "gamma"});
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
  // Compared with the rounded text, not with 2/3, so the tolerance can be tight.
  EXPECT_NEAR(*distanceAt(back, 0, 1), 0.6667, 1e-9);
}

TEST(MatrixFormats, SquareHasAHeaderOfLabelsAndEmptyCellsWhereMissing) {
  const DistanceMatrix matrix = distanceMatrixOf(threeLanguages(), DistanceKind::program);
  // A label with quotes is wrapped in quotes and its own are doubled, in the header and in its row
  // alike. A missing cell keeps its tab, so every row has four cells.
  EXPECT_EQ(squareText(matrix, {"alpha", "b\"quoted\"", "gamma"}),
            "\talpha\t\"b\"\"quoted\"\"\"\tgamma\n"
            "alpha\t0.0000\t0.6667\t0.1250\n"
            "\"b\"\"quoted\"\"\"\t0.6667\t0.0000\t\n"
            "gamma\t0.1250\t\t0.0000\n");
}

TEST(MatrixFormats, PairsHaveOneRowPerPairAndExpertColumnsOnRequest) {
  const LanguagePairTable table = threeLanguages();
  const auto plain = parseTsv(pairsText(table, table.languages, false));
  ASSERT_EQ(plain.size(), 4u);
  EXPECT_EQ(plain[0], (std::vector<std::string>{"language_1", "language_2", "shared_meanings",
                                                "related", "unsure", "not_related",
                                                "distance"}));
  EXPECT_EQ(plain[1], (std::vector<std::string>{"alpha", "b", "3", "1", "1", "1", "0.6667"}));
  EXPECT_EQ(plain[3], (std::vector<std::string>{"b", "gamma", "0", "0", "0", "0", ""}));
  // Display names serve as labels here, which shows that the labels come from the argument and not
  // from the table's ids.
  const auto expert = parseTsv(pairsText(table, table.names, true));
  ASSERT_EQ(expert.size(), 4u);
  EXPECT_EQ(expert[0].back(), "expert_distance");
  // The expert columns add two cells to the seven: the count 6 and the distance 1 - 6/6 = 0.
  EXPECT_EQ(expert[2], (std::vector<std::string>{"Alpha", "Gamma", "8", "7", "0", "1", "0.1250",
                                                 "6", "0.0000"}));
  EXPECT_EQ(expert[3].size(), 9u);
  // The cell is empty but present, so the row is as long as the header.
  EXPECT_EQ(expert[3][8], "");
}

TEST(MatrixFormats, CellsWithTabsOrQuotesAreQuoted) {
  LanguagePairTable table;
  table.languages = {"a\tb", "c\"d"};
  table.pairs = {{1, 1, 0, 0, 0, 0}};
  const std::string text = pairsText(table, table.languages, false);
  EXPECT_NE(text.find("\n\"a\tb\"\t\"c\"\"d\"\t1\t"), std::string::npos) << text;
  const auto rows = parseTsv(text);
  // The tab inside the quoted name must not split the cell, or the columns after it would shift.
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[1][0], "a\tb");
  EXPECT_EQ(rows[1][1], "c\"d");
}

TEST(MatrixFormats, TheNamesBesideAStrictPhylipFile) {
  const LanguagePairTable table = threeLanguages();
  // Labels are matched to the table's languages by position, so they must be in the same order.
  // Each row leads from the label in the matrix back to the id and the full name.
  EXPECT_EQ(phylipNamesText({"alpha", "b", "gamma"}, table),
            "phylip_name\tid\tname\nalpha\talpha\tAlpha\nb\tb\tB\ngamma\tgamma\tGamma\n");
}

}  // namespace
}  // namespace varlune
