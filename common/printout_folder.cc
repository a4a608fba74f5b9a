#include "common/printout_folder.h"

#include <system_error>

namespace dz {

PrintoutFolder::PrintoutFolder() {
  std::error_code ignored;
  folder_ = std::filesystem::current_path(ignored);
}

PrintoutFolder::~PrintoutFolder() {
  if (folder_.empty()) return;
  std::error_code ignored;  // a folder gone meanwhile stays gone
  std::filesystem::current_path(folder_, ignored);
}

}  // namespace dz
