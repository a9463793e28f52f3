// The command line of varlune-report.
#pragma once
#include <string>
#include <vector>

#include "passes/passes.h"

namespace varlune {

enum class ReportFormat { tsv, edictor, html };

struct ReportOptions {
  std::string firstFile;
  std::string secondFile;
  int minimumMatch = initialMinimumMatch;
  ReportFormat format = ReportFormat::tsv;
  std::string outputFile;    // empty: standard output
  std::string cognatesFile;  // empty: none
  std::string tableFile;     // empty: none
  bool showHelp = false;
  bool showVersion = false;
};

// Reads the arguments after the program name. Options may come before,
// between or after the two lists, as "--name value" or "--name=value"; "--"
// ends the options. Returns false with the reason on a wrong command line.
bool parseReportCommandLine(const std::vector<std::string>& arguments,
                            ReportOptions& options, std::string* err);

std::string reportUsage();
extern const char* const reportVersion;

}  // namespace varlune
