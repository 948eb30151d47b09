// SoftExtended against the x87 unit, bit for bit, on seeded random operand pairs biased
// towards the hard cases: exact ties, results at and across the denormal boundaries of
// the extended and the double format, near and past both overflow limits, cancellation,
// huge exponent differences, the largest significands, signed zeros, denormal and
// pseudo-denormal operands, the powers of ten the conversions scale by, now and then
// infinities and NaNs.
//
// For every pair: +, -, * and / (value and the raising fault: invalid operation, zero
// divide or overflow, as the x87 unit flags them under the calculator's control word),
// the six comparisons, the store of each of the two operands and of the four results into
// a double (value and overflow), the load of a double, the load of a 64-bit integer,
// rounding to an integer (and its conversion to an unsigned integer), the binary exponent,
// the absolute value, and scaling by a power of two.
//
// The fault of an operation is derived from its operands and result, as the program
// derives it (FloatEnv.h): the unit flags exactly those, so the software type needs none.
//
//   EXTENDED_DIFF_PAIRS   pairs to try (default 10,000,000)
//   EXTENDED_DIFF_SEED    a number, or "random" (default 1); printed first
//   EXTENDED_DIFF_THREADS threads (default: up to 8); results do not depend on it
//
// Exit status 0 when no difference is found; otherwise the first differences are printed
// with their operands, and the status is 1.

#include "platform/core/ExtendedMath.h"
#include "platform/core/SoftExtended.h"
#include "tests/support/Bits.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <random>
#include <string>
#include <thread>
#include <vector>

static_assert(CALCULATOR_X87_LONG_DOUBLE, "the differential test needs the x87 unit");

