/*
 * Aligns the words of a set step by step. Each word starts as a profile with one column per
 * letter; the joins from averageLinkageTree then merge two profiles at a time until one is left,
 * whose columns are read out as one row per word. A merge counts the matched letters that each
 * pair of columns would bring together and picks the order of columns with the highest total.
 * Columns once joined are never split again.
 */
#include "comparison/multiple_alignment.h"

#include <algorithm>

#include "comparison/average_linkage.h"

namespace varlune {

namespace {

// The columns of a group of words: per column, per member the letter's
// position or a gap; and per member, per letter, its column.
struct Profile {
  // Member m is entry m of every column and of columnOfLetter; the two tables mirror each other
  // and must change together.
  std::vector<std::uint32_t> members;
  std::vector<std::vector<std::int32_t>> columns;
  std::vector<std::vector<std::uint32_t>> columnOfLetter;
};

Profile profileOfWord(std::uint32_t word, std::uint32_t letters) {
  Profile profile;
  profile.members = {word};
  profile.columnOfLetter.assign(1, {});
  for (std::uint32_t letter = 0; letter < letters; ++letter) {
    profile.columns.push_back({static_cast<std::int32_t>(letter)});
    profile.columnOfLetter[0].push_back(letter);
  }
  return profile;
}

// How many matched letter pairs each column of `a` would bring together with
// each column of `b`: [column of a * columns of b + column of b].
std::vector<std::uint32_t> columnSupport(const SetAlignmentInput& input, const Profile& a,
                                         const Profile& b) {
  const std::size_t words = input.letterCounts.size();
  const std::size_t widthB = b.columns.size();
  std::vector<std::uint32_t> support(a.columns.size() * widthB, 0);
  for (std::size_t ma = 0; ma < a.members.size(); ++ma) {
    for (std::size_t mb = 0; mb < b.members.size(); ++mb) {
      const std::uint32_t x = a.members[ma];
      const std::uint32_t y = b.members[mb];
      // A match lists the letter of the lower-numbered word first. For x = 5 and y = 2 the letter
      // of x is therefore match.second.
      const bool xFirst = x < y;
      for (const MatchedLetters& match : input.matches[itemPairIndex(words, x, y)]) {
        const std::uint16_t letterX = xFirst ? match.first : match.second;
        const std::uint16_t letterY = xFirst ? match.second : match.first;
        ++support[a.columnOfLetter[ma][letterX] * widthB + b.columnOfLetter[mb][letterY]];
      }
    }
  }
  return support;
}

enum class Step : std::uint8_t { both, onlyA, onlyB };

// The order of columns that brings the most support together, as steps. A
// column pair without support is never joined, and of equal ways the one
// that puts a's lone columns before b's.
std::vector<Step> bestSteps(const std::vector<std::uint32_t>& support, std::size_t widthA,
                            std::size_t widthB) {
  const std::size_t stride = widthB + 1;
  // Cell (i, j) holds the most support that the first i columns of a and the first j of b can
  // reach. Row 0 and column 0 stay 0, as a lone column costs nothing.
  std::vector<std::uint64_t> best((widthA + 1) * stride, 0);
  for (std::size_t i = 1; i <= widthA; ++i) {
    for (std::size_t j = 1; j <= widthB; ++j) {
      const std::uint32_t here = support[(i - 1) * widthB + (j - 1)];
      std::uint64_t value = std::max(best[(i - 1) * stride + j], best[i * stride + j - 1]);
      // Without the test, columns with no matched letters could be joined, since that would tie
      // with leaving them apart.
      if (here > 0) value = std::max(value, best[(i - 1) * stride + j - 1] + here);
      best[i * stride + j] = value;
    }
  }
  std::vector<Step> steps;
  std::size_t i = widthA;
  std::size_t j = widthB;
  while (i > 0 || j > 0) {
    const std::uint64_t value = best[i * stride + j];
    if (i > 0 && j > 0) {
      const std::uint32_t here = support[(i - 1) * widthB + (j - 1)];
      // Joining is tried first, so it wins over a lone column where both lead to the same total.
      if (here > 0 && value == best[(i - 1) * stride + j - 1] + here) {
        steps.push_back(Step::both);
        --i, --j;
        continue;
      }
    }
    // Walking back, b's lone columns are taken first so that they come last.
    if (j > 0 && (i == 0 || value == best[i * stride + j - 1])) {
      steps.push_back(Step::onlyB);
      --j;
    } else {
      steps.push_back(Step::onlyA);
      --i;
    }
  }
  std::reverse(steps.begin(), steps.end());
  return steps;
}

Profile joinProfiles(const SetAlignmentInput& input, const Profile& a, const Profile& b) {
  const std::vector<Step> steps =
      bestSteps(columnSupport(input, a, b), a.columns.size(), b.columns.size());
  Profile joined;
  // The members of a come first and those of b after them; the columns and letter tables below
  // rely on the same order.
  joined.members = a.members;
  joined.members.insert(joined.members.end(), b.members.begin(), b.members.end());
  joined.columnOfLetter = a.columnOfLetter;
  joined.columnOfLetter.insert(joined.columnOfLetter.end(), b.columnOfLetter.begin(),
                               b.columnOfLetter.end());
  const std::size_t membersA = a.members.size();
  std::size_t i = 0;
  std::size_t j = 0;
  for (Step step : steps) {
    // Starts as all gaps, so the side that takes no part in this step keeps its gaps.
    std::vector<std::int32_t> column(joined.members.size(), alignmentGap);
    if (step != Step::onlyB) std::copy(a.columns[i].begin(), a.columns[i].end(), column.begin());
    if (step != Step::onlyA)
      std::copy(b.columns[j].begin(), b.columns[j].end(), column.begin() + static_cast<std::ptrdiff_t>(membersA));
    const auto at = static_cast<std::uint32_t>(joined.columns.size());
    for (std::size_t m = 0; m < column.size(); ++m) {
      // The copied numbers refer to the old columns of a or b; each letter is pointed to its new
      // column here, as the next merge looks it up.
      if (column[m] != alignmentGap) joined.columnOfLetter[m][static_cast<std::size_t>(column[m])] = at;
    }
    joined.columns.push_back(std::move(column));
    if (step != Step::onlyB) ++i;
    if (step != Step::onlyA) ++j;
  }
  return joined;
}

}  // namespace

std::vector<std::vector<std::int32_t>> alignCognateSet(const SetAlignmentInput& input) {
  const std::size_t words = input.letterCounts.size();
  std::vector<Profile> profiles;
  for (std::uint32_t word = 0; word < words; ++word)
    profiles.push_back(profileOfWord(word, input.letterCounts[word]));
  for (const ClusterJoin& join : averageLinkageTree(input.distances)) {
    // The result of a join goes to the end, so with 3 words the first join becomes profile 3, and
    // a later join can refer to it by that index.
    profiles.push_back(joinProfiles(input, profiles[join.first], profiles[join.second]));
    // Emptied to free the memory but left in place, because erasing them would shift the indexes
    // that later joins use.
    profiles[join.first] = Profile{};
    profiles[join.second] = Profile{};
  }
  std::vector<std::vector<std::int32_t>> rows(words);
  if (words == 0) return rows;
  // The last profile holds every word once the joins are done; for a single word it is that word's
  // own profile.
  const Profile& whole = profiles.back();
  for (std::size_t m = 0; m < whole.members.size(); ++m) {
    // Members stand in the order of the joins, so each row is put back at its word's input index.
    std::vector<std::int32_t>& row = rows[whole.members[m]];
    for (const std::vector<std::int32_t>& column : whole.columns) row.push_back(column[m]);
  }
  return rows;
}

}  // namespace varlune
