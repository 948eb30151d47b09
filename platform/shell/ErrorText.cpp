/*
 * Turns an exception pointer into report text: rethrowing it lets the order of the catch clauses
 * tell platform exceptions from standard and other ones, and the text functions then shorten and
 * punctuate the message.
 */
#include "platform/shell/ErrorText.h"

#include "platform/core/Exception.h"
#include "platform/shell/DisplayText.h"

#include <QString>

#include <cstdlib>
#include <cxxabi.h>
#include <memory>
#include <typeinfo>

namespace {

std::string TypeName(const std::type_info& type) {
  int status = 0;
  // __cxa_demangle allocates its result with malloc, hence free as the deleter; when it fails, the
  // mangled name is returned.
  const std::unique_ptr<char, decltype(&std::free)> demangled(
      abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), &std::free);
  return status == 0 && demangled ? std::string(demangled.get()) : std::string(type.name());
}

String Latin1(const std::string& text) { return QString::fromLatin1(text).toStdU16String(); }

} // namespace

ExceptionDescription DescribeException(const std::exception_ptr& error) {
  try {
    std::rethrow_exception(error);
  } catch (const Exception& e) {
    return {e.ClassName(), e.Message()};
  } catch (const std::exception& e) {
    // typeid on the reference gives the thrown object's dynamic type, not std::exception.
    return {TypeName(typeid(e)), QString::fromUtf8(e.what()).toStdU16String()};
  } catch (...) {
    return {"unknown exception", {}};
  }
}

String ErrorReportText(const String& message) {
  // Compares codes, not kinds of punctuation: "?" (0x3F) is above "." (0x2E), so "Why?" becomes
  // "Why?.".
  if (!message.empty() && message.back() > u'.') return message + u'.';
  return message;
}

String ShownReportText(const std::exception_ptr& error) {
  try {
    std::rethrow_exception(error);
  } catch (const Exception& e) {
    return ErrorReportText(ShownText(e.Message()));
  } catch (...) {
    return ErrorReportText(ShownText(DescribeException(error).message));
  }
}

String StartupErrorText(const ExceptionDescription& error, const String& moduleName) {
  // Unlike ErrorReportText, an empty message or one ending in "!" gets the full stop too.
  const String fullStop = !error.message.empty() && error.message.back() == u'.' ? u"" : u".";
  return u"Exception " + Latin1(error.className) + u" in module " + moduleName +
         u" at 00000000.\r\n" + error.message + fullStop + u"\r\n";
}
