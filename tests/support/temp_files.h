// A scratch directory for test files, removed when the test ends, and a
// file's bytes and lines read back.
#pragma once
#include <filesystem>
#include <string>
#include <vector>

namespace varlune::testing {

struct TempDirectory {
  std::filesystem::path path;
  TempDirectory();
  ~TempDirectory();
  TempDirectory(const TempDirectory&) = delete;
  TempDirectory& operator=(const TempDirectory&) = delete;
  // Writes the bytes to a file of that name and gives its full path.
  std::string write(const std::string& name, const std::string& bytes) const;
};

// The whole file's bytes, or "" when it cannot be read.
std::string fileText(const std::filesystem::path& path);

// The lines of a text, without their LF.
std::vector<std::string> textLines(const std::string& text);

// The cells of one line of a tab-separated text, split at every tab.
std::vector<std::string> tabCells(const std::string& line);

// A word-list file's text: the title, the count and the words, CR LF ends.
std::string wordListText(const std::string& title,
                         const std::vector<std::string>& words);

}  // namespace varlune::testing
