/*
 * Runs a table of words through bracket stripping and then space removal, and checks that
 * cleanWord gives the same as the two steps in that order. Cleaning a cleaned word again must
 * change nothing.
 */
#include "wordlists/cleaning.h"

#include <gtest/gtest.h>

#include <string>

namespace varlune {
namespace {

struct CleaningCase {
  std::string text;
  std::string stripped;  // after stripBracketed with "()"
  std::string cleaned;   // after removeSpaces as well
};

// Brackets nest, and one left open removes the rest: in "a((b)c" the depth goes 1, 2, 1 and never
// reaches 0, so "a" remains. A closing bracket at depth 0 is ordinary text and stays, as in
// "a)b(c)d", which gives "a)bd".
const CleaningCase cleaningCases[] = {
    {"kan (obs.)", "kan ", "kan"},
    {"ma(ta)ku", "maku", "maku"},
    {"a(b(c)d)e", "ae", "ae"},
    {"a(b)c(d)e", "ace", "ace"},
    {"x(a)y(b", "xy", "xy"},
    {"tulu (old", "tulu ", "tulu"},
    {"a((b)c", "a", "a"},
    {"a)b(c)d", "a)bd", "a)bd"},
    {"a(b))c", "a)c", "a)c"},
    {"(x)", "", ""},
    {"big dog", "big dog", "bigdog"},
    // Edge cases.
    {"", "", ""},
    {"a)b) c)", "a)b) c)", "a)b)c)"},
    {"tulu(", "tulu", "tulu"},
    {"(", "", ""},
    {"   ", "   ", ""},
    {"a\tb c", "a\tb c", "a\tbc"},
    {std::string(255, 'k'), std::string(255, 'k'), std::string(255, 'k')},
};

TEST(Cleaning, StripsBracketsThenSpacesAsTheTableSays) {
  for (const CleaningCase& example : cleaningCases) {
    std::string text = example.text;
    stripBracketed("()", text);
    EXPECT_EQ(text, example.stripped) << "stripBracketed of \"" << example.text << '"';
    removeSpaces(text);
    EXPECT_EQ(text, example.cleaned) << "removeSpaces after \"" << example.text << '"';

    std::string word = example.text;
    cleanWord(word);
    EXPECT_EQ(word, example.cleaned) << "cleanWord of \"" << example.text << '"';
    cleanWord(word);
    EXPECT_EQ(word, example.cleaned) << "cleaning twice: \"" << example.text << '"';
  }
}

TEST(Cleaning, RemoveSpacesAloneKeepsBrackets) {
  std::string text = " a (b) ";
  removeSpaces(text);
  EXPECT_EQ(text, "a(b)");
}

TEST(Cleaning, OtherDelimitersWork) {
  std::string text = "ka[ta[x]]lu]";
  // The first "]" closes the inner bracket, the second the outer one, and the last has no partner
  // and stays.
  stripBracketed("[]", text);
  EXPECT_EQ(text, "kalu]");
}

}  // namespace
}  // namespace varlune
