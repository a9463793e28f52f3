// The style sheet and the script that every report page carries inline, so
// that the page needs nothing from elsewhere.
#pragma once

namespace varlune {

extern const char* const reportStyleSheet;
// Draws the table of pairs from the page's "pair-data" block, a page at a
// time, sortable by pair number and by the relatedness of either pass.
extern const char* const reportScript;

}  // namespace varlune
