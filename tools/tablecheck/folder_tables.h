// The tables of a data folder as the checker and the repair see them: every
// file ending in .DBF (any case), with the compound index file of its name
// when there is one, and the family's description of it when it is one of
// the family's shared tables.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "data/table_def.h"

namespace dz::tools {

struct FolderTable {
  std::filesystem::path table;
  std::optional<std::filesystem::path> index;  // none: no index file of its name
  const data::TableDef* description = nullptr;
};

// In name order.
std::vector<FolderTable> tables_of_folder(const std::filesystem::path& folder);

// The family's description of the table file of that name; nullptr for a
// table of the folder that is not one of the family's.
const data::TableDef* described_table(const std::string& file_name);

// The file of that name in the folder, in whatever case it exists.
std::optional<std::filesystem::path> find_file(const std::filesystem::path& folder, const std::string& name);

}  // namespace dz::tools
