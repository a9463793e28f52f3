#include "tools/report/report_driver.h"

#include <cstdio>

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
  if (!readWholeFile(fileName, contents, err)) return false;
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
  PreparedRun run;
  Stop stop;
  if (!prepareReportRun(options.firstFile, options.secondFile, options.minimumMatch, &run, &stop,
                        &meter)) {
    endProgress(meter);
    sayError("Runtime error " + std::to_string(stop.errorNumber) + " at " + stop.place + ".");
    return stop.errorNumber;
  }
  if (run.wordPairCount == 0)
    sayError("the first wordlist, \"" + options.firstFile +
             "\", holds no words: there is no word pair to compare");
  ExpertJudgements judgements;
  const bool withJudgements = !options.cognatesFile.empty();
  if (withJudgements &&
      !readJudgements(options.cognatesFile, run.wordPairCount, judgements, &err)) {
    sayError(err);
    return exitBadData;
  }
  ReportData report;
  describeRun(run, options.minimumMatch, &report);
  computeAllPairs(run, options.minimumMatch, &report, &meter);
  endProgress(meter);

  const ExpertJudgements* given = withJudgements ? &judgements : nullptr;
  if (!options.tableFile.empty()) {
    std::string tables;
    appendTableTsv(tables, report);
    if (!writeOutput(options.tableFile, tables, &err)) {
      sayError(err);
      return exitBadData;
    }
  }
  if (!writeOutput(options.outputFile, formatReport(report, options.format, given), &err)) {
    sayError(err);
    return exitBadData;
  }
  if (withJudgements) reportAgreement(report, judgements);
  return 0;
}

}  // namespace varlune
