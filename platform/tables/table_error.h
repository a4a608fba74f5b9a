// The one exception of the table engine: a file that cannot be used as asked.
//
// Carries the file's path, the operating-system error code when there is one
// (32 for a sharing violation, 2 for a missing file ...) and a clear message
// naming the file (and field, tag or expression where one is at fault).
#pragma once

#include <stdexcept>
#include <string>

namespace dz::tables {

class TableError : public std::runtime_error {
 public:
  TableError(std::string file, std::string message, int os_code = 0)
      : std::runtime_error(file + ": " + message), file_(std::move(file)), os_code_(os_code) {}
  const std::string& file() const { return file_; }
  int os_code() const { return os_code_; }

 private:
  std::string file_;
  int os_code_;
};

inline constexpr int kSharingViolation = 32;

}  // namespace dz::tables
