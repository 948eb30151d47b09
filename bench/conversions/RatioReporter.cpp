/*
 * Gathers timings while the benchmarks run and turns them into ratio tables at the end. ReportRuns
 * files each accepted time in timings_ under function name and arguments, then hands all runs on
 * to the console output. Finalize relies on those rows being complete and joins two functions'
 * rows by equal arguments. ReportContext stands apart and only edits the context lines.
 */
#include "bench/conversions/RatioReporter.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <sstream>
#include <string>

#include <unistd.h>

RatioReporter::RatioReporter(std::vector<std::pair<std::string, std::string>> pairs)
    : ConsoleReporter(isatty(fileno(stdout)) ? OO_ColorTabular : OO_Tabular),
      pairs_(std::move(pairs)) {}

bool RatioReporter::ReportContext(const Context& context) {
  std::ostream& errors = GetErrorStream();
  std::ostringstream library;
  // The base class writes its context to the error stream, so a local buffer takes that stream's
  // place during the call; the old stream must be back before the buffer is destroyed.
  SetErrorStream(&library);
  const bool ok = ConsoleReporter::ReportContext(context);
  SetErrorStream(&errors);
  std::istringstream lines(library.str());
  for (std::string line; std::getline(lines, line);) {
    if (line.find("Library was built as DEBUG") == std::string::npos) errors << line << '\n';
  }
  errors << "The code measured: " << CALCULATOR_BUILD_TYPE
         << " build; the benchmark library: Debian's, built without NDEBUG\n";
  return ok;
}

void RatioReporter::ReportRuns(const std::vector<Run>& runs) {
  for (const Run& run : runs) {
    const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
    if (run.error_occurred || (run.run_type != Run::RT_Iteration && !median)) continue;
    // Brings every row to one unit: 2.5 in microseconds gives 2.5 * 1e9 / 1e6 = 2500 ns.
    const double ns = run.GetAdjustedRealTime() *
                      benchmark::GetTimeUnitMultiplier(benchmark::kNanosecond) /
                      benchmark::GetTimeUnitMultiplier(run.time_unit);
    auto& rows = timings_[run.run_name.function_name];
    auto row = std::find_if(rows.begin(), rows.end(),
                            [&](const Timing& t) { return t.args == run.run_name.args; });
    // Infinity gives way to the first time in std::min, and NaN marks that no median has come,
    // which Finalize tests.
    if (row == rows.end()) row = rows.insert(rows.end(), {run.run_name.args, INFINITY, NAN});
    if (median) {
      row->median = ns;
    } else {
      row->fastest = std::min(row->fastest, ns);
    }
  }
  ConsoleReporter::ReportRuns(runs);
}

void RatioReporter::Finalize() {
  ConsoleReporter::Finalize();
  const auto nanoseconds = [](const Timing& t) {
    return std::isnan(t.median) ? t.fastest : t.median;
  };
  for (const auto& [ours, theirs] : pairs_) {
    const auto& ourRows = timings_[ours];
    const auto& theirRows = timings_[theirs];
    if (ourRows.empty()) continue;
    std::printf("\n%-10s %14s %14s %10s\n", "inputs", (ours + " ns").c_str(),
                (theirs + " ns").c_str(), "ratio");
    double logSum = 0;
    int count = 0;
    for (const Timing& our : ourRows) {
      const auto their = std::find_if(theirRows.begin(), theirRows.end(),
                                      [&](const Timing& t) { return t.args == our.args; });
      // Inputs run for only one of the two get no line and do not count in the mean.
      if (their == theirRows.end()) continue;
      const double ratio = nanoseconds(our) / nanoseconds(*their);
      std::printf("%-10s %14.1f %14.1f %10.2f\n", our.args.c_str(), nanoseconds(our),
                  nanoseconds(*their), ratio);
      // Logs make opposite ratios cancel: 2.0 and 0.5 sum to 0, so the mean is exp(0 / 2) = 1.
      logSum += std::log(ratio);
      ++count;
    }
    if (count > 0)
      std::printf("%-10s %14s %14s %10.2f  (geometric mean of %s / %s)\n", "all", "", "",
                  std::exp(logSum / count), ours.c_str(), theirs.c_str());
  }
  std::fflush(stdout);
}
