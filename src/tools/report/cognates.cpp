/*
 * Reads the experts' table of cognate judgements, checks that it belongs to two given lists, and
 * measures how far the verdicts agree with it. parseExpertJudgements comes first and fills the
 * vectors of ExpertJudgements, which are parallel and indexed by pair number less one.
 * checkAgainstLists then compares the forms kept there with the lists' words. The two scoring
 * functions differ only in where verdict and score come from; both reduce the judged pairs to
 * JudgedPair and hand them to scoresOf.
 */
#include "tools/report/cognates.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>

#include "cldf/csv_table.h"
#include "text/lines.h"
#include "tools/common/say.h"
#include "wordlists/cleaning.h"

namespace varlune {

namespace {


// The casts to unsigned char matter: the cctype functions are undefined for negative values, which
// bytes of UTF-8 text can be where char is signed.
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

// A header name as compared: "Concept_Name " reads as "concept name".
std::string columnName(std::string_view text) {
  std::string name = lowerTrimmed(text);
  // Done after trimming, so "_pair" turns into " pair" with its blank and matches no column.
  std::replace(name.begin(), name.end(), '_', ' ');
  return name;
}

// Places in the header row, from 0; -1 says that the header does not name the column.
struct Columns {
  int pair = -1;
  int cognate = -1;
  int conceptId = -1;
  int conceptName = -1;
  int firstForm = -1;
  int secondForm = -1;
};

std::string placeOf(const std::string& fileName, long line) {
  return fileName + ":" + std::to_string(line) + ": ";
}

// Only pair and cognate are required, and pair is the one reported when both are missing. If a
// name occurs twice the later column wins; names not listed here are passed over.
bool findColumns(const std::vector<std::string>& header, const std::string& fileName,
                 Columns& columns, std::string* err) {
  for (std::size_t i = 0; i < header.size(); ++i) {
    const std::string name = columnName(header[i]);
    const int index = static_cast<int>(i);
    if (name == "pair") columns.pair = index;
    if (name == "cognate") columns.cognate = index;
    if (name == "concept id") columns.conceptId = index;
    if (name == "concept name") columns.conceptName = index;
    if (name == "first form") columns.firstForm = index;
    if (name == "second form") columns.secondForm = index;
  }
  if (columns.pair >= 0 && columns.cognate >= 0) return true;
  *err = placeOf(fileName, 1) + "the header names no \"" +
         (columns.pair < 0 ? "pair" : "cognate") + "\" column";
  return false;
}

// Case and surrounding blanks do not count, so " YES" is yes. On any other text the result is
// false and judgement keeps its value.
bool readJudgement(std::string_view cell, Judgement& judgement) {
  const std::string value = lowerTrimmed(cell);
  if (value == "yes") judgement = Judgement::cognate;
  else if (value == "no") judgement = Judgement::notCognate;
  else if (value == "unknown" || value.empty()) judgement = Judgement::unknown;
  else return false;
  return true;
}

bool readPairNumber(std::string_view cell, int wordPairCount, int& pair, std::string& why) {
  // A named copy, since from_chars works on pointers into it.
  const std::string text = lowerTrimmed(cell);
  const char* end = text.data() + text.size();
  auto [stop, error] = std::from_chars(text.data(), end, pair);
  // from_chars stops at the first character that does not fit: "12a" reads 12 and is caught by
  // stop != end. It takes no leading plus sign, so "+3" is refused, and a number too large for int
  // comes back as an error.
  if (text.empty() || error != std::errc() || stop != end) {
    why = "the pair " + quotedText(cell) + " is no whole number";
    return false;
  }
  // This range is what lets readRow use pair - 1 as an index unchecked. With no word pairs, every
  // number is outside it.
  if (pair < 1 || pair > wordPairCount) {
    why = "pair " + text + " lies outside the " + std::to_string(wordPairCount) +
          " word pairs of the lists";
    return false;
  }
  return true;
}

// A column the header lacks reads as an empty cell, so the optional columns need no case of their
// own in readRow.
std::string cellOf(const CsvTable& table, std::size_t row, int column) {
  return column < 0 ? std::string() : csvCell(table, row, static_cast<std::size_t>(column));
}

bool readRow(const CsvTable& table, std::size_t row, const Columns& columns, int wordPairCount,
             std::vector<bool>& seen, ExpertJudgements& judgements, std::string* err) {
  const long line = static_cast<long>(table.rowPlaces[row].line);
  const std::string place = placeOf(judgements.fileName, line);
  int pair = 0;
  std::string why;
  if (!readPairNumber(cellOf(table, row, columns.pair), wordPairCount, pair, why)) {
    *err = place + why;
    return false;
  }
  // The place comes from the pair number and not from the row, so the rows may stand in any order.
  const std::size_t index = static_cast<std::size_t>(pair - 1);
  // Kept apart from the judgements because a row may itself say unknown, which looks the same as a
  // pair not yet read.
  if (seen[index]) {
    *err = place + "pair " + std::to_string(pair) + " is judged a second time";
    return false;
  }
  seen[index] = true;
  const std::string cognate = cellOf(table, row, columns.cognate);
  if (!readJudgement(cognate, judgements.judgements[index])) {
    *err = place + "the cognate cell " + quotedText(cognate) + " is none of yes, no and unknown";
    return false;
  }
  // The concept as the experts' file names it, by its ID where it has no name.
  std::string conceptLabel = cellOf(table, row, columns.conceptName);
  if (isBlank(conceptLabel)) conceptLabel = cellOf(table, row, columns.conceptId);
  judgements.conceptNames[index] = conceptLabel;
  judgements.firstForms[index] = cellOf(table, row, columns.firstForm);
  judgements.secondForms[index] = cellOf(table, row, columns.secondForm);
  // Kept for checkAgainstLists, which names the line of a pair that differs after the table itself
  // is gone.
  judgements.lines[index] = line;
  return true;
}

// A form of the table as the program keeps it as a word of a list.
std::string keptWord(std::string_view form, TextEncoding encoding) {
  // Cut first, then cleaned. The cut depends on the encoding, so a form must come with the
  // encoding of the list it is compared with.
  std::string word(form.substr(0, keptLineLength(form, encoding)));
  cleanWord(word);
  return word;
}

// One judged pair: the rule's verdict and the ranking's score.
struct JudgedPair {
  bool related = false;
  double score = 0;
  bool cognate = false;
};

// Uses a pair in two ways: the yes-or-no verdict goes into the counts, the score into the ranking
// behind the ROC figures. The caller has already dropped pairs without a known judgement.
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
  // With 3 true positives, 2 false negatives and 1 false positive, the experts call 5 pairs
  // cognate and the verdicts call 4 related.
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
  // A pair number of 0 would wrap to the largest index and be turned away by the next line, like
  // one past the table.
  const std::size_t index = static_cast<std::size_t>(pair.pairNumber - 1);
  if (index >= judgements.judgements.size()) return false;
  const Judgement judgement = judgements.judgements[index];
  // Also false for an unknown judgement, so the value means something only when the function
  // returns true.
  cognate = judgement == Judgement::cognate;
  return judgement != Judgement::unknown;
}

}  // namespace

