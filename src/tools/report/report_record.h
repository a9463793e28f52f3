// What a report holds: for every word pair its two words, and per pass the
// relatedness and the alignment the pair browser shows for it; per pass the
// letter pairs of the correspondence table. Plain data that every output
// format reads.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "align/verdict.h"
#include "models/model.h"
#include "passes/pair_records.h"
#include "passes/prepared_run.h"
#include "tools/common/labels.h"

namespace varlune {

constexpr int passCount = 2;

// One word as the browser spells it: its letters (each a grapheme of UTF-8,
// or the code page picture of a byte) one after another in `text`, each
// ending at the offset in `letterEnds`.
struct SpelledWord {
  std::string text;
  std::vector<std::uint32_t> letterEnds;
};

int letterCountOf(const SpelledWord& word);
// Letter i (from 0) of the word. Inline: the formats ask for every letter
// of every alignment.
inline std::string_view letterOf(const SpelledWord& word, int index) {
  const std::uint32_t begin = index == 0 ? 0 : word.letterEnds[static_cast<std::size_t>(index) - 1];
  const std::uint32_t end = word.letterEnds[static_cast<std::size_t>(index)];
  return std::string_view(word.text.data() + begin, end - begin);
}
// Appends a letter.
void appendLetter(SpelledWord& word, std::string_view letter);

// One position of an alignment: the index of the first word's letter and of
// the second word's letter that face each other there, -1 for a gap.
struct AlignedPosition {
  std::int16_t first = -1;
  std::int16_t second = -1;
};

struct PassResult {
  int relatedness = -100;  // -100 to 100
  std::vector<AlignedPosition> alignment;
};

struct PairResult {
  int pairNumber = 0;  // from 1
  SpelledWord firstWord;
  SpelledWord secondWord;
  PassResult passes[passCount];
};

// The verdict sentence's case as a report names it: "related", "unsure",
// "not related"; and the sureness the sentence states.
std::string_view verdictName(VerdictKind verdict);
// The per cent the sentence states, 0 when it states none.
int surenessOf(int relatedness);

// A letter pair of a table that met at least once. Letters are indices into
// ReportData::letterSpellings.
struct LetterPairCount {
  int firstLetter = 0;
  int secondLetter = 0;
  std::uint32_t count = 0;
  int score = 0;  // 0 to 99
};

// A pass's correspondence table as the formats show it: the letter pairs
// that met, and the totals.
struct TableSummary {
  std::vector<LetterPairCount> letterPairs;  // by first, then second letter
  std::vector<std::uint64_t> rowTotals;      // per letter: first-list side
  std::vector<std::uint64_t> columnTotals;   // per letter: second-list side
};

struct ListDescription {
  std::string fileName;
  std::string title;
  std::string label{};  // what the formats call the list's language (setListLabels)
};

// True when the text holds nothing but white space.
bool isBlank(std::string_view text);

// Every pair as the passes recorded it (the run and each pass's records),
// for a format that writes the pairs straight from them, one at a time,
// without gathering them all first: the TSV.
struct RecordedPairs {
  const PreparedRun* run = nullptr;
  PairRecords records[passCount];
  int threads = 0;  // the threads they were made on (0: one per core), to write them on
};

// The verdict model set beside the program's own (--model), when one is.
// Its cells in the formats: the pair's similarity before any chance model
// (a whole number when it is the relatedness), "related" or "not related",
// and under a calibrated model the p (and for sounds the q, the rate its
// rule reads); the similarity to four decimals, p and q to four significant
// digits, empty without.
struct ReportModel {
  std::string name;  // empty: none, the program's own verdict alone
  bool calibrated = false;
  bool falseDiscovery = false;  // related by q (sounds), not by p
  bool wholeSimilarity = false; // the similarity is the relatedness, -100 to 100
  int permutations = 0;
  std::vector<WordPairVerdict> verdicts;  // [pair - 1]
  int relatedCount = 0;
  double languagePValue = noPValue;  // Kessler's test of the two lists
};

std::string modelFigureText(double figure);
std::string_view modelVerdictName(const WordPairVerdict& verdict);
// The model's columns and the cells of a pair: similarity, verdict, and p
// (calibrated models) and q (sounds).
std::vector<std::string> modelColumnNames(const ReportModel& model);
std::vector<std::string> modelCells(const ReportModel& model, int pairNumber);

struct ReportData {
  ListDescription firstList;
  ListDescription secondList;
  int minimumMatch = 50;
  // How each letter of the tables is written; the gap (gapLetter) has its
  // own entry.
  std::vector<std::string> letterSpellings;
  TableSummary tables[passCount];
  // The pairs, gathered; or none, and the recorded ones stand for them.
  std::vector<PairResult> pairs;
  RecordedPairs recorded;
  ReportModel model;
};

// The pairs of the report: the gathered ones, else the recorded ones.
int reportPairCount(const ReportData& report);

// How many pairs a pass judges related, unsure and not related.
struct VerdictCounts {
  int related = 0;
  int unsure = 0;
  int notRelated = 0;
};
VerdictCounts countVerdicts(const ReportData& report, int passIndex);

// The labels of the two lists: by ID, the file's name without its folder
// and extension (varlune-cldf names a list by its language's ID); by name,
// the list's title, or the ID where it is blank. Made one word that a tree
// reads (tools/common/labels.h) and kept apart; a note for each changed.
std::vector<std::string> setListLabels(ReportData& report, LabelKind kind);

}  // namespace varlune
