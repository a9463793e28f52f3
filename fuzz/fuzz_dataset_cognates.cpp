// Any bytes as the tables of a dataset (dataset_texts.h), and when they make
// one, its first languages (six at most) judged by edit distance, their
// cognate sets found both ways, the CLDF dataset, the tree and the page
// made of them: every word in one set of its concept, each set's alignment
// holding every letter of its words once and in order, rows of one length
// and no column of gaps alone; a CognateTable row per word; a tree of the
// languages left, or a refusal that says why; and a whole page.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "cldf/csv_table.h"
#include "cldf/wordlist_writer.h"
#include "comparison/cognate_tables.h"
#include "comparison/dataset_judgements.h"
#include "comparison/dataset_tree.h"
#include "comparison/newick.h"
#include "dataset_texts.h"
#include "invariants.h"
#include "tools/cldf/dataset_page.h"

namespace {

using namespace varlune;
using fuzzing::require;

constexpr std::uint32_t mostLanguages = 6;

void requireSoundSets(const DatasetJudgements& judgements, const ConceptCognates& found) {
  require(found.sets.size() == found.members.size(), "a set for every word");
  require(found.alignments.size() == found.members.size(), "an alignment row for every word");
  for (std::size_t m = 0; m < found.members.size(); ++m) {
    const std::size_t letters = judgements.letters[found.members[m]][found.conceptIndex].size();
    std::int32_t next = 0;
    for (std::int32_t cell : found.alignments[m]) {
      if (cell == alignmentGap) continue;
      require(cell == next++, "a word's letters in its row once and in order");
    }
    require(static_cast<std::size_t>(next) == letters, "every letter of the word in its row");
    for (std::size_t other = 0; other < m; ++other) {
      if (found.sets[other] != found.sets[m]) continue;
      require(found.alignments[other].size() == found.alignments[m].size(), "rows of a set alike long");
    }
  }
  for (std::uint32_t set = 0; set < setCount(found); ++set) {
    std::size_t width = 0;
    for (std::size_t m = 0; m < found.members.size(); ++m)
      if (found.sets[m] == set) width = found.alignments[m].size();
    for (std::size_t column = 0; column < width; ++column) {
      bool letter = false;
      for (std::size_t m = 0; m < found.members.size(); ++m)
        letter = letter || (found.sets[m] == set && found.alignments[m][column] != alignmentGap);
      require(letter, "no column of gaps alone");
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const DatasetTexts texts =
      fuzzing::datasetTextsOf(std::string_view(reinterpret_cast<const char*>(data), size));
  Dataset dataset;
  if (!buildDataset(texts, dataset, nullptr)) return 0;
  std::vector<std::uint32_t> languages;
  for (std::uint32_t language = 0; language < dataset.languages.size() && language < mostLanguages; ++language)
    languages.push_back(language);
  ModelSettings model;
  model.model = ModelKind::ned;
  DatasetJudgements judgements;
  std::string err;
  if (!judgeDataset(dataset, languages, FormColumn::form, model, 1, judgements, &err)) {
    require(!err.empty(), "a refusal says why");
    return 0;
  }
  for (ClusterMethod method : {ClusterMethod::upgma, ClusterMethod::infomap}) {
    ClusterSettings settings;
    settings.method = method;
    std::vector<ConceptCognates> cognates;
    require(findCognateSets(judgements, settings, cognates), "the sets are found");
    for (const ConceptCognates& found : cognates) requireSoundSets(judgements, found);
    const std::vector<WordCognate> words = wordCognatesOf(dataset, judgements, cognates);
    std::vector<DatasetFile> files;
    if (wordlistWithCognates(texts, cognateTablesOf(dataset, words, "x", "y"), files, nullptr)) {
      for (const DatasetFile& file : files) {
        if (file.name != "cognates.csv") continue;
        CsvTable table;
        require(parseCsvTable(file.name, file.contents, ',', table, nullptr), "cognates.csv reads back");
        require(csvRowCount(table) == words.size(), "a CognateTable row per word");
      }
    }
    DatasetTreeSettings treeSettings;
    treeSettings.bootstrap.replicates = 3;
    treeSettings.expert = dataset.hasCognateTable;
    DatasetTree tree;
    const bool made = treeOfDataset(dataset, judgements, treeSettings, tree, &err);
    require(made || !err.empty(), "no tree says why");
    if (made) {
      require(tree.tree.labels.size() == tree.languages.size(), "a leaf per language of the tree");
      require(tree.languages.size() + tree.leftOut.size() == languages.size(), "every language in or out");
    }
    const CognateAgreement agreement = agreementWithExperts(dataset, judgements, cognates);
    DatasetPageInput page;
    page.dataset = &dataset;
    page.judgements = &judgements;
    page.cognates = &cognates;
    page.words = &words;
    page.tree = made ? &tree : nullptr;
    page.agreement = dataset.hasCognateTable ? &agreement : nullptr;
    const std::string html = datasetPageHtml(page);
    require(html.rfind("<!DOCTYPE html>", 0) == 0 && html.ends_with("</html>\n"), "a whole page");
  }
  return 0;
}
