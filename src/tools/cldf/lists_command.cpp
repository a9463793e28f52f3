/*
 * Makes a folder with the word lists of two languages, line for line on the same concepts, and a
 * table of the experts' verdicts where the dataset has them. The command finds the two languages,
 * then makeLists chooses their words, settles the common concepts and builds each list as the
 * program would load it. Files, notes and summary gather in one outcome in memory, so nothing
 * reaches the disk until both lists have been accepted. Language IDs become file and folder names
 * through an escaping that keeps different pairs apart.
 */
#include "tools/cldf/lists_command.h"

#include <cstdio>
#include <filesystem>

#include "tools/cldf/dataset_command.h"
#include "tools/cldf/word_report.h"
#include "tools/common/exit_status.h"
#include "tools/common/refusal.h"
#include "tools/common/shared_options.h"
#include "tools/common/tsv_cell.h"
#include "tools/common/tool_main.h"
#include "text/letters_text.h"
#include "text/stop.h"
#include "wordlists/builder.h"
#include "wordlists/list_file.h"
#include "wordlists/wordlist.h"

namespace varlune {

namespace {

std::string inQuotes(std::string_view text) { return quotedText(text); }

std::string languageLabel(const Language& language) {
  return language.name.empty() ? language.id : language.name + " (" + language.id + ")";
}

std::string conceptLabel(const Concept& meaning) {
  return "concept " + meaning.id + (meaning.name.empty() ? "" : " (" + meaning.name + ")");
}

std::string plural(std::size_t count, std::string_view one, std::string_view many) {
  return std::to_string(count) + " " + std::string(count == 1 ? one : many);
}

std::string pathIn(const std::string& folder, const std::string& name) {
  return (std::filesystem::path(folder) / name).string();
}

// One language's list: its words for the concepts, the list the program
// makes of them, and its notes.
struct ListOfLanguage {
  // Both pointers are borrowed: the record belongs to the dataset and the words to makeLists,
  // which must keep them while the list is in use. They have to be set before fillList.
  const Language* language = nullptr;
  const LanguageWords* words = nullptr;
  std::string path;
  std::string title;
  // written[k] is the line for concepts[k], counted from 0, in both lists, so equal positions mean
  // the same meaning.
  std::vector<std::string> written;  // the word lines
  WordList kept;                     // what loading the file gives
  // The three counts feed the notes and the summary: words reported as changed, words that hold
  // spaces, and forms passed over as synonyms.
  std::size_t reported = 0;
  std::size_t withSpaces = 0;
  std::size_t synonyms = 0;
};

// Builds the list as the program will load it and notes each word it keeps
// otherwise than the dataset wrote it, and the synonyms left out.
bool fillList(const Dataset& dataset, const std::vector<std::uint32_t>& concepts,
              ListOfLanguage& list, std::vector<std::string>& notes, std::string* err) {
  // All lines are collected first, because the loading below takes the list as a whole.
  for (std::uint32_t conceptIndex : concepts) {
    list.written.push_back(listWordLine(list.words->words[conceptIndex]));
  }
  Stop stop;
  // Trying the list here means that one which could not be loaded is refused before it is written,
  // with the place that stopped it. It also fills list.kept, which the comparison below reads.
  if (!buildWordList(list.path, list.title, list.written, list.kept, stop)) {
    return refuse(err, list.path + ": cannot be a word list (" + stop.place + ")");
  }
  const std::string who = list.path + ": " + list.language->id + ", ";
  for (std::size_t pair = 0; pair < concepts.size(); ++pair) {
    const std::uint32_t conceptIndex = concepts[pair];
    const std::string& word = list.words->words[conceptIndex];
    // wordAt counts from 1 and `written` from 0, hence pair + 1 here and plain pair on the next
    // line.
    const std::string_view kept = wordAt(list.kept, static_cast<int>(pair + 1));
    // Three stages of one word are compared: as the dataset has it, as the list's line has it, and
    // as loading leaves it.
    const WordChanges changes = changesOnLoading(word, list.written[pair], kept);
    if (reportable(changes)) {
      notes.push_back(who + conceptLabel(dataset.concepts[conceptIndex]) + ": " + inQuotes(word) +
                      " has " + describeChanges(changes) + "; the program compares " +
                      inQuotes(kept));
      ++list.reported;
    }
    // Words with spaces are only counted here and share one note at the end, so a dataset full of
    // phrases does not give a note for each on that account.
    if (changes.spaces) ++list.withSpaces;
    if (const std::uint32_t skipped = list.words->synonymsSkipped[conceptIndex]; skipped > 0) {
      notes.push_back(who + conceptLabel(dataset.concepts[conceptIndex]) + ": " +
                      plural(skipped, "synonym", "synonyms") + " skipped, the word is " +
                      inQuotes(word));
      list.synonyms += skipped;
    }
  }
  if (list.withSpaces > 0) {
    notes.push_back(list.path + ": " + plural(list.withSpaces, "word holds", "words hold") +
                    " spaces (the program removes them)");
  }
  return true;
}

// A cell of the table: one line, quoted where a reader needs it.
std::string tsvField(std::string_view text) { return tsvCell(withoutControlBytes(text)); }

std::string joinedSets(const Dataset& dataset, std::int32_t form) {
  // noForm must be caught before the cast, as it is no index into the forms. A language without a
  // word for the concept gets an empty cell.
  if (form == noForm) return "";
  std::string text;
  for (const std::string& set : dataset.forms[static_cast<std::size_t>(form)].cognateSets) {
    // The separator goes before each set but the first: sets 12 and 40 give "12;40".
    text += (text.empty() ? "" : ";") + withoutControlBytes(set);
  }
  return text;
}

// The rows follow `concepts`, and the verdicts are counted on the way, so the caller gets table
// and count from one walk. cognatePairs starts again at 0 and grows only on a yes.
std::string cognateTable(const Dataset& dataset, const std::vector<std::uint32_t>& concepts,
                         const ListOfLanguage& first, const ListOfLanguage& second,
                         std::size_t& cognatePairs) {
  std::string table =
      "pair\tconcept_id\tconcept_name\tfirst_form\tsecond_form\tfirst_cognate_set\t"
      "second_cognate_set\tcognate\n";
  cognatePairs = 0;
  for (std::size_t pair = 0; pair < concepts.size(); ++pair) {
    const std::uint32_t conceptIndex = concepts[pair];
    const CognateVerdict verdict = cognateVerdict(dataset, *first.words, *second.words, conceptIndex);
    if (verdict == CognateVerdict::yes) ++cognatePairs;
    const Concept& meaning = dataset.concepts[conceptIndex];
    // The pair number counts from 1, like the lines of words in the lists. The words come from the
    // lists' own lines, not from the dataset, so table and files show the same text.
    table += std::to_string(pair + 1) + "\t" + tsvField(meaning.id) + "\t" + tsvField(meaning.name) +
             "\t" + tsvCell(first.written[pair]) + "\t" + tsvCell(second.written[pair]) + "\t" +
             tsvCell(joinedSets(dataset, first.words->chosenForm[conceptIndex])) + "\t" +
             tsvCell(joinedSets(dataset, second.words->chosenForm[conceptIndex])) + "\t" +
             std::string(cognateVerdictName(verdict)) + "\n";
  }
  return table;
}

}  // namespace

std::string listTitle(const Language& language) {
  return titleLine(language.name.empty() ? language.id : language.name, "");
}

namespace {

// The longest part of a file name an ID gives; a longer ID is cut and a
// hash of the whole kept, so that the pair's folder still fits in a name.
constexpr std::size_t longestIdName = 96;

// Two hexadecimal digits, the high half first: '/' is 47, or 2 * 16 + 15, and becomes %2F.
void appendEscapedByte(std::string& name, unsigned char byte) {
  constexpr char digits[] = "0123456789ABCDEF";
  name += '%';
  name += digits[byte >> 4];
  name += digits[byte & 15];
}

// Slashes would make folders of a name, and control bytes do not belong in one. '%' and '~' are
// escaped because the names use them as marks, so that neither can come from the ID itself. Bytes
// from 128 up pass, which leaves UTF-8 letters readable.
bool escapedInFileName(unsigned char byte) {
  return byte < 32 || byte == 127 || byte == '/' || byte == '\\' || byte == '%' || byte == '~';
}

std::string hashText(std::string_view text) {
  std::uint64_t hash = 14695981039346656037ull;  // FNV-1a, the same on every machine
  // The cast keeps bytes from 128 up positive; where char is signed they would otherwise spread
  // ones through the upper bits and change the hash.
  for (char c : text) hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ull;
  // Sixteen digits for the 64 bits and one place for the closing zero. Leading zeros are kept, so
  // the caller can cut off a fixed number of digits.
  char digits[17];
  std::snprintf(digits, sizeof digits, "%016llx", static_cast<unsigned long long>(hash));
  return digits;
}

// Makes the dash free to part the two names of a pair. Without it the pairs a-b, c and a, b-c
// would both give a-b-c; with it they give a%2Db-c and a-b%2Dc.
std::string dashesEscaped(const std::string& name) {
  std::string escaped;
  for (char c : name) {
    if (c == '-') {
      appendEscapedByte(escaped, '-');
    } else {
      escaped += c;
    }
  }
  return escaped;
}

}  // namespace

// Escapes byte by byte, then handles the two special lengths, none and too long. The same ID gives
// the same name on every run, so a later run for a pair writes to the same folder.
std::string fileNameOfId(const std::string& id) {
  std::string name;
  for (std::size_t i = 0; i < id.size(); ++i) {
    const auto byte = static_cast<unsigned char>(id[i]);
    // A dot is escaped only at the start, where it would make a hidden file or the names "." and
    // ".."; "a.b" stays as it is.
    if (escapedInFileName(byte) || (i == 0 && byte == '.')) {
      appendEscapedByte(name, byte);
    } else {
      name += id[i];
    }
  }
  // A lone % cannot come from any other ID, as an escaped byte has two digits after it.
  if (name.empty()) return "%";
  if (name.size() <= longestIdName) return name;
  // Two long IDs that share their beginning would be cut to the same name; 12 digits of the hash
  // over the whole ID tell them apart. The hash takes the ID and not the escaped name, and the cut
  // falls between letters so that none is split.
  return name.substr(0, cutAtLetterBoundary(name, longestIdName)) + "~" + hashText(id).substr(0, 12);
}

std::string pairFolderName(const std::string& firstId, const std::string& secondId) {
  return dashesEscaped(fileNameOfId(firstId)) + "-" + dashesEscaped(fileNameOfId(secondId));
}

// Everything that can be refused is checked before the outcome gets a file: the column, the names,
// the number of concepts, then each list. After a refusal only err is of use, since outcome may
// already hold notes of the first list.
bool makeLists(const Dataset& dataset, const ListsRequest& request, ListsOutcome& outcome,
               std::string* err) {
  // Starts from an empty outcome, so that one used before does not carry its files and notes into
  // this one.
  outcome = ListsOutcome{};
  if (!datasetHasColumn(dataset, request.column)) {
    return refuse(err, dataset.formsFile + ": the FormTable has no " +
                           std::string(formColumnName(request.column)) + " column");
  }
  const Language& firstLanguage = dataset.languages[request.firstLanguage];
  const Language& secondLanguage = dataset.languages[request.secondLanguage];
  const std::string firstName = fileNameOfId(firstLanguage.id);
  const std::string secondName = fileNameOfId(secondLanguage.id);
  // Two records with the same ID share a file name, and the second list would replace the first in
  // the folder.
  if (firstName == secondName) {
    return refuse(err, "both languages would be written to " + firstName +
                           ".txt: name two different languages");
  }
  const LanguageWords firstWords = chooseLanguageWords(dataset, request.firstLanguage, request.column);
  const LanguageWords secondWords = chooseLanguageWords(dataset, request.secondLanguage, request.column);
  // One list of concepts serves both languages and the cognate table; this is what keeps their
  // lines in step.
  const std::vector<std::uint32_t> concepts = pairedConcepts(firstWords, secondWords, request.concepts);
  if (concepts.empty()) {
    return refuse(err, languageLabel(firstLanguage) + " and " + languageLabel(secondLanguage) +
                           " have no concept with a " + std::string(formColumnName(request.column)) +
                           (request.concepts == ConceptSelection::shared ? " in both" : ""));
  }
  if (concepts.size() > static_cast<std::size_t>(maxWordCount)) {
    return refuse(err, std::to_string(concepts.size()) + " meanings: a word list holds at most " +
                           std::to_string(maxWordCount));
  }
  // For the IDs a-b and c/d the folder is a%2Db-c%2Fd, with the files a-b.txt and c%2Fd.txt in it.
  // Dashes are escaped in the folder's name only, where one parts the IDs.
  const std::string folder =
      pathIn(request.outputFolder, pairFolderName(firstLanguage.id, secondLanguage.id));
  ListOfLanguage first;
  first.language = &firstLanguage;
  first.words = &firstWords;
  first.path = pathIn(folder, firstName + ".txt");
  first.title = listTitle(firstLanguage);
  ListOfLanguage second;
  second.language = &secondLanguage;
  second.words = &secondWords;
  second.path = pathIn(folder, secondName + ".txt");
  second.title = listTitle(secondLanguage);
  // The first list is filled first, so its notes come first, and its refusal leaves the second
  // unbuilt.
  if (!fillList(dataset, concepts, first, outcome.notes, err) ||
      !fillList(dataset, concepts, second, outcome.notes, err)) {
    return false;
  }
  if (request.column == FormColumn::segments)
    outcome.notes.push_back(
        "the lists hold the segments joined as text, whose letters the program reads as a "
        "reader sees them (\"tʃ\" is two); browse, matrix and evaluate take each segment as "
        "one letter");
  outcome.files.push_back({first.path, wordListFileText(first.title, first.written)});
  outcome.files.push_back({second.path, wordListFileText(second.title, second.written)});
  std::size_t cognatePairs = 0;
  // Without a cognate table no third file is made, and the summary says so instead of giving a
  // count of 0.
  if (dataset.hasCognateTable) {
    outcome.files.push_back({pathIn(folder, "cognates.tsv"),
                             cognateTable(dataset, concepts, first, second, cognatePairs)});
  }
  // Synonyms and reported words are summed over both languages, while a meaning counts once for
  // the pair.
  outcome.summary = plural(concepts.size(), "meaning", "meanings") + " written, " +
                    plural(first.synonyms + second.synonyms, "synonym", "synonyms") + " skipped, " +
                    plural(first.reported + second.reported, "word", "words") + " reported, " +
                    (dataset.hasCognateTable ? plural(cognatePairs, "cognate pair", "cognate pairs")
                                             : std::string("no cognate sets in the dataset"));
  return true;
}

}  // namespace varlune

