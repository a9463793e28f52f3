// Runs of two lists given as their letters (wordlists/letter_list.h), as a
// dataset's segments give them, prepared for the tests: a failed step is a
// test failure.
#pragma once
#include <vector>

#include "passes/prepared_run.h"
#include "wordlists/letter_list.h"

namespace varlune::testing {

// The run of the two lists, named "a" and "b", its letters learnt and its
// tables obtained (no pass computed).
void prepareLetterRun(const std::vector<WordOfLetters>& first,
                      const std::vector<WordOfLetters>& second, PreparedRun& run);
PreparedRun letterRunOf(const std::vector<WordOfLetters>& first,
                        const std::vector<WordOfLetters>& second);

}  // namespace varlune::testing
