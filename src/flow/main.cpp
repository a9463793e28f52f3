// The program's entry point: the real terminal around one run.
#include "flow/terminal_run.h"

int main() {
  varlune::Run run;
  return varlune::runInTerminal(run, varlune::ProgramStart::askForFiles, "varlune");
}
