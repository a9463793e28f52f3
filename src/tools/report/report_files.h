// Whole files in and out for the report tool. An output file appears
// complete or not at all: it is written under a temporary name beside it
// and renamed into place.
#pragma once
#include <string>
#include <string_view>

namespace varlune {

// An input of the report (the experts' file) read whole. Named apart from
// console/whole_files.h's readWholeFile, whose messages differ, so that the
// two never stand for one another in a program that links both.
bool readReportInput(const std::string& fileName, std::string& contents, std::string* err);
bool writeFileAtomically(const std::string& fileName, std::string_view contents,
                         std::string* err);
bool writeStandardOutput(std::string_view contents, std::string* err);

}  // namespace varlune
