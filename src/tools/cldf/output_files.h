// Files a command writes, all or none: each goes to a temporary name first,
// and only when every one is written are they renamed into place.
#pragma once
#include <string>
#include <vector>

namespace varlune {

struct OutputFile {
  std::string path;
  std::string contents;
};

// Makes the folder of the files when it is missing. On failure no file of
// them has been replaced, and the reason is in `err`.
bool writeFilesTogether(const std::vector<OutputFile>& files, std::string* err);

}  // namespace varlune