namespace varlune {

namespace {

// Two different texts can find one language, say its ID and its name, so the indices are compared
// and not the operands. The request's indices hold good only when this returns true.
bool findTwoLanguages(const Dataset& dataset, const CommandLine& line, ListsRequest& request,
                      std::string* err) {
  const std::string& first = line.operands[1];
  const std::string& second = line.operands[2];
  if (!findLanguage(dataset, first, request.firstLanguage, err) ||
      !findLanguage(dataset, second, request.secondLanguage, err))
    return false;
  if (request.firstLanguage != request.secondLanguage) return true;
  return refuse(err, quotedText(first) + " and " + quotedText(second) + " name one language, " +
                         dataset.languages[request.firstLanguage].id + ": name two");
}

}  // namespace

CommandSpec listsCommandSpec() {
  return {
      .name = "lists",
      .summary = "the word lists of two languages, and their cognate table",
      .description =
          "Writes the two lists into a folder of the pair, DIR/ID1-ID2/ID1.txt and "
          "DIR/ID1-ID2/ID2.txt (by language ID), one word per meaning in the same order, and, "
          "when the dataset has cognate sets, DIR/ID1-ID2/cognates.tsv, the experts' "
          "judgement of every pair; the lists of another pair never touch them. Of several "
          "forms for a concept the first with text is the word; the others are reported as "
          "synonyms skipped.",
      .operands = {datasetOperand(),
                   {.name = "LANGUAGE1", .help = "the first language: its ID, Glottocode or name"},
                   {.name = "LANGUAGE2", .help = "the second language"}},
      .operandsMissing = "lists needs a dataset and two languages",
      .options = {formColumnOption(),
                  {.names = "--concepts",
                   .kind = ValueKind::choice,
                   .choices = {"shared", "all"},
                   .defaultValue = "shared",
                   .help = "shared: the concepts both languages have a word for; all: those "
                           "either has, with an empty line where a language lacks it"},
                  {.names = "--output-dir,--out",
                   .kind = ValueKind::folder,
                   .valueName = "DIR",
                   .defaultValue = ".",
                   .help = "the folder to write to, made if missing"},
                  quietOption()},
  };
}

// A language that cannot be found, or one named twice, is the fault of the command line and ends
// with that status; a dataset that gives no lists ends as bad data. The languages are looked up
// after the reading, as only the dataset can tell what they name.
int runListsCommand(const CommandLine& line, ToolRun& run) {
  ListsRequest request;
  request.column = formColumnOf(line);
  // Any value but "all" means shared, which is also the default of the option.
  request.concepts = optionText(line, "concepts") == "all" ? ConceptSelection::all
                                                           : ConceptSelection::shared;
  request.outputFolder = optionText(line, "output-dir");
  Dataset dataset;
  if (!readCommandDataset(line.operands[0], run, dataset)) return exitBadData;
  std::string reason;
  if (!findTwoLanguages(dataset, line, request, &reason)) {
    say(run, reason);
    return exitWrongCommandLine;
  }
  nowBuilding(run, "making the lists");
  ListsOutcome outcome;
  if (!makeLists(dataset, request, outcome, &reason)) {
    say(run, reason);
    return exitBadData;
  }
  // Notes and summary wait until the files are written, so the summary's "written" is not said
  // after a failure.
  if (!writeOutputs(run, outcome.files, dataset.files)) return exitBadData;
  for (const std::string& message : outcome.notes) note(run, message);
  note(run, outcome.summary);
  return exitDone;
}

}  // namespace varlune
