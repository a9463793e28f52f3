/*
 * Turns a computed tree into the texts a user sees: Newick for the tree and, where there is one,
 * the experts' tree, and notes on what was left out, relabelled or compared. Languages are known
 * here by their position among the judged languages, which leads in a second step to their place
 * in the dataset. Both trees get the same cleaned labels, so a language reads alike in the two.
 */
#include "tools/cldf/tree_outputs.h"

#include "comparison/newick.h"
#include "tools/common/number_text.h"

namespace varlune {

namespace {

// A longer list of languages in a note is cut to this many names and a count of the others.
constexpr std::size_t mostNamed = 5;

// `chosen` is a position in judgements.languages, not in dataset.languages; the entry found there
// is the index into the dataset. tree.languages and tree.leftOut hold positions of the first kind.
const std::string& idOf(const Dataset& dataset, const DatasetJudgements& judgements, std::size_t chosen) {
  return dataset.languages[judgements.languages[chosen]].id;
}

// The tree with its leaves labelled for Newick.
LanguageTree labelled(const LanguageTree& drawn, const std::vector<std::string>& safe) {
  // Works on a copy because the computed tree is const here; the labels must be in the order of
  // tree.languages.
  LanguageTree copy = drawn;
  copy.labels = safe;
  return copy;
}

}  // namespace

std::string treeMethodLabel(TreeMethod method, int bootstrapReplicates) {
  std::string label = method == TreeMethod::upgma ? "UPGMA" : "neighbour joining";
  if (bootstrapReplicates > 0)
    label += ", support from " + std::to_string(bootstrapReplicates) + " bootstrap replicate" +
             (bootstrapReplicates == 1 ? "" : "s") + " of the concepts";
  return label;
}

std::vector<std::string> leftOutNotes(const Dataset& dataset, const DatasetJudgements& judgements,
                                      const DatasetTree& tree) {
  std::vector<std::string> notes;
  for (std::size_t left : tree.leftOut) {
    std::vector<std::string> without;
    for (std::size_t other = 0; other < judgements.languages.size(); ++other) {
      if (other == left) continue;
      // No concept judged for the pair means no distance between the two languages, which is what
      // keeps a language out of the tree.
      if (pairJudgements(judgements, left, other).concepts.empty())
        without.push_back(idOf(dataset, judgements, other));
    }
    std::string note = idOf(dataset, judgements, left) + " is left out of the tree";
    // Every pair of this language has judged concepts, so the model's tree cannot have excluded
    // it, and the note gives the experts' judgements as the reason.
    if (without.empty()) {
      note += ": the experts judged no meaning it shares with another language of the tree";
    } else {
      note += ": it shares no meaning with ";
      // With seven languages the note names the first five and ends in "and 2 more".
      for (std::size_t k = 0; k < without.size() && k < mostNamed; ++k)
        note += (k == 0 ? "" : ", ") + without[k];
      if (without.size() > mostNamed) note += " and " + std::to_string(without.size() - mostNamed) + " more";
    }
    notes.push_back(note);
  }
  return notes;
}

TreeTexts treeTextsOf(const Dataset& dataset, const DatasetJudgements& judgements,
                      const DatasetTree& tree, TreeMethod method, int bootstrapReplicates,
                      LabelKind labels) {
  std::vector<std::string> given;
  for (std::size_t chosen : tree.languages) {
    const Language& language = dataset.languages[judgements.languages[chosen]];
    given.push_back(labels == LabelKind::name && !language.name.empty() ? language.name : language.id);
  }
  // Made once for all leaves, before either tree is written; its notes on changed labels follow
  // those on the languages left out.
  const SafeLabels safe = safeLabels(given, LabelFormat::newick);
  TreeTexts texts;
  texts.newick = newickText(labelled(tree.tree, safe.labels));
  texts.notes = leftOutNotes(dataset, judgements, tree);
  texts.notes.insert(texts.notes.end(), safe.notes.begin(), safe.notes.end());
  texts.notes.push_back("a tree of " + std::to_string(tree.languages.size()) + " languages by " +
                        treeMethodLabel(method, bootstrapReplicates));
  if (tree.expertTree) {
    texts.expertNewick = newickText(labelled(*tree.expertTree, safe.labels));
    // The distance is optional: with fewer than four languages no inner branch parts them, and the
    // note says so in place of a number.
    texts.notes.push_back(tree.robinsonFoulds
                              ? "normalized Robinson-Foulds distance to the experts' tree: " +
                                    fixedDecimals(*tree.robinsonFoulds, 3)
                              : std::string("the trees part no languages (fewer than four), so no "
                                            "Robinson-Foulds distance"));
  }
  return texts;
}

}  // namespace varlune
