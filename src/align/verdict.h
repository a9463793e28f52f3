// Judging an aligned pair: how sure the program is that the two words are
// related, or that they are not.
#pragma once
#include <string>
#include <vector>

#include "stats/table.h"

namespace varlune {

// -100 to 100, from the chain value of the first matched pair over the
// aligned length; -100 when nothing matched.
int relatednessOf(const CorrespondenceTable& table,
                  const std::vector<Letter>& alignedFirst,
                  const std::vector<Letter>& alignedSecond);

// The verdict sentence, without its closing full stop.
std::string judgeRelatedness(const CorrespondenceTable& table,
                             const std::vector<Letter>& alignedFirst,
                             const std::vector<Letter>& alignedSecond);

}  // namespace varlune
