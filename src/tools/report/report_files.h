// Whole files in and out for the report tool. An output file appears
// complete or not at all: it is written under a temporary name beside it
// and renamed into place.
#pragma once
#include <string>
#include <string_view>

namespace varlune {

bool readWholeFile(const std::string& fileName, std::string& contents, std::string* err);
bool writeFileAtomically(const std::string& fileName, std::string_view contents,
                         std::string* err);
bool writeStandardOutput(std::string_view contents, std::string* err);

}  // namespace varlune
