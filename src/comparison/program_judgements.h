// The judgements of every two chosen languages by the program's own verdict:
// the two languages' words for their shared concepts made into two lists,
// both passes computed over them (the second under the initial minimum
// match), and every pair judged over the second pass: related above 10, the
// distance (100 - relatedness) / 200.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "cldf/dataset.h"
#include "cldf/word_choice.h"
#include "comparison/pair_judgements.h"

namespace varlune {

// REQUIRES: every language < dataset.languages.size(), none twice.
bool judgeByProgram(const Dataset& dataset, const std::vector<std::uint32_t>& languages,
                    FormColumn column, int threads, DatasetJudgements& judgements,
                    std::string* err);

}  // namespace varlune
