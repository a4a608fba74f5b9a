/*
 * Keeps benchmark times in seconds while the normal console output goes on, then divides the times
 * of chosen pairs. The library calls ReportRuns as results arrive and Finalize at the end, so the
 * map is filled before the table is printed.
 */
#include "bench/ratio_reporter.h"

#include <cstdio>

namespace dz::bench {

void RatioReporter::ReportRuns(const std::vector<Run>& runs) {
  for (const Run& run : runs) {
    if (run.error_occurred || run.run_type != Run::RT_Iteration) continue;
    // The adjusted time is in the run's own unit and the multiplier is units per second: 250 us /
    // 1e6 is 0.00025 s. The function name carries no suffix such as /iterations:2000, so it equals
    // the registered name.
    seconds_[run.run_name.function_name] =
        run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
  }
  ConsoleReporter::ReportRuns(runs);
}

namespace {

std::string readable(double seconds) {
  char text[32];
  if (seconds < 1e-3) std::snprintf(text, sizeof text, "%.3f us", seconds * 1e6);
  else if (seconds < 1) std::snprintf(text, sizeof text, "%.3f ms", seconds * 1e3);
  else std::snprintf(text, sizeof text, "%.3f s", seconds);
  return text;
}

}  // namespace

void RatioReporter::Finalize() {
  ConsoleReporter::Finalize();
  std::printf("\n%-44s %14s %14s %9s\n", "ratio (time per operation)", "this", "against", "ratio");
  for (const Ratio& r : ratios_) {
    const auto a = seconds_.find(r.numerator);
    const auto b = seconds_.find(r.denominator);
    // A benchmark that was filtered out or failed has no entry; the test for zero keeps the
    // division below defined.
    if (a == seconds_.end() || b == seconds_.end() || b->second <= 0) {
      std::printf("%-44s %14s %14s %9s\n", r.label.c_str(), "-", "-", "not run");
      continue;
    }
    std::printf("%-44s %14s %14s %9.2f\n", r.label.c_str(), readable(a->second).c_str(),
                readable(b->second).c_str(), a->second / b->second);
  }
  std::fflush(stdout);
}

}  // namespace dz::bench
