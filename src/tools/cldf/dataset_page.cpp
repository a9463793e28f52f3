/*
 * Renders a judged dataset as one HTML page held in a string, with its style sheet and script
 * embedded. datasetPageHtml calls the section writers in page order, and each appends to the same
 * string: summary, tree with language table, heatmap with pair table, then the cognate sets by
 * concept. Languages are passed around as positions among the judged ones, not as indices into the
 * dataset. The tree and the experts' agreement may be null, and the parts that depend on them are
 * then left out; the dataset, judgements, cognates and words must be present.
 */
#include "tools/cldf/dataset_page.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "tools/cldf/dataset_page_assets.h"
#include "tools/common/html_text.h"
#include "tools/common/number_text.h"

namespace varlune {

namespace {

// Sizes in pixels. The tree drawing is two margins, the branches and the label room wide: 24 + 360
// + 200 = 584. Its height grows by one row for each leaf.
constexpr int treeRowHeight = 18;
constexpr int treeWidth = 360;
constexpr int treeLabelWidth = 200;
constexpr int treeMargin = 12;
constexpr int heatmapCell = 18;

// Gives as a string what appendPageText would append, for use inside a longer concatenation.
std::string attribute(std::string_view text) {
  std::string out;
  appendPageText(out, text);
  return out;
}

// `chosen` is a position in judgements->languages, whose entry is the index in dataset->languages.
// Passing a dataset index here would pick the wrong language as soon as only some languages were
// judged or their order was changed.
const Language& languageAt(const DatasetPageInput& input, std::size_t chosen) {
  return input.dataset->languages[input.judgements->languages[chosen]];
}

std::string languageShown(const Language& language) {
  return language.name.empty() ? language.id : language.name;
}

// ---- The tree, drawn from its root: x by the length of the way from the
// root, each leaf a row, an inner node halfway between its first and last
// child.

struct TreeDrawing {
  std::vector<double> x;  // per node, in pixels from the left of the tree area
  std::vector<double> y;
  // 0 for a tree without lengths, which also keeps the scale bar from being drawn.
  double scale = 0;       // pixels per unit of length
};

// Works in three passes: depths from the root down, rows for the leaves, then the heights of inner
// nodes from the leaves up. REQUIRES a tree with at least one node, since the largest depth is
// read without a check, and nodesFromRoot giving each parent before its children.
TreeDrawing drawingOf(const LanguageTree& tree) {
  TreeDrawing drawing;
  const std::size_t nodes = tree.nodes.size();
  const std::vector<std::uint32_t> fromRoot = nodesFromRoot(tree);
  std::vector<double> depth(nodes, 0);
  std::vector<int> edges(nodes, 0);
  for (std::uint32_t node : fromRoot) {
    for (std::uint32_t child : tree.nodes[node].children) {
      depth[child] = depth[node] + tree.nodes[child].length;
      edges[child] = edges[node] + 1;
    }
  }
  const double deepest = *std::max_element(depth.begin(), depth.end());
  // A tree without lengths is drawn by its branches, each one step.
  const bool byLength = deepest > 0;
  // Both measures are filled in above, and one is chosen here for the whole tree. With a deepest
  // leaf at 0.8 the scale is 360 / 0.8 = 450 pixels per unit. A tree whose extent is 0 gets scale
  // 0 instead of a division by zero, and its nodes sit at the left margin.
  const double extent = byLength ? deepest : *std::max_element(edges.begin(), edges.end());
  const double scale = extent > 0 ? treeWidth / extent : 0;
  drawing.x.resize(nodes);
  drawing.y.assign(nodes, 0);
  for (std::size_t node = 0; node < nodes; ++node)
    drawing.x[node] = treeMargin + (byLength ? depth[node] : edges[node]) * scale;
  drawing.scale = byLength ? scale : 0;
  // Leaves take rows in the order in which fromRoot meets them: the first is at y = 12 + 0 + 6 =
  // 18, the second at 36.
  int row = 0;
  for (std::uint32_t node : fromRoot)
    if (tree.nodes[node].children.empty()) drawing.y[node] = treeMargin + treeRowHeight * row++ + 6;
  // Backwards, so that the children have their y before the parent needs it. A parent of two
  // leaves at 18 and 36 lands at 27; children between the first and the last do not shift it.
  for (auto node = fromRoot.rbegin(); node != fromRoot.rend(); ++node) {
    const auto& children = tree.nodes[*node].children;
    if (!children.empty()) drawing.y[*node] = (drawing.y[children.front()] + drawing.y[children.back()]) / 2;
  }
  return drawing;
}

// The two branches below a root of two children part the leaves alike, so
// their support is drawn once, on the first.
bool secondBranchBelowTwo(const LanguageTree& tree, std::uint32_t node) {
  const TreeNode& root = tree.nodes[tree.root];
  return tree.nodes[node].parent == static_cast<std::int32_t>(tree.root) && root.children.size() == 2 &&
         root.children[1] == node;
}

void appendLine(std::string& out, double x1, double y1, double x2, double y2) {
  out += "<line x1=\"" + fixedDecimals(x1, 1) + "\" y1=\"" + fixedDecimals(y1, 1) + "\" x2=\"" + fixedDecimals(x2, 1) +
         "\" y2=\"" + fixedDecimals(y2, 1) + "\"/>";
}

// A length of about a fifth of the tree's width, rounded to 1, 2 or 5 times
// a power of ten.
double scaleBarLength(double scale) {
  // No lengths, no bar; this also keeps the division below from meeting 0.
  if (scale <= 0) return 0;
  // At 450 pixels per unit the wanted length is 72 / 450 = 0.16 and the power 0.1. The step 1
  // gives 0.1, too short, and 2 gives 0.2, which is returned and drawn 90 pixels long. The step 10
  // covers wanted lengths above 5 times the power.
  const double wanted = treeWidth / 5.0 / scale;
  const double power = std::pow(10.0, std::floor(std::log10(wanted)));
  for (double step : {1.0, 2.0, 5.0, 10.0})
    if (step * power >= wanted) return step * power;
  return 10 * power;
}

void appendTreeSvg(std::string& out, const DatasetPageInput& input) {
  // The drawing uses a tree rooted at its midpoint, while the languages are still looked up in
  // input.tree. The leaf numbers must therefore keep their meaning through the rooting.
  const LanguageTree tree = midpointRooted(input.tree->tree);
  const TreeDrawing drawing = drawingOf(tree);
  const int leaves = static_cast<int>(tree.labels.size());
  const int width = treeMargin * 2 + treeWidth + treeLabelWidth;
  // The extra 24 pixels hold the scale bar below the last row. With 5 leaves the height is 24 + 90
  // + 24 = 138 and the bar lies at y = 12 + 90 + 10 = 112.
  const int height = treeMargin * 2 + treeRowHeight * leaves + 24;
  out += "<svg id=\"tree\" class=\"tree\" width=\"" + std::to_string(width) + "\" height=\"" +
         std::to_string(height) + "\" viewBox=\"0 0 " + std::to_string(width) + " " +
         std::to_string(height) + "\" data-leaves=\"" + std::to_string(leaves) + "\"><g class=\"branches\">";
  // Branches are drawn with right angles: a horizontal line at the node's own height from its
  // parent's x to its own, and for an inner node a vertical line at its x from the first child to
  // the last. The root has no parent and so no horizontal line.
  for (std::uint32_t node = 0; node < tree.nodes.size(); ++node) {
    const TreeNode& at = tree.nodes[node];
    if (at.parent != noNode)
      appendLine(out, drawing.x[static_cast<std::size_t>(at.parent)], drawing.y[node], drawing.x[node],
                 drawing.y[node]);
    if (!at.children.empty())
      appendLine(out, drawing.x[node], drawing.y[at.children.front()], drawing.x[node],
                 drawing.y[at.children.back()]);
  }
  out += "</g>";
  // A second pass, since SVG paints in document order: the labels come after the lines and lie
  // above them, outside the group of the branches.
  for (std::uint32_t node = 0; node < tree.nodes.size(); ++node) {
    const TreeNode& at = tree.nodes[node];
    if (at.leaf != noNode) {
      // Two steps lead to the name: the leaf number gives the position among the judged languages,
      // and languageAt turns that into the dataset's language.
      const std::size_t chosen = input.tree->languages[static_cast<std::size_t>(at.leaf)];
      const Language& language = languageAt(input, chosen);
      out += "<text class=\"leaf\" x=\"" + fixedDecimals(drawing.x[node] + 4, 1) + "\" y=\"" +
             fixedDecimals(drawing.y[node] + 4, 1) + "\" data-language=\"" + attribute(language.id) + "\">";
      appendPageText(out, languageShown(language));
      out += "</text>";
    } else if (at.support && !secondBranchBelowTwo(tree, node)) {
      // Support is held as a share and shown as a whole percentage: 0.873 becomes 87.
      const long percent = std::lround(*at.support * 100);
      // Above the middle of the branch it belongs to.
      const double x = (drawing.x[static_cast<std::size_t>(at.parent)] + drawing.x[node]) / 2;
      out += "<text class=\"support\" x=\"" + fixedDecimals(x, 1) + "\" y=\"" + fixedDecimals(drawing.y[node] - 3, 1) +
             "\" data-support=\"" + std::to_string(percent) + "\">" + std::to_string(percent) + "</text>";
    }
  }
  const double bar = scaleBarLength(drawing.scale);
  if (bar > 0) {
    const double y = treeMargin + treeRowHeight * leaves + 10;
    out += "<g class=\"scale\">";
    appendLine(out, treeMargin, y, treeMargin + bar * drawing.scale, y);
    // A bar shorter than 0.01 gets a third decimal, since two could not show a length such as
    // 0.005.
    out += "<text x=\"" + fixedDecimals(treeMargin + bar * drawing.scale + 4, 1) + "\" y=\"" + fixedDecimals(y + 4, 1) +
           "\">" + fixedDecimals(bar, bar < 0.01 ? 3 : 2) + "</text></g>";
  }
  out += "</svg>\n";
}

void appendLanguageTable(std::string& out, const DatasetPageInput& input) {
  out += "<table class=\"languages\" id=\"languages\"><thead><tr><th>ID</th><th>Name</th>"
         "<th>Glottocode</th><th>Concepts with a word</th><th>In the tree</th></tr></thead><tbody>\n";
  // One flag for each judged language, so that those the tree leaves out are still listed, with
  // "no". Without a tree the column reads "no" throughout.
  std::vector<bool> inTree(input.judgements->languages.size(), false);
  if (input.tree != nullptr)
    for (std::size_t chosen : input.tree->languages) inTree[chosen] = true;
  for (std::size_t chosen = 0; chosen < input.judgements->languages.size(); ++chosen) {
    const Language& language = languageAt(input, chosen);
    std::size_t words = 0;
    // Counts the concepts for which a form was chosen: the comparison adds 1 for a form and 0 for
    // noForm. Further forms for the same concept do not count.
    for (std::int32_t form : input.judgements->words[chosen].chosenForm) words += form != noForm;
    out += "<tr><td>";
    appendPageText(out, language.id);
    out += "</td><td>";
    appendPageText(out, language.name);
    out += "</td><td>";
    appendPageText(out, language.glottocode);
    out += "</td><td>" + std::to_string(words) + "</td><td>" + (inTree[chosen] ? "yes" : "no") +
           "</td></tr>\n";
  }
  out += "</tbody></table>\n";
}

void appendTreeSection(std::string& out, const DatasetPageInput& input) {
  out += "<section id=\"tree-section\">\n<h2>Languages and their tree</h2>\n";
  if (input.tree != nullptr) {
    out += "<p class=\"note\" id=\"tree-method\">";
    std::string label = input.treeLabel;
    // The label also serves inside sentences elsewhere on no account here: only its copy is
    // changed, and only a first letter from a to z is raised.
    if (!label.empty() && label[0] >= 'a' && label[0] <= 'z') label[0] = static_cast<char>(label[0] - 'a' + 'A');
    appendHtmlEscaped(out, label);
    if (!input.tree->tree.rooted) out += "; drawn from the middle of its longest path";
    out += ".</p>\n";
    appendTreeSvg(out, input);
  }
  // Independent of the tree, so that the note can also stand where no tree is drawn.
  if (!input.treeNote.empty()) {
    out += "<p class=\"note\" id=\"tree-note\">";
    appendPageText(out, input.treeNote);
    out += "</p>\n";
  }
  appendLanguageTable(out, input);
  out += "</section>\n";
}

// ---- Distances and language pairs.

struct PairFigures {
  std::size_t shared = 0;
  std::size_t related = 0;
  // Stays unknown for a pair without shared concepts, so that 0 keeps its meaning of every shared
  // word being related.
  double distance = unknownDistance;
  double pValue = unknownDistance;
};

// The distance is 1 minus the related share: 30 related of 40 shared concepts give 0.25. The
// heatmap asks for a pair in both orders and the pair table with the smaller position first, so
// pairJudgements has to accept either order.
PairFigures figuresOf(const DatasetPageInput& input, std::size_t first, std::size_t second) {
  const LanguagePairJudgements& pair = pairJudgements(*input.judgements, first, second);
  PairFigures figures;
  figures.shared = pair.concepts.size();
  figures.related = static_cast<std::size_t>(std::count(pair.related.begin(), pair.related.end(), 1));
  if (figures.shared > 0)
    figures.distance = 1 - static_cast<double>(figures.related) / static_cast<double>(figures.shared);
  figures.pValue = pair.languagePValue;
  return figures;
}

// The chosen languages in the tree's order, those left out after them.
std::vector<std::size_t> heatmapOrder(const DatasetPageInput& input) {
  // Holds positions among the judged languages. With four languages and a tree whose leaves run 2,
  // 0, 3 the result is 2, 0, 3, 1, so the heatmap still has a row for the language outside the
  // tree.
  std::vector<std::size_t> order;
  if (input.tree != nullptr) {
    for (std::uint32_t leaf : leafOrder(midpointRooted(input.tree->tree)))
      order.push_back(input.tree->languages[leaf]);
  }
  for (std::size_t chosen = 0; chosen < input.judgements->languages.size(); ++chosen)
    if (std::find(order.begin(), order.end(), chosen) == order.end()) order.push_back(chosen);
  return order;
}

void appendHeatmapCellTitle(std::string& out, const DatasetPageInput& input, std::size_t row,
                            std::size_t column, const PairFigures& figures) {
  out += "<title>";
  appendPageText(out, languageAt(input, row).id + " and " + languageAt(input, column).id);
  if (isKnownDistance(figures.distance))
    out += ": distance " + fixedDecimals(figures.distance, 3) + ", " + std::to_string(figures.related) + " of " +
           std::to_string(figures.shared) + " shared meanings related";
  else
    out += ": no shared meaning";
  out += "</title>";
}

void appendHeatmap(std::string& out, const DatasetPageInput& input) {
  const std::vector<std::size_t> order = heatmapOrder(input);
  const int n = static_cast<int>(order.size());
  // Room for the longest label, at about 6.5 pixels a character.
  std::size_t longest = 4;
  // Measured on the text as the page shows it, in bytes, so a label with multi-byte characters
  // gets more room than it needs.
  for (std::size_t chosen : order) longest = std::max(longest, pageText(languageAt(input, chosen).id).size());
  // 13 / 2 stands for 6.5 in whole numbers. The minimum of 4 characters gives 26 + 8 = 34 pixels,
  // 20 characters give 138, and from 36 characters on the limit of 240 holds.
  const int heatmapLabelWidth = std::min(240, static_cast<int>(longest * 13 / 2) + 8);
  // The same label room is kept on the left and at the top, so the drawing is square: 10 languages
  // with labels of 34 pixels give 34 + 180 + 4 = 218.
  const int size = heatmapLabelWidth + heatmapCell * n + 4;
  out += "<svg id=\"heatmap\" class=\"heatmap\" width=\"" + std::to_string(size) + "\" height=\"" +
         std::to_string(size) + "\" viewBox=\"0 0 " + std::to_string(size) + " " + std::to_string(size) +
         "\" data-languages=\"" + std::to_string(n) + "\">";
  for (int k = 0; k < n; ++k) {
    const std::string id = attribute(languageAt(input, order[static_cast<std::size_t>(k)]).id);
    const int centre = heatmapLabelWidth + heatmapCell * k + heatmapCell / 2;
    out += "<text class=\"row-label\" x=\"" + std::to_string(heatmapLabelWidth - 4) + "\" y=\"" +
           std::to_string(heatmapLabelWidth + heatmapCell * k + 13) + "\">" + id + "</text>";
    // Turned to read upwards from just above the grid. After the turn the baseline lies to the
    // right of the letters, so the 4 pixels added to the centre bring the text over the middle of
    // its column.
    out += "<text class=\"column-label\" transform=\"translate(" + std::to_string(centre + 4) + " " +
           std::to_string(heatmapLabelWidth - 4) + ") rotate(-90)\">" + id + "</text>";
  }
  for (int r = 0; r < n; ++r) {
    for (int c = 0; c < n; ++c) {
      const std::size_t row = order[static_cast<std::size_t>(r)];
      const std::size_t column = order[static_cast<std::size_t>(c)];
      PairFigures figures;
      // A language has no judgements against itself, so the diagonal is set to distance 0 without
      // looking up a pair.
      if (row == column) figures.distance = 0;
      else figures = figuresOf(input, row, column);
      // An unknown distance gets grey and an empty data-distance, so that it cannot be taken for a
      // distance of 0 or 1. For a known one the colour follows the related share, 1 - distance.
      const bool known = isKnownDistance(figures.distance);
      out += "<rect class=\"cell\" x=\"" + std::to_string(heatmapLabelWidth + heatmapCell * c) + "\" y=\"" +
             std::to_string(heatmapLabelWidth + heatmapCell * r) + "\" width=\"" + std::to_string(heatmapCell) +
             "\" height=\"" + std::to_string(heatmapCell) + "\" fill=\"" +
             (known ? colourOnScale(1 - figures.distance) : std::string("#e4e4e4")) + "\" data-distance=\"" +
             (known ? fixedDecimals(figures.distance, 4) : std::string()) + "\">";
      if (row != column) appendHeatmapCellTitle(out, input, row, column, figures);
      out += "</rect>";
    }
  }
  out += "</svg>\n";
}

void appendPairTable(std::string& out, const DatasetPageInput& input) {
  // Decides both the heading and the cells of the experts' column; the two must agree or the
  // columns after it would shift.
  const bool withExperts = input.agreement != nullptr;
  out += "<table class=\"pairs\" id=\"pair-table\"><thead><tr><th>First</th><th>Second</th>"
         "<th>Shared meanings</th><th>Related</th><th>Distance</th>";
  if (withExperts) out += "<th>Experts' distance</th>";
  out += "<th>p (chance)</th></tr></thead><tbody>\n";
  const std::size_t languages = input.judgements->languages.size();
  // Each unordered pair appears once, in the order of the judged languages and not the tree's: 5
  // languages give 10 rows.
  for (std::size_t i = 0; i < languages; ++i) {
    for (std::size_t j = i + 1; j < languages; ++j) {
      const PairFigures figures = figuresOf(input, i, j);
      out += "<tr><td>";
      appendPageText(out, languageAt(input, i).id);
      out += "</td><td>";
      appendPageText(out, languageAt(input, j).id);
      out += "</td><td>" + std::to_string(figures.shared) + "</td><td>" + std::to_string(figures.related) +
             "</td><td>" + (isKnownDistance(figures.distance) ? fixedDecimals(figures.distance, 4) : "") + "</td>";
      if (withExperts) {
        std::size_t judged = 0;
        std::size_t cognate = 0;
        // Goes through the dataset's concepts and leaves out unknown verdicts, so the experts'
        // distance can rest on a different number of concepts than the shared meanings beside it.
        // 20 cognate of 25 judged give 0.2000; with none judged the cell is written empty.
        for (std::uint32_t c = 0; c < input.dataset->concepts.size(); ++c) {
          const CognateVerdict verdict =
              cognateVerdict(*input.dataset, input.judgements->words[i], input.judgements->words[j], c);
          judged += verdict != CognateVerdict::unknown;
          cognate += verdict == CognateVerdict::yes;
        }
        out += "<td>" + (judged > 0 ? fixedDecimals(1 - static_cast<double>(cognate) / static_cast<double>(judged), 4)
                                    : std::string()) + "</td>";
      }
      // A model that gives no p leaves NaN here, which is shown as an empty cell.
      out += "<td>" + (std::isnan(figures.pValue) ? std::string() : fixedDecimals(figures.pValue, 4)) + "</td></tr>\n";
    }
  }
  out += "</tbody></table>\n";
}

void appendDistanceSections(std::string& out, const DatasetPageInput& input) {
  out += "<section id=\"distances\">\n<h2>Distances</h2>\n<p class=\"note\">1 - the share of "
         "shared meanings whose words are judged related; the languages in the order of the tree. "
         "Hover over a cell for its figures.</p>\n";
  appendHeatmap(out, input);
  out += "</section>\n<section id=\"language-pairs\">\n<h2>Language pairs</h2>\n<p class=\"note\">"
         "p: the chance that the two languages share this many related words by chance alone "
         "(empty where the model gives none).</p>\n";
  appendPairTable(out, input);
  out += "</section>\n";
}

// ---- Concepts and their sets.

// The experts' set ID of each member ("" without a judgement).
std::vector<std::string> expertSetIds(const DatasetPageInput& input, const ConceptCognates& found) {
  std::vector<std::string> ids;
  for (std::uint32_t member : found.members) {
    // REQUIRES each member to have a chosen form for this concept, since the number is used as an
    // index without a check against noForm. Of a form in several expert sets only the first ID is
    // shown.
    const std::int32_t form = input.judgements->words[member].chosenForm[found.conceptIndex];
    const auto& sets = input.dataset->forms[static_cast<std::size_t>(form)].cognateSets;
    ids.push_back(sets.empty() ? std::string() : sets.front());
  }
  return ids;
}

void appendSetTable(std::string& out, const DatasetPageInput& input, const ConceptCognates& found,
                    std::uint32_t set, const std::map<std::uint32_t, const WordCognate*>& wordOfForm,
                    const std::vector<std::string>& expertIds, const std::vector<bool>& disagreeing) {
  // Writes one row for each member of this set. `expertIds` and `disagreeing` run parallel to
  // found.members, which is why the loop goes over the members' positions and skips other sets.
  // Set numbers start at 0 and are shown from 1.
  out += "<table class=\"set\" data-set=\"" + std::to_string(set + 1) + "\">";
  for (std::size_t m = 0; m < found.members.size(); ++m) {
    if (found.sets[m] != set) continue;
    const std::uint32_t member = found.members[m];
    const auto form = static_cast<std::uint32_t>(input.judgements->words[member].chosenForm[found.conceptIndex]);
    // Each member's form must be among input.words: `at` throws std::out_of_range for one that is
    // not.
    const WordCognate& word = *wordOfForm.at(form);
    out += std::string("<tr class=\"word") + (disagreeing[m] ? " disagree" : "") + "\"><th>";
    appendPageText(out, languageAt(input, member).id);
    out += "</th>";
    // The cell is written even when the ID is empty, so that the alignment starts in the same
    // column in each row.
    if (input.agreement != nullptr) {
      out += "<td class=\"expert\">";
      appendPageText(out, expertIds[m]);
      out += "</td>";
    }
    for (const std::string& token : word.alignment) {
      if (token == alignmentGapToken) {
        out += "<td class=\"g\">-</td>";
      } else {
        out += "<td>";
        appendPageText(out, token);
        out += "</td>";
      }
    }
    out += "</tr>";
  }
  out += "</table>\n";
}

void appendConcept(std::string& out, const DatasetPageInput& input, std::size_t k,
                   const std::map<std::uint32_t, const WordCognate*>& wordOfForm) {
  // `k` is the position in the cognates and, further down, in agreement->perConcept, so the two
  // lists must have the same order and length.
  const ConceptCognates& found = (*input.cognates)[k];
  const std::vector<std::int32_t> expert = expertSetsOf(*input.dataset, *input.judgements, found);
  const std::vector<bool> disagreeing = disagreeingMembers(found, expert);
  const auto disagreements = std::count(disagreeing.begin(), disagreeing.end(), true);
  std::int32_t expertSets = 0;
  // Takes the highest set number plus one as the count: the numbers 0, 1 and 2 give 3. This relies
  // on the experts' sets being numbered from 0 without gaps. Without any expert set it must stay
  // 0.
  for (std::int32_t set : expert) expertSets = std::max(expertSets, set + 1);
  const std::size_t sets = setCount(found);
  const Concept& meaning = input.dataset->concepts[found.conceptIndex];
  out += "<details class=\"concept\" id=\"concept-" + std::to_string(k + 1) + "\" data-concept=\"" +
         attribute(meaning.id) + "\" data-sets=\"" + std::to_string(sets) + "\" data-words=\"" +
         std::to_string(found.members.size()) + "\" data-disagreements=\"" + std::to_string(disagreements) +
         "\"><summary>";
  appendPageText(out, shownConceptName(meaning));
  out += " <span class=\"counts\">" + std::to_string(found.members.size()) +
         (found.members.size() == 1 ? " word, " : " words, ") + std::to_string(sets) +
         (sets == 1 ? " set" : " sets");
  if (input.agreement != nullptr) {
    out += "; the experts' " + std::to_string(expertSets);
    const BcubedScores& scores = input.agreement->perConcept[k];
    // A concept without scored words has no meaningful F, so none is shown.
    if (scores.items > 0) out += "; B-cubed F " + fixedDecimals(scores.f, 3);
  }
  out += "</span>";
  if (disagreements > 0)
    out += " <span class=\"disagree-count\">" + std::to_string(disagreements) + " against the experts</span>";
  out += "</summary>\n";
  const std::vector<std::string> expertIds = expertSetIds(input, found);
  for (std::uint32_t set = 0; set < sets; ++set)
    appendSetTable(out, input, found, set, wordOfForm, expertIds, disagreeing);
  out += "</details>\n";
}

void appendConceptsSection(std::string& out, const DatasetPageInput& input) {
  // Built once for the whole page, so that a member's alignment is found by its form's index. The
  // pointers lead into input.words, which must stay unchanged while the concepts are written. If a
  // form came twice, the later word would be kept.
  std::map<std::uint32_t, const WordCognate*> wordOfForm;
  for (const WordCognate& word : *input.words) wordOfForm[word.form] = &word;
  out += "<section id=\"concepts\">\n<h2>Cognate sets by concept</h2>\n<p class=\"note\">Each set "
         "aligned column by column; a dash is a gap.";
  if (input.agreement != nullptr)
    out += " Beside each word the experts' set; a word is marked where the sets found and the "
           "experts' part it differently from another word of the concept.";
  out += "</p>\n<p class=\"filters\"><label><input type=\"checkbox\" id=\"only-disagreeing\"> only concepts "
         "with a word against the experts</label> <button type=\"button\" id=\"open-all\">open all</button> "
         "<button type=\"button\" id=\"close-all\">close all</button></p>\n";
  for (std::size_t k = 0; k < input.cognates->size(); ++k) appendConcept(out, input, k, wordOfForm);
  out += "</section>\n";
}

// ---- The summary.

void appendSummaryRow(std::string& out, const std::string& label, const std::string& id,
                      const std::string& value) {
  // The label and the id go out as they are, so they have to be fixed text fit for HTML; the value
  // may hold text from outside and goes through appendPageText.
  out += "<tr><th>" + label + "</th><td id=\"" + id + "\">";
  appendPageText(out, value);
  out += "</td></tr>\n";
}

void appendSummary(std::string& out, const DatasetPageInput& input) {
  std::size_t sets = 0;
  for (const ConceptCognates& found : *input.cognates) sets += setCount(found);
  out += "<section id=\"summary\">\n<h2>Summary</h2>\n<table class=\"summary\">\n";
  appendSummaryRow(out, "Languages", "language-count", std::to_string(input.judgements->languages.size()));
  appendSummaryRow(out, "Concepts", "concept-count", std::to_string(input.cognates->size()));
  appendSummaryRow(out, "Words", "word-count", std::to_string(input.words->size()));
  appendSummaryRow(out, "Cognate sets", "set-count", std::to_string(sets));
  appendSummaryRow(out, "Word pairs judged by", "model", input.modelLabel);
  appendSummaryRow(out, "Sets found by", "clustering", input.clusterLabel);
  // The agreement can be present without an overall score, so both are checked before the row is
  // written.
  if (input.agreement != nullptr && input.agreement->overall) {
    const BcubedScores& all = *input.agreement->overall;
    appendSummaryRow(out, "Against the experts' sets", "bcubed",
                     "B-cubed precision " + fixedDecimals(all.precision, 3) + ", recall " + fixedDecimals(all.recall, 3) +
                         ", F " + fixedDecimals(all.f, 3) + " over " + std::to_string(all.items) + " words");
  }
  if (input.tree != nullptr && input.tree->robinsonFoulds)
    appendSummaryRow(out, "Tree against the experts' tree", "robinson-foulds",
                     "normalized Robinson-Foulds distance " + fixedDecimals(*input.tree->robinsonFoulds, 3));
  out += "</table>\n</section>\n";
}

}  // namespace

std::vector<bool> disagreeingMembers(const ConceptCognates& found,
                                     const std::vector<std::int32_t>& expertSets) {
  // Compares the two partitions pair by pair, since the set numbers of the two sides need not
  // correspond. With found sets 0, 0, 1 and experts' sets 0, 1, 1, the first two words are
  // together here but apart there, and the last two the other way round, so all three are marked.
  // A word without an expert set is neither marked nor used against another. The work grows with
  // the square of the members.
  std::vector<bool> disagreeing(found.members.size(), false);
  for (std::size_t a = 0; a < found.members.size(); ++a) {
    if (expertSets[a] == noExpertSet) continue;
    for (std::size_t b = 0; b < found.members.size(); ++b) {
      if (b == a || expertSets[b] == noExpertSet) continue;
      // Marks only `a`; the other word of the pair is marked when the outer loop reaches it.
      if ((found.sets[a] == found.sets[b]) != (expertSets[a] == expertSets[b])) disagreeing[a] = true;
    }
  }
  return disagreeing;
}

std::string datasetPageHtml(const DatasetPageInput& input) {
  const std::string title = input.dataset->title + ": cognate sets and tree";
  std::string out = "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
                    "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n<title>";
  appendPageText(out, title);
  out += "</title>\n<style>\n";
  // Style sheet and script are written without escaping, because HTML reads the content of these
  // elements as raw text. Neither may contain the closing tag of its own element.
  out += datasetPageStyleSheet;
  out += "</style>\n</head>\n<body>\n<h1>";
  appendPageText(out, title);
  out += "</h1>\n";
  appendSummary(out, input);
  appendTreeSection(out, input);
  appendDistanceSections(out, input);
  appendConceptsSection(out, input);
  out += "<script>\n";
  out += datasetPageScript;
  out += "</script>\n</body>\n</html>\n";
  return out;
}

}  // namespace varlune