namespace {

using Hard = long double;
using Soft = SoftExtended;

constexpr int Bias = 16383;
constexpr std::uint16_t RaisingFlags = 0x000D;    // invalid operation, zero divide, overflow
constexpr std::uint16_t CalculatorsWord = 0x137F; // 0x1332 with every exception masked

Hard HardOf(Soft x) {
  Hard value = 0;
  const std::uint64_t significand = x.Significand();
  const std::uint16_t signExponent = x.SignExponent();
  std::memcpy(&value, &significand, 8);
  std::memcpy(reinterpret_cast<unsigned char*>(&value) + 8, &signExponent, 2);
  return value;
}

void ClearFlags() { __asm__ volatile("fnclex" ::: "memory"); }
std::uint16_t RaisedFlags() {
  std::uint16_t status;
  __asm__ volatile("fnstsw %0" : "=am"(status)::"memory");
  return status & RaisingFlags;
}

// The load of a double given by its bits, with the raising flags it leaves: the flag clear,
// the load and the flag read in one asm statement, so that no instruction the compiler
// places can come between them, and the double never in a register of the unit before
// (where a signalling NaN would be quieted and flag its fault early).
std::pair<Hard, std::uint16_t> LoadOnTheUnit(std::uint64_t doubleBits) {
  Hard loaded;
  std::uint16_t status;
  __asm__ volatile("fnclex\n\tfldl %2\n\tfnstsw %1\n\tfstpt %0"
                   : "=m"(loaded), "=am"(status)
                   : "m"(doubleBits));
  return {loaded, status & RaisingFlags};
}

// The fault the calculator's word raises for a result, from the values alone: a signalling
// NaN operand or a NaN made from numbers is an invalid operation; an infinity made from
// finite numbers is a division by zero when the divisor is zero, else an overflow.
bool IsSignalling(Soft x) { return IsNan(x) && (x.Significand() >> 62 & 1) == 0; }
std::uint16_t FaultOf(bool division, Soft x, Soft y, Soft result) {
  if (IsSignalling(x) || IsSignalling(y)) return 0x0001;
  if (IsNan(result) && !IsNan(x) && !IsNan(y)) return 0x0001;
  if (IsInf(result) && !IsInf(x) && !IsInf(y) && !IsNan(x) && !IsNan(y))
    return division && y == 0 ? 0x0004 : 0x0008;
  return 0;
}
std::uint16_t StoreFaultOf(Soft x, double stored) {
  if (IsSignalling(x)) return 0x0001;
  return std::isinf(stored) && !IsInf(x) && !IsNan(x) ? 0x0008 : 0;
}

// A counter-based generator: pair i draws from its own stream, whatever the threads.
class Draws {
public:
  Draws(std::uint64_t seed, std::uint64_t index) : state_(seed ^ (index * 0xD1B54A32D192ED03)) {}
  std::uint64_t Next() {
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EB;
    return z ^ (z >> 31);
  }
  int Below(int n) { return static_cast<int>(Next() % static_cast<std::uint64_t>(n)); }
  int Between(int low, int high) { return low + Below(high - low + 1); }
  bool OneIn(int n) { return Below(n) == 0; }

private:
  std::uint64_t state_;
};

// Significands with the integer bit set: random, the largest, a power of two, few bits set
// (whose sums and products tie often), or a near neighbour of those.
std::uint64_t Significand(Draws& d) {
  constexpr std::uint64_t Top = std::uint64_t(1) << 63;
  switch (d.Below(6)) {
  case 0: return ~std::uint64_t(0);
  case 1: return Top;
  case 2: return Top | (d.Next() & ~(~std::uint64_t(0) >> d.Between(1, 63)));
  case 3: return ~std::uint64_t(0) - (d.Next() & 0xFF);
  case 4: return Top | (d.Next() & 0xFF);
  default: return Top | d.Next();
  }
}

// A finite value with biased exponent e (below 1 it is made a denormal or zero).
Soft Make(bool negative, int e, std::uint64_t significand) {
  const std::uint16_t sign = negative ? 0x8000 : 0;
  if (e >= 0x7FFF) return Soft::FromBits(sign | 0x7FFF, std::uint64_t(1) << 63);
  if (e >= 1) return Soft::FromBits(static_cast<std::uint16_t>(sign | e), significand);
  const int shift = 1 - e;
  return Soft::FromBits(sign, shift >= 64 ? 0 : significand >> shift);
}

// Result exponents worth hitting: both denormal boundaries, both overflow limits, ordinary
// magnitudes, anywhere.
int TargetExponent(Draws& d) {
  switch (d.Below(7)) {
  case 0: return d.Between(-70, 4);                 // extended denormals and below
  case 1: return d.Between(0x7FFE - 3, 0x7FFE + 2); // extended overflow
  case 2: return Bias - 1022 + d.Between(-60, 3);   // double denormals and below
  case 3: return Bias - 1074 + d.Between(-3, 3);    // the smallest double denormal
  case 4: return Bias + 1023 + d.Between(-2, 2);    // double overflow
  case 5: return Bias + d.Between(-100, 100);
  default: return d.Between(1, 0x7FFE);
  }
}

struct Pair {
  Soft x, y;
};

const std::vector<Soft>& PowersOfTen() {
  static const std::vector<Soft> powers = [] {
    std::vector<Soft> all;
    for (int n = 0; n <= 4608; ++n) {
      if (n < 32 || (n <= 480 && n % 32 == 0) || n % 512 == 0) {
        const std::string text = "1e" + std::to_string(n);
        all.push_back(SoftOf(std::strtold(text.c_str(), nullptr)));
      }
    }
    return all;
  }();
  return powers;
}

Soft Special(Draws& d) {
  const std::uint16_t sign = d.OneIn(2) ? 0x8000 : 0;
  switch (d.Below(6)) {
  case 0: return Soft::FromBits(sign, 0);
  case 1: return Soft::FromBits(sign | 0x7FFF, std::uint64_t(1) << 63);
  case 2: return Soft::FromBits(sign | 0x7FFF, (std::uint64_t(3) << 62) | (d.Next() >> 2)); // quiet
  case 3: return Soft::FromBits(sign | 0x7FFF, (std::uint64_t(1) << 63) | (d.Next() >> 2) | 1);
  case 4: return Soft::FromBits(sign, d.Next() >> 1);                      // a denormal
  default: return Soft::FromBits(sign, std::uint64_t(1) << 63 | d.Next()); // a pseudo-denormal
  }
}

Pair Generate(Draws& d) {
  const bool xNegative = d.OneIn(2);
  const bool yNegative = d.OneIn(2);
  const int target = TargetExponent(d);
  Pair p;
  switch (d.Below(8)) {
  case 0: { // a product near the target
    const int ex = d.Between(std::max(1, target - 0x3FFF), std::min(0x7FFE, target + 0x3FFF));
    p.x = Make(xNegative, ex, Significand(d));
    p.y = Make(yNegative, target + Bias - ex + d.Between(-1, 1), Significand(d));
    break;
  }
  case 1: { // a quotient near the target
    const int ex = d.Between(std::max(1, target - 0x3FFF), std::min(0x7FFE, target + 0x3FFF));
    p.x = Make(xNegative, ex, Significand(d));
    p.y = Make(yNegative, ex + Bias - target + d.Between(-1, 1), Significand(d));
    break;
  }
  case 2: { // a sum or difference near the target, exponents apart by up to 70 or far
    p.x = Make(xNegative, target, Significand(d));
    p.y = Make(yNegative, target - (d.OneIn(8) ? d.Below(0x7FFF) : d.Below(70)), Significand(d));
    break;
  }
  case 3: { // cancellation: the same magnitude give or take a few low bits
    const std::uint64_t s = Significand(d);
    p.x = Make(xNegative, target, s);
    p.y = Make(!xNegative, target - d.Below(2), s ^ (d.Next() & 0xFFFF));
    break;
  }
  case 4: { // a scaling step: by a power of ten
    const auto& powers = PowersOfTen();
    p.x = Make(xNegative, target, Significand(d));
    p.y = powers[static_cast<std::size_t>(d.Below(static_cast<int>(powers.size())))];
    break;
  }
  case 5: { // two doubles, as the calculator's operations take them
    const auto randomDouble = [&](bool negative) {
      const int e = d.OneIn(3)   ? d.Below(0x800)
                    : d.OneIn(2) ? d.Between(0, 3)
                                 : d.Between(0x7FB, 0x7FE);
      const std::uint64_t bits = std::uint64_t(negative) << 63 | std::uint64_t(e) << 52 |
                                 (Significand(d) >> 11 & ((std::uint64_t(1) << 52) - 1));
      return Soft(std::bit_cast<double>(bits));
    };
    p.x = randomDouble(xNegative);
    p.y = randomDouble(yNegative);
    break;
  }
  case 6: // specials against anything
    p.x = d.OneIn(2) ? Special(d) : Make(xNegative, target, Significand(d));
    p.y = Special(d);
    if (d.OneIn(2)) std::swap(p.x, p.y);
    break;
  default: // anywhere
    p.x = Make(xNegative, d.Between(0, 0x7FFE), Significand(d));
    p.y = Make(yNegative, d.Between(0, 0x7FFE), Significand(d));
    break;
  }
  return p;
}

class Report {
public:
  void Difference(std::uint64_t index, const Pair& p, const std::string& what) {
    const std::lock_guard lock(mutex_);
    if (++differences_ <= 20)
      std::printf("pair %" PRIu64 " x=%s y=%s: %s\n", index, HexOf(p.x).c_str(), HexOf(p.y).c_str(),
                  what.c_str());
  }
  std::uint64_t Differences() const { return differences_; }

private:
  std::mutex mutex_;
  std::uint64_t differences_ = 0;
};

// volatile keeps every hardware operation between the flag reads that frame it.
template <class Operation> std::pair<Hard, std::uint16_t> OnTheUnit(Operation operation) {
  ClearFlags();
  const volatile Hard result = operation();
  const std::uint16_t flags = RaisedFlags();
  return {result, flags};
}

// The checks of one pair, step by step; each difference goes to the report with the pair.
class PairCheck {
public:
  PairCheck(std::uint64_t index, const Pair& p, Report& report)
      : index_(index), p_(p), report_(report), hx_(HardOf(p.x)), hy_(HardOf(p.y)) {}

