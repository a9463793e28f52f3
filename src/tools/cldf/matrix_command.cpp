#include "tools/cldf/matrix_command.h"

#include <unistd.h>

#include <chrono>
#include <iostream>
#include <thread>

#include "cldf/language_lookup.h"
#include "tools/cldf/matrix_formats.h"
#include "tools/cldf/matrix_progress.h"
#include "tools/cldf/matrix_threads.h"
#include "tools/cldf/tool_messages.h"
#include "tools/common/refusal.h"

namespace varlune {

namespace {

constexpr std::size_t missingPairsNamed = 10;
const std::string noSharedMeaning = "share no meaning";
const std::string noJudgedMeaning = "have no shared meaning that the experts judged";
constexpr auto progressInterval = std::chrono::milliseconds(100);

std::string datasetIds(const Dataset& dataset) {
  std::string ids;
  for (const Language& language : dataset.languages) ids += (ids.empty() ? "" : ", ") + language.id;
  return ids.empty() ? "none" : ids;
}

std::string idsOf(const Dataset& dataset, const std::vector<std::uint32_t>& indices) {
  std::string ids;
  for (std::uint32_t index : indices) ids += (ids.empty() ? "" : ", ") + dataset.languages[index].id;
  return ids;
}

bool findNamedLanguage(const Dataset& dataset, const std::string& name, std::uint32_t& language,
                       std::string* err) {
  const std::vector<std::uint32_t> found = languagesNamed(dataset, name);
  if (found.size() == 1) {
    language = found.front();
    return true;
  }
  if (found.empty())
    return refuse(err, "--languages: no language \"" + name + "\" in the dataset; its IDs: " +
                           datasetIds(dataset));
  return refuse(err, "--languages: \"" + name + "\" names " + std::to_string(found.size()) +
                         " languages (" + idsOf(dataset, found) + "); name one by its ID");
}

std::string plural(std::size_t count, const std::string& one, const std::string& many) {
  return std::to_string(count) + " " + (count == 1 ? one : many);
}

// One line per missing pair, the first few named.
void noteMissing(const std::vector<MissingDistance>& missing, const std::string& why,
                 const std::string& shownAs, std::vector<std::string>& notes) {
  for (std::size_t i = 0; i < missing.size() && i < missingPairsNamed; ++i)
    notes.push_back(missing[i].first + " and " + missing[i].second + " " + why +
                    ": no distance" + shownAs);
  if (missing.size() > missingPairsNamed)
    notes.push_back("and " + plural(missing.size() - missingPairsNamed, "more language pair",
                                    "more language pairs") +
                    " without a distance");
}

std::string missingShownAs(MatrixFormat format) {
  return format == MatrixFormat::nexus ? " (? in the matrix)" : " (an empty cell)";
}

std::string correlationNote(const MatrixCorrelation& correlation) {
  const std::string over = " over " + plural(correlation.pairsUsed, "language pair", "language pairs");
  if (correlation.pearson)
    return "Pearson correlation of the program's and the experts' distances: " +
           distanceText(*correlation.pearson) + over;
  if (correlation.pairsUsed < 2)
    return "the program's and the experts' distances cannot be correlated: fewer than two "
           "language pairs have both";
  return "the program's and the experts' distances cannot be correlated: one of them does not "
         "vary over the " + plural(correlation.pairsUsed, "language pair", "language pairs") +
         " that have both";
}

// PHYLIP has no missing value: the first pair without a distance is
// refused, with why it has none (`missingWhy`) and what to do instead.
bool matrixText(const DistanceMatrix& matrix, MatrixFormat format, const std::string& missingWhy,
                std::string& text, std::string* err) {
  if (format == MatrixFormat::nexus) {
    text = nexusText(matrix);
    return true;
  }
  const std::vector<MissingDistance> missing = missingDistances(matrix);
  if (!missing.empty())
    return refuse(err, missing.front().first + " and " + missing.front().second + " " +
                           missingWhy +
                           ", and PHYLIP has no missing value; leave one of them out with "
                           "--languages, or choose --format nexus or tsv");
  return phylipText(matrix, text, err);
}

// Draws the progress line while the threads compare, then clears it.
void waitShowingProgress(MatrixJob& job) {
  const auto start = std::chrono::steady_clock::now();
  const std::size_t total = job.pairs.size();
  std::size_t shownLength = 0;
  for (std::size_t done = pairsDone(job); done < total; done = pairsDone(job)) {
    const double elapsed =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const std::string line = progressLine(done, total, elapsed);
    std::cerr << '\r' << line << std::flush;
    shownLength = line.size();
    std::this_thread::sleep_for(progressInterval);
  }
  if (shownLength > 0) std::cerr << '\r' << std::string(shownLength, ' ') << '\r' << std::flush;
}

LanguagePairTable comparePairs(const Dataset& dataset,
                               const std::vector<MatrixLanguage>& languages,
                               const MatrixCommandLine& line, std::string* err) {
  MatrixJob job;
  startMatrixJob(job, dataset, languages, line.settings,
                 line.threads > 0 ? line.threads : defaultThreadCount());
  if (isatty(STDERR_FILENO)) waitShowingProgress(job);
  return collectPairTable(job, err);
}

int commandLineFault(const std::string& reason) {
  sayToUser(reason + " (see " + cldfToolName + " matrix --help)");
  return exitBadCommandLine;
}

int badData(const std::string& reason) {
  sayToUser(reason);
  return exitBadData;
}

bool writeOutputs(const MatrixOutputs& outputs, std::string* err) {
  if (!outputs.files.empty()) return writeFilesTogether(outputs.files, err);
  std::cout << outputs.standardOutput << std::flush;
  if (std::cout) return true;
  return refuse(err, "the matrix could not be written to standard output");
}

std::string summaryOf(const LanguagePairTable& table, const MatrixCommandLine& line) {
  return plural(table.pairs.size(), "language pair", "language pairs") + " of " +
         plural(table.languages.size(), "language", "languages") + " compared (pass " +
         std::to_string(line.settings.passNumber) + ", minimum match " +
         std::to_string(line.settings.minimumMatch) + ")";
}

}  // namespace

bool chooseMatrixLanguages(const Dataset& dataset, const MatrixCommandLine& line,
                           std::vector<std::uint32_t>& languages, std::string* err) {
  languages.clear();
  if (line.languages.empty()) {
    for (std::uint32_t i = 0; i < dataset.languages.size(); ++i) languages.push_back(i);
  }
  std::vector<bool> named(dataset.languages.size(), false);
  for (const std::string& name : line.languages) {
    std::uint32_t language = 0;
    if (!findNamedLanguage(dataset, name, language, err)) return false;
    if (named[language])
      return refuse(err, "--languages names " + dataset.languages[language].id + " twice");
    named[language] = true;
    languages.push_back(language);
  }
  if (languages.size() < 2)
    return refuse(err, std::string("a matrix needs at least two languages; ") +
                           (line.languages.empty() ? "the dataset has " : "--languages names ") +
                           plural(languages.size(), "language", "languages"));
  return true;
}

bool matrixOutputsOf(const LanguagePairTable& table, const MatrixCommandLine& line,
                     MatrixOutputs& outputs, std::string* err) {
  outputs = MatrixOutputs{};
  const MatrixFormat format = chosenFormat(line);
  const DistanceMatrix program = distanceMatrixOf(table, DistanceKind::program);
  std::string text;
  if (format == MatrixFormat::tsv) {
    text = tsvText(table, line.expert);
  } else if (!matrixText(program, format, noSharedMeaning, text, err)) {
    return false;
  }
  noteMissing(missingDistances(program), noSharedMeaning, missingShownAs(format),
              outputs.notes);
  if (line.outputFile.empty())
    outputs.standardOutput = text;
  else
    outputs.files.push_back({line.outputFile, text});
  if (!line.expert) return true;
  const DistanceMatrix expert = distanceMatrixOf(table, DistanceKind::expert);
  noteMissing(missingDistances(expert), noJudgedMeaning,
              " from the experts" + missingShownAs(format), outputs.notes);
  if (format != MatrixFormat::tsv) {
    std::string expertText;
    if (!matrixText(expert, format, noJudgedMeaning, expertText, err)) {
      if (err) *err = "the experts' matrix: " + *err;
      return false;
    }
    outputs.files.push_back({expertFileName(line.outputFile), expertText});
  }
  outputs.notes.push_back(correlationNote(correlateMatrices(program, expert)));
  return true;
}

int runMatrixCommand(const std::vector<std::string>& arguments) {
  MatrixCommandLine line;
  std::string reason;
  if (!parseMatrixCommandLine(arguments, line, &reason)) return commandLineFault(reason);
  if (line.help) {
    std::cout << matrixUsage();
    return 0;
  }
  if (line.expert && chosenFormat(line) != MatrixFormat::tsv && line.outputFile.empty())
    return commandLineFault(
        "--expert with the phylip or nexus format needs --output FILE: the experts' "
        "matrix goes to a file beside it");
  Dataset dataset;
  DatasetError error;
  if (!readDataset(line.dataset, dataset, &error)) return badData(describeDatasetError(error));
  if (!datasetHasColumn(dataset, line.column))
    return badData(dataset.formsFile + ": the FormTable has no " +
                   std::string(formColumnName(line.column)) + " column");
  if (line.expert && !dataset.hasCognateTable)
    return badData(line.dataset + ": the dataset has no CognateTable, which --expert needs");
  std::vector<std::uint32_t> chosen;
  if (!chooseMatrixLanguages(dataset, line, chosen, &reason))
    return line.languages.empty() ? badData(reason) : commandLineFault(reason);
  std::vector<MatrixLanguage> languages;
  languages.reserve(chosen.size());
  for (std::uint32_t language : chosen)
    languages.push_back(matrixLanguageOf(dataset, language, line.column));
  const LanguagePairTable table = comparePairs(dataset, languages, line, &reason);
  if (!reason.empty()) return badData(reason);
  MatrixOutputs outputs;
  if (!matrixOutputsOf(table, line, outputs, &reason)) return badData(reason);
  if (!writeOutputs(outputs, &reason)) return badData(reason);
  for (const std::string& note : outputs.notes) sayToUser(note);
  sayToUser(summaryOf(table, line));
  return 0;
}

}  // namespace varlune
