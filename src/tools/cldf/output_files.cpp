#include "tools/cldf/output_files.h"

#include <filesystem>

#include "console/whole_files.h"

namespace varlune {

namespace {

bool makeFolderOf(const std::string& path, std::string* err) {
  const std::filesystem::path folder = std::filesystem::path(path).parent_path();
  if (folder.empty()) return true;
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  if (error) {
    if (err != nullptr) *err = "cannot make the folder " + folder.string() + ": " + error.message();
    return false;
  }
  return true;
}

}  // namespace

bool writeFilesTogether(const std::vector<OutputFile>& files, std::string* err) {
  std::vector<std::string> temporaries;
  auto discardAll = [&temporaries] {
    for (const std::string& name : temporaries) discardTemporaryFile(name);
  };
  for (const OutputFile& file : files) {
    std::string temporary;
    if (!makeFolderOf(file.path, err) ||
        !writeTemporaryFile(file.path, file.contents, temporary, err)) {
      discardAll();
      return false;
    }
    temporaries.push_back(temporary);
  }
  for (std::size_t i = 0; i < files.size(); ++i) {
    if (!renameIntoPlace(temporaries[i], files[i].path, err)) {
      for (std::size_t rest = i; rest < files.size(); ++rest) discardTemporaryFile(temporaries[rest]);
      return false;
    }
  }
  return true;
}

}  // namespace varlune
