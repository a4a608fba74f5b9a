/*
 * Hands out devices that file jobs and previews in the backend's own vectors instead of printing
 * them. The devices keep a reference to the backend, which must therefore outlive them.
 */
#include "platform/print/recording_backend.h"

#include <algorithm>

namespace dz::print {
namespace {

class RecordingDevice : public Device {
 public:
  RecordingDevice(RecordingBackend& backend, std::string name)
      : backend_(backend), name_(std::move(name)) {}

  std::string name() const override { return name_; }

  bool print(const Document& document) override {
    // Read at each job, so it can be switched after the device was opened; a failed job is not
    // recorded.
    if (backend_.jobs_fail) return false;
    backend_.jobs.push_back({name_, document});
    return true;
  }

  void preview(const Document& document) override {
    backend_.previews.push_back({name_, document});
    // Goes through print, so the document is listed under both previews and jobs, or only under
    // previews when jobs_fail is set.
    if (backend_.preview_answer == RecordingBackend::PreviewAnswer::Print) print(document);
  }

 private:
  RecordingBackend& backend_;
  std::string name_;
};

}  // namespace

std::unique_ptr<Device> RecordingBackend::open_printer(std::string_view name) {
  if (std::find(printers.begin(), printers.end(), name) == printers.end()) return nullptr;
  return std::make_unique<RecordingDevice>(*this, std::string(name));
}

std::unique_ptr<Device> RecordingBackend::choose_printer() {
  // Counted before the answer is looked at, so cancelled dialogs count too.
  ++dialogs_shown;
  if (!dialog_answer) return nullptr;
  return std::make_unique<RecordingDevice>(*this, *dialog_answer);
}

}  // namespace dz::print
