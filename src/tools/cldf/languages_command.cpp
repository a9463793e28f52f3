#include "tools/cldf/languages_command.h"

#include "tools/cldf/word_report.h"

namespace varlune {

std::string languagesTable(const Dataset& dataset) {
  std::string table = "id\tname\tglottocode\tforms\tconcepts\n";
  std::vector<bool> conceptSeen;
  for (std::size_t language = 0; language < dataset.languages.size(); ++language) {
    conceptSeen.assign(dataset.concepts.size(), false);
    std::size_t forms = 0;
    std::size_t concepts = 0;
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
    table += withoutControlBytes(record.id) + "\t" + withoutControlBytes(record.name) + "\t" +
             withoutControlBytes(record.glottocode) + "\t" + std::to_string(forms) + "\t" +
             std::to_string(concepts) + "\n";
  }
  return table;
}

}  // namespace varlune
