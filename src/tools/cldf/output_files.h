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

// Makes the folder of the files when it is missing. Fails, the reason in
// `err`, before anything is replaced when a file cannot be written or its
// name is a folder. Only a rename refused after all that (which the checks
// make rare) can leave the files renamed before it; those that are new are
// then removed again.
bool writeFilesTogether(const std::vector<OutputFile>& files, std::string* err);

}  // namespace varlune
