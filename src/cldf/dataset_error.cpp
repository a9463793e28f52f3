/*
 * Joins a fault's file, place and message into one text; a column is shown only together with a
 * line.
 */
#include "cldf/dataset_error.h"

namespace varlune {

std::string describeDatasetError(const DatasetError& error) {
  std::string text = error.file;
  if (error.line > 0) {
    text += ":" + std::to_string(error.line);
    if (error.column > 0) text += ":" + std::to_string(error.column);
  }
  text += ": ";
  if (!error.jsonPath.empty()) text += "at " + error.jsonPath + ": ";
  return text + error.message;
}

}  // namespace varlune