bool parseExpertJudgements(std::string_view contents, const std::string& fileName,
                           int wordPairCount, ExpertJudgements& judgements,
                           std::string* err) {
  const std::size_t pairs = static_cast<std::size_t>(wordPairCount);
  judgements.fileName = fileName;
  // assign replaces whatever an earlier parse left. After a fault the rows read before it stay
  // filled in, so the contents are of use only when the result is true.
  judgements.judgements.assign(pairs, Judgement::unknown);
  judgements.conceptNames.assign(pairs, std::string());
  judgements.firstForms.assign(pairs, std::string());
  judgements.secondForms.assign(pairs, std::string());
  judgements.lines.assign(pairs, 0);
  // Taken off before the test for emptiness, so that a file holding nothing but the mark is
  // reported as empty.
  if (contents.starts_with(byteOrderMark)) contents.remove_prefix(byteOrderMark.size());
  if (contents.find_first_not_of("\r\n") == std::string_view::npos) {
    *err = placeOf(fileName, 1) + "the file is empty; a header row was expected";
    return false;
  }
  CsvTable table;
  DatasetError error;
  if (!parseCsvTable(fileName, contents, '\t', table, &error)) {
    *err = describeDatasetError(error);
    return false;
  }
  Columns columns;
  if (!findColumns(table.header, fileName, columns, err)) return false;
  // Missing form columns are no fault here; checkAgainstLists is what insists on them.
  judgements.hasForms = columns.firstForm >= 0 && columns.secondForm >= 0;
  std::vector<bool> seen(pairs, false);
  judgements.rows = csvRowCount(table);
  for (std::size_t row = 0; row < judgements.rows; ++row)
    if (!readRow(table, row, columns, wordPairCount, seen, judgements, err)) return false;
  return true;
}