  // +, -, * and / with the fault each raises, and the store of each result and operand.
  void Arithmetic() {
    struct Operation {
      const char* name;
      Soft soft;
      std::pair<Hard, std::uint16_t> hard;
      bool division;
    };
    const Operation operations[] = {
        {"+", p_.x + p_.y, OnTheUnit([this] { return hx_ + hy_; }), false},
        {"-", p_.x - p_.y, OnTheUnit([this] { return hx_ - hy_; }), false},
        {"*", p_.x * p_.y, OnTheUnit([this] { return hx_ * hy_; }), false},
        {"/", p_.x / p_.y, OnTheUnit([this] { return hx_ / hy_; }), true},
    };
    for (const Operation& op : operations) {
      const std::uint16_t softFlags = FaultOf(op.division, p_.x, p_.y, op.soft);
      if (!SameBits(op.hard.first, op.soft) || op.hard.second != softFlags)
        Differ(std::string(op.name) + ": x87 " + HexOf(op.hard.first) + " flags " +
               std::to_string(op.hard.second) + ", soft " + HexOf(op.soft) + " flags " +
               std::to_string(softFlags));
      Store(op.name, op.soft);
    }
    Store("x", p_.x);
    Store("y", p_.y);
  }

  void Comparisons() {
    const Soft& x = p_.x;
    const Soft& y = p_.y;
    const bool compared[] = {x == y, x != y, x<y, x <= y, x> y, x >= y};
    const bool expected[] = {hx_ == hy_, hx_ != hy_, hx_<hy_, hx_ <= hy_, hx_> hy_, hx_ >= hy_};
    if (!std::equal(std::begin(compared), std::end(compared), std::begin(expected)))
      Differ("comparisons");
  }

