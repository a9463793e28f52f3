// Writing a word-list file that the loader reads back word for word: the
// title line, the count, then one word per line, LF line ends.
#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace varlune {

// REQUIRES: no line end in the title or a word; at most maxWordCount words.
std::string wordListFileText(std::string_view title, const std::vector<std::string>& words);

}  // namespace varlune
