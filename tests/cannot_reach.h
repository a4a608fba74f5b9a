// What a test does when the machine lacks something it needs (a printer
// queue, a locale, a tool): outside CI it is skipped with the reason; under
// CI=true, where the set-up scripts provide everything, it fails with it.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <string_view>

namespace dz::test {

inline bool under_ci() {
  const char* ci = std::getenv("CI");
  return ci && std::string_view(ci) == "true";
}

// A fatal failure or a skip, so that a test body after a SetUp that calls it
// does not run.
inline void note_cannot_reach(const std::string& reason) {
  if (under_ci()) GTEST_FAIL() << reason << " (CI=true: everything a test needs must be there)";
  GTEST_SKIP() << reason;
}

}  // namespace dz::test

// Leaves the test body (or SetUp) as skipped or failed with the reason.
#define DZ_CANNOT_REACH(reason) return ::dz::test::note_cannot_reach(reason)
