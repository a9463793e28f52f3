// Random word pairs and scores for the tests that set one way of aligning
// beside another: few distinct scores now and then, so that equal chain
// values are common, and now and then a letter without a place in a table.
#pragma once
#include <cstdint>
#include <random>
#include <vector>

#include "stats/table.h"

namespace varlune::testing {

struct RandomWords {
  std::mt19937 random{20261225};
  // A letter beyond the tables of the tests (at most 130 letters).
  Letter beyondTables = 135;

  int below(int bound) { return std::uniform_int_distribution<int>(0, bound - 1)(random); }

  void score(CorrespondenceTable& table) {
    static constexpr std::uint8_t someScores[] = {0, 30, 50, 50, 80, 99};
    const bool few = below(2) == 0;
    for (std::uint8_t& s : table.matchScores)
      s = few ? someScores[below(6)] : static_cast<std::uint8_t>(below(100));
  }

  // 1 to `longest` letters from 'a' on, now and then unknownLetter, one
  // beyond the tables or the first extra code.
  std::vector<Letter> word(int longest, int alphabet) {
    std::vector<Letter> letters(static_cast<std::size_t>(1 + below(longest)));
    for (Letter& letter : letters) {
      const int pick = below(40);
      letter = pick == 0   ? unknownLetter
               : pick == 1 ? beyondTables
               : pick == 2 ? static_cast<Letter>(firstExtraLetter + 1)
                           : static_cast<Letter>('a' + below(alphabet));
    }
    return letters;
  }
};

}  // namespace varlune::testing
