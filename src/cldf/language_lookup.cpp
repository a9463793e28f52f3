#include "cldf/language_lookup.h"

#include <cstdlib>
#include <string>
#include <utf8proc.h>

namespace varlune {

namespace {

// The case-folded, composed form of a text; the text itself when it is no
// valid UTF-8.
std::string caseFolded(std::string_view text) {
  utf8proc_uint8_t* folded = nullptr;
  const utf8proc_ssize_t length = utf8proc_map(
      reinterpret_cast<const utf8proc_uint8_t*>(text.data()),
      static_cast<utf8proc_ssize_t>(text.size()), &folded,
      static_cast<utf8proc_option_t>(UTF8PROC_CASEFOLD | UTF8PROC_COMPOSE | UTF8PROC_STABLE));
  if (length < 0) return std::string(text);
  std::string result(reinterpret_cast<const char*>(folded), static_cast<std::size_t>(length));
  std::free(folded);
  return result;
}

}  // namespace

std::vector<std::uint32_t> languagesNamed(const Dataset& dataset, std::string_view text) {
  // IDs are unique as written, so one written just so wins alone; so does
  // the one ID that fits in any case.
  for (std::uint32_t i = 0; i < dataset.languages.size(); ++i) {
    if (dataset.languages[i].id == text) return {i};
  }
  const std::string wanted = caseFolded(text);
  std::vector<std::uint32_t> byId;
  std::vector<std::uint32_t> byAny;
  for (std::uint32_t i = 0; i < dataset.languages.size(); ++i) {
    const Language& language = dataset.languages[i];
    const bool id = caseFolded(language.id) == wanted;
    if (id) byId.push_back(i);
    if (id || (!language.glottocode.empty() && caseFolded(language.glottocode) == wanted) ||
        (!language.name.empty() && caseFolded(language.name) == wanted)) {
      byAny.push_back(i);
    }
  }
  return byId.size() == 1 ? byId : byAny;
}

}  // namespace varlune
