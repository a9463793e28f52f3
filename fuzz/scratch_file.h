// Files that a fuzz target writes its input to, so that the file reading is
// fuzzed as the program does it. One directory per process, reused for every
// input and removed when the process ends.
#pragma once
#include <stdlib.h>

#include <cstdint>
#include <cstdlib>
#include <cstdio>
#include <filesystem>
#include <string>

namespace varlune::fuzzing {

inline std::filesystem::path makeScratchDirectory() {
  std::string pattern =
      (std::filesystem::temp_directory_path() / "varlune-fuzz-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) {
    std::perror("mkdtemp");
    std::abort();
  }
  return pattern;
}

inline void removeScratchDirectory();

inline const std::filesystem::path& scratchDirectory() {
  static const std::filesystem::path directory = makeScratchDirectory();
  // Registered once the path is made, so that it is removed before the path
  // itself is destroyed.
  static const bool removedAtExit = std::atexit(removeScratchDirectory) == 0;
  (void)removedAtExit;
  return directory;
}

inline void removeScratchDirectory() {
  std::error_code ignored;
  std::filesystem::remove_all(scratchDirectory(), ignored);
}

// Writes the bytes over the file `name` of the scratch directory and gives
// its path.
inline std::string writeScratchFile(const char* name, const std::uint8_t* data,
                                    std::size_t size) {
  std::string path = (scratchDirectory() / name).string();
  std::FILE* file = std::fopen(path.c_str(), "wb");
  // An empty input may come without bytes to point at.
  bool written = file != nullptr && (size == 0 || std::fwrite(data, 1, size, file) == size);
  if (file != nullptr && std::fclose(file) != 0) written = false;
  if (!written) {
    std::perror(path.c_str());
    std::abort();
  }
  return path;
}

}  // namespace varlune::fuzzing
