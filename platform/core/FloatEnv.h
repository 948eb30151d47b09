#pragma once
// The process's floating-point environment: the x87 unit under the calculator's control
// word, and the faults it reports as exceptions. Knows nothing of text or windows.
//
// The calculator's control word is 0x1332: 64-bit significand, round to nearest with ties
// to even, overflow, zero-divide and invalid operation raise errors, underflow, denormal
// operand and inexact are silent. The hardware runs with every exception masked (so no
// SIGFPE can ever reach the process, late and in code that did not cause it, and Qt and
// the C library run exactly as under Linux's default); the faults that the calculator's
// word would raise are raised by the program itself, from the results, through
// RaiseFloatFault, which resets the unit before it throws.
//
// Where SoftExtended computes the format (SystemTypes.h) no unit is involved: the type
// always behaves as the unit under HardwareControlWord and keeps no flags, so Reset8087
// has nothing to do, Get8087CW reads HardwareControlWord, Get8087ExceptionFlags reads 0
// and MaskedFloatSection does nothing. The faults are raised from the results the same way.

#include "platform/core/SoftExtended.h"
#include "platform/core/SystemTypes.h"

#include <cstdint>
#include <type_traits>

// The control word whose behaviour the program keeps.
inline constexpr std::uint16_t Default8087CW = 0x1332;
// The faults that word raises: invalid operation, zero-divide and overflow. Their mask bits
// in the control word and their flags in the status word share these positions.
inline constexpr std::uint16_t RaisingFaults = 0x000D;
// All six of the unit's faults, in the same positions: the raising ones and the silent ones
// (denormal operand, underflow, inexact). With all their mask bits set nothing can trap.
inline constexpr std::uint16_t AllFaults = 0x003F;
// What the hardware is loaded with: the same word with the raising faults masked (bit 6
// is reserved and always reads as 1).
inline constexpr std::uint16_t HardwareControlWord = Default8087CW | RaisingFaults | 0x0040;

enum class FloatFault { Overflow, Underflow, InvalidOp, ZeroDivide };

// Empties the register stack, clears the exception flags and loads HardwareControlWord.
void Reset8087();

std::uint16_t Get8087CW();
// The x87 exception flags (status word bits 0-5, AllFaults); zero when nothing is pending.
std::uint16_t Get8087ExceptionFlags();

// Resets the unit, then throws the exception of the fault: EOverflow, EUnderflow,
// EInvalidOp or EZeroDivide.
[[noreturn]] void RaiseFloatFault(FloatFault fault);

// Stores value into target rounded to double, to nearest with ties to even. A finite value
// beyond the double range raises EOverflow and target keeps its value; below the range the
// result is a denormal or zero, silently. An infinity stores as that infinity.
void StoreDouble(double& target, Extended value);

// For the lifetime of the object every x87 exception is masked; on leaving, the flags of
// raising faults are cleared and the previous control word comes back, so that nothing a
// routine computes in it can fault later, not even after a word that unmasks them is
// loaded. The silent flags (inexact, underflow, denormal) may stay set, as on any x87 code
// path: no control word of the program unmasks them.
class MaskedFloatSection {
public:
  MaskedFloatSection();
  ~MaskedFloatSection();
  MaskedFloatSection(const MaskedFloatSection&) = delete;
  MaskedFloatSection& operator=(const MaskedFloatSection&) = delete;

private:
  std::uint16_t saved_;
};

// What a computation in the representation Number runs under: a MaskedFloatSection, except
// in SoftExtended, which never touches the x87 unit.
struct NoFloatSection {};
template <class Number> using FloatSectionFor =
    std::conditional_t<std::is_same_v<Number, SoftExtended>, NoFloatSection, MaskedFloatSection>;
