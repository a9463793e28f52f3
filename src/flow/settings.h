// The program's one setting: where users send questions and comments.
#pragma once

namespace varlune {

constexpr const char* contactAddress = "varlune@example.org";

}  // namespace varlune
