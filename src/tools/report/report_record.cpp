/*
 * Holds the shared readings of the report's plain data: building words letter by letter, naming
 * and counting verdicts, labelling the two lists, and wording the model's columns and cells. The
 * output formats call these rather than wording the fields themselves, which keeps names and
 * digits alike between them. Pass indices count from 0 but pair numbers from 1, so a pair's model
 * verdict stands at its number less one.
 */
#include "tools/report/report_record.h"

#include "tools/common/model_options.h"

#include <cmath>
#include <cstdio>

#include <cctype>
#include <cstdlib>

namespace varlune {

int letterCountOf(const SpelledWord& word) {
  return static_cast<int>(word.letterEnds.size());
}

void appendLetter(SpelledWord& word, std::string_view letter) {
  word.text.append(letter);
  // The end is the text's size after the append, so a one-byte letter followed by a two-byte one
  // gives ends 1 and 3. Text and ends must grow together, as letterOf cuts by them.
  word.letterEnds.push_back(static_cast<std::uint32_t>(word.text.size()));
}

std::string_view verdictName(VerdictKind verdict) {
  switch (verdict) {
    case VerdictKind::related: return "related";
    case VerdictKind::notRelated: return "not related";
    case VerdictKind::unsure: break;
  }
  return "unsure";
}

int surenessOf(int relatedness) {
  // The sign only tells the side of the verdict, so a relatedness of -80 that is not unsure gives
  // 80.
  return verdictKindOf(relatedness) == VerdictKind::unsure ? 0 : std::abs(relatedness);
}

bool isBlank(std::string_view text) {
  // The cast matters for bytes above 127: as negative chars they would be undefined input to
  // isspace. Empty text counts as blank.
  for (char c : text)
    if (!std::isspace(static_cast<unsigned char>(c))) return false;
  return true;
}

namespace {

std::string fileStem(const std::string& fileName) {
  // Without a slash find_last_of gives npos, and npos + 1 wraps to 0, which keeps the whole name.
  std::string name = fileName.substr(fileName.find_last_of('/') + 1);
  const std::size_t dot = name.find_last_of('.');
  // Only the last extension goes, so "a/b.tar.gz" gives "b.tar"; a name whose only dot comes
  // first, such as ".words", stays whole.
  if (dot != std::string::npos && dot > 0) name.erase(dot);
  return name.empty() ? fileName : name;
}

std::string labelOf(const ListDescription& list, LabelKind kind) {
  if (kind == LabelKind::name && !isBlank(list.title)) return list.title;
  return fileStem(list.fileName);
}

}  // namespace

int reportPairCount(const ReportData& report) {
  if (!report.pairs.empty() || report.recorded.run == nullptr)
    return static_cast<int>(report.pairs.size());
  return wordPairCount(*report.recorded.run);
}

// Reads the gathered pairs alone, so they must be gathered before counting.
VerdictCounts countVerdicts(const ReportData& report, int passIndex) {
  VerdictCounts counts;
  for (const PairResult& pair : report.pairs) {
    switch (verdictKindOf(pair.passes[passIndex].relatedness)) {
      case VerdictKind::related: ++counts.related; break;
      case VerdictKind::unsure: ++counts.unsure; break;
      case VerdictKind::notRelated: ++counts.notRelated; break;
    }
  }
  return counts;
}

std::vector<std::string> setListLabels(ReportData& report, LabelKind kind) {
  // Both labels go through in one call, because keeping them apart needs the two together.
  const SafeLabels labels =
      safeLabels({labelOf(report.firstList, kind), labelOf(report.secondList, kind)},
                 LabelFormat::newick);
  report.firstList.label = labels.labels[0];
  report.secondList.label = labels.labels[1];
  return labels.notes;
}

std::string modelFigureText(double figure) {
  if (std::isnan(figure)) return {};
  char text[32];
  std::snprintf(text, sizeof text, "%.4f", figure);
  return text;
}

std::string_view modelVerdictName(const WordPairVerdict& verdict) {
  return verdict.related ? "related" : "not related";
}

std::vector<std::string> modelColumnNames(const ReportModel& model) {
  std::vector<std::string> names = {model.name + " similarity", model.name + " verdict"};
  if (model.calibrated) names.push_back(model.name + " p");
  if (model.falseDiscovery) names.push_back(model.name + " q");
  return names;
}

std::vector<std::string> modelCells(const ReportModel& model, int pairNumber) {
  const std::size_t index = static_cast<std::size_t>(pairNumber - 1);
  // A pair number outside the verdicts gives a default verdict instead of a read out of range; 0
  // wraps to a huge index and ends up here too.
  const WordPairVerdict verdict =
      index < model.verdicts.size() ? model.verdicts[index] : WordPairVerdict{};
  std::vector<std::string> cells = {
      model.wholeSimilarity ? std::to_string(static_cast<int>(verdict.similarity))
                            : modelFigureText(verdict.similarity),
      std::string(modelVerdictName(verdict))};
  // The cells after the verdict depend on the same two flags, in the same order, as in
  // modelColumnNames; changing one without the other would shift values under the wrong header.
  if (model.calibrated) cells.push_back(pValueText(verdict.pValue));
  if (model.falseDiscovery)
    cells.push_back(std::isnan(verdict.pValue) ? std::string() : pValueText(verdict.distance));
  return cells;
}

}  // namespace varlune
