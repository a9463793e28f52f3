// Places in a dataset's text files as a reader names them: a line and a
// column from 1, the column counted in characters, not bytes. A line ends at
// LF, at CR LF, or at a CR alone.
#pragma once
#include <cstddef>
#include <string_view>

namespace varlune {

struct TextPlace {
  long line = 1;
  long column = 1;
};

// The place of the byte at `offset` (offsets past the end give the place
// just after the last byte).
TextPlace placeOfOffset(std::string_view text, std::size_t offset);

}  // namespace varlune
