// The single-instance check: whether another process runs the same program
// file.
//
// A lock file under /tmp named after the program's full path, each "/"
// replaced by "_", is opened close-on-exec and locked; it is never removed,
// and the kernel drops the lock when the process ends, however it ends.
#pragma once

#include <string>

namespace dz::window {

class SingleInstance {
 public:
  explicit SingleInstance(const std::string& program_path);
  ~SingleInstance();
  SingleInstance(const SingleInstance&) = delete;
  SingleInstance& operator=(const SingleInstance&) = delete;

  bool another_runs() const { return another_runs_; }
  const std::string& lock_path() const { return lock_path_; }

  static std::string lock_path_for(const std::string& program_path);

 private:
  std::string lock_path_;
  int fd_ = -1;
  bool another_runs_ = false;
};

}  // namespace dz::window
