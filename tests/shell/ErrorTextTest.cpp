/*
 * Checks the texts made from an exception for the user. DescribeException turns an exception_ptr
 * into a class name and a message; ErrorReportText ends a message for the event report,
 * ShownReportText goes from the exception to that text with shortening in between, and
 * StartupErrorText builds the two-line form used when start-up fails. The two reports follow
 * different rules for the final full stop, and the tests keep them apart.
 */
#include "platform/shell/ErrorText.h"

#include "platform/core/Exception.h"
#include "tests/support/RowName.h"

#include <gtest/gtest.h>

#include <ostream>
#include <stdexcept>

namespace {

struct ReportCase {
  const char* name;
  String message;
  String text;
};

void PrintTo(const ReportCase& row, std::ostream* out) { *out << row.name; }

class ErrorReportTextTest : public testing::TestWithParam<ReportCase> {};

// The rule compares the code of the last character with that of the full stop, 0x2E: a higher one
// gets a full stop, an equal or lower one does not. So "/" (0x2F) gets one, while "-" (0x2D) and
// ")" (0x29) end the text as they are. An empty message stays empty.
TEST_P(ErrorReportTextTest, AppendsAFullStopAfterCharactersAboveIt) {
  EXPECT_EQ(ErrorReportText(GetParam().message), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ErrorReportTextTest,
    testing::Values(ReportCase{"EndsInFullStop", u"Done.", u"Done."},
                    ReportCase{"EndsInSpace", u"Done ", u"Done "},
                    ReportCase{"EndsInExclamation", u"Done!", u"Done!"},
                    ReportCase{"EndsInParenthesis", u"Done (twice)", u"Done (twice)"},
                    ReportCase{"EndsInComma", u"Done,", u"Done,"},
                    ReportCase{"EndsInHyphen", u"Done-", u"Done-"},
                    // "/" is the first character above "."; "0" and letters lie further up.
                    ReportCase{"EndsInSlash", u"and/", u"and/."},
                    ReportCase{"EndsInLetter", u"Floating point overflow",
                               u"Floating point overflow."},
                    ReportCase{"EndsInDigit", u"Error 42", u"Error 42."},
                    // The apostrophe (0x27) lies below ".", so a quote at the end stays bare.
                    ReportCase{"EndsInApostrophe", u"'abc'", u"'abc'"},
                    ReportCase{"ConversionMessage", u"'' is not a valid floating point value",
                               u"'' is not a valid floating point value."},
                    ReportCase{"NonAsciiLast", u"\u043E\u0448\u0438\u0431\u043A\u0430",
                               u"\u043E\u0448\u0438\u0431\u043A\u0430."},
                    ReportCase{"Empty", u"", u""}),
    RowName());

// Throws and catches the error to get a real exception_ptr; it keeps the exception object alive
// after the handler ends.
template <class E> std::exception_ptr Thrown(E error) {
  try {
    throw error;
  } catch (...) {
    return std::current_exception();
  }
}

TEST(DescribeExceptionTest, NamesThePlatformClassAndItsMessage) {
  const ExceptionDescription overflow = DescribeException(Thrown(EOverflow()));
  EXPECT_EQ(overflow.className, "EOverflow");
  EXPECT_EQ(overflow.message, u"Floating point overflow");
  const ExceptionDescription convert = DescribeException(Thrown(EConvertError(u"'x' is bad")));
  EXPECT_EQ(convert.className, "EConvertError");
  EXPECT_EQ(convert.message, u"'x' is bad");
}

// The bytes C3 A9 are the UTF-8 form of U+00E9, so what() has to be decoded as UTF-8 and not
// widened byte by byte.
TEST(DescribeExceptionTest, NamesAStandardExceptionByItsTypeAndWhat) {
  const ExceptionDescription error = DescribeException(Thrown(std::out_of_range("index \xC3\xA9")));
  EXPECT_EQ(error.className, "std::out_of_range");
  EXPECT_EQ(error.message, u"index \u00E9");
}

// An int has neither a what() nor a platform message, so a fixed class name stands in.
TEST(DescribeExceptionTest, AnythingElseHasNoMessage) {
  const ExceptionDescription error = DescribeException(Thrown(42));
  EXPECT_EQ(error.className, "unknown exception");
  EXPECT_EQ(error.message, u"");
}

// The message has 1 + 9000 + 8 = 9009 units. The first 4000 are the quote and 3999 x, the last
// 3999 are 3991 x and the 8 units after them. The full stop comes after shortening, so the result
// has 8001 units.
TEST(ShownReportTextTest, ShortensALongMessageThenAddsTheFullStop) {
  EXPECT_EQ(ShownReportText(Thrown(EOverflow())), u"Floating point overflow.");
  const String text(9000, u'x');
  EXPECT_EQ(ShownReportText(Thrown(EConvertError(u"'" + text + u"' is bad"))),
            u"'" + String(3999, u'x') + u"\u2026" + String(3991, u'x') + u"' is bad.");
}

TEST(StartupErrorTextTest, NamesClassModuleAndMessageOnTwoLines) {
  EXPECT_EQ(StartupErrorText({"EConvertError", u"'x' is bad"}, u"calculator"),
            u"Exception EConvertError in module calculator at 00000000.\r\n'x' is bad.\r\n");
}

TEST(StartupErrorTextTest, AddsAFullStopOnlyWhenTheMessageLacksOne) {
  // Unlike the event report, a message ending in a space or "!" still gets its full stop.
  EXPECT_EQ(StartupErrorText({"E", u"Done."}, u"m"),
            u"Exception E in module m at 00000000.\r\nDone.\r\n");
  EXPECT_EQ(StartupErrorText({"E", u"Done!"}, u"m"),
            u"Exception E in module m at 00000000.\r\nDone!.\r\n");
  // An empty message also gets its full stop here, where ErrorReportText leaves it empty.
  EXPECT_EQ(StartupErrorText({"E", u""}, u"m"), u"Exception E in module m at 00000000.\r\n.\r\n");
}

} // namespace
