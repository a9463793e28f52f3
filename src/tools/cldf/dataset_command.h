// What the commands of varlune-cldf share: the dataset read with its fault
// said, a language found by its name, and the options about the words.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "cldf/dataset.h"
#include "cldf/word_choice.h"
#include "tools/common/command_table.h"
#include "tools/common/say.h"

namespace varlune {

// The DATASET operand, the first of every command.
OperandSpec datasetOperand();
// --form form|segments|value, the form by default (the words of lists).
OptionSpec formColumnOption();
// The same for a command that reads the dataset's words itself: the
// segments by default where the dataset has them, one segment one letter.
OptionSpec wordColumnOption();

// Reads the dataset; false, the fault said with its file and place, when it
// cannot be read. With `column` it must also have that column.
bool readCommandDataset(const std::string& path, ToolRun& run, Dataset& dataset);
bool readCommandDataset(const std::string& path, FormColumn column, ToolRun& run,
                        Dataset& dataset);

// The one language `text` names (ID, Glottocode or name, in any case); else
// the reason, with the candidates: no language of that name ("its
// languages: yakumo (Yakumo), ..."), or several.
bool findLanguage(const Dataset& dataset, const std::string& text, std::uint32_t& language,
                  std::string* err);

// The --form option's column. REQUIRES: the line's command has --form.
FormColumn formColumnOf(const CommandLine& line);

// For a command that reads the dataset's words itself: the column --form
// names, or without it the segments where the dataset has them, else the
// forms. False, the fault said, when the dataset has no such column.
bool chooseWordColumn(const CommandLine& line, const Dataset& dataset, ToolRun& run,
                      FormColumn& column);

// --languages ID,ID,...: only these languages, in this order.
OptionSpec languagesOption();
// The names --languages gives (none without it); false, with the reason, on
// an empty name.
bool languageNamesOf(const CommandLine& line, std::vector<std::string>& names, std::string* err);

// The languages named, in the order named, or all of the dataset's in its
// order when none are. Fails with the reason on a name that fits no
// language or several, a language named twice, or fewer than `fewest`
// languages ("a matrix needs at least two languages; ..."), `needs` saying
// what needs them ("a matrix needs") and `fewestWord` how many in words.
bool chooseLanguages(const Dataset& dataset, const std::vector<std::string>& names,
                     std::size_t fewest, const std::string& needs, const std::string& fewestWord,
                     std::vector<std::uint32_t>& languages, std::string* err);

}  // namespace varlune
