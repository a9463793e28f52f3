// A CLDF Wordlist read into memory: its languages, concepts, forms and the
// experts' cognate sets. Columns are found by their CLDF property, so a
// dataset may name them as it likes. Once read, a dataset is never changed:
// any number of threads may read it at once.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "cldf/dataset_description.h"
#include "cldf/dataset_error.h"

namespace varlune {

struct Language {
  std::string id;
  std::string name;        // empty when the dataset gives none
  std::string glottocode;  // empty when the dataset gives none
};

struct Concept {
  std::string id;
  std::string name;  // empty when the dataset gives none
};

// One FormTable row.
struct Form {
  std::string id;
  std::uint32_t language = 0;  // index into Dataset::languages
  std::uint32_t conceptIndex = 0;   // index into Dataset::concepts
  std::string form;
  std::string value;                      // empty without a Value column
  std::vector<std::string> segments;      // split at the column's separator
  std::vector<std::string> cognateSets;   // IDs, in CognateTable order
  bool loan = false;                      // the Loan column says borrowed
};

struct Dataset {
  std::string title;   // dc:title, else the dataset folder's name
  std::string folder;  // that holds the tables
  std::string formsFile;  // the FormTable's file, as named in messages
  std::vector<std::string> files;  // every file read: the metadata, then the tables
  bool hasValues = false;      // the FormTable has a Value column
  bool hasSegments = false;    // ... a Segments column
  bool hasConceptTable = false;
  bool hasCognateTable = false;
  bool hasLoans = false;       // ... a Loan column (true/false)
  // Languages in LanguageTable order (without one: in the order the
  // FormTable first names them); concepts likewise with the ParameterTable.
  std::vector<Language> languages;
  std::vector<Concept> concepts;
  std::vector<Form> forms;  // in FormTable order
  // For each language, its forms' indices in FormTable order.
  std::vector<std::vector<std::uint32_t>> formsOfLanguage;
};

// The text of each table file, with the name its errors give.
struct TableText {
  std::string fileName;
  std::string text;
};

struct DatasetTexts {
  std::string folder;
  std::string metadataText;        // the metadata file's JSON; empty without one
  DatasetDescription description;  // tables that are absent have no text
  TableText forms;
  TableText languages;
  TableText concepts;
  TableText cognates;
};

// Finds the dataset at `path` (a metadata file, a folder that holds one or
// holds forms.csv, such a folder's "cldf" subfolder, or a forms.csv itself),
// reads its metadata and the text of every table it has.
bool readDatasetTexts(const std::string& path, DatasetTexts& texts, DatasetError* error);

// Builds the dataset from the texts. Fails on a CSV fault, a missing
// required column (FormTable: id, languageReference, parameterReference,
// form; LanguageTable and ParameterTable: id; CognateTable: formReference,
// cognatesetReference), an empty or duplicate ID, an empty reference, or a
// reference to an unknown language, concept or form.
bool buildDataset(const DatasetTexts& texts, Dataset& dataset, DatasetError* error);

// Both of the above.
bool readDataset(const std::string& path, Dataset& dataset, DatasetError* error);

}  // namespace varlune
