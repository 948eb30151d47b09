// Speed of the two number conversions beside the C library's on the same inputs:
// StrToFloat against strtold (in the "C" locale) and FloatToStr against
// snprintf("%.15Lg"). A row "n/f" converts texts of n significant digits (0: any of 1 to
// 20) in form f: 0 mixes the three others, 1 is an integer, 2 has a separator at a random
// place, 3 has a separator or none and an exponent from -99 to 99; a quarter of the texts
// are negative. The doubles printed are those the texts store as. Each iteration is one
// conversion, so time per iteration is time per conversion. A table of ours / C library
// follows the benchmark rows.

#include "bench/conversions/RatioReporter.h"
#include "calculator/numbers/NumberText.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr int MaxDigits = 20;
constexpr int Forms = 4;
constexpr std::size_t TextsPerSet = 4096; // a power of two, for cheap cycling

// One set of inputs: the same numbers as UTF-16 texts, as C strings, and as the doubles
// they store as (the calculator prints a stored double).
struct InputSet {
  std::vector<String> texts;
  std::vector<std::string> cTexts;
  std::vector<Extended> values;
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
    set.values.push_back(static_cast<double>(std::strtold(text.c_str(), nullptr)));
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

void StrToFloatBench(benchmark::State& state) {
  const auto& texts = Inputs(state).texts;
  std::size_t i = 0;
  for (auto _ : state) benchmark::DoNotOptimize(StrToFloat(texts[i++ % TextsPerSet]));
}

void StrtoldBench(benchmark::State& state) {
  const auto& texts = Inputs(state).cTexts;
  std::size_t i = 0;
  for (auto _ : state)
    benchmark::DoNotOptimize(std::strtold(texts[i++ % TextsPerSet].c_str(), nullptr));
}

void FloatToStrBench(benchmark::State& state) {
  const auto& values = Inputs(state).values;
  std::size_t i = 0;
  for (auto _ : state) benchmark::DoNotOptimize(FloatToStr(values[i++ % TextsPerSet]));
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

BENCHMARK(StrToFloatBench)->Name("StrToFloat")->Apply(DigitCountsAndForms);
BENCHMARK(StrtoldBench)->Name("strtold")->Apply(DigitCountsAndForms);
BENCHMARK(FloatToStrBench)->Name("FloatToStr")->Apply(DigitCountsAndForms);
BENCHMARK(SnprintfBench)->Name("snprintf")->Apply(DigitCountsAndForms);

} // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  RatioReporter reporter({{"StrToFloat", "strtold"}, {"FloatToStr", "snprintf"}});
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
