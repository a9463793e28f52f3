// Finding a language by what a user calls it: its ID, its Glottocode or its
// name, in any case.
#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

#include "cldf/dataset.h"

namespace varlune {

// The languages the text names, in dataset order. A language whose ID it is
// (exactly, or else in any case and no other's) wins alone, since IDs are
// unique; otherwise every language whose ID, Glottocode or name it is
// (case-folded). One index: found; none or several: the caller refuses.
std::vector<std::uint32_t> languagesNamed(const Dataset& dataset, std::string_view text);

}  // namespace varlune
