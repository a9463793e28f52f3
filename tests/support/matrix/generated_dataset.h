// A generated CLDF Wordlist of many related languages, for benchmarks and
// thread tests: languages descend one from another with sound changes, words
// replaced, cells left empty and synonyms added, and the experts' cognate
// sets follow every word's descent. The same sizes give the same dataset.
#pragma once
#include <string>
#include <vector>

namespace varlune::testing {

struct GeneratedForm {
  std::string id;
  std::string language;
  std::string parameter;  // the concept ID
  std::string form;
  std::string cognateSet;
};

struct GeneratedDataset {
  std::vector<std::string> languages;  // IDs; names are "Language N"
  std::vector<std::string> concepts;   // IDs; names are "concept N"
  std::vector<GeneratedForm> forms;    // in FormTable order
};

GeneratedDataset generateDataset(int languageCount, int conceptCount);

// Writes forms.csv, languages.csv, parameters.csv and cognates.csv (the
// default CLDF names, no metadata file) into the folder.
void writeDatasetFolder(const GeneratedDataset& dataset, const std::string& folder);

// The folder of the generated dataset of these sizes, written once into a
// scratch folder that lasts as long as the process (for benchmarks).
const std::string& generatedDatasetFolder(int languageCount, int conceptCount);

}  // namespace varlune::testing
