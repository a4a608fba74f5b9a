// The run-time error handler.
//
// A division by zero gives 0 (divide()). Any other run-time error (an
// exception that reaches the kit's dispatch, or a call of report()) is
// appended to ErrorLog.htm in the program folder, HTML-escaped, with the
// date and time; then it is shown in a stop box titled "Program Error",
// the shutdown hook runs (the program closes its tables there) and the
// process exits with code 1. The exit is injectable for tests.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace dz::window {

class Kit;

// a / b, or 0 when b is 0.
double divide(double a, double b);

class ErrorHandler {
 public:
  explicit ErrorHandler(Kit& kit);

  void set_program_folder(std::string folder) { folder_ = std::move(folder); }
  const std::string& program_folder() const { return folder_; }
  std::string log_path() const;
  // Replaces the process exit (default: std::exit).
  void set_exit(std::function<void(int code)> exit) { exit_ = std::move(exit); }

  void report(std::string_view message);
  // Used by the kit to end the program normally.
  void exit(int code);

 private:
  void append_to_log(std::string_view message) const;

  Kit& kit_;
  std::string folder_ = ".";
  std::function<void(int)> exit_;
  bool reporting_ = false;
};

}  // namespace dz::window
