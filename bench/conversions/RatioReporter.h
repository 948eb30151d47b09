#pragma once
// A console reporter for Google Benchmark that also prints, after all runs, how each of
// our conversions compares with a counterpart (the C library's, or the same conversion in
// the other representation of the format) on the same inputs. It measures nothing itself;
// it pairs benchmark rows by name. Colours only on a terminal. Its context names the build
// of the code measured: Debian builds the benchmark library itself without NDEBUG, and the
// library's warning that it "was built as DEBUG" would pass for the measured code's.

#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

class RatioReporter : public benchmark::ConsoleReporter {
public:
  // Each pair names one of ours and its counterpart, e.g. {"StrToFloat", "strtold"}; rows
  // of the two that share their arguments are compared.
  explicit RatioReporter(std::vector<std::pair<std::string, std::string>> pairs);

  bool ReportContext(const Context& context) override;
  void ReportRuns(const std::vector<Run>& runs) override;
  void Finalize() override;

private:
  std::vector<std::pair<std::string, std::string>> pairs_;
  // Real time per iteration in ns, by function name, then arguments in the order they ran:
  // the median when repetitions give one, else the fastest repetition.
  struct Timing {
    std::string args;
    double fastest;
    double median;
  };
  std::map<std::string, std::vector<Timing>> timings_;
};
