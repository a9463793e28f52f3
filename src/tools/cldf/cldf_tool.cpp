/*
 * Builds the table that the command line is read by, and passes a line read by it to the function
 * that carries the command out. The command's name is the only tie between the two functions:
 * cldfToolSpec takes each spec from the command's own header, and runCldfCommand compares the name
 * in the read line with fixed strings, so both places must agree on the spelling.
 */
#include "tools/cldf/cldf_tool.h"

#include "tools/cldf/browse_command.h"
#include "tools/cldf/cognates_command.h"
#include "tools/cldf/evaluate_command.h"
#include "tools/cldf/languages_command.h"
#include "tools/cldf/lists_command.h"
#include "tools/cldf/matrix_command.h"
#include "tools/cldf/report_command.h"
#include "tools/cldf/tree_command.h"
#include "tools/common/exit_status.h"
#include "tools/common/version.h"

namespace varlune {

ToolSpec cldfToolSpec() {
  return {
      .name = "varlune-cldf",
      .version = toolsVersion,
      .summary = "Reads a CLDF Wordlist dataset and writes word lists, distance matrices, cognate "
                 "sets, trees and a page of the whole dataset.",
      .description =
          "DATASET is a metadata file (*-metadata.json), the folder that holds it (or holds it "
          "in cldf/), or a folder with forms.csv (and perhaps languages.csv, parameters.csv and "
          "cognates.csv, with the default column names). A language is named by its ID, its "
          "Glottocode or its name, in any case.",
      .exitStatus = "0 done; 1 bad data or a file that cannot be written; 2 a wrong command line.",
      .commands = {languagesCommandSpec(), listsCommandSpec(), browseCommandSpec(),
                   matrixCommandSpec(), evaluateCommandSpec(), cognatesCommandSpec(),
                   treeCommandSpec(), reportCommandSpec()},
  };
}

// The line must already hold its command, since the pointer is followed without a check. The
// status of the command's own function is handed back unchanged.
int runCldfCommand(const CommandLine& line, ToolRun& run) {
  const std::string& name = line.command->name;
  if (name == "languages") return runLanguagesCommand(line, run);
  if (name == "lists") return runListsCommand(line, run);
  if (name == "matrix") return runMatrixCommand(line, run);
  if (name == "evaluate") return runEvaluateCommand(line, run);
  if (name == "browse") return runBrowseCommand(line, run);
  if (name == "cognates") return runCognatesCommand(line, run);
  if (name == "tree") return runTreeCommand(line, run);
  if (name == "report") return runReportCommand(line, run);
  // Reached when a command stands in the table but no branch above has its name, as when a new
  // spec is added without its branch.
  say(run, "the command " + quotedText(name) + " has nothing to run it");
  return exitWrongCommandLine;
}

}  // namespace varlune
