#include "common/single_key_opening.h"

#include <optional>
#include <vector>

#include "common/table_files.h"
#include "platform/base/text.h"
#include "platform/tables/table_error.h"

namespace dz {

namespace {

using tables::Area;

struct IndexRule {
  const char* contains;
  std::vector<const char*> indexes;
};

// The index files of the family's tables kept with single-key indexes; the
// words "REM" and "LIN" take their index from the call (below).
const std::vector<IndexRule>& index_rules() {
  static const std::vector<IndexRule> rules = {
      {"EMPCON", {"EMPC1"}},       {"EMP", {"EMP1"}},
      {"APUNTES", {"APU1"}},       {"CUENTAS", {"CUE1", "CUE2"}},
      {"FAC92", {"FAC1", "FAC2"}}, {"ARTICULO", {"ART1", "ART2"}},
      {"ALBARAN", {"ALB1"}},       {"CLIENTES", {"CLI1", "CLI2"}},
  };
  return rules;
}

// The name with ".DBF" (found in upper case) and what follows it made ".NTX".
std::string as_index_name(const std::string& name) {
  const size_t dbf = upper(name).find(".DBF");
  return dbf == std::string::npos ? name : name.substr(0, dbf) + ".NTX";
}

// Index paths, without extension unless the name has one, for the table at
// folder-and-name `path`; nothing when the table is none of the family's.
std::optional<std::vector<std::string>> index_files(const std::string& prefix,
                                                    const std::string& path,
                                                    const std::string& index) {
  const std::string u = upper(path);
  for (const IndexRule& rule : index_rules()) {
    if (u.find(rule.contains) == std::string::npos) continue;
    std::vector<std::string> files;
    for (const char* name : rule.indexes) files.push_back(prefix + name);
    return files;
  }
  if (u.find("REM") != std::string::npos) return std::vector<std::string>{as_index_name(prefix + index)};
  if (u.find("LIN") != std::string::npos) return std::vector<std::string>{as_index_name(path)};
  return std::nullopt;
}

}  // namespace

void ABRIRDBF2(Program& p, std::string_view table, std::optional<std::string> index,
               std::optional<std::string> alias, std::optional<std::string> /*sharing*/,
               std::optional<std::string> folder, std::source_location caller) {
  const std::string prefix = folder_with_separator(folder.value_or(""));
  const std::string path = prefix + std::string(table);
  const std::string name = alias.value_or(std::string(table));
  try {
    if (Area* open = p.tables.area(name)) {
      if (opened_from(*open, path)) {
        p.tables.select(open);
        return;
      }
      p.tables.close(open);
    }
    const auto indexes = index_files(prefix, path, index.value_or(std::string(table)));
    if (!indexes) return;
    Area* area = p.tables.open_table(file_in_folder(tables::with_extension(path, ".DBF")), name,
                                     false);
    if (!area) return;  // a sharing violation: the network-error flag tells
    for (const std::string& file : *indexes)
      if (!area->add_ntx_file(file_in_folder(tables::with_extension(file, ".NTX")))) return;
  } catch (const tables::TableError& error) {
    report_open_failure(p, error, caller);
  }
}

}  // namespace dz
