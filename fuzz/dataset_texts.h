// Any bytes as the tables of a dataset without metadata: forms.csv, then
// languages.csv, parameters.csv and cognates.csv, parted by NUL bytes (the
// tables after the last part absent), for the targets that read datasets.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "cldf/dataset.h"

namespace varlune::fuzzing {

inline std::vector<std::string_view> tableParts(std::string_view bytes) {
  std::vector<std::string_view> parts;
  for (std::size_t start = 0; parts.size() < 4;) {
    const std::size_t end = bytes.find('\0', start);
    parts.push_back(bytes.substr(start, end == std::string_view::npos ? bytes.size() - start
                                                                       : end - start));
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  return parts;
}

inline DatasetTexts datasetTextsOf(std::string_view bytes) {
  const std::vector<std::string_view> parts = tableParts(bytes);
  DatasetTexts texts;
  texts.folder.push_back('.');  // (an assignment here trips a false -Wrestrict of GCC 12)
  texts.description = defaultDatasetDescription();
  TableDescription* tables[] = {&texts.description.forms, &texts.description.languages,
                                &texts.description.concepts, &texts.description.cognates};
  TableText* files[] = {&texts.forms, &texts.languages, &texts.concepts, &texts.cognates};
  for (std::size_t i = 0; i < 4; ++i) {
    tables[i]->present = i < parts.size();
    if (i < parts.size()) *files[i] = TableText{tables[i]->url, std::string(parts[i])};
  }
  return texts;
}

// The dataset of the bytes, or false with the fault of building it.
inline bool fuzzedDataset(const std::uint8_t* data, std::size_t size, Dataset& dataset,
                          DatasetError& error) {
  const DatasetTexts texts =
      datasetTextsOf(std::string_view(reinterpret_cast<const char*>(data), size));
  return buildDataset(texts, dataset, &error);
}

}  // namespace varlune::fuzzing
