// A whole run on the example lists in a real terminal. After every key the
// terminal must show exactly the screen model that the same keys give.
#include <gtest/gtest.h>

#include "flow/driver.h"
#include "support/run_fixture.h"
#include "support/tmux_session.h"

namespace varlune::testing {
namespace {

const std::string firstExample = std::string(VARLUNE_SOURCE_DIR) + "/examples/dutch.txt";
const std::string secondExample = std::string(VARLUNE_SOURCE_DIR) + "/examples/english.txt";

// One thing a person does: text to type or tmux key names, and the bytes a
// terminal sends for it.
struct Step {
  std::string typed;
  std::string keyNames;
  std::string bytes;
};

Step typed(const std::string& text) { return {text, "", text}; }
Step pressed(const std::string& keyNames, const std::string& bytes) {
  return {"", keyNames, bytes};
}

// The model's screen after the keys, with the program run in-process.
std::vector<std::string> modelRows(const std::string& keyBytes, bool& ended) {
  Console console = scriptedConsole(keyBytes);
  Run run;
  ended = false;
  try {
    runProgram(console, run);
    ended = true;
  } catch (const ProgramExit&) {
  }
  return allRows(console.screen);
}

// Types the steps one after another; after each the terminal must show the
// model's screen.
void expectTerminalFollowsModel(TmuxSession& session, const std::vector<Step>& steps,
                                bool& ended) {
  std::string bytesSoFar;
  for (const Step& step : steps) {
    if (!step.typed.empty()) typeText(session, step.typed);
    if (!step.keyNames.empty()) pressKeys(session, step.keyNames);
    bytesSoFar += step.bytes;
    std::vector<std::string> expected = modelRows(bytesSoFar, ended);
    std::vector<std::string> shown;
    for (int attempt = 0; attempt < 50 && shown != expected; ++attempt) {
      shown = settledRows(session);
    }
    ASSERT_EQ(shown, expected) << "after the keys " << ::testing::PrintToString(bytesSoFar);
  }
}

TEST(BrowseE2e, TerminalShowsExactlyTheModelThroughAWholeRun) {
  const std::vector<Step> steps = {
      typed(firstExample), pressed("Enter", "\r"),
      typed(secondExample), pressed("Enter", "\r"),
      typed("n"), typed("N"), pressed("Down", keyDown), pressed("Up", keyUp),
      pressed("End", keyEnd), pressed("PPage", keyPageUp), pressed("Home", keyHome),
      pressed("NPage", keyPageDown), typed("P"),
      typed("J"), typed("17"), pressed("Enter", "\r"),
      typed("M"), typed("30"), pressed("Enter", "\r"),
      typed("O"), typed("N"), pressed("Enter", "\r"),
      typed("O"), typed("Q"), typed("x"),
      typed("Q"), typed("Q")};
  TmuxSession session;
  startProgram(session);
  ASSERT_TRUE(waitForText(session, "The first wordlist is in file:"));
  bool ended = false;
  expectTerminalFollowsModel(session, steps, ended);
  EXPECT_TRUE(ended);
  EXPECT_EQ(waitForExit(session), 0);
}

TEST(BrowseE2e, LettersWithDiacriticsStandInTheirColumns) {
  const std::string swedish = std::string(VARLUNE_SOURCE_DIR) + "/examples/swedish.txt";
  const std::string norwegian = std::string(VARLUNE_SOURCE_DIR) + "/examples/norwegian.txt";
  TmuxSession session;
  startProgram(session);
  ASSERT_TRUE(waitForText(session, "The first wordlist is in file:"));
  bool ended = false;
  expectTerminalFollowsModel(session,
                             {typed(swedish), pressed("Enter", "\r"), typed(norwegian),
                              pressed("Enter", "\r"), typed("J"), typed("39"),
                              pressed("Enter", "\r")},
                             ended);
  std::vector<std::string> rows = captureRows(session);
  ASSERT_EQ(rows.size(), 25u);
  EXPECT_EQ(rows[8], "    \xC3\xB8   r   e");  // ø r e over the score columns
  EXPECT_EQ(rows[9].substr(0, 2), "\xC3\xB6");   // ö heads the first grid row
  EXPECT_EQ(rows[14], "\xC3\xB6ra/\xC3\xB8re  (word pair #39, pass #1)");
}

}  // namespace
}  // namespace varlune::testing
