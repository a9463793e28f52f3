#include "tools/report/report_driver.h"

#include <cstdio>

#include "passes/prepared_run.h"
#include "tools/report/edictor_format.h"
#include "tools/report/html_format.h"
#include "tools/report/progress.h"
#include "tools/report/report_compute.h"
#include "tools/report/report_files.h"
#include "tools/report/tsv_format.h"

namespace varlune {

namespace {

void sayError(const std::string& message) {
  std::fputs(("varlune-report: " + message + "\n").c_str(), stderr);
}

bool readJudgements(const std::string& fileName, int wordPairCount,
                    ExpertJudgements& judgements, std::string* err) {
  std::string contents;
  if (!readReportInput(fileName, contents, err)) return false;
  return parseExpertJudgements(contents, fileName, wordPairCount, judgements, err);
}

bool writeOutput(const std::string& fileName, const std::string& contents, std::string* err) {
  if (fileName.empty() || fileName == "-") return writeStandardOutput(contents, err);
  return writeFileAtomically(fileName, contents, err);
}

void reportAgreement(const ReportData& report, const ExpertJudgements& judgements) {
  std::string lines;
  appendAgreementComments(lines, report, judgements);
  std::fputs(lines.c_str(), stderr);
}

}  // namespace

std::string formatReport(const ReportData& report, ReportFormat format,
                         const ExpertJudgements* judgements) {
  std::string out;
  switch (format) {
    case ReportFormat::tsv: appendReportTsv(out, report, judgements); break;
    case ReportFormat::edictor: appendEdictor(out, report, judgements); break;
    case ReportFormat::html: appendHtmlReport(out, report, judgements); break;
  }
  return out;
}

namespace {

// Says what went wrong on a line of its own, after any progress line.
void sayErrorAfter(ProgressMeter& meter, const std::string& message) {
  endProgress(meter);
  sayError(message);
}

bool writeReportFiles(const ReportOptions& options, const ReportData& report,
                      const ExpertJudgements* judgements, std::string* err) {
  if (!options.tableFile.empty()) {
    std::string tables;
    appendTableTsv(tables, report);
    if (!writeOutput(options.tableFile, tables, err)) return false;
  }
  return writeOutput(options.outputFile, formatReport(report, options.format, judgements), err);
}

// The report of the two lists: exit status 0, a list's error number, or
// exitBadData.
int reportOnLists(const ReportOptions& options, ProgressMeter& meter) {
  PreparedRun run;
  Stop stop;
  if (!prepareRun(options.firstFile, options.secondFile, &run, &stop)) {
    sayErrorAfter(meter, "Runtime error " + std::to_string(stop.errorNumber) + " at " +
                             stop.place + ".");
    return stop.errorNumber;
  }
  std::string err;
  ExpertJudgements judgements;
  const bool withJudgements = !options.cognatesFile.empty();
  if (withJudgements &&
      !readJudgements(options.cognatesFile, run.wordPairCount, judgements, &err)) {
    sayErrorAfter(meter, err);
    return exitBadData;
  }
  if (run.wordPairCount == 0)
    sayErrorAfter(meter, "the first wordlist, \"" + options.firstFile +
                             "\", holds no words: there is no word pair to compare");
  computeBothPasses(&run, options.minimumMatch, &meter);
  ReportData report;
  describeRun(run, options.minimumMatch, &report);
  computeAllPairs(run, options.minimumMatch, &report, &meter);
  showStage(meter, "writing the report");
  const bool written =
      writeReportFiles(options, report, withJudgements ? &judgements : nullptr, &err);
  endProgress(meter);
  if (!written) {
    sayError(err);
    return exitBadData;
  }
  if (withJudgements) reportAgreement(report, judgements);
  return 0;
}

}  // namespace

int runReportTool(const std::vector<std::string>& arguments, bool stderrIsTerminal) {
  ReportOptions options;
  std::string err;
  if (!parseReportCommandLine(arguments, options, &err)) {
    sayError(err + " (see varlune-report --help)");
    return exitWrongCommandLine;
  }
  if (options.showHelp) return writeStandardOutput(reportUsage(), &err) ? 0 : exitBadData;
  if (options.showVersion)
    return writeStandardOutput(std::string(reportVersion) + "\n", &err) ? 0 : exitBadData;
  ProgressMeter meter = startProgress(stderrIsTerminal);
  return reportOnLists(options, meter);
}

}  // namespace varlune
