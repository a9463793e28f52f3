// Any bytes as a dataset's metadata file: the reader either describes a
// Wordlist with a FormTable whose tables have files and delimiters a CSV can
// have, or fails with the file and a JSON path or a line. It never crashes.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "cldf/dataset_description.h"
#include "invariants.h"

namespace {

void requireSoundTable(const varlune::TableDescription& table) {
  using varlune::fuzzing::require;
  if (!table.present) return;
  require(!table.url.empty(), "a table has a file");
  require(table.jsonPath.starts_with("/tables/"), "a table knows where it is described");
  require(table.delimiter != '"' && table.delimiter != '\n' && table.delimiter != '\r',
          "a delimiter is no quote or line end");
  for (const varlune::ColumnDescription& column : table.columns) {
    require(!column.name.empty() || !column.titles.empty(), "a column has a name or a title");
    require(column.jsonPath.starts_with(table.jsonPath + "/tableSchema/columns/"),
            "a column knows where it is described");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace varlune;
  using fuzzing::require;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  DatasetDescription description;
  DatasetError error;
  if (!parseDatasetMetadata("m.json", text, description, &error)) {
    require(error.file == "m.json", "a fault names its file");
    require(!error.message.empty(), "a fault says what is wrong");
    require(!error.jsonPath.empty() || error.line >= 1, "a fault has a JSON path or a line");
    require(error.jsonPath.empty() || error.jsonPath.front() == '/', "a JSON path starts at the root");
    return 0;
  }
  require(description.forms.present, "a Wordlist has a FormTable");
  requireSoundTable(description.forms);
  requireSoundTable(description.languages);
  requireSoundTable(description.concepts);
  requireSoundTable(description.cognates);
  return 0;
}
