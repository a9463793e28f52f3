// The lists of two languages of a dataset, made in memory: one word-list
// file per language, the cognate table beside them when the dataset has
// cognate sets, and what the user should know about the words.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "cldf/dataset.h"
#include "cldf/word_choice.h"
#include "comparison/language_pair.h"
#include "console/whole_files.h"
#include "tools/common/command_table.h"
#include "tools/common/say.h"

namespace varlune {

struct ListsRequest {
  std::uint32_t firstLanguage = 0;
  std::uint32_t secondLanguage = 0;
  FormColumn column = FormColumn::form;
  ConceptSelection concepts = ConceptSelection::shared;
  std::string outputFolder = ".";
};

struct ListsOutcome {
  std::vector<OutputFile> files;     // the two lists, then the cognate table
  std::vector<std::string> notes;    // one line each: words reported, synonyms, spaces
  std::string summary;               // the one line said at the end
};

// A language ID as a file name, different for different IDs: a path
// separator, a control byte, "%", "~" and a leading "." are written as "%"
// and their hexadecimal code; an ID too long for a name is cut, "~" and a
// hash of the whole after it.
std::string fileNameOfId(const std::string& id);
// The folder of a pair's lists: the two file names with "-" between them,
// a "-" of an ID written "%2D", so that no two pairs share a folder.
std::string pairFolderName(const std::string& firstId, const std::string& secondId);

// The title line of a language's list: the language's name (its ID when it
// has none), which varlune-report --labels name calls it by.
std::string listTitle(const Language& language);
// A word as its list writes it is listWordLine's (comparison/language_pair.h).

// Fails (the reason in `err`) when the dataset lacks the column, the two
// languages would be written to one file, or the meanings are none or more
// than a word list holds.
// REQUIRES: both languages < dataset.languages.size().
bool makeLists(const Dataset& dataset, const ListsRequest& request, ListsOutcome& outcome,
               std::string* err);

CommandSpec listsCommandSpec();
int runListsCommand(const CommandLine& line, ToolRun& run);

}  // namespace varlune
