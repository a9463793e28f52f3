// `varlune-cldf languages`: the languages of a dataset as a table: ID,
// name, Glottocode, the number of forms and the number of concepts with a
// form.
#pragma once
#include <string>

#include "cldf/dataset.h"
#include "tools/common/command_table.h"
#include "tools/common/say.h"

namespace varlune {

// TSV with a header line; a form counts when its Form is not empty.
std::string languagesTable(const Dataset& dataset);

CommandSpec languagesCommandSpec();
int runLanguagesCommand(const CommandLine& line, ToolRun& run);

}  // namespace varlune
