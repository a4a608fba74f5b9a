/*
 * Opens tables in two stages: the work areas in the way are closed, then one shared routine opens
 * the table and adds its index file. ABRIRDBF1 clears the area holding the alias and a target
 * area, ABRIRDBF3 just the one holding the alias. A table error in either stage goes to
 * report_open_failure with the caller's source position.
 */
#include "common/older_openers.h"

#include "common/table_files.h"
#include "common/table_opening.h"
#include "platform/tables/table_error.h"

namespace dz {
namespace {

using tables::Area;

// Opens the table in a new work area, and its index file when it opened.
void open_with_index(Program& p, std::string_view table, const std::optional<std::string>& index,
                     const std::string& alias, bool shared, const std::optional<std::string>& folder,
                     const std::source_location& caller) {
  // Only a folder left out falls back to RUTAEMPRESA; an empty one that was passed is used as it
  // is.
  const std::string prefix = folder_with_separator(folder.value_or(p.settings.RUTAEMPRESA));
  const std::string index_name = index.value_or(std::string(table));
  try {
    const std::string table_file = tables::with_extension(prefix + std::string(table), ".DBF");
    Area* area = p.tables.open_table(file_in_folder(table_file), alias, shared);
    // A null area means the table did not open although nothing was thrown, so there is nothing to
    // attach the index to.
    if (area && index_name != kNoIndex)
      area->add_index_file(file_in_folder(tables::with_extension(prefix + index_name, ".CDX")));
  } catch (const tables::TableError& error) {
    report_open_failure(p, error, caller);
  }
}

}  // namespace

void ABRIRDBF1(Program& p, std::string_view table, std::optional<std::string> index,
               std::optional<std::string> alias, std::optional<std::string> sharing,
               std::optional<std::string> folder, Area* area, std::source_location caller) {
  const std::string name = alias.value_or(std::string(table));
  try {
    Area* target = area ? area : p.tables.current();
    // A holder that is also the target is left for the next line, so no area is closed twice.
    if (Area* holder = p.tables.area(name); holder && holder != target) p.tables.close(holder);
    if (target) p.tables.close(target);
  } catch (const tables::TableError& error) {
    report_open_failure(p, error, caller);
    // Without this return the open would go ahead with the old areas possibly still in use.
    return;
  }
  // Any sharing text other than kShared opens the table exclusively.
  open_with_index(p, table, index, name, sharing.value_or(std::string(kShared)) == kShared, folder, caller);
}

void ABRIRDBF3(Program& p, std::string_view table, std::optional<std::string> index,
               std::optional<std::string> alias, const Value& exclusive,
               std::optional<std::string> folder, std::source_location caller) {
  const std::string name = alias.value_or(std::string(table));
  try {
    if (Area* holder = p.tables.area(name)) p.tables.close(holder);
  } catch (const tables::TableError& error) {
    report_open_failure(p, error, caller);
    return;
  }
  open_with_index(p, table, index, name, exclusive.is_none(), folder, caller);
}

}  // namespace dz
