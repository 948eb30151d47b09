/*
 * Checks how an application title is derived from the path of a program file, one table row of
 * path and expected title at a time. Taken together, the rows fix the rule: the path is cut to 255
 * characters, the part after its last slash is taken up to its first dot, and the letters after
 * the first are lowered, beyond ASCII too.
 */
#include "platform/shell/ApplicationTitle.h"

#include "tests/support/RowName.h"

#include <gtest/gtest.h>

#include <ostream>

namespace {

struct TitleCase {
  const char* name;
  String programFile;
  String title;
};

void PrintTo(const TitleCase& row, std::ostream* out) { *out << row.name; }

class ApplicationTitleTest : public testing::TestWithParam<TitleCase> {};

TEST_P(ApplicationTitleTest, DerivesFromTheProgramFile) {
  EXPECT_EQ(ApplicationTitle(GetParam().programFile), GetParam().title);
}

// A path of 260 characters whose file name starts at character 250: only "CALCU" of it lies
// within the first 255.
const String LongPath = u"/" + String(248, u'd') + u"/CALCULATOR.EXE";

// In LongPath the folder and its two slashes fill 250 characters, so the cut at 255 leaves CALCU,
// and lowering gives Calcu.
INSTANTIATE_TEST_SUITE_P(
    Cases, ApplicationTitleTest,
    testing::Values(TitleCase{"UpperCaseWithExtension", u"/opt/CALC.EXE", u"Calc"},
                    TitleCase{"CutAtTheFirstDot", u"/home/user/my.calc.exe", u"my"},
                    TitleCase{"PlainLinuxName", u"/usr/bin/calculator", u"calculator"},
                    TitleCase{"OnlyTheFirstKeepsItsCase", u"/usr/bin/MyCalc", u"Mycalc"},
                    TitleCase{"OnlyTheLastSeparatorCounts", u"/a.b/c.d/Tool", u"Tool"},
                    TitleCase{"NoFolder", u"Calc", u"Calc"},
                    TitleCase{"NonAsciiLowered", u"/opt/\u041A\u0410\u041B\u042C\u041A",
                              u"\u041A\u0430\u043B\u044C\u043A"},
                    TitleCase{"NameStartsWithADot", u"/opt/.hidden", u""},
                    TitleCase{"PathLongerThan255", LongPath, u"Calcu"}),
    RowName());

} // namespace
