// Cells of a tab-separated file that any reader splits correctly: a tab, a
// line break or a backslash inside a text is written as \t, \n, \r or \\, so
// that every row stays one line of the same number of cells. Every tool that
// writes TSV escapes its cells here.
#pragma once
#include <string>
#include <string_view>

namespace varlune {

void appendEscaped(std::string& out, std::string_view text);

// Reverses appendEscaped; unknown escapes keep their character.
std::string unescapeCell(std::string_view cell);

}  // namespace varlune
