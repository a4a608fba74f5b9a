// The print kit on the system's printers through Qt PrintSupport: the CUPS
// printer list and default, the system's printer dialog, the kit's modal
// preview window (preview_window.h), jobs to a printer, and documents
// written to a PDF file.
// Needs a running QApplication.
#pragma once

#include <memory>
#include <string>

#include "platform/print/backend.h"

namespace dz::print {

class QtBackend : public Backend {
 public:
  std::vector<std::string> printer_names() override;
  std::string default_printer() override;
  std::unique_ptr<Device> open_printer(std::string_view name) override;
  std::unique_ptr<Device> choose_printer() override;
};

// A device whose jobs are written to the PDF file at `path` (UTF-8).
std::unique_ptr<Device> pdf_file_device(const std::string& path);

}  // namespace dz::print
