/*
 * Makes a scratch directory that lasts as long as its object, and holds small helpers that write,
 * read and split test files. Bytes pass in binary mode both ways, so the CR LF ends of
 * wordListText survive as written.
 */
#include "support/temp_files.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace varlune::testing {

TempDirectory::TempDirectory() {
  std::string pattern =
      (std::filesystem::temp_directory_path() / "varlune-test-XXXXXX").string();
  // mkdtemp writes the name it made over the XXXXXX of the pattern, which is why path is set only
  // afterwards.
  if (mkdtemp(pattern.data()) == nullptr) {
    throw std::runtime_error("cannot make a scratch directory");
  }
  path = pattern;
}

TempDirectory::~TempDirectory() {
  std::error_code ignored;
  // A test may leave the directory without write permission, which would keep its entries from
  // being removed; the error_code forms keep the destructor from throwing.
  std::filesystem::permissions(path, std::filesystem::perms::owner_all,
                               std::filesystem::perm_options::add, ignored);
  std::filesystem::remove_all(path, ignored);
}

std::string TempDirectory::write(const std::string& name,
                                 const std::string& bytes) const {
  std::filesystem::path file = path / name;
  std::ofstream out(file, std::ios::binary);
  out << bytes;
  return file.string();
}

std::string fileText(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

std::vector<std::string> textLines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

std::string wordListText(const std::string& title,
                         const std::vector<std::string>& words) {
  std::string text = title + "\r\n" + std::to_string(words.size()) + "\r\n";
  for (const std::string& word : words) text += word + "\r\n";
  return text;
}

std::vector<std::string> tabCells(const std::string& line) {
  std::vector<std::string> cells;
  std::size_t start = 0;
  for (std::size_t tab = line.find('\t'); tab != std::string::npos; tab = line.find('\t', start)) {
    cells.push_back(line.substr(start, tab - start));
    start = tab + 1;
  }
  // What follows the last tab is a cell too: "a\t\tb" gives three cells, the middle one empty, and
  // an empty line gives one empty cell.
  cells.push_back(line.substr(start));
  return cells;
}

}  // namespace varlune::testing
