#include "platform/core/FloatEnv.h"

#include "platform/core/Exception.h"
#include "platform/core/ExtendedMath.h"

#include <cmath>

#if CALCULATOR_HARDWARE_EXTENDED
namespace {

void Load8087CW(std::uint16_t word) { __asm__ volatile("fldcw %0" : : "m"(word)); }

void Clear8087Exceptions() { __asm__ volatile("fnclex"); }

} // namespace

void Reset8087() {
  __asm__ volatile("fninit");
  Load8087CW(HardwareControlWord);
}

std::uint16_t Get8087CW() {
  std::uint16_t word;
  __asm__ volatile("fnstcw %0" : "=m"(word));
  return word;
}

std::uint16_t Get8087ExceptionFlags() {
  std::uint16_t status;
  __asm__ volatile("fnstsw %0" : "=am"(status));
  return status & AllFaults;
}

// Both instructions cost more than the conversions they guard: each runs only when needed,
// which under the hardware word is never for fldcw and only after a fault for fnclex.
MaskedFloatSection::MaskedFloatSection() : saved_(Get8087CW()) {
  if ((saved_ & AllFaults) != AllFaults) Load8087CW(saved_ | AllFaults);
}

MaskedFloatSection::~MaskedFloatSection() {
  if ((Get8087ExceptionFlags() & RaisingFaults) != 0) Clear8087Exceptions();
  if ((saved_ & AllFaults) != AllFaults) Load8087CW(saved_);
}
#else
void Reset8087() {}
std::uint16_t Get8087CW() { return HardwareControlWord; }
std::uint16_t Get8087ExceptionFlags() { return 0; }
MaskedFloatSection::MaskedFloatSection() : saved_(HardwareControlWord) {}
MaskedFloatSection::~MaskedFloatSection() = default;
#endif

void RaiseFloatFault(FloatFault fault) {
  Reset8087();
  switch (fault) {
  case FloatFault::Overflow: throw EOverflow();
  case FloatFault::Underflow: throw EUnderflow();
  case FloatFault::InvalidOp: throw EInvalidOp();
  case FloatFault::ZeroDivide: throw EZeroDivide();
  }
  throw EInvalidOp();
}

void StoreDouble(double& target, Extended value) {
  const double stored = ToDouble(value);
  // Under round to nearest the store overflows exactly when a finite value becomes
  // infinite, which is what the unmasked hardware would trap on.
  if (std::isinf(stored) && !IsInf(value)) RaiseFloatFault(FloatFault::Overflow);
  target = stored;
}
