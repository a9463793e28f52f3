// The exit statuses of both tools, defined once. A word list that cannot be
// loaded ends a tool with its stop's error number, as the program ends
// (2 not found, 106 a count that is no number, ...); an interrupt, hang-up
// or termination ends it by that signal, which the shell sees as 128 plus
// its number.
#pragma once

namespace varlune {

constexpr int exitDone = 0;
// Bad data (one line names the file, the line and what is wrong), a file
// that cannot be written, or the memory running out.
constexpr int exitBadData = 1;
constexpr int exitWrongCommandLine = 2;

}  // namespace varlune
