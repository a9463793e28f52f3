#include "tools/report/cognates.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>

#include "text/lines.h"

namespace varlune {

namespace {


std::string lowerTrimmed(std::string_view text) {
  std::size_t begin = 0;
  std::size_t end = text.size();
  while (begin < end && std::isspace(static_cast<unsigned char>(text[begin]))) ++begin;
  while (end > begin && std::isspace(static_cast<unsigned char>(text[end - 1]))) --end;
  std::string lower;
  for (std::size_t i = begin; i < end; ++i)
    lower += static_cast<char>(std::tolower(static_cast<unsigned char>(text[i])));
  return lower;
}

std::vector<std::string_view> splitRow(std::string_view line) {
  std::vector<std::string_view> cells;
  std::size_t start = 0;
  for (;;) {
    const std::size_t tab = line.find('\t', start);
    cells.push_back(line.substr(start, tab == std::string_view::npos ? tab : tab - start));
    if (tab == std::string_view::npos) return cells;
    start = tab + 1;
  }
}

// The next line of `contents` from `offset`, without its LF or CR LF.
bool nextLine(std::string_view contents, std::size_t& offset, std::string_view& line) {
  if (offset >= contents.size()) return false;
  std::size_t end = contents.find('\n', offset);
  if (end == std::string_view::npos) end = contents.size();
  line = contents.substr(offset, end - offset);
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  offset = end + 1;
  return true;
}

// A header name as compared: "Concept_Name " reads as "concept name".
std::string columnName(std::string_view text) {
  std::string name = lowerTrimmed(text);
  std::replace(name.begin(), name.end(), '_', ' ');
  return name;
}

struct Columns {
  int pair = -1;
  int cognate = -1;
  int conceptId = -1;
  int conceptName = -1;
  std::size_t width = 0;
};

std::string placeOf(const std::string& fileName, long line) {
  return fileName + ", line " + std::to_string(line) + ": ";
}

bool findColumns(std::string_view header, const std::string& fileName, Columns& columns,
                 std::string* err) {
  const std::vector<std::string_view> names = splitRow(header);
  columns.width = names.size();
  for (std::size_t i = 0; i < names.size(); ++i) {
    const std::string name = columnName(names[i]);
    const int index = static_cast<int>(i);
    if (name == "pair") columns.pair = index;
    if (name == "cognate") columns.cognate = index;
    if (name == "concept id") columns.conceptId = index;
    if (name == "concept name") columns.conceptName = index;
  }
  if (columns.pair >= 0 && columns.cognate >= 0) return true;
  *err = placeOf(fileName, 1) + "the header names no \"" +
         (columns.pair < 0 ? "pair" : "cognate") + "\" column";
  return false;
}

bool readJudgement(std::string_view cell, Judgement& judgement) {
  const std::string value = lowerTrimmed(cell);
  if (value == "yes") judgement = Judgement::cognate;
  else if (value == "no") judgement = Judgement::notCognate;
  else if (value == "unknown" || value.empty()) judgement = Judgement::unknown;
  else return false;
  return true;
}

bool readPairNumber(std::string_view cell, int wordPairCount, int& pair, std::string& why) {
  const std::string text = lowerTrimmed(cell);
  const char* end = text.data() + text.size();
  auto [stop, error] = std::from_chars(text.data(), end, pair);
  if (text.empty() || error != std::errc() || stop != end) {
    why = "the pair \"" + std::string(cell) + "\" is no whole number";
    return false;
  }
  if (pair < 1 || pair > wordPairCount) {
    why = "pair " + text + " lies outside the " + std::to_string(wordPairCount) +
          " word pairs of the lists";
    return false;
  }
  return true;
}

bool readRow(std::string_view line, long lineNumber, const Columns& columns,
             int wordPairCount, std::vector<bool>& seen, ExpertJudgements& judgements,
             std::string* err) {
  const std::vector<std::string_view> cells = splitRow(line);
  const std::string place = placeOf(judgements.fileName, lineNumber);
  if (cells.size() != columns.width) {
    *err = place + std::to_string(cells.size()) + " cells where the header has " +
           std::to_string(columns.width);
    return false;
  }
  int pair = 0;
  std::string why;
  if (!readPairNumber(cells[columns.pair], wordPairCount, pair, why)) {
    *err = place + why;
    return false;
  }
  if (seen[pair - 1]) {
    *err = place + "pair " + std::to_string(pair) + " is judged a second time";
    return false;
  }
  seen[pair - 1] = true;
  if (!readJudgement(cells[columns.cognate], judgements.judgements[pair - 1])) {
    *err = place + "the cognate cell \"" + std::string(cells[columns.cognate]) +
           "\" is none of yes, no and unknown";
    return false;
  }
  // The concept as the experts' file names it, by its ID where it has no name.
  std::string_view conceptLabel;
  if (columns.conceptName >= 0) conceptLabel = cells[columns.conceptName];
  if (isBlank(conceptLabel) && columns.conceptId >= 0) conceptLabel = cells[columns.conceptId];
  judgements.conceptNames[pair - 1] = std::string(conceptLabel);
  return true;
}

// One judged pair: the rule's verdict and the ranking's score.
struct JudgedPair {
  bool related = false;
  double score = 0;
  bool cognate = false;
};

AgreementScores scoresOf(const std::vector<JudgedPair>& pairs) {
  AgreementScores scores;
  AgreementCounts counts;
  std::vector<RankedCase> ranked;
  ranked.reserve(pairs.size());
  for (const JudgedPair& pair : pairs) {
    countAgreement(counts, pair.related, pair.cognate);
    ranked.push_back({pair.score, pair.cognate});
  }
  scores.knownPairs = static_cast<int>(pairs.size());
  scores.cognatePairs = static_cast<int>(counts.truePositives + counts.falseNegatives);
  scores.judgedRelated = static_cast<int>(counts.truePositives + counts.falsePositives);
  scores.truePositives = static_cast<int>(counts.truePositives);
  scores.precision = precisionOf(counts);
  scores.recall = recallOf(counts);
  scores.f1 = f1Of(counts);
  scores.rocAuc = rocAucOf(ranked);
  scores.rocCurve = rocCurveOf(ranked);
  return scores;
}

// The experts' judgement of a pair, when it has one.
bool judgementOf(const PairResult& pair, const ExpertJudgements& judgements, bool& cognate) {
  const std::size_t index = static_cast<std::size_t>(pair.pairNumber - 1);
  if (index >= judgements.judgements.size()) return false;
  const Judgement judgement = judgements.judgements[index];
  cognate = judgement == Judgement::cognate;
  return judgement != Judgement::unknown;
}

}  // namespace

bool parseExpertJudgements(std::string_view contents, const std::string& fileName,
                           int wordPairCount, ExpertJudgements& judgements,
                           std::string* err) {
  judgements.fileName = fileName;
  judgements.judgements.assign(static_cast<std::size_t>(wordPairCount), Judgement::unknown);
  judgements.conceptNames.assign(static_cast<std::size_t>(wordPairCount), std::string());
  if (contents.starts_with(byteOrderMark)) contents.remove_prefix(byteOrderMark.size());
  std::size_t offset = 0;
  std::string_view line;
  if (!nextLine(contents, offset, line)) {
    *err = placeOf(fileName, 1) + "the file is empty; a header row was expected";
    return false;
  }
  Columns columns;
  if (!findColumns(line, fileName, columns, err)) return false;
  std::vector<bool> seen(static_cast<std::size_t>(wordPairCount), false);
  for (long lineNumber = 2; nextLine(contents, offset, line); ++lineNumber) {
    if (line.empty()) continue;
    if (!readRow(line, lineNumber, columns, wordPairCount, seen, judgements, err))
      return false;
  }
  return true;
}

AgreementScores scoreAgainstExperts(const ReportData& report, int passIndex,
                                    const ExpertJudgements& judgements) {
  std::vector<JudgedPair> pairs;
  for (const PairResult& pair : report.pairs) {
    bool cognate = false;
    if (!judgementOf(pair, judgements, cognate)) continue;
    const int relatedness = pair.passes[passIndex].relatedness;
    pairs.push_back({verdictKindOf(relatedness) == VerdictKind::related,
                     static_cast<double>(relatedness), cognate});
  }
  return scoresOf(pairs);
}

AgreementScores scoreModelAgainstExperts(const ReportData& report,
                                         const ExpertJudgements& judgements) {
  std::vector<JudgedPair> pairs;
  for (const PairResult& pair : report.pairs) {
    bool cognate = false;
    const std::size_t index = static_cast<std::size_t>(pair.pairNumber - 1);
    if (index >= report.model.verdicts.size() || !judgementOf(pair, judgements, cognate)) continue;
    const WordPairVerdict& verdict = report.model.verdicts[index];
    pairs.push_back({verdict.related, verdict.score, cognate});
  }
  return scoresOf(pairs);
}

std::string formatFigure(double value) {
  if (std::isnan(value)) return "n/a";
  char text[32];
  std::snprintf(text, sizeof text, "%.3f", value);
  return text;
}

std::string describeAgreement(const AgreementScores& scores) {
  return "precision " + formatFigure(scores.precision) + ", recall " +
         formatFigure(scores.recall) + ", F1 " + formatFigure(scores.f1) + ", ROC AUC " +
         formatFigure(scores.rocAuc) + " over " + std::to_string(scores.knownPairs) +
         " pairs with a known judgement (" + std::to_string(scores.cognatePairs) +
         " cognate)";
}

}  // namespace varlune
