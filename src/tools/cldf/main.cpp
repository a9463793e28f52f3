// varlune-cldf: from a CLDF Wordlist dataset to varlune's word lists.
#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

#include "cldf/dataset.h"
#include "cldf/language_lookup.h"
#include "tools/cldf/command_line.h"
#include "tools/cldf/languages_command.h"
#include "tools/cldf/lists_command.h"
#include "tools/cldf/matrix_command.h"
#include "tools/cldf/output_files.h"
#include "tools/cldf/tool_messages.h"

namespace varlune {
namespace {

constexpr const char* toolVersion = "1.0";
constexpr std::size_t candidatesShown = 20;

int commandLineFault(const std::string& reason) {
  sayToUser(reason + " (see " + cldfToolName + " --help)");
  return exitBadCommandLine;
}

std::string languageCandidate(const Language& language) {
  std::string text = language.id;
  if (!language.name.empty()) text += " (" + language.name + ")";
  return text;
}

std::string candidateList(const Dataset& dataset, const std::vector<std::uint32_t>& indices) {
  std::string text;
  for (std::size_t i = 0; i < indices.size() && i < candidatesShown; ++i) {
    text += (i == 0 ? "" : ", ") + languageCandidate(dataset.languages[indices[i]]);
  }
  if (indices.size() > candidatesShown) {
    text += " and " + std::to_string(indices.size() - candidatesShown) + " more";
  }
  return text;
}

// The one language the text names, or a refusal listing the candidates.
bool findLanguage(const Dataset& dataset, const std::string& text, std::uint32_t& language) {
  const std::vector<std::uint32_t> found = languagesNamed(dataset, text);
  if (found.size() == 1) {
    language = found.front();
    return true;
  }
  if (found.empty()) {
    std::vector<std::uint32_t> all(dataset.languages.size());
    for (std::uint32_t i = 0; i < all.size(); ++i) all[i] = i;
    sayToUser("no language \"" + text + "\" in the dataset; its languages: " +
        (all.empty() ? std::string("none") : candidateList(dataset, all)));
  } else {
    sayToUser("\"" + text + "\" names " + std::to_string(found.size()) +
        " languages: " + candidateList(dataset, found) + "; name one by its ID");
  }
  return false;
}

int runLanguages(const CldfCommandLine& line, const Dataset& dataset) {
  const std::string table = languagesTable(dataset);
  if (line.outputFile.empty()) {
    std::cout << table << std::flush;
    if (std::cout) return 0;
    sayToUser("cannot write the table to standard output");
    return exitBadData;
  }
  std::string reason;
  if (!writeFilesTogether({{line.outputFile, table}}, &reason)) {
    sayToUser(reason);
    return exitBadData;
  }
  return 0;
}

int runLists(const CldfCommandLine& line, const Dataset& dataset) {
  ListsRequest request;
  if (!findLanguage(dataset, line.firstLanguage, request.firstLanguage) ||
      !findLanguage(dataset, line.secondLanguage, request.secondLanguage)) {
    return exitBadCommandLine;
  }
  if (request.firstLanguage == request.secondLanguage) {
    sayToUser("\"" + line.firstLanguage + "\" and \"" + line.secondLanguage + "\" name one language, " +
              dataset.languages[request.firstLanguage].id + ": name two");
    return exitBadCommandLine;
  }
  request.column = line.column;
  request.concepts = line.concepts;
  request.outputFolder = line.outputFolder;
  ListsOutcome outcome;
  std::string reason;
  if (!makeLists(dataset, request, outcome, &reason)) {
    sayToUser(reason);
    return exitBadData;
  }
  if (!writeFilesTogether(outcome.files, &reason)) {
    sayToUser(reason);
    return exitBadData;
  }
  for (const std::string& note : outcome.notes) sayToUser(note);
  sayToUser(outcome.summary);
  return 0;
}

int runTool(const std::vector<std::string>& arguments) {
  if (!arguments.empty() && arguments.front() == "matrix")
    return runMatrixCommand({arguments.begin() + 1, arguments.end()});
  CldfCommandLine line;
  std::string reason;
  if (!parseCldfCommandLine(arguments, line, &reason)) return commandLineFault(reason);
  if (line.version) {
    std::cout << cldfToolName << ' ' << toolVersion << '\n';
    return 0;
  }
  if (line.help) {
    std::cout << cldfUsage(line.subcommand);
    return 0;
  }
  Dataset dataset;
  DatasetError error;
  if (!readDataset(line.dataset, dataset, &error)) {
    sayToUser(describeDatasetError(error));
    return exitBadData;
  }
  return line.subcommand == CldfSubcommand::languages ? runLanguages(line, dataset)
                                                      : runLists(line, dataset);
}

}  // namespace
}  // namespace varlune

int main(int argc, char** argv) {
  std::vector<std::string> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
  try {
    return varlune::runTool(arguments);
  } catch (const std::bad_alloc&) {
    varlune::sayToUser("out of memory");
    return varlune::exitBadData;
  }
}
