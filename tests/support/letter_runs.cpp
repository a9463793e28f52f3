/*
 * Turns each word list into a letter list, then prepares one run from the two.
 */
#include "support/letter_runs.h"

#include <gtest/gtest.h>

#include "passes/letter_run.h"

namespace varlune::testing {

void prepareLetterRun(const std::vector<WordOfLetters>& first,
                      const std::vector<WordOfLetters>& second, PreparedRun& run) {
  LetterList firstList;
  LetterList secondList;
  Stop stop;
  ASSERT_TRUE(buildLetterList("a", "A", first, firstList, stop)) << stop.place;
  ASSERT_TRUE(buildLetterList("b", "B", second, secondList, stop)) << stop.place;
  ASSERT_TRUE(prepareRunFromLetterLists(firstList, secondList, run, stop)) << stop.place;
}

PreparedRun letterRunOf(const std::vector<WordOfLetters>& first,
                        const std::vector<WordOfLetters>& second) {
  PreparedRun run;
  // A failed assertion leaves only prepareLetterRun, so the run is still returned, as far as it
  // got, with the failure recorded.
  prepareLetterRun(first, second, run);
  return run;
}

}  // namespace varlune::testing
