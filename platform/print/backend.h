// What a printer object needs from the system: the installed printers, the
// system's printer dialog, and a device that prints a recorded document or
// shows it in a modal preview.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/print/document.h"

namespace dz::print {

// One chosen printer, with whatever settings its choice carried.
class Device {
 public:
  virtual ~Device() = default;
  virtual std::string name() const = 0;  // Windows-1252
  // Sends the document as one job titled with its name; false when it failed.
  virtual bool print(const Document& document) = 0;
  // Shows every page in a modal preview from which the user may print to this
  // device; returns when the preview is closed.
  virtual void preview(const Document& document) = 0;
};

class Backend {
 public:
  virtual ~Backend() = default;
  // Names as the system lists them (Windows-1252); "" when there is no default.
  virtual std::vector<std::string> printer_names() = 0;
  virtual std::string default_printer() = 0;
  // Null when no such printer is available.
  virtual std::unique_ptr<Device> open_printer(std::string_view name) = 0;
  // The system's printer dialog; null when the user cancels it.
  virtual std::unique_ptr<Device> choose_printer() = 0;
};

}  // namespace dz::print
