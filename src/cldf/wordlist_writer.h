// A CLDF Wordlist written back with cognate sets of its own: the dataset's
// forms, languages and concepts as they were (their files copied byte for
// byte, their descriptions kept), a new CognateTable (cognates.csv) and
// CognatesetTable (cognatesets.csv), and a metadata file that describes
// every table and column by its CLDF property. The original is never
// touched: this only makes the files' contents.
#pragma once
#include <string>
#include <vector>

#include "cldf/dataset.h"

namespace varlune {

struct CognateRecord {
  std::string formId;
  std::string form;
  std::string cognatesetId;
  std::string alignment;  // segments separated by spaces, "-" for a gap
};

struct CognatesetRecord {
  std::string id;
  std::string description;
};

struct CognateTables {
  std::vector<CognateRecord> cognates;
  std::vector<CognatesetRecord> cognatesets;
  std::string detectionMethod;  // the Cognate_Detection_Method of every row
  std::string alignmentMethod;  // the Alignment_Method of every row
};

// A file of the written dataset, named relative to its folder.
struct DatasetFile {
  std::string name;
  std::string contents;
};

constexpr const char* writtenMetadataName = "cldf-metadata.json";

// The files of the dataset read from `original` with the cognate tables.
// Tables other than forms, languages and concepts are not carried over, nor
// is their description; the metadata's source file (dc:source) is copied
// when it can be read, else no longer named. False, with the error, when the
// original's metadata or a copied file cannot be read.
bool wordlistWithCognates(const DatasetTexts& original, const CognateTables& tables,
                          std::vector<DatasetFile>& files, DatasetError* error);

// A CSV field as RFC 4180 writes it: in double quotes (doubled inside) when
// it holds a comma, a quote or a line break.
std::string csvField(const std::string& text);

}  // namespace varlune
