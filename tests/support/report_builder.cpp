/*
 * Turns hand-written strings into the report records the format tests read. Each char is appended
 * as a letter of its own, two gapped strings become a column-by-column list of letter indexes, and
 * the pair and report builders only put these parts together. threePairs feeds fixed values
 * through the same path.
 */
#include "support/report_builder.h"

#include "text/letter.h"

namespace varlune::testing {

SpelledWord spelledWord(const std::string& letters) {
  SpelledWord word;
  for (char letter : letters) appendLetter(word, std::string(1, letter));
  return word;
}

namespace {

PassResult passOf(const HandPass& written) {
  PassResult pass;
  pass.relatedness = written.relatedness;
  std::int16_t first = 0;
  std::int16_t second = 0;
  for (std::size_t p = 0; p < written.alignedFirst.size(); ++p) {
    AlignedPosition position;
    // An index moves on only past a letter of its own word, and a gap leaves the default of
    // AlignedPosition: "a-b" over "-b-" sets first 0, then second 0, then first 1.
    if (written.alignedFirst[p] != '-') position.first = first++;
    if (written.alignedSecond[p] != '-') position.second = second++;
    pass.alignment.push_back(position);
  }
  return pass;
}

}  // namespace

PairResult pairOf(int number, const std::string& first, const std::string& second,
                  const HandPass& pass1, const HandPass& pass2) {
  PairResult pair;
  pair.pairNumber = number;
  pair.firstWord = spelledWord(first);
  pair.secondWord = spelledWord(second);
  pair.passes[0] = passOf(pass1);
  pair.passes[1] = passOf(pass2);
  return pair;
}

ReportData reportOf(std::vector<PairResult> pairs) {
  ReportData report;
  report.firstList = {"lists/a.txt", "List A", "a"};
  report.secondList = {"lists/b.txt", "List B", "b"};
  for (int code = 0; code < firstExtraLetter; ++code)
    report.letterSpellings.push_back(std::string(1, static_cast<char>(code)));
  report.pairs = std::move(pairs);
  return report;
}

ReportData threePairs() {
  return reportOf({
      pairOf(1, "tak", "tek", {40, "tak", "tek"}, {60, "tak", "tek"}),
      pairOf(2, "ab", "b", {-5, "ab", "-b"}, {10, "a-b", "-b-"}),
      pairOf(3, "x", "yz", {-100, "x--", "-yz"}, {-30, "x--", "-yz"}),
  });
}

}  // namespace varlune::testing
