/*
 * Checks how ShownText shortens a text for the screen, by comparing its result with a table of
 * inputs and expected outputs. Two bounds hold at once: 8000 UTF-16 units and 300 lines. A text
 * within both comes back unchanged; otherwise a beginning and an end are kept and joined by one
 * ellipsis. The rows sit on the bounds and one step past them, and on the places where a cut could
 * split a surrogate pair.
 */
#include "platform/shell/DisplayText.h"

#include "tests/support/RowName.h"

#include <gtest/gtest.h>

#include <ostream>

namespace {

// Lengths in the table are counted in units, times the size of part: 299 repeats of a, CR and LF
// make 897. Zero repeats give an empty text.
String Repeat(std::u16string_view part, std::size_t times) {
  String text;
  for (std::size_t i = 0; i < times; ++i) text += part;
  return text;
}

struct ShownCase {
  const char* name;
  String text;
  String shown;
};

void PrintTo(const ShownCase& row, std::ostream* out) { *out << row.name; }

class ShownTextTest : public testing::TestWithParam<ShownCase> {};

// The ASSERT on the lengths ends the test at the first mismatch, so the contents are compared only
// when the sizes agree.
TEST_P(ShownTextTest, KeepsWhatAScreenShowsAndJoinsBeginningAndEnd) {
  const String shown = ShownText(GetParam().text);
  // Compared by length first: a failure then does not print megabytes.
  ASSERT_EQ(shown.size(), GetParam().shown.size());
  // EXPECT_TRUE on the comparison, as EXPECT_EQ would print both texts on a failure.
  EXPECT_TRUE(shown == GetParam().shown);
}

const String Smiley = u"\U0001F600"; // one character, a surrogate pair
// The pairs at the ends of the range: D800 DC00 and DBFF DFFF.
const String Lowest = u"\U00010000";
const String Highest = u"\U0010FFFF";

// Past the length bound, 4000 units of the beginning, the ellipsis and 3999 of the end make 8000
// again. A pair split by a cut is dropped whole, which leaves 3999 or 3998 units on that side.
// Past the line bound, 150 lines from each end meet on the ellipsis, so 301 lines become 299. In
// LongLines, 20000 units in some 200 lines, the end holds 98 x, a line break and 39 full lines: 99
// + 3900 = 3999.
INSTANTIATE_TEST_SUITE_P(
    Cases, ShownTextTest,
    testing::Values(
        ShownCase{"Empty", u"", u""},
        ShownCase{"ConversionMessage", u"'1,5' is not a valid floating point value.",
                  u"'1,5' is not a valid floating point value."},
        ShownCase{"AtTheBound", Repeat(u"a", 8000), Repeat(u"a", 8000)},
        ShownCase{"OneOver", Repeat(u"h", 4000) + u"mm" + Repeat(u"t", 3999),
                  Repeat(u"h", 4000) + u"\u2026" + Repeat(u"t", 3999)},
        ShownCase{"TenMillionCharacters",
                  Repeat(u"h", 4000) + Repeat(u"m", 10'000'000) + Repeat(u"t", 3999),
                  Repeat(u"h", 4000) + u"\u2026" + Repeat(u"t", 3999)},
        // The cut after 4000 units would fall inside the pair: the pair goes.
        ShownCase{"PairAcrossTheFirstCut",
                  Repeat(u"h", 3999) + Smiley + Repeat(u"m", 9) + Repeat(u"t", 3999),
                  Repeat(u"h", 3999) + u"\u2026" + Repeat(u"t", 3999)},
        ShownCase{"PairAcrossTheSecondCut",
                  Repeat(u"h", 4000) + Repeat(u"m", 9) + Smiley + Repeat(u"t", 3998),
                  Repeat(u"h", 4000) + u"\u2026" + Repeat(u"t", 3998)},
        ShownCase{"LowestPairAcrossTheFirstCut",
                  Repeat(u"h", 3999) + Lowest + Repeat(u"m", 9) + Repeat(u"t", 3999),
                  Repeat(u"h", 3999) + u"\u2026" + Repeat(u"t", 3999)},
        ShownCase{"LowestPairAcrossTheSecondCut",
                  Repeat(u"h", 4000) + Repeat(u"m", 9) + Lowest + Repeat(u"t", 3998),
                  Repeat(u"h", 4000) + u"\u2026" + Repeat(u"t", 3998)},
        ShownCase{"HighestPairAcrossTheFirstCut",
                  Repeat(u"h", 3999) + Highest + Repeat(u"m", 9) + Repeat(u"t", 3999),
                  Repeat(u"h", 3999) + u"\u2026" + Repeat(u"t", 3999)},
        ShownCase{"HighestPairAcrossTheSecondCut",
                  Repeat(u"h", 4000) + Repeat(u"m", 9) + Highest + Repeat(u"t", 3998),
                  Repeat(u"h", 4000) + u"\u2026" + Repeat(u"t", 3998)},
        // Just outside the surrogates, a character at a cut is one unit and stays.
        ShownCase{"BesideTheSurrogatesAtTheCuts",
                  Repeat(u"h", 3999) + u"\uD7FF" + Repeat(u"m", 9) + u"\uE000" + Repeat(u"t", 3998),
                  Repeat(u"h", 3999) + u"\uD7FF\u2026\uE000" + Repeat(u"t", 3998)},
        ShownCase{"PairsBesideTheCuts",
                  Repeat(u"h", 3998) + Smiley + Repeat(u"m", 9) + Smiley + Repeat(u"t", 3997),
                  Repeat(u"h", 3998) + Smiley + u"\u2026" + Smiley + Repeat(u"t", 3997)},
        ShownCase{"LinesAtTheBound", Repeat(u"a\n", 299) + u"a", Repeat(u"a\n", 299) + u"a"},
        // Short, but taller than any screen: 150 lines from each end.
        ShownCase{"OneLineOver", Repeat(u"a\n", 300) + u"a",
                  Repeat(u"a\n", 149) + u"a\u2026" + Repeat(u"a\n", 149) + u"a"},
        ShownCase{"CrLfIsOneLineBreak", Repeat(u"a\r\n", 299) + u"a", Repeat(u"a\r\n", 299) + u"a"},
        ShownCase{"UnicodeLineAndParagraphSeparators", Repeat(u"a\u2028b\u2029", 150) + u"c",
                  Repeat(u"a\u2028b\u2029", 74) + u"a\u2028b\u2026b\u2029" +
                      Repeat(u"a\u2028b\u2029", 74) + u"c"},
        // Many long lines: the length bound cuts first.
        ShownCase{"LongLines", Repeat(Repeat(u"x", 99) + u"\n", 200),
                  Repeat(Repeat(u"x", 99) + u"\n", 40) + u"\u2026" + Repeat(u"x", 98) + u"\n" +
                      Repeat(Repeat(u"x", 99) + u"\n", 39)}),
    RowName());

} // namespace
