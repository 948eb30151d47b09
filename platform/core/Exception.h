#pragma once
// The platform's exception family. Every failure the calculator reports is one of these;
// the application's error report shows Message() in a message box.

#include "platform/core/SystemTypes.h"

#include <utility>

class Exception {
public:
  explicit Exception(String message) : message_(std::move(message)) {}
  virtual ~Exception() = default;
  Exception(const Exception&) = default;
  Exception& operator=(const Exception&) = default;

  const String& Message() const { return message_; }
  // The class name as the error report of an unhandled start-up failure prints it.
  virtual const char* ClassName() const { return "Exception"; }

private:
  String message_;
};

// Text that is not a number.
class EConvertError : public Exception {
public:
  using Exception::Exception;
  const char* ClassName() const override { return "EConvertError"; }
};

// Floating-point faults. Each class carries its fixed message.
class EMathError : public Exception {
public:
  using Exception::Exception;
  const char* ClassName() const override { return "EMathError"; }
};

class EOverflow : public EMathError {
public:
  EOverflow() : EMathError(u"Floating point overflow") {}
  const char* ClassName() const override { return "EOverflow"; }
};

class EUnderflow : public EMathError {
public:
  EUnderflow() : EMathError(u"Floating point underflow") {}
  const char* ClassName() const override { return "EUnderflow"; }
};

class EInvalidOp : public EMathError {
public:
  EInvalidOp() : EMathError(u"Invalid floating point operation") {}
  const char* ClassName() const override { return "EInvalidOp"; }
};

class EZeroDivide : public EMathError {
public:
  EZeroDivide() : EMathError(u"Floating point division by zero") {}
  const char* ClassName() const override { return "EZeroDivide"; }
};
