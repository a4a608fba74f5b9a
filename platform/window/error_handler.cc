/*
 * Turns a fatal run-time error into a log entry, a message box and the end of the program, in that
 * order. The exit goes through a replaceable function, so control may come back to the caller when
 * one is installed.
 */
#include "platform/window/error_handler.h"

#include <cstdlib>
#include <ctime>
#include <fstream>

#include "platform/window/kit.h"

namespace dz::window {

// A negative zero divisor also compares equal to 0 and gives 0.
double divide(double a, double b) { return b == 0 ? 0 : a / b; }

namespace {

// Works character by character, so an inserted entity is not escaped again: "a<b" becomes
// "a&lt;b". Dropping '\r' makes a CR LF pair a single break.
std::string html_escaped(std::string_view text) {
  std::string out;
  for (char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      case '\n': out += "<br>\n"; break;
      case '\r': break;
      default: out += c;
    }
  }
  return out;
}

std::string now_text() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char buffer[32];
  std::strftime(buffer, sizeof buffer, "%d-%m-%Y %H:%M:%S", &local);
  return buffer;
}

}  // namespace

ErrorHandler::ErrorHandler(Kit& kit) : kit_(kit) {}

// Adds a slash only where needed: "/app" and "/app/" both give "/app/ErrorLog.htm", and an empty
// folder gives a path relative to the working directory.
std::string ErrorHandler::log_path() const {
  if (folder_.empty() || folder_.back() == '/') return folder_ + "ErrorLog.htm";
  return folder_ + "/ErrorLog.htm";
}

void ErrorHandler::append_to_log(std::string_view message) const {
  std::ofstream log(log_path(), std::ios::app | std::ios::binary);
  log << "<p><b>" << now_text() << "</b><br>\n" << html_escaped(message) << "</p>\n";
}

void ErrorHandler::report(std::string_view message) {
  if (reporting_) return;  // an error while reporting one: the first one ends the program
  reporting_ = true;
  append_to_log(message);
  kit_.msg_stop(message, "Program Error");
  kit_.run_shutdown_hook();
  exit(1);
  // Reached only when an injected exit returns; it lets the next error be reported.
  reporting_ = false;
}

void ErrorHandler::exit(int code) {
  if (exit_) return exit_(code);
  std::exit(code);
}

}  // namespace dz::window