  // Rounding to an integer (and its unsigned conversion), the binary exponent, the absolute
  // value and binary scaling.
  void Functions() {
    const Soft rounded = RoundToInteger(p_.x);
    const Hard hardRounded = RoundToInteger(Hard(hx_));
    if (!SameBits(hardRounded, rounded))
      Differ("RoundToInteger: x87 " + HexOf(hardRounded) + ", soft " + HexOf(rounded));
    if (rounded >= 0 && rounded < 0x1p64 && ToUInt64(rounded) != ToUInt64(hardRounded))
      Differ("ToUInt64 of " + HexOf(rounded));
    if (BinaryExponent(p_.x) != BinaryExponent(Hard(hx_))) Differ("BinaryExponent");
    if (!SameBits(Abs(Hard(hx_)), Abs(p_.x))) Differ("Abs");
    const int n = static_cast<int>(p_.y.Significand() % 40000) - 20000;
    if (!SameBits(ScaleBinary(Hard(hx_), n), ScaleBinary(p_.x, n)))
      Differ("ScaleBinary by " + std::to_string(n) + ": x87 " + HexOf(ScaleBinary(Hard(hx_), n)) +
             ", soft " + HexOf(ScaleBinary(p_.x, n)));
  }

  // A double (bits from both operands) and a 64-bit integer loaded into extended.
  void Loads() {
    const std::uint64_t doubleBits = p_.x.Significand() ^ p_.y.Significand();
    const auto [loaded, loadFlags] = LoadOnTheUnit(doubleBits);
    const Soft softLoaded = std::bit_cast<double>(doubleBits);
    constexpr std::uint64_t ExponentBits = std::uint64_t(0x7FF) << 52;
    const bool signallingDouble = (doubleBits & ExponentBits) == ExponentBits &&
                                  (doubleBits & ((std::uint64_t(1) << 52) - 1)) != 0 &&
                                  (doubleBits >> 51 & 1) == 0;
    if (!SameBits(loaded, softLoaded) || loadFlags != (signallingDouble ? 0x0001 : 0))
      Differ("load of double " + HexOf(std::bit_cast<double>(doubleBits)) + ": x87 " +
             HexOf(loaded) + " flags " + std::to_string(loadFlags) + ", soft " + HexOf(softLoaded));
    const std::uint64_t magnitude = p_.x.Significand() >> (p_.y.Significand() % 64);
    const auto signedInteger =
        static_cast<std::int64_t>(SignBit(p_.x) ? 0 - magnitude : magnitude); // modulo 2^64
    if (!SameBits(static_cast<Hard>(signedInteger), Soft(signedInteger)))
      Differ("load of integer " + std::to_string(signedInteger));
  }

private:
  void Differ(const std::string& what) { report_.Difference(index_, p_, what); }

