/*
 * Takes option arguments apart by hand: optionName gives the part before "=", optionValue the
 * value, and wholeNumberOption checks and stores a number.
 */
#include "tools/common/option_values.h"

#include <charconv>

#include "tools/common/refusal.h"

namespace varlune {

std::string optionName(std::string_view argument) {
  return std::string(argument.substr(0, argument.find('=')));
}

// `next` must index an existing argument. It moves only when the value is a separate argument, and
// then rests on that value, so the caller still steps past it.
bool optionValue(const std::vector<std::string>& arguments, std::size_t& next,
                 std::string& value) {
  const std::string& argument = arguments[next];
  const std::size_t equals = argument.find('=');
  if (equals != std::string::npos) {
    value = argument.substr(equals + 1);
    return true;
  }
  if (next + 1 >= arguments.size()) return false;
  value = arguments[++next];
  return true;
}

bool wholeNumberOption(const std::string& name, const std::string& value, int lowest,
                       int highest, int& target, std::string* err) {
  int number = 0;
  const char* end = value.data() + value.size();
  const auto [rest, error] = std::from_chars(value.data(), end, number);
  // `rest != end` refuses trailing text such as "12x"; `target` keeps its old value on every
  // refusal.
  if (error != std::errc() || rest != end || number < lowest || number > highest)
    return refuse(err, name + " takes a whole number from " + std::to_string(lowest) + " to " +
                           std::to_string(highest) + ", not \"" + value + "\"");
  target = number;
  return true;
}

}  // namespace varlune
