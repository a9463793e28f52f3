#include "tools/report/report_record.h"

#include <cctype>
#include <cstdlib>

namespace varlune {

int letterCountOf(const SpelledWord& word) {
  return static_cast<int>(word.letterEnds.size());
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

int reportPairCount(const ReportData& report) {
  if (!report.pairs.empty() || report.recorded.run == nullptr)
    return static_cast<int>(report.pairs.size());
  return report.recorded.run->wordPairCount;
}

std::string listName(const ListDescription& list) {
  return isBlank(list.title) ? fileStem(list.fileName) : list.title;
}

}  // namespace varlune
