#include "tools/cldf/matrix_command.h"

#include <chrono>
#include <thread>

#include "tools/cldf/dataset_command.h"
#include "tools/cldf/matrix_formats.h"
#include "tools/cldf/matrix_part.h"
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
void noteMissing(const MissingPairs& missing, const std::string& why, const std::string& shownAs,
                 std::vector<std::string>& notes, const std::string& lacking = "distance") {
  for (const MissingDistance& pair : missing.first)
    notes.push_back(pair.first + " and " + pair.second + " " + why + ": no " + lacking + shownAs);
  if (missing.count > missingPairsNamed)
    notes.push_back("and " + plural(missing.count - missingPairsNamed, "more language pair",
                                    "more language pairs") +
                    " without a " + lacking);
}

// Under a calibrated model: the language pairs with a distance but no p,
// which share a single meaning, known from the word choice; how many, and
// the first `named` of them.
MissingPairs pairsWithoutP(const LanguagePairTable& table, std::size_t named) {
  MissingPairs without;
  const std::size_t size = table.languages.size();
  std::size_t index = 0;
  for (std::size_t first = 0; first < size; ++first) {
    for (std::size_t second = first + 1; second < size; ++second, ++index) {
      if (table.pairs[index].sharedMeanings != 1) continue;
      if (without.count++ < named)
        without.first.push_back({table.languages[first], table.languages[second]});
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
  return model == ModelKind::program ? "the program's"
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

// PHYLIP has no missing value: the first pair without a distance is
// refused, with why it has none (`missingWhy`) and what to do instead.
bool refuseMissing(const MissingPairs& missing, const std::string& missingWhy, std::string* err) {
  return refuse(err, missing.first.front().first + " and " + missing.first.front().second + " " +
                         missingWhy +
                         ", and PHYLIP has no missing value; leave one of them out with "
                         "--languages, or choose --format nexus, square or pairs");
}

// What the outputs are, known from the word choice before any pair is
// compared: the files and their layouts, and the notes.
struct MatrixPlan {
  MatrixFormat format = MatrixFormat::phylip;
  bool expert = false;
  std::vector<std::string> pairLabels;  // the pairs format
  MatrixLayout program;                 // the other formats
  MatrixLayout experts;                 // and with --expert
  std::vector<OutputFile> files;        // the matrix, the names, the experts' matrix
  std::size_t expertFile = 0;           // 0: none
  std::vector<std::string> notes;
  bool withPValues = false;             // the pairs format under a calibrated model
};

// Under a calibrated model, the pairs that have no p.
void notePairsWithoutP(const LanguagePairTable& table, const MatrixCommandLine& line,
                       MatrixFormat format, std::vector<std::string>& notes) {
  if (!isCalibrated(line.settings.model)) return;
  noteMissing(pairsWithoutP(table, missingPairsNamed), "share one meaning, so no shuffled pairing",
              format == MatrixFormat::pairs ? " (an empty cell)" : "", notes, "p");
}

bool planMatrixOutputs(const LanguagePairTable& table, const MatrixCommandLine& line,
                       MatrixPlan& plan, std::string* err) {
  plan = MatrixPlan{};
  plan.format = chosenFormat(line);
  plan.expert = line.expert;
  const MatrixFormat format = plan.format;
  SafeLabels labels = labelsFor(table, line.labels, format);
  plan.notes = labels.notes;
  if (format == MatrixFormat::phylipStrict && !labels.notes.empty())
    plan.notes.push_back("the full names of the cut labels are in " +
                         namesFileName(line.outputFile));
  const MissingPairs program = missingPairs(table, DistanceKind::program, missingPairsNamed);
  const MissingPairs expert = missingPairs(table, DistanceKind::expert, missingPairsNamed);
  noteMissing(program, noSharedMeaning, missingShownAs(format), plan.notes);
  if (line.expert)
    noteMissing(expert, noJudgedMeaning, " from the experts" + missingShownAs(format), plan.notes);
  plan.files.push_back({toStandardOutput(line) ? std::string(standardOutputName) : line.outputFile, ""});
  if (format == MatrixFormat::pairs) {
    plan.pairLabels = std::move(labels.labels);
    plan.withPValues = isCalibrated(line.settings.model);
    notePairsWithoutP(table, line, format, plan.notes);
    return true;
  }
  std::vector<std::size_t> places(table.languages.size());
  for (std::size_t k = 0; k < places.size(); ++k) places[k] = k;
  if (format == MatrixFormat::nexus) {
    // NEXUS readers (phangorn's read.nexus.dist among them) take no missing
    // distance: the languages that miss one are left out.
    const std::vector<std::size_t> leftOut =
        rowsToLeaveOut(table.languages.size(), [&](std::size_t row, std::size_t column) {
          return !tableDistance(table, DistanceKind::program, row, column) ||
                 (line.expert && !tableDistance(table, DistanceKind::expert, row, column));
        });
    for (std::size_t row : leftOut)
      plan.notes.push_back(table.languages[row] +
                           " is left out of the NEXUS matrix, which holds no missing distance");
    labels.labels = withoutRows(labels.labels, leftOut);
    std::vector<std::size_t> kept;
    for (std::size_t place : places)
      if (!std::binary_search(leftOut.begin(), leftOut.end(), place)) kept.push_back(place);
    places = std::move(kept);
  } else if (format != MatrixFormat::square) {
    if (program.count > 0) return refuseMissing(program, noSharedMeaning, err);
  }
  notePairsWithoutP(table, line, format, plan.notes);
  if (format == MatrixFormat::phylipStrict)
    plan.files.push_back({namesFileName(line.outputFile), phylipNamesText(labels.labels, table)});
  if (line.expert) {
    if ((format == MatrixFormat::phylip || format == MatrixFormat::phylipStrict) &&
        expert.count > 0) {
      refuseMissing(expert, noJudgedMeaning, err);
      if (err) *err = "the experts' matrix: " + *err;
      return false;
    }
    plan.expertFile = plan.files.size();
    plan.files.push_back({expertFileName(line.outputFile), ""});
    plan.experts = matrixLayoutOf(format, labels.labels, places);
  }
  plan.program = matrixLayoutOf(format, std::move(labels.labels), std::move(places));
  return true;
}

// The heads of the files whose bytes are made row by row.
void appendHeads(const MatrixPlan& plan, std::vector<std::string>& texts) {
  if (plan.format == MatrixFormat::pairs) {
    texts[0] += pairsHead(plan.expert, plan.withPValues);
    return;
  }
  texts[0] += matrixHead(plan.program);
  if (plan.expertFile > 0) texts[plan.expertFile] += matrixHead(plan.experts);
}

void appendTails(const MatrixPlan& plan, std::vector<std::string>& texts) {
  if (plan.format == MatrixFormat::pairs) return;
  texts[0] += matrixTail(plan.program);
  if (plan.expertFile > 0) texts[plan.expertFile] += matrixTail(plan.experts);
}

// Where the rows of the outputs stand: the next row of each layout.
struct RowsWritten {
  std::size_t next = 0;
};

// What the table's rows firstRow to endRow, now counted after all rows
// before them, let the outputs write: the pairs of those rows, and each
// language row whose pairs are all counted (the last language's once the
// last row is).
void appendRows(const MatrixPlan& plan, const LanguagePairTable& table, std::size_t firstRow,
                std::size_t endRow, RowsWritten& written, std::vector<std::string>& texts) {
  if (plan.format == MatrixFormat::pairs) {
    const std::size_t size = table.languages.size();
    for (std::size_t first = firstRow; first < endRow; ++first)
      for (std::size_t second = first + 1; second < size; ++second) {
        appendPairsRow(texts[0], plan.pairLabels[first], plan.pairLabels[second], table,
                       languagePairIndex(size, first, second), plan.expert, plan.withPValues);
      }
    return;
  }
  const std::size_t through = endRow + 1 >= table.languages.size() ? table.languages.size() : endRow;
  const DistanceLookup program = [&](std::size_t row, std::size_t column) {
    return tableDistance(table, DistanceKind::program, row, column);
  };
  const DistanceLookup expert = [&](std::size_t row, std::size_t column) {
    return tableDistance(table, DistanceKind::expert, row, column);
  };
  for (; written.next < plan.program.places.size() && plan.program.places[written.next] < through;
       ++written.next) {
    appendMatrixRow(texts[0], plan.program, written.next, program);
    if (plan.expertFile > 0) appendMatrixRow(texts[plan.expertFile], plan.experts, written.next, expert);
  }
}

// A matrix of this many bytes waits in memory before it goes to its file;
// standard output (or a FIFO, a device) gets each block of rows at once.
constexpr std::size_t bytesHeldBack = std::size_t{1} << 20;

bool flushTexts(StreamedOutputs& outputs, std::vector<std::string>& texts, bool all,
                std::string* err) {
  for (std::size_t k = 0; k < texts.size(); ++k) {
    if (!all && !writtenInPlace(outputs, k) && texts[k].size() < bytesHeldBack) continue;
    if (!appendToOutput(outputs, k, texts[k], err)) return false;
    texts[k].clear();
  }
  return true;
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

// "(program, form, pass 2, minimum match 0)": how the pairs were compared.
std::string settingsText(const MatrixRun& run) {
  const MatrixSettings& settings = run.settings;
  return "(" + std::string(modelName(settings.model)) + ", " + run.form + ", pass " +
         std::to_string(settings.passNumber) + ", minimum match " +
         std::to_string(settings.minimumMatch) + ")";
}

std::string summaryOf(const LanguagePairTable& table, const MatrixRun& run) {
  return plural(table.pairs.size(), "language pair", "language pairs") + " of " +
         plural(table.languages.size(), "language", "languages") + " compared " +
         settingsText(run);
}

// What a run computes its rows from: the dataset and its languages, or the
// parts of a run computed apart.
struct MatrixInput {
  Dataset dataset;
  std::vector<MatrixLanguage> languages;
  LanguagePairTable table;
  MatrixRun run;  // the settings, and with --merge all the parts held
  std::vector<std::string> inputs;
};

// Reads the dataset (choosing the word column when --form does not) or the
// parts; with the parts, the line takes their settings.
int readMatrixInput(const CommandLine& commandLine, MatrixCommandLine& line, ToolRun& run,
                    MatrixInput& input) {
  std::string reason;
  if (!line.parts.empty()) {
    nowBuilding(run, "reading the parts");
    if (!mergeMatrixParts(line.parts, input.run, input.table, &reason)) return badData(run, reason);
    if (line.expert && !input.run.cognates)
      return badData(run, line.parts.front() +
                              ": the parts' dataset has no CognateTable, which --expert needs");
    line.settings = input.run.settings;
    input.inputs = line.parts;
    return exitDone;
  }
  if (!readCommandDataset(line.dataset, run, input.dataset) ||
      !chooseWordColumn(commandLine, input.dataset, run, line.column))
    return exitBadData;
  if (line.expert && !input.dataset.hasCognateTable)
    return badData(run, line.dataset + ": the dataset has no CognateTable, which --expert needs");
  std::vector<std::uint32_t> chosen;
  if (!chooseMatrixLanguages(input.dataset, line, chosen, &reason))
    return line.languages.empty() ? badData(run, reason) : wrongLine(run, reason);
  nowBuilding(run, "choosing the words of the languages");
  input.languages = matrixLanguagesOf(input.dataset, chosen, line.column);
  input.table = pairTableOf(input.dataset, input.languages);
  input.run.settings = line.settings;
  input.run.form = std::string(formColumnName(line.column));
  input.run.cognates = input.dataset.hasCognateTable;
  input.run.languages = input.table.languages;
  input.run.names = input.table.names;
  input.inputs = input.dataset.files;
  return exitDone;
}

// Compares the pairs of `rows` on threads, writing each block's rows as soon
// as every block before it is done (`writeBlock`), the progress shown.
// False with the first pair that could not be compared said.
template <typename WriteBlock>
bool compareInBlocks(MatrixInput& input, const MatrixCommandLine& line, const RowBlock& rows,
                     ToolRun& run, const WriteBlock& writeBlock) {
  nowBuilding(run, "comparing the language pairs");
  MatrixJob job;
  startMatrixJob(job, input.dataset, input.languages, line.settings, rows,
                 line.threads > 0 ? line.threads : defaultThreadCount(), input.table);
  const long total = static_cast<long>(rows.endPair - rows.firstPair);
  for (std::size_t block = 0; block < job.blocks.size(); ++block) {
    for (;;) {
      if (run.progress.enabled)
        showProgress(run.progress, "comparing language pairs", static_cast<long>(pairsDone(job)),
                     total);
      if (waitForBlock(job, block, progressInterval)) break;
    }
    if (!job.errors[block].empty()) {
      stopMatrixJob(job);
      badData(run, job.errors[block]);
      return false;
    }
    if (!writeBlock(job.blocks[block])) {
      stopMatrixJob(job);
      return false;
    }
  }
  finishMatrixJob(job);
  if (run.progress.enabled)
    showProgress(run.progress, "comparing language pairs", total, total);
  endProgress(run.progress);
  return true;
}

}  // namespace

bool chooseMatrixLanguages(const Dataset& dataset, const MatrixCommandLine& line,
                           std::vector<std::uint32_t>& languages, std::string* err) {
  return chooseLanguages(dataset, line.languages, 2, "a matrix needs", "two", languages, err);
}

bool matrixOutputsOf(const LanguagePairTable& table, const MatrixCommandLine& line,
                     MatrixOutputs& outputs, std::string* err) {
  outputs = MatrixOutputs{};
  MatrixPlan plan;
  if (!planMatrixOutputs(table, line, plan, err)) return false;
  std::vector<std::string> texts;
  for (const OutputFile& file : plan.files) texts.push_back(file.contents);
  appendHeads(plan, texts);
  RowsWritten written;
  appendRows(plan, table, 0, table.languages.size() < 2 ? 0 : table.languages.size() - 1, written,
             texts);
  appendTails(plan, texts);
  for (std::size_t k = 0; k < texts.size(); ++k) {
    if (k == 0 && toStandardOutput(line))
      outputs.standardOutput = std::move(texts[k]);
    else
      outputs.files.push_back({plan.files[k].path, std::move(texts[k])});
  }
  outputs.notes = std::move(plan.notes);
  if (line.expert) outputs.notes.push_back(correlationNote(correlateTable(table), line.settings.model));
  return true;
}

namespace {

// The part of a run that --part asks for, into its file as its blocks are
// done.
int writePart(MatrixInput& input, const MatrixCommandLine& line, ToolRun& run) {
  MatrixPartHead head;
  head.run = input.run;
  head.run.wordsHash = wordsHashOf(input.dataset, input.languages);
  head.share = line.share;
  head.shares = line.shares;
  head.rows = shareOfRows(input.languages.size(), line.share, line.shares);
  const std::string file = toStandardOutput(line) ? std::string(standardOutputName) : line.outputFile;
  std::string err;
  StreamedOutputs outputs;
  if (!startStreamedOutputs({file}, input.inputs, outputs, &err)) return badData(run, err);
  std::vector<std::string> texts = {partHead(head)};
  const bool compared = compareInBlocks(input, line, head.rows, run, [&](const RowBlock& block) {
    for (std::size_t row = block.firstRow; row < block.endRow; ++row)
      appendPartRow(texts[0], input.table, row);
    return flushTexts(outputs, texts, false, &err) || (say(run, err), false);
  });
  if (!compared) return exitBadData;
  texts[0] += partTail();
  nowBuilding(run, "writing the outputs");
  if (!flushTexts(outputs, texts, true, &err) || !finishStreamedOutputs(outputs, &err))
    return badData(run, err);
  note(run, "share " + std::to_string(line.share) + " of " + std::to_string(line.shares) + ": " +
                plural(head.rows.endPair - head.rows.firstPair, "language pair", "language pairs") +
                " of " + plural(input.languages.size(), "language", "languages") + " compared " +
                settingsText(input.run));
  return exitDone;
}

}  // namespace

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
  MatrixInput input;
  if (const int status = readMatrixInput(commandLine, line, run, input); status != exitDone)
    return status;
  if (line.shares > 0) return writePart(input, line, run);
  // Everything the outputs need but the pairs' verdicts is known from the
  // word choice: a matrix the format cannot hold is refused before any pair
  // is compared, and the rows are written as they are done.
  nowBuilding(run, "making the matrix");
  MatrixPlan plan;
  if (!planMatrixOutputs(input.table, line, plan, &reason)) return badData(run, reason);
  std::vector<std::string> paths;
  std::vector<std::string> texts;
  for (const OutputFile& file : plan.files) {
    paths.push_back(file.path);
    texts.push_back(file.contents);
  }
  StreamedOutputs outputs;
  if (!startStreamedOutputs(paths, input.inputs, outputs, &reason)) return badData(run, reason);
  appendHeads(plan, texts);
  RowsWritten written;
  const std::size_t rows = input.table.languages.size() - 1;
  if (line.parts.empty()) {
    RowBlock all;
    all.endRow = rows;
    all.endPair = input.table.pairs.size();
    const bool compared = compareInBlocks(input, line, all, run, [&](const RowBlock& block) {
      appendRows(plan, input.table, block.firstRow, block.endRow, written, texts);
      return flushTexts(outputs, texts, false, &reason) || (say(run, reason), false);
    });
    if (!compared) return exitBadData;
  } else {
    appendRows(plan, input.table, 0, rows, written, texts);
  }
  appendTails(plan, texts);
  nowBuilding(run, "writing the outputs");
  if (!flushTexts(outputs, texts, true, &reason) ||
      !finishStreamedOutputs(outputs, &reason))
    return badData(run, reason);
  for (const std::string& message : plan.notes) note(run, message);
  if (line.expert) note(run, correlationNote(correlateTable(input.table), line.settings.model));
  note(run, summaryOf(input.table, input.run));
  return exitDone;
}

}  // namespace varlune
