#include "tools/cldf/matrix_command.h"

#include <chrono>
#include <thread>

#include "tools/cldf/dataset_command.h"
#include "tools/cldf/matrix_formats.h"
#include "tools/cldf/matrix_threads.h"
#include "tools/common/exit_status.h"
#include "tools/common/labels.h"
#include "tools/common/refusal.h"
#include "tools/common/tool_main.h"

namespace varlune {

namespace {

constexpr std::size_t missingPairsNamed = 10;
const std::string noSharedMeaning = "share no meaning";
const std::string noJudgedMeaning = "have no shared meaning that the experts judged";
constexpr auto progressInterval = std::chrono::milliseconds(100);

std::string plural(std::size_t count, const std::string& one, const std::string& many) {
  return std::to_string(count) + " " + (count == 1 ? one : many);
}

// One line per missing pair, the first few named.
void noteMissing(const std::vector<MissingDistance>& missing, const std::string& why,
                 const std::string& shownAs, std::vector<std::string>& notes,
                 const std::string& lacking = "distance") {
  for (std::size_t i = 0; i < missing.size() && i < missingPairsNamed; ++i)
    notes.push_back(missing[i].first + " and " + missing[i].second + " " + why + ": no " +
                    lacking + shownAs);
  if (missing.size() > missingPairsNamed)
    notes.push_back("and " + plural(missing.size() - missingPairsNamed, "more language pair",
                                    "more language pairs") +
                    " without a " + lacking);
}

// Under a calibrated model: the language pairs with a distance but no p,
// which share a single meaning.
std::vector<MissingDistance> pairsWithoutP(const LanguagePairTable& table) {
  std::vector<MissingDistance> without;
  const std::size_t size = table.languages.size();
  for (std::size_t first = 0; first < size; ++first) {
    for (std::size_t second = first + 1; second < size; ++second) {
      const std::size_t index = languagePairIndex(size, first, second);
      if (table.pairs[index].sharedMeanings != 1) continue;
      without.push_back({table.languages[first], table.languages[second]});
    }
  }
  return without;
}

std::string missingShownAs(MatrixFormat format) {
  switch (format) {
    case MatrixFormat::nexus: return " (one of them left out)";
    case MatrixFormat::square:
    case MatrixFormat::pairs: return " (an empty cell)";
    case MatrixFormat::phylip:
    case MatrixFormat::phylipStrict: break;
  }
  return "";
}

// The labels of the matrix's rows, as the format can hold them.
SafeLabels labelsFor(const LanguagePairTable& table, LabelKind kind, MatrixFormat format) {
  const std::vector<std::string>& given = kind == LabelKind::name ? table.names : table.languages;
  switch (format) {
    case MatrixFormat::phylipStrict: return phylipStrictNames(given);
    case MatrixFormat::phylip: return safeLabels(given, LabelFormat::newick);
    case MatrixFormat::nexus: return safeLabels(given, LabelFormat::nexus);
    case MatrixFormat::square:
    case MatrixFormat::pairs: break;
  }
  return safeLabels(given, LabelFormat::table);
}

// Whose distances they are: the program's, or the model's that judged.
std::string whoseDistances(ModelKind model) {
  return model == ModelKind::spec ? "the program's"
                                  : "the " + std::string(modelName(model)) + " model's";
}

std::string correlationNote(const MatrixCorrelation& correlation, ModelKind model) {
  const std::string whose = whoseDistances(model);
  const std::string over = " over " + plural(correlation.pairsUsed, "language pair", "language pairs");
  if (correlation.pearson)
    return "Pearson correlation of " + whose + " and the experts' distances: " +
           distanceText(*correlation.pearson) + over;
  if (correlation.pairsUsed < 2)
    return whose + " and the experts' distances cannot be correlated: fewer than two "
           "language pairs have both";
  return whose + " and the experts' distances cannot be correlated: one of them does not "
         "vary over the " + plural(correlation.pairsUsed, "language pair", "language pairs") +
         " that have both";
}

// The matrix in the format. PHYLIP has no missing value: the first pair
// without a distance is refused, with why it has none (`missingWhy`) and
// what to do instead.
bool matrixText(const DistanceMatrix& matrix, const std::vector<std::string>& labels,
                MatrixFormat format, const std::string& missingWhy, std::string& text,
                std::string* err) {
  if (format == MatrixFormat::nexus) {
    text = nexusText(matrix, labels);
    return true;
  }
  if (format == MatrixFormat::square) {
    text = squareText(matrix, labels);
    return true;
  }
  const std::vector<MissingDistance> missing = missingDistances(matrix);
  if (!missing.empty())
    return refuse(err, missing.front().first + " and " + missing.front().second + " " +
                           missingWhy +
                           ", and PHYLIP has no missing value; leave one of them out with "
                           "--languages, or choose --format nexus, square or pairs");
  text = phylipText(matrix, labels);
  return true;
}

// Shows the progress line while the threads compare (at least once, as
// the work starts, when the meter shows lines that soon).
void waitShowingProgress(MatrixJob& job, ProgressMeter& meter) {
  const long total = static_cast<long>(job.pairs.size());
  for (;;) {
    const long done = static_cast<long>(pairsDone(job));
    showProgress(meter, "comparing language pairs", done, total);
    if (done >= total) break;
    std::this_thread::sleep_for(progressInterval);
  }
  endProgress(meter);
}

LanguagePairTable comparePairs(const Dataset& dataset,
                               const std::vector<MatrixLanguage>& languages,
                               const MatrixCommandLine& line, ToolRun& run, std::string* err) {
  nowBuilding(run, "comparing the language pairs");
  MatrixJob job;
  startMatrixJob(job, dataset, languages, line.settings,
                 line.threads > 0 ? line.threads : defaultThreadCount());
  if (run.progress.enabled) waitShowingProgress(job, run.progress);
  return collectPairTable(job, err);
}

// A line the table let through but the matrix cannot run.
int wrongLine(ToolRun& run, const std::string& reason) {
  say(run, reason + " (see varlune-cldf matrix --help)");
  return exitWrongCommandLine;
}

int badData(ToolRun& run, const std::string& reason) {
  say(run, reason);
  return exitBadData;
}

std::string summaryOf(const LanguagePairTable& table, const MatrixCommandLine& line) {
  return plural(table.pairs.size(), "language pair", "language pairs") + " of " +
         plural(table.languages.size(), "language", "languages") + " compared (" +
         std::string(modelName(line.settings.model)) + ", " +
         std::string(formColumnName(line.column)) + ", pass " +
         std::to_string(line.settings.passNumber) + ", minimum match " +
         std::to_string(line.settings.minimumMatch) + ")";
}

}  // namespace

bool chooseMatrixLanguages(const Dataset& dataset, const MatrixCommandLine& line,
                           std::vector<std::uint32_t>& languages, std::string* err) {
  return chooseLanguages(dataset, line.languages, 2, "a matrix needs", "two", languages, err);
}

bool matrixOutputsOf(const LanguagePairTable& table, const MatrixCommandLine& line,
                     MatrixOutputs& outputs, std::string* err) {
  outputs = MatrixOutputs{};
  const MatrixFormat format = chosenFormat(line);
  SafeLabels labels = labelsFor(table, line.labels, format);
  DistanceMatrix program = distanceMatrixOf(table, DistanceKind::program);
  DistanceMatrix expert = distanceMatrixOf(table, DistanceKind::expert);
  outputs.notes = labels.notes;
  if (format == MatrixFormat::phylipStrict && !labels.notes.empty())
    outputs.notes.push_back("the full names of the cut labels are in " +
                            namesFileName(line.outputFile));
  noteMissing(missingDistances(program), noSharedMeaning, missingShownAs(format), outputs.notes);
  if (line.expert)
    noteMissing(missingDistances(expert), noJudgedMeaning,
                " from the experts" + missingShownAs(format), outputs.notes);
  if (format == MatrixFormat::nexus) {
    // NEXUS readers (phangorn's read.nexus.dist among them) take no missing
    // distance: the languages that miss one are left out.
    std::vector<const DistanceMatrix*> matrices = {&program};
    if (line.expert) matrices.push_back(&expert);
    const std::vector<std::size_t> leftOut = rowsToLeaveOut(matrices);
    for (std::size_t row : leftOut)
      outputs.notes.push_back(table.languages[row] +
                              " is left out of the NEXUS matrix, which holds no missing distance");
    program = withoutRows(program, leftOut);
    expert = withoutRows(expert, leftOut);
    labels.labels = withoutRows(labels.labels, leftOut);
  }
  std::string text;
  if (format == MatrixFormat::pairs) {
    text = pairsText(table, labels.labels, line.expert, isCalibrated(line.settings.model));
  } else if (!matrixText(program, labels.labels, format, noSharedMeaning, text, err)) {
    return false;
  }
  if (isCalibrated(line.settings.model))
    noteMissing(pairsWithoutP(table), "share one meaning, so no shuffled pairing",
                format == MatrixFormat::pairs ? " (an empty cell)" : "", outputs.notes, "p");
  if (toStandardOutput(line))
    outputs.standardOutput = text;
  else
    outputs.files.push_back({line.outputFile, text});
  if (format == MatrixFormat::phylipStrict)
    outputs.files.push_back({namesFileName(line.outputFile), phylipNamesText(labels.labels, table)});
  if (!line.expert) return true;
  if (format != MatrixFormat::pairs) {
    std::string expertText;
    if (!matrixText(expert, labels.labels, format, noJudgedMeaning, expertText, err)) {
      if (err) *err = "the experts' matrix: " + *err;
      return false;
    }
    outputs.files.push_back({expertFileName(line.outputFile), expertText});
  }
  outputs.notes.push_back(correlationNote(
      correlateMatrices(distanceMatrixOf(table, DistanceKind::program),
                        distanceMatrixOf(table, DistanceKind::expert)),
      line.settings.model));
  return true;
}

int runMatrixCommand(const CommandLine& commandLine, ToolRun& run) {
  MatrixCommandLine line;
  std::string reason;
  if (!matrixLineOf(commandLine, line, &reason)) return wrongLine(run, reason);
  const MatrixFormat format = chosenFormat(line);
  if (line.expert && format != MatrixFormat::pairs && toStandardOutput(line))
    return wrongLine(run,
                     "--expert with a matrix format needs --output FILE: the experts' matrix "
                     "goes to a file beside it");
  if (format == MatrixFormat::phylipStrict && toStandardOutput(line))
    return wrongLine(run,
                     "--format phylip-strict needs --output FILE: the table of the full names "
                     "goes to a file beside it");
  Dataset dataset;
  if (!readCommandDataset(line.dataset, run, dataset) ||
      !chooseWordColumn(commandLine, dataset, run, line.column))
    return exitBadData;
  if (line.expert && !dataset.hasCognateTable)
    return badData(run, line.dataset + ": the dataset has no CognateTable, which --expert needs");
  std::vector<std::uint32_t> chosen;
  if (!chooseMatrixLanguages(dataset, line, chosen, &reason))
    return line.languages.empty() ? badData(run, reason) : wrongLine(run, reason);
  nowBuilding(run, "choosing the words of the languages");
  std::vector<MatrixLanguage> languages;
  languages.reserve(chosen.size());
  for (std::uint32_t language : chosen)
    languages.push_back(matrixLanguageOf(dataset, language, line.column));
  const LanguagePairTable table = comparePairs(dataset, languages, line, run, &reason);
  if (!reason.empty()) return badData(run, reason);
  nowBuilding(run, "making the matrix");
  MatrixOutputs outputs;
  if (!matrixOutputsOf(table, line, outputs, &reason)) return badData(run, reason);
  std::vector<OutputFile> files = outputs.files;
  if (files.empty()) files.push_back({std::string(standardOutputName), outputs.standardOutput});
  if (!writeOutputs(run, files, dataset.files)) return exitBadData;
  for (const std::string& message : outputs.notes) note(run, message);
  note(run, summaryOf(table, line));
  return exitDone;
}

}  // namespace varlune
