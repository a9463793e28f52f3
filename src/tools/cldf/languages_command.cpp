/*
 * Counts the forms and the distinct concepts of each language and writes one TSV row per language,
 * in the dataset's order. The command reads the dataset, builds the whole table in memory and
 * hands it over to be written as a single output.
 */
#include "tools/cldf/languages_command.h"

#include "tools/cldf/dataset_command.h"
#include "tools/cldf/word_report.h"
#include "tools/common/exit_status.h"
#include "tools/common/shared_options.h"
#include "tools/common/tool_main.h"
#include "tools/common/tsv_cell.h"

namespace varlune {

std::string languagesTable(const Dataset& dataset) {
  std::string table = "id\tname\tglottocode\tforms\tconcepts\n";
  std::vector<bool> conceptSeen;
  for (std::size_t language = 0; language < dataset.languages.size(); ++language) {
    // Cleared for each language, as a concept seen in one says nothing about the next.
    conceptSeen.assign(dataset.concepts.size(), false);
    std::size_t forms = 0;
    std::size_t concepts = 0;
    // A row without a Form counts for neither number. Five rows, one of them empty and two for the
    // same concept, give 4 forms and 3 concepts.
    for (std::uint32_t index : dataset.formsOfLanguage[language]) {
      const Form& form = dataset.forms[index];
      if (form.form.empty()) continue;
      ++forms;
      if (!conceptSeen[form.conceptIndex]) {
        conceptSeen[form.conceptIndex] = true;
        ++concepts;
      }
    }
    const Language& record = dataset.languages[language];
    // Control bytes go out before the cell is quoted, so text from the dataset cannot break the
    // row.
    table += tsvCell(withoutControlBytes(record.id)) + "\t" +
             tsvCell(withoutControlBytes(record.name)) + "\t" +
             tsvCell(withoutControlBytes(record.glottocode)) + "\t" + std::to_string(forms) + "\t" +
             std::to_string(concepts) + "\n";
  }
  return table;
}

CommandSpec languagesCommandSpec() {
  return {.name = "languages",
          .summary = "the dataset's languages as a table",
          .description = "Writes the dataset's languages as TSV with a header: id, name, "
                         "glottocode, forms (rows with a Form) and concepts (concepts with a "
                         "Form).",
          .operands = {datasetOperand()},
          .operandsMissing = "languages needs a dataset",
          .options = {outputOption("the table"), quietOption()}};
}

int runLanguagesCommand(const CommandLine& line, ToolRun& run) {
  Dataset dataset;
  if (!readCommandDataset(line.operands[0], run, dataset)) return exitBadData;
  const std::vector<OutputFile> files = {{outputName(line), languagesTable(dataset)}};
  return writeOutputs(run, files, dataset.files) ? exitDone : exitBadData;
}

}  // namespace varlune
