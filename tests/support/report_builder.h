// Reports made by hand for the unit tests of the formats: words of one byte
// per letter and alignments written as two strings with "-" for a gap.
#pragma once
#include <string>
#include <vector>

#include "tools/report/report_record.h"

namespace varlune::testing {

SpelledWord spelledWord(const std::string& letters);

// One pass of a pair as a test writes it: its relatedness and its two aligned
// words, letter under letter.
struct HandPass {
  int relatedness = -100;
  std::string alignedFirst;   // "ab-c"
  std::string alignedSecond;  // "a-bc"
};

// REQUIRES: each aligned pair of equal length, never "-" against "-", and
// giving back the words without their gaps.
PairResult pairOf(int number, const std::string& first, const std::string& second,
                  const HandPass& pass1, const HandPass& pass2);

// A report of the pairs over two lists named "a.txt" and "b.txt", the
// letters spelled as their ASCII codes.
ReportData reportOf(std::vector<PairResult> pairs);

// The report the format tests share: "tak"/"tek" without gaps, "ab"/"b" and
// "x"/"yz" with gaps on either side, relatedness from -100 to 60.
ReportData threePairs();

}  // namespace varlune::testing
