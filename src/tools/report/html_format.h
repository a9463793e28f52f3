// The report as one self-contained HTML page: a summary, per pass a heatmap
// of the match scores, the strongest correspondences and a histogram of
// relatedness, the agreement with the experts and its ROC curve, and every
// pair with its alignments in a table that shows a page of pairs at a time.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "tools/common/html_text.h"
#include "tools/report/cognates.h"
#include "tools/report/report_record.h"

namespace varlune {

// The most letters a heatmap shows along each side, the most frequent first.
constexpr int heatmapLetterLimit = 40;
constexpr int strongestShown = 10;
constexpr int histogramBins = 20;
constexpr int pairsPerPage = 100;

// The letters of a heatmap side: those that met any letter, by their total
// (largest first, ties by letter), at most heatmapLetterLimit.
std::vector<int> heatmapRows(const TableSummary& table);
std::vector<int> heatmapColumns(const TableSummary& table);

// The letter pairs of the largest scores, ties by the larger count.
std::vector<LetterPairCount> strongestCorrespondences(const TableSummary& table, int count);
// "t ~ z  score 97, 31 times".
std::string describeCorrespondence(const ReportData& report, const LetterPairCount& entry);

// Pairs per tenth of the relatedness scale, -100 to 100 (100 in the last).
std::vector<int> relatednessHistogram(const ReportData& report, int passIndex);

// `judgements` may be null.
void appendHtmlReport(std::string& out, const ReportData& report,
                      const ExpertJudgements* judgements);

}  // namespace varlune
