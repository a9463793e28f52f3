// The Newick written here read back by R's ape, the field's reader: its
// leaves, lengths and support as written, and its topological distance
// (dist.topo, the partitions in one tree but not the other) the same as
// ours. Skipped without Rscript and ape unless VARLUNE_REQUIRE_FIELD_PROGRAMS=1 (as CI
// sets it).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <sstream>

#include "comparison/dataset_judgements.h"
#include "comparison/dataset_tree.h"
#include "comparison/newick.h"
#include "support/field_programs.h"
#include "support/process_run.h"
#include "support/temp_files.h"

namespace varlune {
namespace {

using testing::ProcessOutcome;

#define RSCRIPT_OR_SKIP(rscript)                                                             \
  const std::string rscript = testing::programOnPath({"Rscript"});                           \
  if (rscript.empty()) {                                                                     \
    if (testing::requiredByEnvironment("VARLUNE_REQUIRE_FIELD_PROGRAMS"))                                 \
      FAIL() << "VARLUNE_REQUIRE_FIELD_PROGRAMS=1 but no Rscript on PATH";                                \
    GTEST_SKIP() << "R is not installed (Debian packages r-base-core, r-cran-ape): skipped"; \
  }

// Runs the R code; the test fails when R does.
std::string runR(const std::string& rscript, const std::string& code) {
  const ProcessOutcome outcome = testing::runProcess({rscript, "-e", code});
  EXPECT_EQ(outcome.exitCode, 0) << outcome.standardError;
  return outcome.standardOutput;
}

std::size_t partitionCount(const LanguageTree& tree) { return splitsOf(tree).size(); }

TEST(NewickInApe, ReadBackWithLeavesLengthsSupportAndTheSameDistance) {
  RSCRIPT_OR_SKIP(rscript);
  Dataset dataset;
  ASSERT_TRUE(readDataset(std::string(VARLUNE_SOURCE_DIR) + "/tests/data/kessler", dataset, nullptr));
  DatasetJudgements judgements;
  ASSERT_TRUE(judgeDataset(dataset, {0, 1, 2, 3, 4, 5, 6, 7}, FormColumn::segments, ModelSettings{}, 2,
                           judgements, nullptr));
  std::vector<LanguageTree> trees;
  for (TreeMethod method : {TreeMethod::neighbourJoining, TreeMethod::upgma}) {
    DatasetTreeSettings settings;
    settings.method = method;
    settings.expert = true;
    settings.bootstrap.replicates = 20;
    DatasetTree made;
    std::string err;
    ASSERT_TRUE(treeOfDataset(dataset, judgements, settings, made, &err)) << err;
    trees.push_back(made.tree);
    trees.push_back(*made.expertTree);
  }
  // A label beyond ASCII.
  for (LanguageTree& tree : trees) tree.labels[0] = "Shqip_Toskë";
  testing::TempDirectory scratch;
  std::string files;
  for (std::size_t k = 0; k < trees.size(); ++k) {
    files += std::string(k == 0 ? "" : ",") + "'" +
             scratch.write("tree" + std::to_string(k) + ".nwk", newickText(trees[k])) + "'";
  }
  const std::string output = runR(
      rscript,
      "library(ape); files <- c(" + files + "); trees <- lapply(files, read.tree);"
      "for (t in trees) writeLines(paste(c(Ntip(t), sort(t$tip.label), sprintf('%.4f', sum(t$edge.length)), "
      "t$node.label[t$node.label != '']), collapse=' '));"
      "for (i in seq_along(trees)) for (j in seq_along(trees)) "
      "cat(dist.topo(unroot(trees[[i]]), unroot(trees[[j]])), '');");
  const std::vector<std::string> lines = testing::textLines(output);
  ASSERT_EQ(lines.size(), trees.size() + 1) << output;
  for (std::size_t k = 0; k < trees.size(); ++k) {
    const LanguageTree& tree = trees[k];
    std::vector<std::string> labels = tree.labels;
    std::sort(labels.begin(), labels.end());
    double length = 0;
    for (std::uint32_t node = 0; node < tree.nodes.size(); ++node) {
      if (node != tree.root) length += tree.nodes[node].length;
    }
    char text[32];
    std::snprintf(text, sizeof text, "%.4f", length);
    std::string expected = "8 ";
    for (const std::string& label : labels) expected += label + " ";
    expected += text;
    // The support of the inner nodes in the order the text holds them.
    for (std::uint32_t node : nodesFromRoot(tree))
      if (tree.nodes[node].support) expected += " " + std::to_string(std::lround(*tree.nodes[node].support * 100));
    EXPECT_EQ(lines[k], expected);
  }
  // dist.topo counts the partitions of either tree missing from the other.
  std::istringstream distances(lines.back());
  for (std::size_t i = 0; i < trees.size(); ++i) {
    for (std::size_t j = 0; j < trees.size(); ++j) {
      double counted = -1;
      distances >> counted;
      const auto ours = normalizedRobinsonFoulds(trees[i], trees[j]);
      ASSERT_TRUE(ours);
      EXPECT_NEAR(*ours * static_cast<double>(partitionCount(trees[i]) + partitionCount(trees[j])), counted,
                  1e-9)
          << i << " " << j;
    }
  }
}

}  // namespace
}  // namespace varlune
