// How another workstation, run by a multi-process test as a process of its
// own, talks to the test: it reports on its output a line at a time and
// takes its cue from its input, a line "go" to go on and the input's end to
// stop.
#pragma once

#include <csignal>
#include <iostream>
#include <string>

#include "platform/tables/os_file.h"
#include "platform/tables/table_error.h"

namespace dz::peer {

inline void say(const std::string& line) { std::cout << line << std::endl; }

// Until a line "go", or the end of the input.
inline void wait_for_go() {
  for (std::string line; std::getline(std::cin, line) && line != "go";) {
  }
}

inline void wait_for_end() {
  for (std::string line; std::getline(std::cin, line);) {
  }
}

// From now on, the process kills itself (SIGKILL, as a workstation switched
// off) right before its n-th write to a file.
inline void die_before_write(long n) {
  static long writes_left;
  writes_left = n;
  tables::OsFile::observe_writes([] {
    if (--writes_left == 0) std::raise(SIGKILL);
  });
}

// The peer's exit code from `run`; a table error that escapes it is written
// to the error output and gives 70.
template <class Run>
int exit_code_of(Run run) {
  try {
    return run();
  } catch (const tables::TableError& e) {
    std::cerr << e.what() << "\n";
    return 70;
  }
}

}  // namespace dz::peer
