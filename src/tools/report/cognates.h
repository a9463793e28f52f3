// The experts' judgements: the pair list that the CLDF tool writes (a
// tab-separated file with a header row naming at least the columns "pair"
// and "cognate", and "concept_id" and "concept_name" when it has them), and
// how well the program's verdicts agree with them.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "models/measures.h"
#include "tools/report/report_record.h"
#include "wordlists/wordlist.h"

namespace varlune {

enum class Judgement { unknown, cognate, notCognate };

struct ExpertJudgements {
  std::string fileName;
  std::vector<Judgement> judgements;      // [pair - 1]; unknown where absent
  std::vector<std::string> conceptNames;  // [pair - 1]; empty where absent
  // The table's two forms of each pair, as written, and the line of its row.
  bool hasForms = false;  // the header names first_form and second_form
  std::vector<std::string> firstForms;
  std::vector<std::string> secondForms;
  std::vector<long> lines;
  std::size_t rows = 0;
};

// REQUIRES: wordPairCount >= 0.
// Reads the contents of `fileName`, tab-separated with cells quoted as CSV
// quotes them (tools/common/tsv_cells.h). Columns are found by their header
// names (in any order; case, surrounding blanks and "_" for a space
// ignored). The concept of a pair is its concept name, or its concept ID
// where the name is blank; cells are taken as written. "cognate" holds yes,
// no or unknown (an empty cell is unknown). Pairs beyond the lists, a pair
// given twice and a row of the wrong width are faults. On a fault returns
// false with one line naming the file, the line and what is wrong.
bool parseExpertJudgements(std::string_view contents, const std::string& fileName,
                           int wordPairCount, ExpertJudgements& judgements,
                           std::string* err);

// True when the table is the one of these lists: a row for every pair, and
// each pair's two forms, as the program keeps a list's word (cut and
// cleaned), the lists' two words. Otherwise the first pair that differs is
// named (or the counts, or the missing form columns), with the file and
// its line.
bool checkAgainstLists(const ExpertJudgements& judgements, const WordList& first,
                       const WordList& second, std::string* err);

// "Judged related" against "cognate", over the pairs whose judgement is
// known. A figure with nothing to divide by is NaN.
struct AgreementScores {
  int knownPairs = 0;
  int cognatePairs = 0;
  int judgedRelated = 0;
  int truePositives = 0;
  double precision = 0;
  double recall = 0;
  double f1 = 0;
  double rocAuc = 0;  // relatedness as a ranking; ties count half
  std::vector<RocPoint> rocCurve;  // from (0, 0) to (1, 1)
};

AgreementScores scoreAgainstExperts(const ReportData& report, int passIndex,
                                    const ExpertJudgements& judgements);
// The same for the model set beside the program's verdict, its score as the
// ranking. REQUIRES: report.model has a name.
AgreementScores scoreModelAgainstExperts(const ReportData& report,
                                         const ExpertJudgements& judgements);

// "precision 0.812, recall 0.700, F1 0.752, ROC AUC 0.861 over 200 pairs
// with a known judgement (90 cognate)"; "n/a" for a NaN figure.
std::string describeAgreement(const AgreementScores& scores);
std::string formatFigure(double value);

}  // namespace varlune
