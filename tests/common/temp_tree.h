// A fresh temporary folder for one test with files written at relative
// paths, their folders made as needed.
#pragma once

#include <filesystem>
#include <fstream>
#include <string>

#include "tests/tools/temp_folder.h"

namespace dz {

class TempTree : public tools::TempFolder {
 public:
  std::string write(const std::string& relative, const std::string& bytes = "") const {
    const std::filesystem::path file = path(relative);
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
    return file.string();
  }
  void make_folder(const std::string& relative) const {
    std::filesystem::create_directories(path(relative));
  }
};

}  // namespace dz
