// A backend without a system behind it: the test says which printers exist,
// which is the default, what the user answers in the printer dialog and in
// the preview, and reads back every job and preview.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/print/backend.h"

namespace dz::print {

class RecordingBackend : public Backend {
 public:
  enum class PreviewAnswer { Close, Print };
  struct Job {
    std::string printer;
    Document document;
  };

  // What the test sets.
  std::vector<std::string> printers;
  std::string default_name;
  std::optional<std::string> dialog_answer;  // the printer picked; nullopt cancels
  PreviewAnswer preview_answer = PreviewAnswer::Close;
  bool jobs_fail = false;

  // What happened.
  int dialogs_shown = 0;
  std::vector<Job> previews;
  std::vector<Job> jobs;  // sent to a printer, directly or from a preview

  std::vector<std::string> printer_names() override { return printers; }
  std::string default_printer() override { return default_name; }
  std::unique_ptr<Device> open_printer(std::string_view name) override;
  std::unique_ptr<Device> choose_printer() override;
};

}  // namespace dz::print
