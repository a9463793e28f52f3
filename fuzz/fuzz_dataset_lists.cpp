// Any bytes as the tables of a dataset without metadata (forms.csv, then
// languages.csv, parameters.csv and cognates.csv, parted by NUL bytes): the
// dataset is read or refused with a place; a dataset read keeps every
// reference inside its tables, and the lists of its first two languages are
// word-list files with a count that matches their lines and one word per
// line, the cognate table one row per pair.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "cldf/dataset.h"
#include "dataset_texts.h"
#include "invariants.h"
#include "tools/cldf/lists_command.h"

namespace {

using namespace varlune;
using fuzzing::require;

void requireSoundDataset(const Dataset& dataset) {
  require(dataset.formsOfLanguage.size() == dataset.languages.size(), "forms indexed per language");
  std::size_t indexed = 0;
  for (std::size_t language = 0; language < dataset.languages.size(); ++language) {
    for (std::uint32_t form : dataset.formsOfLanguage[language]) {
      require(form < dataset.forms.size(), "an indexed form exists");
      require(dataset.forms[form].language == language, "a form is indexed under its language");
      ++indexed;
    }
  }
  require(indexed == dataset.forms.size(), "every form is indexed once");
  for (const Form& form : dataset.forms) {
    require(form.conceptIndex < dataset.concepts.size(), "a form's concept exists");
  }
}

std::vector<std::string> linesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1) {
    lines.push_back(text.substr(start, end - start));
  }
  require(start == text.size(), "a file ends with a line end");
  return lines;
}

void requireSoundLists(const ListsOutcome& outcome) {
  require(outcome.files.size() == 2 || outcome.files.size() == 3, "two lists, perhaps a cognate table");
  std::size_t words = 0;
  for (std::size_t i = 0; i < 2; ++i) {
    const std::vector<std::string> lines = linesOf(outcome.files[i].contents);
    require(lines.size() >= 3, "a title, a count and a word");
    require(lines[1] == std::to_string(lines.size() - 2), "the count is the number of word lines");
    require(i == 0 || lines.size() - 2 == words, "both lists hold as many words");
    words = lines.size() - 2;
    for (const std::string& line : lines) {
      require(!fuzzing::holdsControlByte(line), "no control byte in a list line");
      require(line.size() <= 255 || &line != &lines[0], "a title line of at most 255 bytes");
    }
  }
  if (outcome.files.size() == 3) {
    const std::vector<std::string> rows = linesOf(outcome.files[2].contents);
    require(rows.size() == words + 1, "a header and one row per pair");
  }
  require(!outcome.summary.empty(), "a summary");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Dataset dataset;
  DatasetError error;
  if (!fuzzing::fuzzedDataset(data, size, dataset, error)) {
    require(!error.file.empty() && !error.message.empty(), "a fault names its file and says what");
    require(error.line >= 1, "a fault in a table has a line");
    return 0;
  }
  requireSoundDataset(dataset);
  if (dataset.languages.size() < 2) return 0;
  for (FormColumn column : {FormColumn::form, FormColumn::segments, FormColumn::value}) {
    for (ConceptSelection concepts : {ConceptSelection::shared, ConceptSelection::all}) {
      ListsRequest request;
      request.firstLanguage = 0;
      request.secondLanguage = 1;
      request.column = column;
      request.concepts = concepts;
      ListsOutcome outcome;
      std::string reason;
      if (makeLists(dataset, request, outcome, &reason)) {
        requireSoundLists(outcome);
      } else {
        require(!reason.empty(), "a refusal says why");
      }
    }
  }
  return 0;
}
