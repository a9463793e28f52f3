// Naming a language as a user does: by ID, Glottocode or name, in any case.
#include "cldf/language_lookup.h"

#include <gtest/gtest.h>

namespace varlune {
namespace {

TEST(LanguageLookup, ByIdGlottocodeOrNameInAnyCase) {
  Dataset dataset;
  dataset.languages = {{"yakumo", "Yakumo", "ainu1240"},
                       {"soya", "Sôya", "ainu1240"},
                       {"ochiho", "Ochiho", "sakh1245"},
                       {"Ochiho", "Ochiho village", ""},
                       {"x1", "Nairo", ""},
                       {"x2", "nairo", ""}};
  const std::vector<std::pair<std::string, std::vector<std::uint32_t>>> cases = {
      {"yakumo", {0}},
      {"YAKUMO", {0}},
      {"SÔYA", {1}},          // the name, case-folded beyond ASCII
      {"sakh1245", {2}},      // the Glottocode
      {"ainu1240", {0, 1}},   // one Glottocode for two: refused by the caller
      {"Ochiho", {3}},        // the ID as written wins over one that differs in case
      {"OCHIHO", {2, 3}},     // two IDs that differ in case only
      {"nairo", {4, 5}},      // two names
      {"Ochiho village", {3}},
      {"kushiro", {}},
      {"", {}},
  };
  for (const auto& [text, expected] : cases) {
    EXPECT_EQ(languagesNamed(dataset, text), expected) << text;
  }
}

}  // namespace
}  // namespace varlune
