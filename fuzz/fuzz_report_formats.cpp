// Any bytes as two word lists and an experts' file (the first list's word
// lines, the second's and the experts' file, parted by NUL bytes; the first
// byte picks the minimum match): the report of the two lists in every format
// keeps one row per pair and pass (TSV) or per word there (EDICTOR) with a constant
// number of cells, the two words of a pair share a cognate set exactly when
// pass 2 judges them related, the HTML page's script blocks stay two, and the
// agreement figures stay shares.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "invariants.h"
#include "support/tsv_text.h"
#include "passes/prepared_run.h"
#include "tools/report/cognates.h"
#include "tools/report/edictor_format.h"
#include "tools/report/html_format.h"
#include "tools/report/report_compute.h"
#include "tools/report/tsv_format.h"
#include "wordlists/builder.h"

namespace {

using namespace varlune;
using fuzzing::require;

// A few short words keep each input quick; the alignment has fuzz targets
// of its own.
constexpr std::size_t mostWords = 24;

std::vector<std::string_view> partsOf(std::string_view bytes) {
  std::vector<std::string_view> parts;
  for (std::size_t start = 0; parts.size() < 3;) {
    const std::size_t end = bytes.find('\0', start);
    parts.push_back(bytes.substr(start, end == std::string_view::npos ? bytes.size() - start
                                                                       : end - start));
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  parts.resize(3);
  return parts;
}

std::vector<std::string> wordLinesOf(std::string_view part) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < part.size() && lines.size() < mostWords) {
    std::size_t end = part.find('\n', start);
    if (end == std::string_view::npos) end = part.size();
    lines.emplace_back(part.substr(start, end - start));
    start = end + 1;
  }
  return lines;
}

// The rows of a tab-separated text, as a CSV reader with a tab delimiter
// reads them (quoted cells may hold tabs and line breaks).
std::vector<std::vector<std::string>> rowsOf(const std::string& text) {
  require(text.empty() || text.back() == '\n', "the text ends with a line end");
  return varlune::testing::tsvRows(text);
}

void requireSoundTsv(const ReportData& report) {
  std::string out;
  appendReportTsv(out, report);
  const auto rows = rowsOf(out);
  require(rows.size() == 1 + 2 * report.pairs.size(), "a header and a row per pair and pass");
  for (const auto& row : rows) require(row.size() == 9, "nine cells in every TSV row");
  out.clear();
  appendTableTsv(out, report);
  for (const auto& row : rowsOf(out)) require(row.size() == 5, "five cells in every table row");
}

void requireSoundEdictor(const ReportData& report, const ExpertJudgements* judgements) {
  std::string out;
  appendEdictor(out, report, judgements);
  const auto rows = rowsOf(out);
  std::size_t words = 0;
  for (const PairResult& pair : report.pairs)
    words += !pair.firstWord.text.empty() + !pair.secondWord.text.empty();
  require(rows.size() == 1 + words, "a header and a row per word that is there");
  for (const auto& row : rows) require(row.size() == 8, "eight cells in every EDICTOR row");
  std::size_t row = 1;
  for (const PairResult& pair : report.pairs) {
    const bool bothThere = !pair.firstWord.text.empty() && !pair.secondWord.text.empty();
    if (bothThere) {
      const bool related = verdictKindOf(pair.passes[1].relatedness) == VerdictKind::related;
      require((rows[row][5] == rows[row + 1][5]) == related,
              "a pair shares its cognate set exactly when pass 2 judges it related");
    }
    row += !pair.firstWord.text.empty() + !pair.secondWord.text.empty();
  }
}

void requireSoundPage(const ReportData& report, const ExpertJudgements* judgements) {
  std::string page;
  appendHtmlReport(page, report, judgements);
  std::size_t closings = 0;
  for (std::size_t at = page.find("</script"); at != std::string::npos;
       at = page.find("</script", at + 1))
    ++closings;
  require(closings == 2, "the pair data and the script end once each");
}

bool isShare(double value) { return std::isnan(value) || (value >= 0 && value <= 1); }

void requireSoundAgreement(const ReportData& report, const ExpertJudgements& judgements) {
  for (int passIndex = 0; passIndex < passCount; ++passIndex) {
    const AgreementScores scores = scoreAgainstExperts(report, passIndex, judgements);
    require(isShare(scores.precision) && isShare(scores.recall) && isShare(scores.f1) &&
                isShare(scores.rocAuc),
            "agreement figures are shares");
    require(scores.rocCurve.front().falsePositiveRate == 0, "the ROC curve starts at 0");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const int minimumMatch = data[0] % 81;
  const std::vector<std::string_view> parts =
      partsOf(std::string_view(reinterpret_cast<const char*>(data) + 1, size - 1));
  WordList first;
  WordList second;
  Stop stop;
  if (!buildWordList("a.txt", "First", wordLinesOf(parts[0]), first, stop) ||
      !buildWordList("b.txt", "Second", wordLinesOf(parts[1]), second, stop))
    return 0;
  PreparedRun run;
  run.firstFileName = "a.txt";
  run.secondFileName = "b.txt";
  if (!prepareRunFromLists(std::move(first), std::move(second), run, stop)) return 0;
  ReportData report;
  computeReport(&run, minimumMatch, {}, report);

  ExpertJudgements judgements;
  std::string err;
  const bool judged =
      parseExpertJudgements(parts[2], "experts.tsv", wordPairCount(run), judgements, &err);
  require(judged || (!err.empty() && err.find('\n') == std::string::npos),
          "a refused experts' file says why on one line");
  const ExpertJudgements* given = judged ? &judgements : nullptr;
  requireSoundTsv(report);
  requireSoundEdictor(report, given);
  requireSoundPage(report, given);
  if (judged) requireSoundAgreement(report, judgements);
  return 0;
}
