// Speed of the two number conversions beside the C library's on the same inputs, each in
// both representations of the extended format, in this one binary: on the x87 unit (long
// double) and in software (SoftExtended). StrToFloat against strtold (in the "C" locale)
// and FloatToStr against snprintf("%.15Lg"); the suffix _x87 or _soft names the
// representation, whatever Extended is in the build. A row "n/f" converts texts of n
// significant digits (0: any of 1 to 20) in form f: 0 mixes the three others, 1 is an
// integer, 2 has a separator at a random place, 3 has a separator or none and an exponent
// from -99 to 99; a quarter of the texts are negative. The doubles printed are those the
// texts store as. Each iteration is one conversion, so time per iteration is time per
// conversion. Tables of ratios follow the benchmark rows: x87 / C library, soft / x87. The
// whole run keeps to one CPU, the last of those the process may use (so that taskset picks
// it), whatever their number.

#include "bench/conversions/RatioReporter.h"
#include "calculator/numbers/NumberText.h"
#include "platform/core/Exception.h"
#include "platform/core/FormatSettings.h"
#include "platform/core/SoftExtended.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <type_traits>
#include <vector>

#include <sched.h>

namespace {

constexpr int MaxDigits = 20;
constexpr int Forms = 4;
constexpr std::size_t TextsPerSet = 4096; // a power of two, for cheap cycling

// One set of inputs: the same numbers as UTF-16 texts, as C strings, and as the doubles
// they store as (the calculator prints a stored double).
struct InputSet {
  std::vector<String> texts;
  std::vector<std::string> cTexts;
  std::vector<long double> values;
  std::vector<SoftExtended> softValues;
};

std::string RandomText(std::mt19937_64& random, int digits, int form) {
  std::uniform_int_distribution<int> digit(0, 9);
  std::uniform_int_distribution<int> nonZero(1, 9);
  std::uniform_int_distribution<int> place(0, digits);
  std::uniform_int_distribution<int> exponent(-99, 99);
  std::string text;
  if (form == 0) form = 1 + static_cast<int>(random() % 3);
  if (random() % 4 == 0) text += '-';
  const int separatorAt = form == 1   ? digits
                          : form == 2 ? place(random) % digits
                                      : place(random); // digits: none
  for (int k = 0; k < digits; ++k) {
    if (k == separatorAt) text += '.';
    // The first and the last digit are not zero, so all n digits are significant.
    text += static_cast<char>('0' + (k == 0 || k == digits - 1 ? nonZero(random) : digit(random)));
  }
  if (form == 3) text += "E" + std::to_string(exponent(random));
  return text;
}

InputSet MakeSet(int digits, int form) {
  std::mt19937_64 random(static_cast<std::uint64_t>(digits * Forms + form) * 7919 + 1);
  std::uniform_int_distribution<int> anyDigits(1, MaxDigits);
  InputSet set;
  for (std::size_t i = 0; i < TextsPerSet; ++i) {
    const std::string text = RandomText(random, digits == 0 ? anyDigits(random) : digits, form);
    set.cTexts.push_back(text);
    set.texts.emplace_back(text.begin(), text.end());
    const double stored = static_cast<double>(std::strtold(text.c_str(), nullptr));
    set.values.push_back(stored);
    set.softValues.emplace_back(stored);
  }
  return set;
}

const InputSet& Inputs(const benchmark::State& state) {
  static const std::vector<InputSet> sets = [] {
    std::vector<InputSet> all;
    for (int d = 0; d <= MaxDigits; ++d)
      for (int f = 0; f < Forms; ++f) all.push_back(MakeSet(d, f));
    return all;
  }();
  return sets.at(static_cast<std::size_t>(state.range(0) * Forms + state.range(1)));
}

// StrToFloat in the given representation.
template <class Number> Number StrToFloatIn(const String& text) {
  const BasicTextToNumberResult<Number> result = TextToNumberIn<Number>(text, DecimalSeparator);
  if (result.status != TextToNumberStatus::Ok) throw EConvertError(text);
  return result.value;
}

template <class Number> void StrToFloatBench(benchmark::State& state) {
  const auto& texts = Inputs(state).texts;
  std::size_t i = 0;
  for (auto _ : state) benchmark::DoNotOptimize(StrToFloatIn<Number>(texts[i++ % TextsPerSet]));
}

void StrtoldBench(benchmark::State& state) {
  const auto& texts = Inputs(state).cTexts;
  std::size_t i = 0;
  for (auto _ : state)
    benchmark::DoNotOptimize(std::strtold(texts[i++ % TextsPerSet].c_str(), nullptr));
}

template <class Number> void FloatToStrBench(benchmark::State& state) {
  const InputSet& set = Inputs(state);
  const auto& values = [&]() -> const auto& {
    if constexpr (std::is_same_v<Number, SoftExtended>) {
      return set.softValues;
    } else {
      return set.values;
    }
  }
  ();
  std::size_t i = 0;
  for (auto _ : state)
    benchmark::DoNotOptimize(NumberToTextIn<Number>(values[i++ % TextsPerSet], DecimalSeparator));
}

void SnprintfBench(benchmark::State& state) {
  const auto& values = Inputs(state).values;
  std::size_t i = 0;
  char buffer[64];
  for (auto _ : state) {
    benchmark::DoNotOptimize(
        std::snprintf(buffer, sizeof buffer, "%.15Lg", values[i++ % TextsPerSet]));
    benchmark::ClobberMemory();
  }
}

void DigitCountsAndForms(benchmark::internal::Benchmark* bench) {
  for (int f = 0; f < Forms; ++f) bench->Args({0, f});
  for (int d = 1; d <= MaxDigits; ++d) bench->Args({d, 0});
}

BENCHMARK(StrToFloatBench<long double>)->Name("StrToFloat_x87")->Apply(DigitCountsAndForms);
BENCHMARK(StrToFloatBench<SoftExtended>)->Name("StrToFloat_soft")->Apply(DigitCountsAndForms);
BENCHMARK(StrtoldBench)->Name("strtold")->Apply(DigitCountsAndForms);
BENCHMARK(FloatToStrBench<long double>)->Name("FloatToStr_x87")->Apply(DigitCountsAndForms);
BENCHMARK(FloatToStrBench<SoftExtended>)->Name("FloatToStr_soft")->Apply(DigitCountsAndForms);
BENCHMARK(SnprintfBench)->Name("snprintf")->Apply(DigitCountsAndForms);

// Every row on the same core, so that the ratios set timings of one core side by side; the
// first CPU takes most of the interrupts, so the last one allowed.
void KeepToOneCpu() {
  cpu_set_t allowed;
  if (sched_getaffinity(0, sizeof allowed, &allowed) != 0) return;
  for (int cpu = CPU_SETSIZE - 1; cpu >= 0; --cpu) {
    if (!CPU_ISSET(cpu, &allowed)) continue;
    cpu_set_t one;
    CPU_ZERO(&one);
    CPU_SET(cpu, &one);
    if (sched_setaffinity(0, sizeof one, &one) == 0) std::fprintf(stderr, "On CPU %d\n", cpu);
    return;
  }
}

} // namespace

int main(int argc, char** argv) {
  KeepToOneCpu();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  RatioReporter reporter({{"StrToFloat_x87", "strtold"},
                          {"FloatToStr_x87", "snprintf"},
                          {"StrToFloat_soft", "StrToFloat_x87"},
                          {"FloatToStr_soft", "FloatToStr_x87"}});
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
