/*
 * Builds the whole page by appending to one string, in the order in which a browser reads it.
 * appendHtmlReport writes the head and style sheet, then the summary, a section for each pass, the
 * table of pairs, the pairs as JSON and last the script. Heatmaps, curves and histograms are drawn
 * here as inline SVG, while the table of pairs is written with an empty body. Judgements may be
 * null and the model may have no name; what depends on them is then left out or filled with a
 * neutral mark.
 */
#include "tools/report/html_format.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <unordered_map>

#include "tools/common/html_text.h"
#include "tools/common/model_options.h"
#include "tools/report/html_page_assets.h"

namespace varlune {

namespace {

// appendHeatmapCell writes the cell's width and height as a literal 16, so a change here has to be
// made there too.
constexpr int heatmapCellSize = 16;
constexpr int heatmapLabelSize = 22;
constexpr int highestScore = 99;
constexpr const char* neverMetColour = "#e4e4e4";

// The gap is named before the lookup, so it never reads letterSpellings. The name is not yet
// escaped for HTML: whoever puts it on the page passes it through appendHtmlEscaped.
std::string letterName(const ReportData& report, int letter) {
  if (letter == gapLetter) return "(gap)";
  return pageText(report.letterSpellings[static_cast<std::size_t>(letter)]);
}

// Holds the lists' labels as they are, so appendHtmlReport sends it through appendPageText both
// for the title and for the heading.
std::string pageTitle(const ReportData& report) {
  return report.firstList.label + " and " + report.secondList.label +
         ": word pairs compared";
}

void appendNumber(std::string& out, long value) { out += std::to_string(value); }

// One digit after the point is enough for a drawing 160 units wide. snprintf cuts a longer text to
// the buffer's size and does not write past it.
void appendFixed(std::string& out, double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f", value);
  out += text;
}

// Totals of 5, 0, 9 and 5 give the letters 2, 0, 3: letter 1 met nothing and is dropped, and the
// stable sort keeps 0 before 3 at equal totals. The cut comes after the sort, so it is the rarest
// letters that go.
std::vector<int> lettersByTotal(const std::vector<std::uint64_t>& totals) {
  std::vector<int> letters;
  for (std::size_t i = 0; i < totals.size(); ++i)
    if (totals[i] > 0) letters.push_back(static_cast<int>(i));
  std::stable_sort(letters.begin(), letters.end(),
                   [&](int a, int b) { return totals[a] > totals[b]; });
  if (letters.size() > static_cast<std::size_t>(heatmapLetterLimit))
    letters.resize(heatmapLetterLimit);
  return letters;
}

// Near white through mid blue to deep blue as the score goes from 0 to 99.
std::string scoreColour(int score) {
  // The clamp gives a score outside the scale the colour of the nearer end. Dividing by 99 as a
  // double brings the rest to 0 through 1, so 33 lands a third of the way up; an integer division
  // would leave only 0 and 1.
  return colourOnScale(static_cast<double>(std::clamp(score, 0, highestScore)) / highestScore);
}

// The label is written as it stands, so it must be plain text without markup characters. The file
// name and title come from the data and go through appendPageText.
void appendListRow(std::string& out, std::string_view label, const ListDescription& list) {
  out += "<tr><th>";
  out += label;
  out += "</th><td><code>";
  appendPageText(out, list.fileName);
  out += "</code> ";
  appendPageText(out, list.title);
  out += "</td></tr>\n";
}

// The index counts from 0 and the page's ids from 1: index 0 gives pass1-related, pass1-unsure and
// pass1-not-related.
void appendVerdictCells(std::string& out, const ReportData& report, int passIndex) {
  const VerdictCounts counts = countVerdicts(report, passIndex);
  const std::string pass = std::to_string(passIndex + 1);
  out += "<tr><th>Pass " + pass + "</th><td><span class=\"v-related\" id=\"pass" + pass +
         "-related\">";
  appendNumber(out, counts.related);
  out += "</span> related, <span class=\"v-unsure\" id=\"pass" + pass + "-unsure\">";
  appendNumber(out, counts.unsure);
  out += "</span> unsure, <span class=\"v-not\" id=\"pass" + pass + "-not-related\">";
  appendNumber(out, counts.notRelated);
  out += "</span> not related</td></tr>\n";
}

// The plot is 160 units square with a margin of 10 around it. The size is also written out in the
// markup's frame, chance line and viewBox, so they have to change together.
void appendRocCurve(std::string& out, const AgreementScores& scores, int passIndex) {
  constexpr int size = 160;
  out += "<svg class=\"roc\" id=\"roc-" + std::to_string(passIndex + 1) +
         "\" width=\"180\" height=\"180\" viewBox=\"-10 -10 180 180\">"
         "<rect width=\"160\" height=\"160\" class=\"frame\"/>"
         "<line x1=\"0\" y1=\"160\" x2=\"160\" y2=\"0\" class=\"chance\"/><polyline points=\"";
  for (const RocPoint& point : scores.rocCurve) {
    appendFixed(out, point.falsePositiveRate * size);
    out += ',';
    // SVG's y grows downward, so the rate is turned over to put 1 at the top. A point with a false
    // positive rate of 0.25 and a true positive rate of 0.5 is written as 40.0,80.0.
    appendFixed(out, (1 - point.truePositiveRate) * size);
    out += ' ';
  }
  out += "\"/><text x=\"80\" y=\"168\" class=\"axis\">false positive rate</text>"
         "<text x=\"-80\" y=\"-2\" class=\"axis\" transform=\"rotate(-90)\">true positive "
         "rate</text></svg>";
}

void appendAgreement(std::string& out, const ReportData& report,
                     const ExpertJudgements& judgements) {
  out += "<h3>Against the experts' judgements in <code>";
  appendPageText(out, judgements.fileName);
  out += "</code></h3>\n<div class=\"agreement\">";
  for (int passIndex = 0; passIndex < passCount; ++passIndex) {
    const AgreementScores scores = scoreAgainstExperts(report, passIndex, judgements);
    out += "<figure><figcaption>Pass " + std::to_string(passIndex + 1) +
           "</figcaption><p class=\"scores\" id=\"agreement-" + std::to_string(passIndex + 1) +
           "\">";
    appendHtmlEscaped(out, describeAgreement(scores));
    out += "</p>";
    appendRocCurve(out, scores, passIndex);
    out += "</figure>";
  }
  if (!report.model.name.empty()) {
    const AgreementScores scores = scoreModelAgainstExperts(report, judgements);
    out += "<figure><figcaption>Model ";
    appendPageText(out, report.model.name);
    out += "</figcaption><p class=\"scores\" id=\"agreement-model\">";
    appendHtmlEscaped(out, describeAgreement(scores));
    out += "</p>";
    // The model takes the index after the last pass, so its curve gets an id no pass uses: with
    // two passes, roc-3.
    appendRocCurve(out, scores, passCount);
    out += "</figure>";
  }
  out += "</div>\n";
}

// The model beside the program's verdict: its name, the pairs it judges
// related and, under a calibrated model, the lists' p by Kessler's test.
void appendModelSummary(std::string& out, const ReportData& report) {
  // The caller has to test that the model has a name; nothing here does.
  const ReportModel& model = report.model;
  out += "<tr><th>Model <code>";
  appendPageText(out, model.name);
  out += "</code></th><td><span class=\"v-related\" id=\"model-related\">";
  appendNumber(out, model.relatedCount);
  out += "</span> related";
  if (model.calibrated) {
    out += "; the lists' p by Kessler's permutation test over " +
           std::to_string(model.permutations) + " shuffled pairings: <span id=\"model-p\">";
    // A NaN stands for no p at all. It equals nothing, not even itself, so it takes isnan to find
    // it before the value is turned into text.
    appendPageText(out, std::isnan(model.languagePValue)
                            ? std::string("none (fewer than two pairs)")
                            : pValueText(model.languagePValue));
    out += "</span>";
  }
  out += "</td></tr>\n";
}

void appendSummary(std::string& out, const ReportData& report,
                   const ExpertJudgements* judgements) {
  out += "<section id=\"summary\" data-pairs=\"" + std::to_string(report.pairs.size()) +
         "\" data-minimum-match=\"" + std::to_string(report.minimumMatch) +
         "\">\n<h2>Summary</h2>\n<table class=\"summary\">\n";
  appendListRow(out, "First list", report.firstList);
  appendListRow(out, "Second list", report.secondList);
  out += "<tr><th>Word pairs</th><td id=\"pair-count\">" + std::to_string(report.pairs.size()) +
         "</td></tr>\n<tr><th>Minimum match</th><td id=\"minimum-match\">" +
         std::to_string(report.minimumMatch) + "</td></tr>\n";
  for (int passIndex = 0; passIndex < passCount; ++passIndex)
    appendVerdictCells(out, report, passIndex);
  if (!report.model.name.empty()) appendModelSummary(out, report);
  out += "</table>\n";
  if (judgements != nullptr) appendAgreement(out, report, *judgements);
  out += "</section>\n";
}

using CellIndex = std::unordered_map<std::uint64_t, const LetterPairCount*>;

// The key holds the first letter in the upper 32 bits and the second in the lower 32: letters 3
// and 7 give 3 * 2^32 + 7 = 12884901895. The second goes through uint32_t so that a negative value
// could not spread its sign over the first. The map points into table.letterPairs, so the table
// must outlive it and stay unchanged.
CellIndex indexCells(const TableSummary& table) {
  CellIndex cells;
  cells.reserve(table.letterPairs.size());
  for (const LetterPairCount& entry : table.letterPairs)
    cells[(static_cast<std::uint64_t>(entry.firstLetter) << 32) |
          static_cast<std::uint32_t>(entry.secondLetter)] = &entry;
  return cells;
}

void appendHeatmapLabel(std::string& out, const ReportData& report, int letter, int x, int y) {
  out += "<text x=\"" + std::to_string(x) + "\" y=\"" + std::to_string(y) + "\">";
  // A label has only the width of one cell, so the gap is a dash here; the cell's tooltip spells
  // it out through letterName.
  appendHtmlEscaped(out, letter == gapLetter ? "–" : letterName(report, letter));
  out += "</text>";
}

void appendHeatmapCell(std::string& out, const ReportData& report, int row, int column,
                       const LetterPairCount* entry, int x, int y) {
  // No entry means that the two letters never met. The colour below is chosen by the count and not
  // by the score, so letters that met and scored 0 still get the bottom of the scale and not the
  // grey of those that never met.
  const int score = entry != nullptr ? entry->score : 0;
  const long count = entry != nullptr ? static_cast<long>(entry->count) : 0;
  out += "<rect class=\"cell\" x=\"" + std::to_string(x) + "\" y=\"" + std::to_string(y) +
         "\" width=\"16\" height=\"16\" fill=\"" +
         (count > 0 ? scoreColour(score) : std::string(neverMetColour)) + "\"><title>";
  appendHtmlEscaped(out, letterName(report, row) + " ~ " + letterName(report, column));
  out += ": score " + std::to_string(score) + ", " + std::to_string(count) +
         (count == 1 ? " time" : " times") + "</title></rect>";
}

// The colour scale from 0 to 99, and the colour of letters that never met.
void appendLegend(std::string& out, int passIndex) {
  // The fill finds its gradient by id in the whole page, and there is a legend for each pass, so
  // the id carries the pass number.
  const std::string id = "score-scale-" + std::to_string(passIndex + 1);
  out += "<svg class=\"legend\" width=\"350\" height=\"34\" viewBox=\"0 0 350 34\">"
         "<defs><linearGradient id=\"" + id + "\">";
  // Five stops at 0, 25, 50, 75 and 100% take the colours of the scores 0, 24, 49, 74 and 99, as
  // the integer division rounds down. The browser blends between them, so a change to scoreColour
  // shows here without further edits.
  for (int stop = 0; stop <= 4; ++stop) {
    out += "<stop offset=\"" + std::to_string(stop * 25) + "%\" stop-color=\"" +
           scoreColour(stop * highestScore / 4) + "\"/>";
  }
  out += "</linearGradient></defs><rect x=\"10\" y=\"2\" width=\"200\" height=\"14\" "
         "fill=\"url(#" + id + ")\" stroke=\"#888\"/><text x=\"10\" y=\"30\">0</text>"
         "<text x=\"110\" y=\"30\">50</text><text x=\"210\" y=\"30\">99</text>"
         "<text x=\"236\" y=\"13\">score</text><rect x=\"262\" y=\"2\" width=\"14\" "
         "height=\"14\" fill=\"" + std::string(neverMetColour) + "\" stroke=\"#888\"/>"
         "<text x=\"282\" y=\"13\" class=\"left\">never met</text></svg>\n";
}

void appendHeatmap(std::string& out, const ReportData& report, int passIndex) {
  const TableSummary& table = report.tables[passIndex];
  const std::vector<int> rows = heatmapRows(table);
  const std::vector<int> columns = heatmapColumns(table);
  const CellIndex cells = indexCells(table);
  // A side of 40 letters, the most there can be, measures 22 + 16 * 40 = 662 units.
  const int width = heatmapLabelSize + heatmapCellSize * static_cast<int>(columns.size());
  const int height = heatmapLabelSize + heatmapCellSize * static_cast<int>(rows.size());
  out += "<svg class=\"heatmap\" id=\"heatmap-" + std::to_string(passIndex + 1) +
         "\" data-rows=\"" + std::to_string(rows.size()) + "\" data-columns=\"" +
         std::to_string(columns.size()) + "\" width=\"" + std::to_string(width) +
         "\" height=\"" + std::to_string(height) + "\" viewBox=\"0 0 " + std::to_string(width) +
         " " + std::to_string(height) + "\">";
  // The 8 is half a cell, which sets each label at the middle of its column: the first at x = 30.
  // The labels' baseline at 15 lies within the 22 units kept free above the first row.
  for (std::size_t c = 0; c < columns.size(); ++c)
    appendHeatmapLabel(out, report, columns[c],
                       heatmapLabelSize + heatmapCellSize * static_cast<int>(c) + 8, 15);
  for (std::size_t r = 0; r < rows.size(); ++r) {
    const int y = heatmapLabelSize + heatmapCellSize * static_cast<int>(r);
    appendHeatmapLabel(out, report, rows[r], 10, y + 12);
    for (std::size_t c = 0; c < columns.size(); ++c) {
      // The key must be packed just as indexCells packs it, or each lookup would miss and the
      // whole map would turn grey.
      const auto found = cells.find((static_cast<std::uint64_t>(rows[r]) << 32) |
                                    static_cast<std::uint32_t>(columns[c]));
      appendHeatmapCell(out, report, rows[r], columns[c],
                        found == cells.end() ? nullptr : found->second,
                        heatmapLabelSize + heatmapCellSize * static_cast<int>(c), y);
    }
  }
  out += "</svg>\n";
}

// Counts the letters before the cut to heatmapLetterLimit, so that the note can tell how many
// there were in all.
std::size_t lettersMet(const std::vector<std::uint64_t>& totals) {
  return static_cast<std::size_t>(std::count_if(totals.begin(), totals.end(),
                                                [](std::uint64_t total) { return total > 0; }));
}

void appendHeatmapNote(std::string& out, const TableSummary& table) {
  const std::size_t rows = lettersMet(table.rowTotals);
  const std::size_t columns = lettersMet(table.columnTotals);
  out += "<p class=\"note\">Rows: the first list's letters; columns: the second list's; "
         "the most frequent first. Hover over a cell for its count and score.";
  // One side over the limit is enough to bring the sentence, which then gives the full number for
  // both sides.
  if (rows > static_cast<std::size_t>(heatmapLetterLimit) ||
      columns > static_cast<std::size_t>(heatmapLetterLimit)) {
    out += " Shown: the " + std::to_string(heatmapLetterLimit) + " most frequent of " +
           std::to_string(rows) + " and of " + std::to_string(columns) + " letters.";
  }
  out += "</p>\n";
}

void appendStrongest(std::string& out, const ReportData& report, int passIndex) {
  out += "<ol class=\"strongest\" id=\"strongest-" + std::to_string(passIndex + 1) + "\">";
  for (const LetterPairCount& entry :
       strongestCorrespondences(report.tables[passIndex], strongestShown)) {
    out += "<li>";
    appendHtmlEscaped(out, describeCorrespondence(report, entry));
    out += "</li>";
  }
  out += "</ol>\n";
}

void appendHistogram(std::string& out, const ReportData& report, int passIndex) {
  const std::vector<int> bins = relatednessHistogram(report, passIndex);
  // At least 1, since the bars' heights are divided by it: a report without pairs gets twenty bars
  // of height 0. The bins are never an empty vector, so max_element has something to point at.
  const int tallest = std::max(1, *std::max_element(bins.begin(), bins.end()));
  constexpr int barWidth = 20;
  constexpr int plotHeight = 120;
  out += "<svg class=\"histogram\" id=\"histogram-" + std::to_string(passIndex + 1) +
         "\" width=\"450\" height=\"150\" viewBox=\"-40 0 450 150\">";
  // The scale of pairs: the tallest bar's count at its top, 0 at the foot.
  out += "<line x1=\"-4\" y1=\"0\" x2=\"-4\" y2=\"120\" class=\"frame\"/><text x=\"-8\" "
         "y=\"9\" class=\"axis end\">" + std::to_string(tallest) + "</text><text x=\"-8\" "
         "y=\"120\" class=\"axis end\">0</text>";
  for (int b = 0; b < histogramBins; ++b) {
    // Multiplying first keeps the fraction that an integer division would lose: 7 pairs against a
    // tallest bar of 50 give 840 / 50 = 16. A small bin can still round down to no height, as 2
    // against 300 does, but its count stays in data-count and the title.
    const int height = bins[b] * plotHeight / tallest;
    // The lower edge must match the bins of relatednessHistogram. Bin 0 reads -100 to -91 and bin
    // 10 reads 0 to 9; the last reads 90 to 100, one value wider, because 100 is counted there
    // too.
    const int low = -100 + 10 * b;
    out += "<rect class=\"bar\" x=\"" + std::to_string(b * barWidth) + "\" y=\"" +
           std::to_string(plotHeight - height) + "\" width=\"" + std::to_string(barWidth - 2) +
           "\" height=\"" + std::to_string(height) + "\" data-count=\"" +
           std::to_string(bins[b]) + "\"><title>" + std::to_string(low) + " to " +
           std::to_string(b + 1 == histogramBins ? 100 : low + 9) + ": " +
           std::to_string(bins[b]) + " pairs</title></rect>";
  }
  out += "<line x1=\"0\" y1=\"120\" x2=\"400\" y2=\"120\" class=\"frame\"/>";
  // A bin of 10 points is 20 units wide, hence the factor 2: -100 stands at x = 0, 0 at 200 and
  // 100 at 400, the end of the base line.
  for (int tick = -100; tick <= 100; tick += 50)
    out += "<text x=\"" + std::to_string((tick + 100) * 2) + "\" y=\"136\" class=\"axis\">" +
           std::to_string(tick) + "</text>";
  out += "<text x=\"200\" y=\"149\" class=\"axis\">relatedness</text></svg>\n";
}

void appendPassSection(std::string& out, const ReportData& report, int passIndex) {
  const std::string pass = std::to_string(passIndex + 1);
  out += "<section class=\"pass\" id=\"pass-" + pass + "\">\n<h2>Pass " + pass + "</h2>\n";
  out += "<div class=\"panels\"><div><h3>Match scores</h3>\n";
  appendHeatmap(out, report, passIndex);
  appendLegend(out, passIndex);
  appendHeatmapNote(out, report.tables[passIndex]);
  out += "</div><div><h3>Strongest correspondences</h3>\n";
  appendStrongest(out, report, passIndex);
  out += "<h3>Relatedness of the pairs</h3>\n";
  appendHistogram(out, report, passIndex);
  out += "</div></div>\n</section>\n";
}

// Letters joined by single spaces, which no letter holds.
std::string spacedLetters(const SpelledWord& word) {
  // Splitting the result at its spaces gives back as many pieces as the word has letters, which
  // lets the marks of alignmentPattern be counted off against them.
  std::string joined;
  const int count = letterCountOf(word);
  for (int i = 0; i < count; ++i) {
    if (i > 0) joined += ' ';
    joined += pageText(letterOf(word, i));
  }
  return joined;
}

// m: two letters matched; a: the first word's letter against a gap; b: the
// second word's.
std::string alignmentPattern(const PassResult& pass) {
  std::string pattern;
  pattern.reserve(pass.alignment.size());
  for (const AlignedPosition& position : pass.alignment) {
    // A negative index marks the side that has a gap. Positions (0, 0), (1, -1) and (2, 1) give
    // "mam". Only the kind of each position is kept, not its letter numbers, so a reader has to
    // count the letters along.
    pattern += position.first >= 0 ? (position.second >= 0 ? 'm' : 'a') : 'b';
  }
  return pattern;
}

// r: related, u: unsure, n: not related.
char verdictLetter(int relatedness) {
  // There is no default label, so a compiler that warns of unhandled enumerators will point here
  // when VerdictKind gains one. Whatever is not caught above ends as 'u'.
  switch (verdictKindOf(relatedness)) {
    case VerdictKind::related: return 'r';
    case VerdictKind::notRelated: return 'n';
    case VerdictKind::unsure: break;
  }
  return 'u';
}

// The model's figures of a pair: its similarity, its verdict letter (r or
// n), its p and its q, null where it has none.
void appendModelData(std::string& out, const ReportModel& model, int pairNumber) {
  // A pair beyond the end of the verdicts gets a default WordPairVerdict, so the array keeps its
  // four figures and their places.
  const std::size_t index = static_cast<std::size_t>(pairNumber - 1);
  const WordPairVerdict verdict =
      index < model.verdicts.size() ? model.verdicts[index] : WordPairVerdict{};
  const auto figureOrNull = [&out](bool has, const std::string& text) {
    out += ',';
    // A text that comes out empty also becomes null, since JSON does not allow nothing between two
    // commas. The comma goes before each figure because the pair's other fields are already
    // written.
    out += has && !text.empty() ? text : std::string("null");
  };
  figureOrNull(true, modelFigureText(verdict.similarity));
  out += verdict.related ? ",\"r\"" : ",\"n\"";
  figureOrNull(model.calibrated, pValueText(verdict.pValue));
  // The q is read from the verdict's distance field. It is given only when the model controls
  // false discovery and the pair has a p, as a q without a p would mean nothing.
  figureOrNull(model.falseDiscovery && !std::isnan(verdict.pValue), pValueText(verdict.distance));
}

// y: the experts judge the pair cognate, n: not cognate, u: unknown.
char judgementLetter(const ExpertJudgements* judgements, int pairNumber) {
  // The same 'u' answers for no file, a file that ends before this pair and a judgement of
  // unknown. A pair number of 0 would wrap round to the largest index and end there as well.
  const std::size_t index = static_cast<std::size_t>(pairNumber - 1);
  if (judgements == nullptr || index >= judgements->judgements.size()) return 'u';
  switch (judgements->judgements[index]) {
    case Judgement::cognate: return 'y';
    case Judgement::notCognate: return 'n';
    case Judgement::unknown: break;
  }
  return 'u';
}

std::string conceptGloss(const ExpertJudgements* judgements, int pairNumber) {
  const std::size_t index = static_cast<std::size_t>(pairNumber - 1);
  if (judgements == nullptr || index >= judgements->conceptNames.size()) return "";
  return pageText(judgements->conceptNames[index]);
}

// Per pair: number, the two words' letters, then per pass relatedness and
// alignment pattern, the verdict letters of both passes, the concept's gloss
// and the experts' judgement letter (empty and "u" without the experts'
// file), and with a model last its figures (appendModelData).
void appendPairData(std::string& out, const ReportData& report,
                    const ExpertJudgements* judgements) {
  // A browser does not decode HTML entities inside a script element, so the words are written by
  // appendJsonString and not by the HTML escaper.
  out += "<script type=\"application/json\" id=\"pair-data\">[";
  bool firstPair = true;
  for (const PairResult& pair : report.pairs) {
    // The comma goes before each pair but the first, because JSON allows none after the last.
    if (!firstPair) out += ",\n";
    firstPair = false;
    out += '[';
    appendNumber(out, pair.pairNumber);
    out += ',';
    appendJsonString(out, spacedLetters(pair.firstWord));
    out += ',';
    appendJsonString(out, spacedLetters(pair.secondWord));
    // A field is known only by its place, so a new one in the middle would shift all that follow.
    // Pair 1 of "t a" and "d a", with relatedness 62 and 71 and judged related both times, reads
    // [1,"t a","d a",62,"mm",71,"mm","rr","","u"] without experts or a model.
    for (const PassResult& pass : pair.passes) {
      out += ',';
      appendNumber(out, pass.relatedness);
      out += ",\"";
      out += alignmentPattern(pass);
      out += '"';
    }
    out += ",\"";
    for (const PassResult& pass : pair.passes) out += verdictLetter(pass.relatedness);
    out += "\",";
    appendJsonString(out, conceptGloss(judgements, pair.pairNumber));
    out += ",\"";
    out += judgementLetter(judgements, pair.pairNumber);
    out += '"';
    // modelHeading makes the same test, so the column and its figures come and go together.
    if (!report.model.name.empty()) appendModelData(out, report.model, pair.pairNumber);
    out += ']';
  }
  out += "]</script>\n";
}

// The pairs where the pass and the experts disagree: judged related and not
// cognate, or cognate and not judged related.
struct Disagreements {
  int relatedNotCognate = 0;
  int cognateNotRelated = 0;
};

Disagreements disagreementsOf(const ReportData& report, int passIndex,
                              const ExpertJudgements& judgements) {
  Disagreements found;
  for (const PairResult& pair : report.pairs) {
    const char judged = judgementLetter(&judgements, pair.pairNumber);
    // Pairs the experts leave open count on neither side. An unsure verdict counts as not related:
    // with 'y' it adds to cognateNotRelated, with 'n' it adds nothing.
    if (judged == 'u') continue;
    const bool related = verdictKindOf(pair.passes[passIndex].relatedness) == VerdictKind::related;
    found.relatedNotCognate += related && judged == 'n';
    found.cognateNotRelated += !related && judged == 'y';
  }
  return found;
}

// The heading of the model's column, when a model stands beside the passes.
std::string modelHeading(const ReportModel& model) {
  // The empty string leaves the column out of the heading row.
  if (model.name.empty()) return {};
  std::string heading = "<th data-sort=\"model\" class=\"sortable\">Model ";
  appendPageText(heading, model.name);
  return heading + "</th>";
}

// The buttons that choose which pairs the table shows.
void appendViews(std::string& out, const ReportData& report, const ExpertJudgements* judgements) {
  out += "<div class=\"views\"><button data-show=\"all\" id=\"view-all\">All pairs</button>";
  if (judgements != nullptr) {
    for (int passIndex = 0; passIndex < passCount; ++passIndex) {
      const std::string pass = std::to_string(passIndex + 1);
      // The two counts can be added without counting a pair twice, since one needs the judgement
      // 'n' and the other 'y'.
      const Disagreements found = disagreementsOf(report, passIndex, *judgements);
      out += "<button data-show=\"disagree" + pass + "\" id=\"view-disagree" + pass +
             "\">Disagreements with the experts, pass " + pass + " (<span id=\"disagreements-" +
             pass + "\">" + std::to_string(found.relatedNotCognate + found.cognateNotRelated) +
             "</span>: " + std::to_string(found.relatedNotCognate) + " related but not cognate, " +
             std::to_string(found.cognateNotRelated) + " cognate but not related)</button>";
    }
  }
  out += "</div>\n";
}

void appendPairSection(std::string& out, const ReportData& report,
                       const ExpertJudgements* judgements) {
  const bool experts = judgements != nullptr;
  // The first piece is made a std::string so that + joins text; two bare literals cannot be added
  // in C++.
  out += std::string("<section id=\"pairs\">\n<h2>Word pairs</h2>\n"
                     "<p class=\"note\">Matched letters are shaded; a dash is a gap. Click a column "
                     "heading to sort.") +
         (experts ? " The experts' judgement stands beside each pair; the buttons show the "
                    "pairs where a pass and the experts disagree."
                  : "") +
         "</p>\n";
  appendViews(out, report, judgements);
  // The headings for passes 1 and 2 are written out and do not follow passCount, so another pass
  // would need its own here.
  out += std::string("<div class=\"pager\"></div>\n<table class=\"pairs\" data-experts=\"") +
         (experts ? "1" : "0") +
         "\"><thead><tr><th data-sort=\"pair\" class=\"sortable\">Pair</th>" +
         (experts ? "<th>Concept</th>" : "") +
         "<th>Words</th><th>Pass 1 alignment</th>"
         "<th data-sort=\"pass1\" class=\"sortable\">Pass 1 relatedness</th>"
         "<th>Pass 2 alignment</th>"
         "<th data-sort=\"pass2\" class=\"sortable\">Pass 2 relatedness</th>" +
         modelHeading(report.model) + (experts ? "<th>Experts</th>" : "") +
         "</tr></thead><tbody id=\"pair-rows\"></tbody></table>\n"
         "<div class=\"pager\"></div>\n<noscript>The table of pairs needs script; "
         "the same figures are in the TSV output.</noscript>\n</section>\n";
}

}  // namespace

std::vector<int> heatmapRows(const TableSummary& table) { return lettersByTotal(table.rowTotals); }

std::vector<int> heatmapColumns(const TableSummary& table) {
  return lettersByTotal(table.columnTotals);
}

std::vector<LetterPairCount> strongestCorrespondences(const TableSummary& table, int count) {
  // Sorts a copy, so the table keeps its order. A score of 97 met 40 times comes before 97 met 31
  // times, and both before 80 met 200 times; full ties stay as the table has them.
  std::vector<LetterPairCount> strongest = table.letterPairs;
  std::stable_sort(strongest.begin(), strongest.end(),
                   [](const LetterPairCount& a, const LetterPairCount& b) {
                     return a.score != b.score ? a.score > b.score : a.count > b.count;
                   });
  // The count must not be negative: the cast would make it a huge limit and nothing would be cut.
  if (strongest.size() > static_cast<std::size_t>(count)) strongest.resize(count);
  return strongest;
}

// The text is not escaped; appendStrongest escapes it as a whole.
std::string describeCorrespondence(const ReportData& report, const LetterPairCount& entry) {
  return letterName(report, entry.firstLetter) + " ~ " + letterName(report, entry.secondLetter) +
         "  score " + std::to_string(entry.score) + ", " + std::to_string(entry.count) +
         (entry.count == 1 ? " time" : " times");
}

std::vector<int> relatednessHistogram(const ReportData& report, int passIndex) {
  std::vector<int> bins(histogramBins, 0);
  for (const PairResult& pair : report.pairs) {
    // Adding 100 first keeps the dividend from being negative, where the division would round
    // toward zero. So -100 and -91 fall in bin 0, -90 in bin 1, 0 in bin 10 and 99 in bin 19; 100
    // gives 20 and is clamped back to 19.
    const int bin = std::clamp((pair.passes[passIndex].relatedness + 100) / 10, 0,
                               histogramBins - 1);
    ++bins[bin];
  }
  return bins;
}

void appendHtmlReport(std::string& out, const ReportData& report,
                      const ExpertJudgements* judgements) {
  out += "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
         "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n<title>";
  appendPageText(out, pageTitle(report));
  out += "</title>\n<style>\n";
  out += reportStyleSheet;
  out += "</style>\n</head>\n<body>\n<h1>";
  appendPageText(out, pageTitle(report));
  out += "</h1>\n";
  appendSummary(out, report, judgements);
  for (int passIndex = 0; passIndex < passCount; ++passIndex)
    appendPassSection(out, report, passIndex);
  appendPairSection(out, report, judgements);
  appendPairData(out, report, judgements);
  // An inline script runs as soon as it is read and finds only the elements above it, so the table
  // and the pair data have to be written first.
  out += "<script>\n";
  out += reportScript;
  out += "</script>\n</body>\n</html>\n";
}

}  // namespace varlune
