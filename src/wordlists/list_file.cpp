/*
 * Joins the title, the count and the words, the count telling a reader how many word lines follow.
 */
#include "wordlists/list_file.h"

namespace varlune {

std::string wordListFileText(std::string_view title, const std::vector<std::string>& words) {
  std::string text;
  text.append(title).append("\n").append(std::to_string(words.size())).append("\n");
  for (const std::string& word : words) text.append(word).append("\n");
  return text;
}

}  // namespace varlune
