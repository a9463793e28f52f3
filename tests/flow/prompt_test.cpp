/*
 * Scripted key strings drive the prompt for two word list files, and the tests then check the
 * names it hands back, the rows it leaves on the screen and how it ends. Each test goes through
 * the fixture's ask, which fills first and second and turns a ProgramExit into exitCode. That
 * state lasts from one ask to the next within a test.
 */
#include "flow/prompt.h"

#include <gtest/gtest.h>

#include "support/run_fixture.h"
#include "support/temp_files.h"

namespace varlune {
namespace {

using namespace varlune::testing;

struct PromptTest : ::testing::Test {
  TempDirectory directory;
  // Must stay declared after directory, since its initializer writes into it and members are built
  // in declaration order.
  std::string real = directory.write("real.txt", "Real\r\n1\r\nword\r\n");
  std::string first;
  std::string second;
  int exitCode = -1;  // -1: the prompt returned

  Console ask(const std::string& keys) {
    Console console = scriptedConsole(keys);
    try {
      askWordListFiles(console, first, second);
    } catch (const ProgramExit& exit) {
      // Written only when the prompt exits, so a test that asks twice must set it back to -1 in
      // between.
      exitCode = exit.exitCode;
    }
    return console;
  }
};

TEST_F(PromptTest, BothNamesRightReturns) {
  Console console = ask(real + "\r" + real + "\r");
  EXPECT_EQ(exitCode, -1);
  EXPECT_EQ(first, real);
  EXPECT_EQ(second, real);
  EXPECT_EQ(trimmedRow(console.screen, 1), "The first wordlist is in file: " + real);
  EXPECT_EQ(trimmedRow(console.screen, 2), "the other wordlist is in file: " + real);
  EXPECT_EQ(console.screen.cursorRow, 3);
}

TEST_F(PromptTest, BothNamesWrongAreReportedInOrderThenAskedAgain) {
  Console console = ask("nope1\rnope2\r" + real + "\r" + real + "\r");
  EXPECT_EQ(exitCode, -1);
  // The vector counts from 0 and the screen from 1: rows[2] is screen row 3, just below the two
  // questions.
  const std::vector<std::string> rows = allRows(console.screen);
  EXPECT_EQ(rows[2], "I could not find \"nope1\"");
  EXPECT_EQ(rows[3], "I could not find \"nope2\"");
  EXPECT_EQ(rows[4], "");
  EXPECT_EQ(rows[5], "Try again:");
  EXPECT_EQ(rows[6], "The first wordlist is in file: " + real);
}

TEST_F(PromptTest, OnlyTheWrongNameIsReportedAndBothAreAskedAgain) {
  Console console = ask(real + "\rnope\r" + real + "\r" + real + "\r");
  const std::vector<std::string> rows = allRows(console.screen);
  EXPECT_EQ(rows[2], "I could not find \"nope\"");
  EXPECT_EQ(rows[3], "");
  EXPECT_EQ(rows[4], "Try again:");
  EXPECT_EQ(rows[5], "The first wordlist is in file: " + real);
  EXPECT_EQ(rows[6], "the other wordlist is in file: " + real);
}

TEST_F(PromptTest, EmptyAnswersEndTheRunWithExitCodeZero) {
  Console atFirst = ask("\rnever asked\r");
  EXPECT_EQ(exitCode, 0);
  EXPECT_EQ(rowContaining(atFirst.screen, "the other wordlist"), 0);
  // Without this, the 0 left by the first ask would satisfy the check below even if the prompt
  // returned.
  exitCode = -1;
  ask(real + "\r\r");
  EXPECT_EQ(exitCode, 0);
}

TEST_F(PromptTest, SpacesAndDirectoriesAreNamesThatAreNotFound) {
  Console console = ask("   \r" + directory.path.string() + "\r\r");
  EXPECT_EQ(exitCode, 0);
  EXPECT_EQ(trimmedRow(console.screen, 3), "I could not find \"   \"");
  EXPECT_EQ(trimmedRow(console.screen, 4),
            "I could not find \"" + directory.path.string() + "\"");
}

TEST_F(PromptTest, ManyFailuresDoNotSpoilALaterRightAnswer) {
  std::string keys;
  // The second name is right in every round, yet both are asked again, so each round uses up two
  // answers.
  for (int attempt = 0; attempt < 1100; ++attempt) keys += "x\r" + real + "\r";
  ask(keys + real + "\r" + real + "\r");
  EXPECT_EQ(exitCode, -1);
  EXPECT_EQ(first, real);
}

}  // namespace
}  // namespace varlune
