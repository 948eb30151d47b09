#pragma once
// The texts of the two error reports: the one for an exception that escapes an event
// handler, and the one for an exception that ends the program during start-up. Builds
// text only; showing it is TApplication's.

#include "platform/core/SystemTypes.h"

#include <exception>
#include <string>

// What a report says about an exception: the platform's class name and message for an
// Exception, the C++ type name and what() for a standard exception.
struct ExceptionDescription {
  std::string className;
  String message;
};

ExceptionDescription DescribeException(const std::exception_ptr& error);

// The message with "." appended when it is not empty and its last character's code is
// greater than that of "."; a message ending in ".", " ", "!", ")", "," or "-" stays as it is.
String ErrorReportText(const String& message);

// What the error report's box shows for an exception: ErrorReportText of as much of its
// message as a screen shows (ShownText in DisplayText.h). The message is read in place, not
// copied, however long it is.
String ShownReportText(const std::exception_ptr& error);

// "Exception <class> in module <module> at <address>.\r\n<message>[.]\r\n", where "." is
// added when the message does not end in one. Linux gives no fault address relative to a
// load address, so the address is always 00000000.
String StartupErrorText(const ExceptionDescription& error, const String& moduleName);
