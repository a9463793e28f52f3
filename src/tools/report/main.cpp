// varlune-report: what the program finds for two word lists, written out
// as TSV, as an EDICTOR wordlist or as an HTML page.
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "tools/report/command_line.h"
#include "tools/report/report_driver.h"

int main(int argc, char** argv) {
  std::vector<std::string> arguments(argv + 1, argv + argc);
  return varlune::runReportTool(arguments, ::isatty(STDERR_FILENO) == 1);
}