  // The store of soft into a double, with its overflow, against the unit's store of it.
  void Store(const char* name, Soft soft) {
    ClearFlags();
    const volatile double hard = static_cast<double>(HardOf(soft));
    const std::uint16_t hardFlags = RaisedFlags();
    const double stored = ToDouble(soft);
    const std::uint16_t softFlags = StoreFaultOf(soft, stored);
    if (std::bit_cast<std::uint64_t>(stored) != std::bit_cast<std::uint64_t>(double(hard)) ||
        hardFlags != softFlags)
      Differ(std::string("store of ") + name + " " + HexOf(soft) + ": x87 " + HexOf(double(hard)) +
             " flags " + std::to_string(hardFlags) + ", soft " + HexOf(stored) + " flags " +
             std::to_string(softFlags));
  }

  std::uint64_t index_;
  const Pair& p_;
  Report& report_;
  // volatile, so the unit computes with them at run time, between the flag reads.
  const volatile Hard hx_;
  const volatile Hard hy_;
};

void CheckPair(std::uint64_t index, const Pair& p, Report& report) {
  PairCheck check(index, p, report);
  check.Arithmetic();
  check.Comparisons();
  check.Functions();
  check.Loads();
}

std::uint64_t EnvNumber(const char* name, std::uint64_t fallback) {
  const char* text = std::getenv(name);
  return text != nullptr && *text != 0 ? std::strtoull(text, nullptr, 10) : fallback;
}

} // namespace

int main() {
  const char* seedText = std::getenv("EXTENDED_DIFF_SEED");
  const std::uint64_t seed = seedText != nullptr && std::strcmp(seedText, "random") == 0
                                 ? std::random_device{}() * 0x100000001ull ^ std::random_device{}()
                                 : EnvNumber("EXTENDED_DIFF_SEED", 1);
  const std::uint64_t pairs = EnvNumber("EXTENDED_DIFF_PAIRS", 10'000'000);
  const auto threads = static_cast<unsigned>(EnvNumber(
      "EXTENDED_DIFF_THREADS", std::min(8u, std::max(1u, std::thread::hardware_concurrency()))));
  std::printf("seed %" PRIu64 ", %" PRIu64 " pairs, %u threads\n", seed, pairs, threads);
  std::fflush(stdout);
  PowersOfTen();

  Report report;
  std::atomic<std::uint64_t> next{0};
  constexpr std::uint64_t Chunk = 65536;
  const auto start = std::chrono::steady_clock::now();
  std::vector<std::thread> workers;
  for (unsigned t = 0; t < threads; ++t) {
    workers.emplace_back([&] {
      const std::uint16_t word = CalculatorsWord;
      __asm__ volatile("fldcw %0" : : "m"(word));
      for (std::uint64_t from; (from = next.fetch_add(Chunk)) < pairs;) {
        const std::uint64_t to = std::min(pairs, from + Chunk);
        for (std::uint64_t i = from; i < to; ++i) {
          Draws draws(seed, i);
          CheckPair(i, Generate(draws), report);
        }
      }
    });
  }
  for (auto& worker : workers) worker.join();
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::printf("%" PRIu64 " pairs in %.2f s, %" PRIu64 " differences\n", pairs, seconds,
              report.Differences());
  return report.Differences() == 0 ? 0 : 1;
}