bool checkAgainstLists(const ExpertJudgements& judgements, const WordList& first,
                       const WordList& second, std::string* err) {
  const std::string notTheirs = ": it is not the table of these lists";
  const std::size_t pairs = judgements.judgements.size();
  if (!judgements.hasForms) {
    *err = judgements.fileName +
           ": the table has no first_form and second_form columns to check against the lists";
    return false;
  }
  // Comparing counts is enough to show that no pair is missing, since readRow has refused repeats
  // and numbers out of range. For 3 word pairs, rows 3, 1 and 2 pass; rows 1 and 3 do not.
  if (judgements.rows != pairs) {
    *err = judgements.fileName + ": " + std::to_string(judgements.rows) + " pairs, the lists " +
           std::to_string(pairs) + notTheirs;
    return false;
  }
  for (std::size_t index = 0; index < pairs; ++index) {
    const int pair = static_cast<int>(index + 1);
    const std::string firstWord = keptWord(judgements.firstForms[index], first.encoding);
    const std::string secondWord = keptWord(judgements.secondForms[index], second.encoding);
    // The kept forms are compared, but the message quotes the forms as written, so that they can
    // be found in the table.
    if (firstWord == wordAt(first, pair) && secondWord == wordAt(second, pair)) continue;
    *err = placeOf(judgements.fileName, judgements.lines[index]) + "pair " + std::to_string(pair) +
           " is " + quotedText(judgements.firstForms[index]) + " and " +
           quotedText(judgements.secondForms[index]) + " there but " +
           quotedText(wordAt(first, pair)) + " and " + quotedText(wordAt(second, pair)) +
           " in the lists" + notTheirs;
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
    // passIndex is not checked here: it must be a valid index into the passes of the judged pairs.
    const int relatedness = pair.passes[passIndex].relatedness;
    // The verdict depends on where verdictKindOf draws its line, while the ranking uses the bare
    // relatedness. Moving that line would change precision and recall but not the ROC AUC.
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
    // The model may have fewer verdicts than the report has pairs. Pairs beyond them are left out
    // of the figures, and the test must come before the verdict is fetched by index.
    if (index >= report.model.verdicts.size() || !judgementOf(pair, judgements, cognate)) continue;
    const WordPairVerdict& verdict = report.model.verdicts[index];
    pairs.push_back({verdict.related, verdict.score, cognate});
  }
  return scoresOf(pairs);
}

std::string formatFigure(double value) {
  // NaN stands for a figure with nothing to divide by; printf would write it as some form of
  // "nan".
  if (std::isnan(value)) return "n/a";
  char text[32];
  // Rounds to three places, 0.8127 to "0.813"; snprintf cuts a longer text at the buffer's end.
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
