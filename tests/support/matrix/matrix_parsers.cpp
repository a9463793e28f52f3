/*
 * Turns PHYLIP and NEXUS text back into a DistanceMatrix and stops at the first departure from the
 * expected structure. PHYLIP is read line by line. NEXUS is first cut into a flat list of words,
 * which a WordReader then hands out in order to one function per block or command. The taxa block
 * has to come first, because its labels fix the size of the matrix and the row order that the
 * distances block is checked against. Failures travel back as false, with the message in err, and
 * may leave the matrix partly filled.
 */
#include "support/matrix/matrix_parsers.h"

#include "support/tsv_text.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <sstream>

namespace varlune::testing {

namespace {

// Returns false so that a caller can report and leave in one return statement; err may be null
// when the message is not wanted.
bool fail(std::string* err, const std::string& message) {
  if (err) *err = message;
  return false;
}

// The whole word has to be used up: strtod would read "0.5x" as 0.5, but end then stops before the
// x and the word is refused.
std::optional<double> numberOf(const std::string& word) {
  if (word.empty()) return std::nullopt;
  char* end = nullptr;
  const double value = std::strtod(word.c_str(), &end);
  if (end != word.c_str() + word.size()) return std::nullopt;
  return value;
}

// The step through unsigned char matters: toupper is undefined for negative values, which bytes
// above 127 have where char is signed.
std::string upper(std::string text) {
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

// NEXUS words: punctuation ; = , are words of their own, 'quoted text' is
// one word (a doubled quote stands for one), [comments] are skipped.
bool nexusWords(const std::string& text, std::vector<std::string>& words, std::string* err) {
  std::size_t i = 0;
  while (i < text.size()) {
    const char c = text[i];
    if (std::isspace(static_cast<unsigned char>(c))) {
      ++i;
    } else if (c == '[') {
      // The first closing bracket ends the comment, so comments do not nest.
      const std::size_t close = text.find(']', i);
      if (close == std::string::npos) return fail(err, "unclosed comment");
      i = close + 1;
    } else if (c == ';' || c == '=' || c == ',') {
      words.emplace_back(1, c);
      ++i;
    } else if (c == '\'') {
      std::string word;
      for (++i;; ++i) {
        if (i >= text.size()) return fail(err, "unclosed quote");
        if (text[i] == '\'') {
          // Two quotes in a row add one quote and the word goes on; a lone quote ends it. The look
          // ahead is bounded, so a quote as the last character of the text counts as the closing
          // one.
          if (i + 1 < text.size() && text[i + 1] == '\'') {
            word += '\'';
            ++i;
            continue;
          }
          ++i;
          break;
        }
        word += text[i];
      }
      words.push_back(word);
    } else {
      // A bare word also ends where punctuation, a comment or a quote starts, so NTAX=3; gives the
      // four words NTAX, =, 3 and ;.
      std::string word;
      while (i < text.size() && !std::isspace(static_cast<unsigned char>(text[i])) &&
             std::string(";=,[\'").find(text[i]) == std::string::npos)
        word += text[i++];
      words.push_back(word);
    }
  }
  return true;
}

// Holds a reference to the words, so the list must outlive the reader. Past the end, next() gives
// an empty word and does not move, which lets expect() fail with a message instead of reading out
// of range.
struct WordReader {
  const std::vector<std::string>& words;
  std::size_t at = 0;
  bool atEnd() const { return at >= words.size(); }
  std::string next() { return atEnd() ? std::string() : words[at++]; }
  // Keywords match in either case. The word is consumed even when it does not match, so a caller
  // cannot try an alternative afterwards.
  bool expect(const std::string& word, std::string* err) {
    const std::string found = next();
    if (upper(found) == upper(word)) return true;
    return fail(err, "expected " + word + ", found " + found);
  }
};

// Reads DIMENSIONS NTAX=n; for both blocks and leaves the reader behind the semicolon.
bool readDimensions(WordReader& reader, std::size_t& count, std::string* err) {
  if (!reader.expect("DIMENSIONS", err) || !reader.expect("NTAX", err) ||
      !reader.expect("=", err))
    return false;
  const std::optional<double> value = numberOf(reader.next());
  if (!value || *value < 1) return fail(err, "NTAX is no positive number");
  count = static_cast<std::size_t>(*value);
  return reader.expect(";", err);
}

bool readTaxa(WordReader& reader, std::vector<std::string>& labels, std::string* err) {
  std::size_t count = 0;
  if (!reader.expect("BEGIN", err) || !reader.expect("TAXA", err) ||
      !reader.expect(";", err) || !readDimensions(reader, count, err) ||
      !reader.expect("TAXLABELS", err))
    return false;
  for (std::string word = reader.next(); word != ";"; word = reader.next()) {
    // The word just taken was not the semicolon, so if nothing follows it the list can no longer
    // be closed. Without this check the loop would go on forever on the empty words that next()
    // gives at the end.
    if (reader.atEnd()) return fail(err, "TAXLABELS does not end");
    labels.push_back(word);
  }
  if (labels.size() != count) return fail(err, "TAXLABELS does not hold NTAX labels");
  return reader.expect("END", err) && reader.expect(";", err);
}

// The words are expected in this one order; the same settings written in another order are
// refused.
bool readFormat(WordReader& reader, std::string* err) {
  const std::vector<std::string> format = {"FORMAT", "TRIANGLE", "=", "BOTH",
                                           "DIAGONAL", "LABELS", "=", "LEFT", ";"};
  for (const std::string& word : format) {
    if (!reader.expect(word, err)) return false;
  }
  return true;
}

// Fills the cells row by row, so the value for row r and column c, from 0, is at r * size + c.
// Line ends are gone by now and only the counting separates rows: with three taxa, a row of two
// numbers makes the next row's label be read as its third distance.
bool readMatrixRows(WordReader& reader, DistanceMatrix& matrix, std::string* err) {
  const std::size_t size = matrix.labels.size();
  matrix.cells.clear();
  for (std::size_t row = 0; row < size; ++row) {
    const std::string label = reader.next();
    // Labels are compared exactly, unlike keywords, where case does not matter.
    if (label != matrix.labels[row])
      return fail(err, "row " + std::to_string(row + 1) + " is labelled " + label);
    for (std::size_t column = 0; column < size; ++column) {
      const std::string word = reader.next();
      if (word == "?") {
        matrix.cells.push_back(std::nullopt);
        continue;
      }
      const std::optional<double> value = numberOf(word);
      if (!value) return fail(err, "not a distance: " + word);
      matrix.cells.push_back(value);
    }
  }
  return reader.expect(";", err);
}

// Needs matrix.labels filled by readTaxa, since the count here and the row labels are checked
// against them.
bool readDistances(WordReader& reader, DistanceMatrix& matrix, std::string* err) {
  std::size_t count = 0;
  if (!reader.expect("BEGIN", err) || !reader.expect("DISTANCES", err) ||
      !reader.expect(";", err) || !readDimensions(reader, count, err))
    return false;
  if (count != matrix.labels.size()) return fail(err, "the blocks differ in NTAX");
  return readFormat(reader, err) && reader.expect("MATRIX", err) &&
         readMatrixRows(reader, matrix, err) && reader.expect("END", err) &&
         reader.expect(";", err);
}

}  // namespace

bool parsePhylip(const std::string& text, DistanceMatrix& matrix, std::string* err) {
  std::istringstream lines(text);
  std::string line;
  if (!std::getline(lines, line)) return fail(err, "no count line");
  const std::optional<double> count = numberOf(line);
  if (!count || *count < 1) return fail(err, "the first line is no count: " + line);
  const auto size = static_cast<std::size_t>(*count);
  // Cleared only once the count line is good, so a bad first line leaves the caller's matrix as it
  // was.
  matrix = {};
  while (std::getline(lines, line)) {
    std::istringstream row(line);
    std::string word;
    // A blank line is an error even after the last row; the single line end that closes the last
    // row does not produce one.
    if (!(row >> word)) return fail(err, "an empty row");
    matrix.labels.push_back(word);
    std::size_t values = 0;
    while (row >> word) {
      const std::optional<double> value = numberOf(word);
      if (!value) return fail(err, "not a distance: " + word);
      matrix.cells.push_back(value);
      ++values;
    }
    // Each row must be full, diagonal included: a count of 3 asks for a name and three numbers. A
    // question mark is no number here, so this format has no missing values.
    if (values != size) return fail(err, "row " + matrix.labels.back() + " has " +
                                             std::to_string(values) + " distances");
  }
  if (matrix.labels.size() != size) return fail(err, "the count differs from the rows");
  return true;
}

bool parseNexus(const std::string& text, DistanceMatrix& matrix, std::string* err) {
  if (text.rfind("#NEXUS", 0) != 0) return fail(err, "no #NEXUS at the start");
  std::vector<std::string> words;
  // The six characters of #NEXUS are dropped first, as they belong to no block.
  if (!nexusWords(text.substr(6), words, err)) return false;
  WordReader reader{words};
  matrix = {};
  if (!readTaxa(reader, matrix.labels, err) || !readDistances(reader, matrix, err))
    return false;
  if (!reader.atEnd()) return fail(err, "words after the last block");
  return true;
}

std::vector<std::vector<std::string>> parseTsv(const std::string& text) { return tsvRows(text); }

}  // namespace varlune::testing
