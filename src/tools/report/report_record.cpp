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

std::string_view letterOf(const SpelledWord& word, int index) {
  const std::uint32_t begin = index == 0 ? 0 : word.letterEnds[index - 1];
  const std::uint32_t end = word.letterEnds[index];
  return std::string_view(word.text).substr(begin, end - begin);
}

void appendLetter(SpelledWord& word, std::string_view letter) {
  word.text.append(letter);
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
  return verdictKindOf(relatedness) == VerdictKind::unsure ? 0 : std::abs(relatedness);
}

bool isBlank(std::string_view text) {
  for (char c : text)
    if (!std::isspace(static_cast<unsigned char>(c))) return false;
  return true;
}

namespace {

std::string fileStem(const std::string& fileName) {
  std::string name = fileName.substr(fileName.find_last_of('/') + 1);
  const std::size_t dot = name.find_last_of('.');
  if (dot != std::string::npos && dot > 0) name.erase(dot);
  return name.empty() ? fileName : name;
}

}  // namespace

std::string listName(const ListDescription& list) {
  return isBlank(list.title) ? fileStem(list.fileName) : list.title;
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
  const WordPairVerdict verdict =
      index < model.verdicts.size() ? model.verdicts[index] : WordPairVerdict{};
  std::vector<std::string> cells = {
      model.wholeSimilarity ? std::to_string(static_cast<int>(verdict.similarity))
                            : modelFigureText(verdict.similarity),
      std::string(modelVerdictName(verdict))};
  if (model.calibrated) cells.push_back(pValueText(verdict.pValue));
  if (model.falseDiscovery)
    cells.push_back(std::isnan(verdict.pValue) ? std::string() : pValueText(verdict.distance));
  return cells;
}

}  // namespace varlune
