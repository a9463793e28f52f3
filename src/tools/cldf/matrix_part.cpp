/*
 * Writes a share of a compared matrix as text and reads such texts back into one table. The order
 * of a part is fixed: partHead, then the lines of appendPartRow for the rows of the share, then
 * partTail. readHead and readPairs take the lines in that same order, so a change to one side
 * needs the matching change to the other. mergeMatrixParts takes the run and the table's size from
 * the first part and holds every later part to them. A fault comes back as false, with its reason
 * passed to refuse.
 */
#include "tools/cldf/matrix_part.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>

#include "cldf/csv_table.h"
#include "tools/common/refusal.h"
#include "tools/common/tsv_cell.h"

namespace varlune {

namespace {

constexpr std::string_view partTitle = "varlune-cldf matrix part";
// Both sides list the six counts in the same order: appendPartRow when writing, the fields array
// of readPairs when reading.
constexpr int countsPerPair = 6;

// Folds one text into a running FNV-1a hash, byte by byte; the cast keeps bytes above 127 from
// being sign-extended where char is signed.
void hashBytes(std::uint64_t& hash, std::string_view bytes) {
  for (char c : bytes) hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ull;
  // Without an end mark "ab","c" and "a","bc" would hash alike; 0xFF is a byte that UTF-8 text
  // never holds.
  hash = (hash ^ 0xFF) * 1099511628211ull;  // where one text ends
}

// A double as its shortest text that reads back as the same double.
std::string exactText(double value) {
  // The longest shortest form of a double takes 24 characters, so to_chars has room for every
  // value and its error needs no check.
  char text[40];
  const auto written = std::to_chars(text, text + sizeof text, value);
  return std::string(text, written.ptr);
}

// Written by partHead and rebuilt by readHead, which compares it with the line it read. A field
// added here must be added to the sscanf pattern there too, or every part is refused.
std::string runLine(const MatrixRun& run) {
  const MatrixSettings& settings = run.settings;
  return "run\tpass " + std::to_string(settings.passNumber) + "\tminimum match " +
         std::to_string(settings.minimumMatch) + "\tform " + run.form + "\tmodel " +
         std::string(modelName(settings.model)) + "\tpermutations " +
         std::to_string(settings.permutations) + "\tseed " + std::to_string(settings.seed) +
         "\talpha " + exactText(settings.alpha) + "\tcognates " + (run.cognates ? "yes" : "no") +
         "\twords " + std::to_string(run.wordsHash) + "\tlanguages " +
         std::to_string(run.languages.size()) + "\n";
}

// A part read line by line: a regular file only, its line numbers kept.
struct PartReader {
  std::string name;
  std::FILE* file = nullptr;
  char* buffer = nullptr;
  std::size_t capacity = 0;
  long lineNumber = 0;
  // A view into buffer without the newline. The next getline may overwrite or move the buffer, so
  // text that must outlast the line has to be copied, as readHead does with runText.
  std::string_view line;
  ~PartReader() {
    std::free(buffer);
    if (file != nullptr) std::fclose(file);
  }
};

// O_NONBLOCK keeps the open from waiting when the name is a pipe without a writer, and is cleared
// once the file is known to be regular. The check is made on the open descriptor, so the file
// checked is the file read.
bool openPart(const std::string& name, PartReader& reader, std::string* err) {
  reader.name = name;
  const int descriptor = ::open(name.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (descriptor < 0) return refuse(err, "cannot open " + name + ": " + std::strerror(errno));
  struct stat status {};
  if (::fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode)) {
    ::close(descriptor);
    return refuse(err, "cannot read " + name + ": it is not a file");
  }
  ::fcntl(descriptor, F_SETFL, ::fcntl(descriptor, F_GETFL) & ~O_NONBLOCK);
  // From here the stream owns the descriptor and the reader's destructor closes it; the failing
  // paths before that close it by hand.
  reader.file = ::fdopen(descriptor, "r");
  if (reader.file == nullptr) {
    ::close(descriptor);
    return refuse(err, "cannot read " + name + ": " + std::strerror(errno));
  }
  return true;
}

// False at the end of the file, on a read error and for a last line without its newline. So a
// number cut short, such as 12 left of 120, is never taken for a whole one.
bool nextLine(PartReader& reader) {
  const ssize_t got = ::getline(&reader.buffer, &reader.capacity, reader.file);
  if (got < 0) return false;
  ++reader.lineNumber;
  reader.line = std::string_view(reader.buffer, static_cast<std::size_t>(got));
  // A part that was cut ends inside a line.
  if (!reader.line.ends_with('\n')) return false;
  reader.line.remove_suffix(1);
  return true;
}

// Names the line read last, so it must be called before the next line is taken.
bool faultAt(const PartReader& reader, const std::string& what, std::string* err) {
  return refuse(err, reader.name + ":" + std::to_string(reader.lineNumber) + ": " + what);
}

bool takeLine(PartReader& reader, std::string* err) {
  if (nextLine(reader)) return true;
  return refuse(err, reader.name + ": the part ends early (it is not a whole part of a matrix)");
}

// Reads exactly count unsigned numbers with one tab between them and nothing after: "0\t5" gives 0
// and 5 for a count of 2, while "0\t5\t" and "0\t-5" fail. A number too large for size_t fails as
// well. On failure the first numbers may already be stored.
bool numbersOf(std::string_view line, std::size_t* numbers, int count) {
  const char* at = line.data();
  const char* end = line.data() + line.size();
  for (int k = 0; k < count; ++k) {
    if (k > 0) {
      if (at == end || *at != '\t') return false;
      ++at;
    }
    const auto parsed = std::from_chars(at, end, numbers[k]);
    if (parsed.ec != std::errc() || parsed.ptr == at) return false;
    at = parsed.ptr;
  }
  return at == end;
}

// The last cell of a line, taken off it: a figure exactly, or "-" for none.
bool lastFigureOf(std::string_view& line, std::optional<double>& figure) {
  const std::size_t tab = line.rfind('\t');
  if (tab == std::string_view::npos) return false;
  const std::string_view cell = line.substr(tab + 1);
  // The cell is cut off before it is parsed, so a second call reads the cell before it.
  line = line.substr(0, tab);
  if (cell == "-") {
    figure.reset();
    return true;
  }
  double value = 0;
  const auto parsed = std::from_chars(cell.data(), cell.data() + cell.size(), value);
  if (parsed.ec != std::errc() || parsed.ptr != cell.data() + cell.size()) return false;
  figure = value;
  return true;
}

// Counterpart of lastFigureOf: exactText lets the figure return as the same double, and "-" keeps
// a missing figure apart from 0.
void appendFigure(std::string& text, const std::optional<double>& figure) {
  text += '\t';
  text += figure ? exactText(*figure) : "-";
}

// "language\tID\tNAME", each cell as tsvCell writes it.
bool languageOf(const PartReader& reader, std::string& id, std::string& name, std::string* err) {
  // The line is parsed as a table of a header alone, so its three cells arrive in header and a row
  // of cells would be a fault.
  CsvTable table;
  DatasetError error;
  if (!parseCsvTable(reader.name, std::string(reader.line) + "\n", '\t', table, &error) ||
      table.header.size() != 3 || table.header[0] != "language" || !table.cells.empty())
    return faultAt(reader, "a language line of the part is wrong", err);
  id = table.header[1];
  name = table.header[2];
  return true;
}

// Reads title, run line, language lines and rows line, and leaves the reader at the first pair,
// where readPairs starts.
bool readHead(PartReader& reader, MatrixPartHead& head, std::string* err) {
  if (!takeLine(reader, err)) return false;
  std::size_t share = 0;
  std::size_t shares = 0;
  if (!reader.line.starts_with(partTitle) ||
      std::sscanf(std::string(reader.line.substr(partTitle.size())).c_str(), " %zu of %zu", &share,
                  &shares) != 2 ||
      share < 1 || share > shares)
    return faultAt(reader, "not a part of a matrix (varlune-cldf matrix --part writes them)", err);
  // Shares count from 1, and share <= shares holds from here on; mergeMatrixParts indexes by it.
  head.share = static_cast<int>(share);
  head.shares = static_cast<int>(shares);
  if (!takeLine(reader, err)) return false;
  const std::string runText(reader.line);
  MatrixRun& run = head.run;
  MatrixSettings& settings = run.settings;
  char form[64] = {};
  char model[64] = {};
  char alpha[64] = {};
  char cognates[8] = {};
  unsigned long long seed = 0;
  unsigned long long hash = 0;
  std::size_t languages = 0;
  // Each %63s and %7s leaves room for the closing zero in its array. The pattern is loose about
  // spaces and about text after the last number; the comparison with runLine below makes it
  // strict.
  if (std::sscanf(runText.c_str(),
                  "run\tpass %d\tminimum match %d\tform %63s\tmodel %63s\tpermutations %d\t"
                  "seed %llu\talpha %63s\tcognates %7s\twords %llu\tlanguages %zu",
                  &settings.passNumber, &settings.minimumMatch, form, model,
                  &settings.permutations, &seed, alpha, cognates, &hash, &languages) != 10 ||
      !parseModelName(model, settings.model) ||
      std::from_chars(alpha, alpha + std::strlen(alpha), settings.alpha).ec != std::errc())
    return faultAt(reader, "the run line of the part is wrong", err);
  run.form = form;
  settings.seed = seed;
  // Any word but "yes" reads as no; a line saying "maybe" is then refused, because the rebuilt
  // line says "no".
  run.cognates = std::string_view(cognates) == "yes";
  run.wordsHash = hash;
  // Nothing is reserved from the count in the file: the lists grow only by language lines really
  // read.
  for (std::size_t k = 0; k < languages; ++k) {
    if (!takeLine(reader, err)) return false;
    std::string id;
    std::string name;
    if (!languageOf(reader, id, name, err)) return false;
    run.languages.push_back(std::move(id));
    run.names.push_back(std::move(name));
  }
  // Waits for the language lines because runLine writes the size of the list. It refuses what
  // sscanf let through, such as an alpha of "0.050", which is written back as "0.05".
  if (runLine(run) != runText + "\n") return faultAt(reader, "the run line of the part is wrong", err);
  if (!takeLine(reader, err)) return false;
  std::size_t rows[2] = {};
  if (!reader.line.starts_with("rows\t") || !numbersOf(reader.line.substr(5), rows, 2))
    return faultAt(reader, "the rows line of the part is wrong", err);
  // The rows follow from the language count and the share alone, so the file's numbers only
  // confirm them and never steer the loops of readPairs.
  const RowBlock expected = shareOfRows(run.languages.size(), head.share, head.shares);
  if (rows[0] != expected.firstRow || rows[1] != expected.endRow)
    return faultAt(reader, "the rows are not those of share " + std::to_string(share) + " of " +
                               std::to_string(shares),
                   err);
  head.rows = expected;
  return true;
}

// Share and rows are left out since they differ between parts, and scoreEveryCell since it is not
// written. Comparing alpha with == is exact because exactText loses nothing.
bool sameRun(const MatrixRun& a, const MatrixRun& b) {
  const MatrixSettings& x = a.settings;
  const MatrixSettings& y = b.settings;
  return x.passNumber == y.passNumber && x.minimumMatch == y.minimumMatch && a.form == b.form &&
         x.model == y.model && x.permutations == y.permutations && x.seed == y.seed &&
         x.alpha == y.alpha &&
         a.cognates == b.cognates && a.wordsHash == b.wordsHash && a.languages == b.languages &&
         a.names == b.names;
}

// Fills the table's entries for the part's rows. The caller must have sized pairs for all
// languages, and under a calibrated model languagePValues and modelDistances too.
bool readPairs(PartReader& reader, const MatrixPartHead& head, LanguagePairTable& table,
               std::string* err) {
  const std::size_t size = head.run.languages.size();
  const bool withPValues = isCalibrated(head.run.settings.model);
  for (std::size_t first = head.rows.firstRow; first < head.rows.endRow; ++first) {
    // Each pair stands once, under its smaller index: with 4 languages row 1 holds 1 2 and 1 3,
    // and row 3 holds nothing.
    for (std::size_t second = first + 1; second < size; ++second) {
      if (!takeLine(reader, err)) return false;
      std::size_t numbers[2 + countsPerPair] = {};
      std::string_view counted = reader.line;
      std::optional<double> pValue;
      std::optional<double> distance;
      // Cells come off from the right, so the distance, written last, is taken first; what stays
      // in counted is numbers only.
      if (withPValues && (!lastFigureOf(counted, distance) || !lastFigureOf(counted, pValue)))
        return faultAt(reader, "expected the p and the distance of the languages at " +
                                   std::to_string(first) + " and " + std::to_string(second),
                       err);
      // The two indices must be the ones the loops expect, so a missing, repeated or swapped line
      // is caught where it stands.
      if (!numbersOf(counted, numbers, 2 + countsPerPair) || numbers[0] != first ||
          numbers[1] != second)
        return faultAt(reader, "expected the counts of the languages at " +
                                   std::to_string(first) + " and " + std::to_string(second),
                       err);
      LanguagePairCounts& counts = table.pairs[languagePairIndex(size, first, second)];
      std::uint16_t* fields[countsPerPair] = {&counts.sharedMeanings, &counts.related,
                                              &counts.unsure,         &counts.notRelated,
                                              &counts.judgedMeanings, &counts.cognatePairs};
      for (int k = 0; k < countsPerPair; ++k) {
        // The counts are 16 bits wide: 65535 is kept, while 65536 would turn into 0 in the cast.
        if (numbers[2 + k] > 0xFFFF) return faultAt(reader, "a count is too large", err);
        *fields[k] = static_cast<std::uint16_t>(numbers[2 + k]);
      }
      if (withPValues) {
        const std::size_t pair = languagePairIndex(size, first, second);
        table.languagePValues[pair] = pValue;
        table.modelDistances[pair] = distance;
      }
    }
  }
  // The end line shows a cut that falls between two lines, which nextLine cannot tell from a
  // proper end.
  if (!takeLine(reader, err)) return false;
  if (reader.line != "end") return faultAt(reader, "expected the end of the part", err);
  return true;
}

}  // namespace

// Depends on the order of languages, concepts and cognate sets. Names are not hashed, as sameRun
// compares them directly.
std::uint64_t wordsHashOf(const Dataset& dataset, const std::vector<MatrixLanguage>& languages) {
  std::uint64_t hash = 14695981039346656037ull;  // FNV-1a, the same on every machine
  for (const MatrixLanguage& language : languages) {
    hashBytes(hash, language.id);
    for (std::size_t c = 0; c < language.words.words.size(); ++c) {
      // A text without bytes still adds its end mark, so a word moved to the neighbouring concept
      // changes what is hashed.
      hashBytes(hash, language.words.words[c]);
      const std::int32_t form = language.words.chosenForm[c];
      if (form == noForm) continue;
      for (const std::string& set : dataset.forms[static_cast<std::size_t>(form)].cognateSets)
        hashBytes(hash, set);
    }
  }
  return hash;
}

// The language lines stand between the run line, which gives their number, and the rows line,
// which readHead checks against that number.
std::string partHead(const MatrixPartHead& head) {
  std::string text = std::string(partTitle) + " " + std::to_string(head.share) + " of " +
                     std::to_string(head.shares) + "\n" + runLine(head.run);
  for (std::size_t k = 0; k < head.run.languages.size(); ++k)
    text += "language\t" + tsvCell(head.run.languages[k]) + "\t" + tsvCell(head.run.names[k]) + "\n";
  return text + "rows\t" + std::to_string(head.rows.firstRow) + "\t" +
         std::to_string(head.rows.endRow) + "\n";
}

// Appends nothing for the last row, which has no later language to pair with.
void appendPartRow(std::string& text, const LanguagePairTable& table, std::size_t row) {
  const std::size_t size = table.languages.size();
  for (std::size_t second = row + 1; second < size; ++second) {
    const LanguagePairCounts& counts = table.pairs[languagePairIndex(size, row, second)];
    text += std::to_string(row) + '\t' + std::to_string(second);
    for (int number : {counts.sharedMeanings, counts.related, counts.unsure, counts.notRelated,
                       counts.judgedMeanings, counts.cognatePairs}) {
      text += '\t';
      text += std::to_string(number);
    }
    // Columns appear when the table has p values; readPairs expects them when the model is
    // calibrated, so the two must agree. The p goes before the distance.
    if (!table.languagePValues.empty()) {
      const std::size_t pair = languagePairIndex(size, row, second);
      appendFigure(text, table.languagePValues[pair]);
      appendFigure(text, table.modelDistances[pair]);
    }
    text += '\n';
  }
}

std::string partTail() { return "end\n"; }

// On failure run and table may be partly filled and are not to be used. Without files it returns
// true and leaves both as they were.
bool mergeMatrixParts(const std::vector<std::string>& files, MatrixRun& run,
                      LanguagePairTable& table, std::string* err) {
  std::vector<bool> seen;
  int shares = 0;
  for (const std::string& file : files) {
    PartReader reader;
    MatrixPartHead head;
    if (!openPart(file, reader, err) || !readHead(reader, head, err)) return false;
    if (shares == 0) {
      shares = head.shares;
      seen.assign(static_cast<std::size_t>(shares), false);
      run = head.run;
      table = LanguagePairTable{};
      table.languages = run.languages;
      table.names = run.names;
      table.pairs.resize(languagePairCount(run.languages.size()));
      if (isCalibrated(run.settings.model)) {
        table.languagePValues.resize(table.pairs.size());
        table.modelDistances.resize(table.pairs.size());
      }
    } else if (head.shares != shares || !sameRun(head.run, run)) {
      return refuse(err, file + ": a part of another run than " + files.front() +
                             " (its settings, languages or words differ)");
    }
    // Checked before the pairs are read, so a repeated share cannot write over counts already
    // joined.
    if (seen[static_cast<std::size_t>(head.share - 1)])
      return refuse(err, file + ": share " + std::to_string(head.share) + " of " +
                             std::to_string(shares) + " is given twice");
    seen[static_cast<std::size_t>(head.share - 1)] = true;
    if (!readPairs(reader, head, table, err)) return false;
  }
  // Names the first gap only: with shares 1 and 4 of 4 given, it reports share 2.
  for (int share = 1; share <= shares; ++share)
    if (!seen[static_cast<std::size_t>(share - 1)])
      return refuse(err, "share " + std::to_string(share) + " of " + std::to_string(shares) +
                             " is missing: give every part of the run");
  return true;
}

}  // namespace varlune
