/*
 * Defines the shared command-line options for datasets and turns their values into a loaded
 * dataset, a word column and a list of language indices. A fault in reading the dataset or in its
 * columns is said at once through the ToolRun, while the language functions hand their reason back
 * in `err` for the caller to say. A dataset must be read before a column or a language can be
 * chosen from it. The text of --languages is first split into names, which need no dataset, and
 * chooseLanguages then resolves them through findLanguage.
 */
#include "tools/cldf/dataset_command.h"

#include "cldf/language_lookup.h"
#include "comparison/language_pair.h"
#include "tools/common/refusal.h"

namespace varlune {

namespace {

// Keeps a refusal readable on a large dataset: of 23 candidates, 20 are listed and the text ends
// with " and 3 more".
constexpr std::size_t candidatesShown = 20;

std::string languageCandidate(const Language& language) {
  std::string text = language.id;
  if (!language.name.empty()) text += " (" + language.name + ")";
  return text;
}

std::string candidateList(const Dataset& dataset, const std::vector<std::uint32_t>& indices) {
  if (indices.empty()) return "none";
  std::string text;
  for (std::size_t i = 0; i < indices.size() && i < candidatesShown; ++i)
    text += (i == 0 ? "" : ", ") + languageCandidate(dataset.languages[indices[i]]);
  if (indices.size() > candidatesShown)
    text += " and " + std::to_string(indices.size() - candidatesShown) + " more";
  return text;
}

}  // namespace

OperandSpec datasetOperand() {
  return {.name = "DATASET",
          .kind = ValueKind::inputFile,
          .help = "the dataset: its metadata file, its folder, or a folder with forms.csv"};
}

OptionSpec formColumnOption() {
  return {.names = "--form",
          .kind = ValueKind::choice,
          .choices = {"form", "segments", "value"},
          .defaultValue = "form",
          .help = "the column the words come from: the Form, the Segments joined (the boundaries "
                  "\"+\", \"_\" and \"#\" dropped, of \"a/b\" the sound b) or the Value as "
                  "the source wrote it"};
}

OptionSpec wordColumnOption() {
  return {.names = "--form",
          .kind = ValueKind::choice,
          .choices = {"form", "segments", "value"},
          .help = "the column the words come from: the Segments, one segment one letter (the "
                  "default where the dataset has them, else the Form), the Form or the Value, "
                  "each read as the program reads the line `lists` writes"};
}

bool readCommandDataset(const std::string& path, ToolRun& run, Dataset& dataset) {
  nowBuilding(run, "reading the dataset");
  DatasetError error;
  if (readDataset(path, dataset, &error)) return true;
  say(run, describeDatasetError(error));
  return false;
}

namespace {

bool hasColumnOrSay(const Dataset& dataset, FormColumn column, ToolRun& run) {
  if (datasetHasColumn(dataset, column)) return true;
  say(run, dataset.formsFile + ": the FormTable has no " + std::string(formColumnName(column)) +
               " column");
  return false;
}

}  // namespace

bool readCommandDataset(const std::string& path, FormColumn column, ToolRun& run,
                        Dataset& dataset) {
  // The column is looked for only after a successful read, so a failed read says one fault and not
  // a second about a missing column.
  return readCommandDataset(path, run, dataset) && hasColumnOrSay(dataset, column, run);
}

bool chooseWordColumn(const CommandLine& line, const Dataset& dataset, ToolRun& run,
                      FormColumn& column) {
  // wordColumnOption has no default value, so the absence of --form can be told from "form" being
  // asked for. The column is checked in either case.
  column = optionGiven(line, "form") ? formColumnOf(line) : defaultFormColumn(dataset);
  return hasColumnOrSay(dataset, column, run);
}

bool findLanguage(const Dataset& dataset, const std::string& text, std::uint32_t& language,
                  std::string* err) {
  const std::vector<std::uint32_t> found = languagesNamed(dataset, text);
  if (found.size() == 1) {
    language = found.front();
    return true;
  }
  if (!found.empty())
    return refuse(err, quotedText(text) + " names " + std::to_string(found.size()) +
                           " languages: " + candidateList(dataset, found) + "; name one by its ID");
  // Nothing matched, so the refusal offers the dataset's own languages, in its order, as
  // candidates. A dataset without languages gives "none".
  std::vector<std::uint32_t> all(dataset.languages.size());
  for (std::uint32_t i = 0; i < all.size(); ++i) all[i] = i;
  return refuse(err, "no language " + quotedText(text) + " in the dataset; its languages: " +
                         candidateList(dataset, all));
}

FormColumn formColumnOf(const CommandLine& line) {
  FormColumn column = FormColumn::form;
  // The parse result is not looked at, because the option's choices already limit the text to
  // form, segments or value.
  parseFormColumn(optionText(line, "form"), column);
  return column;
}

}  // namespace varlune

namespace varlune {

OptionSpec languagesOption() {
  return {.names = "--languages",
          .kind = ValueKind::text,
          .valueName = "ID,ID,...",
          .help = "only these languages, in this order (an ID, a Glottocode or a name each)"};
}

bool languageNamesOf(const CommandLine& line, std::vector<std::string>& names, std::string* err) {
  names.clear();
  if (!optionGiven(line, "languages")) return true;
  const std::string value = optionText(line, "languages");
  std::size_t start = 0;
  for (;;) {
    const std::size_t comma = value.find(',', start);
    // Without a further comma `comma` is npos, and the huge count makes substr take the rest of
    // the text. "a,b" gives "a" and then "b". After the trailing comma of "a," `start` equals the
    // length, which substr allows, so the item is empty and refused.
    const std::string item = value.substr(start, comma - start);
    if (item.empty()) return refuse(err, "--languages holds an empty name: " + quotedText(value));
    names.push_back(item);
    if (comma == std::string::npos) return true;
    start = comma + 1;
  }
}

bool chooseLanguages(const Dataset& dataset, const std::vector<std::string>& names,
                     std::size_t fewest, const std::string& needs, const std::string& fewestWord,
                     std::vector<std::uint32_t>& languages, std::string* err) {
  languages.clear();
  if (names.empty()) {
    for (std::uint32_t i = 0; i < dataset.languages.size(); ++i) languages.push_back(i);
  }
  // Marks by index and not by the text given, so one language named once by its ID and once by its
  // name still counts as named twice.
  std::vector<bool> named(dataset.languages.size(), false);
  for (const std::string& name : names) {
    std::uint32_t language = 0;
    if (!findLanguage(dataset, name, language, err)) {
      // findLanguage has already written its reason; the option's name is put before it so that
      // the user sees which argument is meant.
      if (err != nullptr) *err = "--languages: " + *err;
      return false;
    }
    if (named[language])
      return refuse(err, "--languages names " + dataset.languages[language].id + " twice");
    named[language] = true;
    languages.push_back(language);
  }
  // Checked after the names are resolved, so a misspelt name is reported before a list that is too
  // short. The text differs by source: "the dataset has 1 language" or "--languages names 1
  // language".
  if (languages.size() < fewest)
    return refuse(err, needs + " at least " + fewestWord + " languages; " +
                           (names.empty() ? "the dataset has " : "--languages names ") +
                           std::to_string(languages.size()) +
                           (languages.size() == 1 ? " language" : " languages"));
  return true;
}

}  // namespace varlune
