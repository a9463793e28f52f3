// The version the tools give with --version.
#pragma once

namespace varlune {

constexpr const char* toolsVersion = "1.0";

}  // namespace varlune
