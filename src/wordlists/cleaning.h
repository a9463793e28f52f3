// Cleaning a word before it is counted or compared: bracketed text goes,
// nesting included, then every space.
#pragma once
#include <string>
#include <string_view>

namespace varlune {

// `delimiters` holds the opening then the closing delimiter, as "()".
void stripBracketed(std::string_view delimiters, std::string& text);
void removeSpaces(std::string& text);
// Both, in that order, with "()".
void cleanWord(std::string& text);
// Whether cleanWord would change the text: it holds "(" or a space.
bool needsCleaning(std::string_view text);

}  // namespace varlune
