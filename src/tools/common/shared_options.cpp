/*
 * Makes the entries that commands put in their option tables, and reads back what concerns the
 * output. Each maker returns a new OptionSpec, in which the fields it does not name keep their
 * defaults. Limits and defaults that are constants elsewhere are also put into the help from
 * there, so the two cannot drift apart.
 */
#include "tools/common/shared_options.h"

#include <cctype>
#include <filesystem>

#include "align/minimum_match.h"
#include "passes/passes.h"

namespace varlune {

// outputName looks this option up as "output", so the long name and that text must change
// together.
OptionSpec outputOption(const std::string& what) {
  return {.names = "-o,--output",
          .kind = ValueKind::outputFile,
          .valueName = "FILE",
          .help = "write " + what + " to FILE instead of standard output (\"-\": standard "
                  "output)"};
}

// An empty name becomes "-" too, so that callers have one spelling of standard output to test for.
std::string outputName(const CommandLine& line) {
  const std::string name = optionText(line, "output");
  return name.empty() ? "-" : name;
}

OptionSpec formatOption(const std::vector<std::string>& choices, const std::string& help) {
  return {.names = "--format", .kind = ValueKind::choice, .choices = choices, .help = help};
}

std::string extensionOf(const std::string& file) {
  std::string extension = std::filesystem::path(file).extension().string();
  // std::tolower is undefined for negative values, which a byte of a non-ASCII name can be.
  // "a.tar.GZ" gives ".gz"; "table" and "-" give an empty text.
  for (char& c : extension) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return extension;
}

OptionSpec labelsOption() {
  return {.names = "--labels",
          .kind = ValueKind::choice,
          .choices = {"id", "name"},
          .defaultValue = "id",
          .help = "label each language by its ID or by its name, made safe for the format "
                  "(blanks and punctuation become \"_\", labels kept apart)"};
}

OptionSpec minimumMatchOption(const std::string& forWhat) {
  return {.names = "--minimum-match",
          .kind = ValueKind::wholeNumber,
          .valueName = "N",
          .lowest = 0,
          .highest = largestMinimumMatch,
          .defaultValue = std::to_string(initialMinimumMatch),
          .help = "the lowest score of a letter match, from 0 to " +
                  std::to_string(largestMinimumMatch) + ", " + forWhat};
}

OptionSpec threadsOption(const std::string& ofWhat) {
  return {.names = "--threads",
          .kind = ValueKind::wholeNumber,
          .valueName = "N",
          .lowest = 1,
          .highest = largestThreadCount,
          .help = "the threads to compare " + ofWhat + " on (one per core)"};
}

// runOf asks for this option as "quiet", the long name without its dashes.
OptionSpec quietOption() {
  return {.names = "-q,--quiet",
          .help = "say nothing but problems: no notes, no figures and no progress line"};
}

OptionSpec helpOption() { return {.names = "-h,--help", .help = "show this help and end"}; }

OptionSpec versionOption() { return {.names = "--version", .help = "show the version and end"}; }

}  // namespace varlune
