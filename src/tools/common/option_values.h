// The pieces of a tool's command line that every tool reads the same way:
// an option given as "--name=value" or as "--name value", and a whole-number
// value that must lie in a range.
#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace varlune {

// The option's name: "--name" of "--name=value", the whole argument without "=".
std::string optionName(std::string_view argument);

// REQUIRES: next < arguments.size().
// The value of the option at arguments[next]: what follows its "=", or else
// the next argument, onto which `next` is then moved. False when the option
// has no "=" and is the last argument.
bool optionValue(const std::vector<std::string>& arguments, std::size_t& next,
                 std::string& value);

// `value` as a whole number from `lowest` to `highest` into `target`; else
// fails with "NAME takes a whole number from LOWEST to HIGHEST, not "VALUE"".
bool wholeNumberOption(const std::string& name, const std::string& value, int lowest,
                       int highest, int& target, std::string* err);

}  // namespace varlune
