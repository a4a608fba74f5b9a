// Makes a data folder with the family's four shared tables, their compound
// index files and K_IVA.MEM, filled with the deterministic sample; and, on
// request, the Ico folder of button pictures beside it.
#pragma once

#include <cstdint>
#include <string>

namespace dz::tools {

struct DataFolderOptions {
  int orders = 300;    // orders of DAZAZUD (each of 1 to 8 lines)
  bool icons = false;  // also write <parent of folder>/Ico/<name>.ico
};

struct DataFolderCounts {
  uint32_t order_lines = 0, customers = 0, articles = 0, codes = 0;
};

// Creates the folder if needed and replaces the files. Throws TableError or
// std::runtime_error naming the file that could not be made.
DataFolderCounts make_data_folder(const std::string& folder, const DataFolderOptions& options);

// K_IVA21 and K_IVA22 written by make_data_folder.
inline constexpr double kSampleGeneralVat = 21;
inline constexpr double kSampleSurchargeVat = 5.2;

}  // namespace dz::tools
