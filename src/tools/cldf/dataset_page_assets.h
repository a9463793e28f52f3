// The style sheet and the script that the dataset page carries inline.
#pragma once

namespace varlune {

extern const char* const datasetPageStyleSheet;
// Shows only the concepts with a word against the experts when asked (or
// when the address ends in "#disagreeing"), and opens or closes every
// concept.
extern const char* const datasetPageScript;

}  // namespace varlune
