// A step of a tool that refuses gives its reason in `err`, when the caller
// asked for one, and false, in one line: `return refuse(err, "...");`.
#pragma once
#include <string>
#include <utility>

namespace varlune {

inline bool refuse(std::string* err, std::string reason) {
  if (err != nullptr) *err = std::move(reason);
  return false;
}

}  // namespace varlune
