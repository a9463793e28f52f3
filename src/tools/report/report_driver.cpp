/*
 * Runs the report command from parsed options to written files. It checks the model settings,
 * loads the two lists, reads the experts' judgements if a file is named, lets a chosen model judge
 * the pairs, and then computes the report. All outputs are built in memory and handed over
 * together as one set. A failure on the way prints its reason and returns an exit status at once.
 * Closing notes, such as agreement with the experts, are printed after the outputs have been
 * written.
 */
#include "tools/report/report_driver.h"

#include "console/whole_files.h"
#include "passes/prepared_run.h"
#include "tools/common/exit_status.h"
#include "tools/common/tool_main.h"
#include "tools/report/edictor_format.h"
#include "tools/report/html_format.h"
#include "tools/report/report_compute.h"
#include "tools/report/report_model.h"
#include "tools/report/summary_format.h"
#include "tools/report/tsv_format.h"

namespace varlune {

namespace {

// The experts' table of the run's lists, refused when it is another's.
bool readJudgements(const std::string& fileName, const PreparedRun& run,
                    ExpertJudgements& judgements, std::string* err) {
  std::string contents;
  // The steps stop at the first one that fails, so `err` holds that step's message. The number of
  // word pairs is passed to the parser, which means that the lists must be loaded by now.
  return readWholeFile(fileName, contents, err) &&
         parseExpertJudgements(contents, fileName, wordPairCount(run), judgements, err) &&
         checkAgainstLists(judgements, run.firstList, run.secondList, err);
}

void noteAgreement(ToolRun& run, const ReportData& report, const ExpertJudgements& judgements) {
  for (int passIndex = 0; passIndex < passCount; ++passIndex)
    note(run, agreementLine(report, passIndex, judgements));
  // An empty model name means that no model has judged the pairs, so there is no third line to
  // give beside those of the two passes.
  if (!report.model.name.empty()) note(run, modelAgreementLine(report, judgements));
}

// Builds the full text of each output before anything is written. The report itself comes first;
// the tables and the summary follow when a file is named for them.
std::vector<OutputFile> reportFiles(const ReportOptions& options, const ReportData& report,
                                    const ExpertJudgements* judgements) {
  std::vector<OutputFile> files;
  files.push_back({options.outputFile, formatReport(report, options.format, judgements)});
  if (!options.tableFile.empty()) {
    std::string tables;
    appendTableTsv(tables, report);
    files.push_back({options.tableFile, tables});
  }
  if (!options.summaryFile.empty())
    files.push_back({options.summaryFile, summaryJson(report, judgements)});
  return files;
}

// The input files, handed to writeOutputs along with the outputs. The cognates file is listed when
// one was given.
std::vector<std::string> inputsOf(const ReportOptions& options) {
  std::vector<std::string> inputs = {options.firstFile, options.secondFile};
  if (!options.cognatesFile.empty()) inputs.push_back(options.cognatesFile);
  return inputs;
}

}  // namespace

std::string formatReport(const ReportData& report, ReportFormat format,
                         const ExpertJudgements* judgements) {
  std::string out;
  // Each format appends to the same empty string. The TSV takes no judgements, so they have no
  // effect on its text.
  switch (format) {
    case ReportFormat::tsv: appendReportTsv(out, report); break;
    case ReportFormat::edictor: appendEdictor(out, report, judgements); break;
    case ReportFormat::html: appendHtmlReport(out, report, judgements); break;
  }
  return out;
}

int runReportCommand(const CommandLine& line, ToolRun& run) {
  const ReportOptions options = reportOptionsOf(line);
  ModelSettings model;
  std::string reason;
  // The model settings are checked before a list is opened, so a wrong option is reported without
  // waiting for the files to load.
  if (!reportModelOf(line, model, &reason)) {
    say(run, reason + " (see varlune-report --help)");
    return exitWrongCommandLine;
  }
  model.minimumMatch = options.minimumMatch;
  nowBuilding(run, "loading the word lists");
  PreparedRun prepared;
  Stop stop;
  if (!prepareRun(options.firstFile, options.secondFile, prepared, stop)) {
    say(run, "Runtime error " + std::to_string(stop.errorNumber) + " at " + stop.place + ".");
    // The number of the runtime error doubles as the exit status of the tool.
    return stop.errorNumber;
  }
  std::string err;
  ExpertJudgements judgements;
  // This flag, and not the content of `judgements`, decides later whether a pointer or null is
  // passed on. The object exists either way and is simply empty without a file.
  const bool withJudgements = !options.cognatesFile.empty();
  if (withJudgements &&
      !readJudgements(options.cognatesFile, prepared, judgements, &err)) {
    say(run, err);
    return exitBadData;
  }
  // Having no pairs is worth a note but does not stop the work: the report is still computed and
  // written.
  if (wordPairCount(prepared) == 0)
    note(run, "the first wordlist, " + options.firstFile +
                  ", holds no words: there is no word pair to compare");
  ReportData report;
  if (model.model != ModelKind::program) {
    nowBuilding(run, "judging the word pairs by the " + std::string(modelName(model.model)) +
                         " model");
    // A thread count of 0 means that none was asked for. It is replaced here by the machine's
    // count, whereas computeReport is given the 0 as it is.
    judgeReportModel(prepared, model,
                     options.threads > 0 ? options.threads : machineThreadCount(), report);
  }
  // As the program computes them after M N and O, on the threads asked for.
  // The TSV is written straight from the passes' records; the other formats,
  // the agreement and the summary read the pairs gathered.
  ReportComputing computing;
  computing.threads = options.threads;
  // Gathering is skipped for a plain TSV with neither judgements nor a summary. If any one of the
  // three conditions holds, something downstream reads the gathered pairs.
  computing.gatherPairs =
      options.format != ReportFormat::tsv || withJudgements || !options.summaryFile.empty();
  // The callback holds `run` by reference, which is sound because `computing` ends with this
  // function while `run` belongs to the caller.
  computing.stage = [&run](const char* stage) { nowBuilding(run, stage); };
  computeReport(&prepared, options.minimumMatch, computing, report);
  // Labels are set after computeReport, because describeRun assigns both list descriptions anew
  // and would overwrite labels set earlier. The messages are held back until the outputs are
  // written.
  const std::vector<std::string> labelNotes = setListLabels(report, options.labels);
  nowBuilding(run, "writing the report");
  const std::vector<OutputFile> files =
      reportFiles(options, report, withJudgements ? &judgements : nullptr);
  // A failed write ends the command here, so the notes below are printed for a finished report.
  if (!writeOutputs(run, files, inputsOf(options))) return exitBadData;
  for (const std::string& message : labelNotes) note(run, message);
  if (!report.model.name.empty()) note(run, modelSummaryLine(report.model, wordPairCount(prepared)));
  if (withJudgements) noteAgreement(run, report, judgements);
  return exitDone;
}

}  // namespace varlune
