#include "support/field_programs.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>

namespace varlune::testing {

std::string programOnPath(std::initializer_list<const char*> names) {
  const char* path = std::getenv("PATH");
  std::istringstream folders(path != nullptr ? path : "");
  std::string folder;
  while (std::getline(folders, folder, ':')) {
    for (const char* name : names) {
      const std::filesystem::path candidate = std::filesystem::path(folder) / name;
      if (::access(candidate.c_str(), X_OK) == 0) return candidate.string();
    }
  }
  return "";
}

bool requiredByEnvironment(const char* variable) {
  const char* required = std::getenv(variable);
  return required != nullptr && std::string(required) == "1";
}

}  // namespace varlune::testing
