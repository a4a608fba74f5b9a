#include "bench/ratio_reporter.h"

#include <cstdio>

namespace dz::bench {

void RatioReporter::ReportRuns(const std::vector<Run>& runs) {
  for (const Run& run : runs) {
    if (run.error_occurred || run.run_type != Run::RT_Iteration) continue;
    seconds_[run.run_name.function_name] =
        run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
  }
  ConsoleReporter::ReportRuns(runs);
}

void RatioReporter::Finalize() {
  ConsoleReporter::Finalize();
  std::printf("\n%-44s %14s %14s %9s\n", "ratio (time per operation)", "this", "against", "ratio");
  for (const Ratio& r : ratios_) {
    const auto a = seconds_.find(r.numerator);
    const auto b = seconds_.find(r.denominator);
    if (a == seconds_.end() || b == seconds_.end() || b->second <= 0) {
      std::printf("%-44s %14s %14s %9s\n", r.label.c_str(), "-", "-", "not run");
      continue;
    }
    std::printf("%-44s %11.3f us %11.3f us %9.2f\n", r.label.c_str(), a->second * 1e6, b->second * 1e6,
                a->second / b->second);
  }
  std::fflush(stdout);
}

}  // namespace dz::bench
