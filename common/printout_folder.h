// The current folder as a printout found it, made current again on every
// way out of the printout: the printer dialog and the preview may move it,
// and the tables and the listing's extract are found through it.
#pragma once

#include <filesystem>

namespace dz {

class PrintoutFolder {
 public:
  PrintoutFolder();
  ~PrintoutFolder();
  PrintoutFolder(const PrintoutFolder&) = delete;
  PrintoutFolder& operator=(const PrintoutFolder&) = delete;

 private:
  std::filesystem::path folder_;
};

}  // namespace dz
