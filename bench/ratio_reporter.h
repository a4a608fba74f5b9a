// The console report of Google Benchmark, plus a closing table of ratios
// between pairs of benchmarks (time per iteration of one over the other).
#pragma once

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <map>
#include <string>
#include <vector>

namespace dz::bench {

struct Ratio {
  std::string label;
  std::string numerator;    // benchmark names, as registered
  std::string denominator;
};

class RatioReporter : public benchmark::ConsoleReporter {
 public:
  // Colours only when writing to a terminal.
  explicit RatioReporter(std::vector<Ratio> ratios)
      : ConsoleReporter(isatty(STDOUT_FILENO) ? OO_Defaults : OO_Tabular), ratios_(std::move(ratios)) {}

  void ReportRuns(const std::vector<Run>& runs) override;
  void Finalize() override;

 private:
  std::vector<Ratio> ratios_;
  std::map<std::string, double> seconds_;  // per iteration, by benchmark name
};

}  // namespace dz::bench
