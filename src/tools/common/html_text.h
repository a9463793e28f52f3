// Text on an HTML page that any tool writes: escaped for the markup, and
// made visible (valid UTF-8 as it is, anything else through the code page,
// control characters as their pictures, and a bidirectional control, which
// would reorder what the page shows, by its code, "\u202E") so that no byte
// of the data reaches the page raw.
#pragma once
#include <string>
#include <string_view>

namespace varlune {

void appendHtmlEscaped(std::string& out, std::string_view text);

std::string pageText(std::string_view text);
// pageText, escaped.
void appendPageText(std::string& out, std::string_view text);

// The colour at `fraction` (clamped to 0 to 1) of the scale the pages draw
// their heatmaps in: near white, through mid blue, to deep blue; "#rrggbb".
std::string colourOnScale(double fraction);

// A JSON string for a script block of the page: quotes and backslashes
// escaped, and <, >, & and control bytes as \u escapes so that no text can
// end the block.
void appendJsonString(std::string& out, std::string_view text);

}  // namespace varlune
