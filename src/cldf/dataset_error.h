// What went wrong while reading a dataset, and where: a file with its line
// and column (CSV), or a file with a JSON path (metadata).
#pragma once
#include <string>

namespace varlune {

struct DatasetError {
  std::string file;      // as the dataset names it, or the path the user gave
  long line = 0;         // from 1; 0 when the fault has no line
  long column = 0;       // in characters from 1; 0 when the fault has no column
  std::string jsonPath;  // "/tables/0/url"; empty outside the metadata
  std::string message;   // what is wrong, without the place
};

// "forms.csv:12:5: unterminated quote", "cldf-metadata.json: at /tables: ...".
std::string describeDatasetError(const DatasetError& error);

}  // namespace varlune
