#include "tools/tablecheck/folder_tables.h"

#include <algorithm>

#include "data/family_tables.h"
#include "platform/base/text.h"

namespace dz::tools {
namespace fs = std::filesystem;

const data::TableDef* described_table(const std::string& file_name) {
  for (const data::TableDef* def : data::family_tables())
    if (upper(file_name) == def->table_file) return def;
  return nullptr;
}

std::optional<fs::path> find_file(const fs::path& folder, const std::string& name) {
  for (const auto& entry : fs::directory_iterator(folder))
    if (upper(entry.path().filename().string()) == upper(name)) return entry.path();
  return std::nullopt;
}

std::vector<FolderTable> tables_of_folder(const fs::path& folder) {
  std::vector<FolderTable> found;
  for (const auto& entry : fs::directory_iterator(folder)) {
    if (!entry.is_regular_file() || upper(entry.path().extension().string()) != ".DBF") continue;
    const fs::path& table = entry.path();
    found.push_back({table, find_file(folder, table.stem().string() + ".CDX"), described_table(table.filename().string())});
  }
  std::sort(found.begin(), found.end(), [](const FolderTable& a, const FolderTable& b) { return a.table < b.table; });
  return found;
}

}  // namespace dz::tools
