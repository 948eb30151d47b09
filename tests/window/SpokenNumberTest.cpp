// What a speech engine is given for each kind of text the result label shows, in English (the
// program's own words; the translated ones are the translation test's).
#include "calculator/SpokenNumber.h"
#include "tests/support/RowName.h"

#include <gtest/gtest.h>

#include <ostream>

namespace {

struct Spoken {
  const char* name;
  const char16_t* shown;
  const char16_t* spoken;
};

void PrintTo(const Spoken& row, std::ostream* out) { *out << row.name; }

const Spoken SpokenCases[] = {
    {"whole number", u"5", u"5\u00a0"},
    {"zero", u"0", u"0\u00a0"},
    {"negative", u"-0.5", u"minus 0.5\u00a0"},
    {"exponent", u"1E15", u"1 E 15\u00a0"},
    {"negative exponent", u"2.5E-5", u"2.5 E minus 5\u00a0"},
    {"both signs", u"-3.33333333333333E-101", u"minus 3.33333333333333 E minus 101\u00a0"},
    // The caption keeps the separator it was shown with, whatever the separator is now.
    {"comma separator", u"-2,5E-5", u"minus 2,5 E minus 5\u00a0"},
    {"error", u"error", u"error"},
    {"empty", u"", u""},
    {"infinity", u"-INF", u"-INF"},
    {"exponent without digits", u"1E", u"1E"},
    {"exponent without mantissa", u"E5", u"E5"},
    {"two separators", u"1.2.3", u"1.2.3"},
    {"separator at the end", u"1.", u"1."},
    {"sign alone", u"-", u"-"},
    {"a word with a hyphen", u"well-known", u"well-known"},
};

class SpokenNumberOf : public testing::TestWithParam<Spoken> {};

TEST_P(SpokenNumberOf, SaysSignsAsWordsAndEndsNumbersWithoutAFullStop) {
  EXPECT_EQ(SpokenNumber(QString::fromStdU16String(GetParam().shown)).toStdU16String(),
            GetParam().spoken);
}

INSTANTIATE_TEST_SUITE_P(Texts, SpokenNumberOf, testing::ValuesIn(SpokenCases), RowName());

} // namespace
