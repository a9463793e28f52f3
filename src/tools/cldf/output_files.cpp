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

bool exists(const std::string& path) {
  std::error_code ignored;
  return std::filesystem::exists(std::filesystem::symlink_status(path, ignored));
}

// A folder where a file is to go would make its rename fail half way.
bool refuseFolder(const std::string& path, std::string* err) {
  std::error_code ignored;
  if (!std::filesystem::is_directory(path, ignored)) return true;
  if (err != nullptr) *err = "cannot write " + path + ": it is a folder";
  return false;
}

}  // namespace

bool writeFilesTogether(const std::vector<OutputFile>& files, std::string* err) {
  std::vector<std::string> temporaries;
  auto discardFrom = [&temporaries](std::size_t first) {
    for (std::size_t i = first; i < temporaries.size(); ++i) discardTemporaryFile(temporaries[i]);
  };
  for (const OutputFile& file : files) {
    std::string temporary;
    if (!makeFolderOf(file.path, err) || !refuseFolder(file.path, err) ||
        !writeTemporaryFile(file.path, file.contents, temporary, err)) {
      discardFrom(0);
      return false;
    }
    temporaries.push_back(temporary);
  }
  // Every file is out and every name free for a file: only now is anything
  // replaced. Should a rename fail all the same, the files this call made
  // new go again, so that no set of them is left half made.
  std::vector<bool> existed;
  for (const OutputFile& file : files) existed.push_back(exists(file.path));
  for (std::size_t i = 0; i < files.size(); ++i) {
    if (!renameIntoPlace(temporaries[i], files[i].path, err)) {
      discardFrom(i);
      for (std::size_t made = 0; made < i; ++made) {
        if (!existed[made]) discardTemporaryFile(files[made].path);
      }
      return false;
    }
  }
  return true;
}

}  // namespace varlune
