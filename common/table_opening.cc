/*
 * Opens a table under its alias, or keeps the work area that already holds it. The arguments are
 * first settled into one Wanted, which every later step reads. An open area that does not fit is
 * closed, and the order noted at that moment is passed to the opening loop. There a sharing
 * refusal leads to the retry question, while a TableError is reported and ends the call with
 * nullptr.
 */
#include "common/table_opening.h"

#include "common/routine_name.h"
#include "common/table_files.h"
#include "platform/base/text.h"
#include "platform/tables/table_error.h"

namespace dz {
namespace {

using tables::Area;
using tables::Session;
using tables::TableError;

// The arguments of one call, with their defaults and the folder in front.
struct Wanted {
  std::string alias;       // DAZAZUD
  bool shared = true;
  bool with_index = true;
  std::string folder;      // with its final "/", or ""
  std::string table_path;  // folder and name
  std::string index_path;  // folder and index name, or "SIN_INDICE"
  int order = -1;
};

// "clientes.dbf" in folder "/data" gives alias "CLIENTES" and "/data/CLIENTES" as both table and
// index path. An index or alias the caller gives keeps its letter case.
Wanted wanted(const Program& p, std::string_view table, const OpenRequest& request) {
  std::string name = upper(rtrim(table));
  // Blanks are trimmed and letters raised first, so "clientes.dbf  " loses its ending too.
  if (name.ends_with(".DBF")) name.resize(name.size() - 4);
  const std::string index = request.index.value_or(name);
  Wanted w;
  w.alias = request.alias.value_or(name);
  w.shared = request.sharing.value_or(std::string(kShared)) == kShared;
  w.with_index = index != kNoIndex;
  // An explicit "" is a value, so it does not fall back to RUTAEMPRESA.
  w.folder = folder_with_separator(request.folder.value_or(p.settings.RUTAEMPRESA));
  w.table_path = w.folder + name;
  // Without an index this text is only shown in the retry question, so it takes no folder.
  w.index_path = w.with_index ? w.folder + index : index;
  w.order = request.order;
  return w;
}

// Whether the open area may stay as it is; closes it when not, noting the
// order it had when it is closed for another file or sharing mode.
bool keep_open(Session& tables, Area* area, const Wanted& w, int& remembered_order) {
  // Selected before the checks, so an area that is kept is already the current one.
  tables.select(area);
  if (!opened_from(*area, w.table_path) || area->shared() != w.shared) {
    // Must be read before the close, while the area still exists.
    remembered_order = area->order();
    tables.close(area);
    return false;
  }
  // A table wanted without index must stand in its natural order. One wanted with an index does
  // not match at order 0, since current_order_from then answers false.
  const bool same_index = w.with_index ? current_order_from(*area, w.index_path) : area->order() == 0;
  // The order is not noted here: its number belongs to a different index, so the reopened table
  // starts at its default order.
  if (!same_index) tables.close(area);
  return same_index;
}

// A negative order, the default of a request, leaves the current one alone.
void make_current(Area& area, int order) {
  if (order >= 0 && order != area.order()) area.set_order(order);
}

// The retry question after a refused attempt: twelve lines.
std::string question(const Session& tables, const Wanted& w, int table_code, int index_code,
                     const std::source_location& caller) {
  // Code 32 shows as "32-Sharing violation"; a code without a name ends at the dash.
  auto code = [](int c) { return std::to_string(c) + "-" + ERROR_NOMBRE(c); };
  // The last text is split after \xBF because "D" and "e" are hexadecimal digits and would be read
  // as part of the escape.
  const std::string lines[] = {
      "Fichero: " + w.table_path,
      "Indice: " + w.index_path,
      "Alias: " + w.alias,
      std::string("Compartido: ") + (w.shared ? "Si" : "No"),
      "Ruta: " + w.folder,
      "Error DOS: " + std::to_string(tables.last_os_error()),
      "Error DBF: " + code(table_code),
      "Error CDX: " + code(index_code),
      "Llamado por: " + std::to_string(caller.line()) + "-" + routine_name(caller),
      "",
      "El fichero esta siento usado",
      "\xBF" "Desea seguir intentando abrirlo?",
  };
  std::string text = lines[0];
  for (size_t i = 1; i < std::size(lines); ++i) text += "\r\n" + lines[i];
  return text;
}

// Opens table and index file until both open or the user gives up.
Area* open_until_given_up(Program& p, const Wanted& w, int remembered_order, const std::source_location& caller) {
  Session& tables = p.tables;
  for (;;) {
    // Each attempt starts with no area selected, which is also how things stand when the user
    // gives up.
    tables.select(nullptr);
    // Reset on each round, so the question tells of the latest attempt only.
    int table_code = 0, index_code = 0;
    Area* area = nullptr;
    try {
      area = tables.open_table(file_in_folder(w.table_path + ".DBF"), w.alias, w.shared);
      if (tables.net_error()) table_code = tables.last_os_error();
      if (area && w.with_index) {
        // A false answer is handled as a refusal that can be retried: the table is closed again,
        // since table and index must open together.
        if (!area->add_index_file(file_in_folder(tables::with_extension(w.index_path, ".CDX")))) {
          index_code = tables.last_os_error();
          tables.close(area);  // the alias is free for the next attempt
          area = nullptr;
        } else if (remembered_order > 0 && remembered_order <= area->order_count()) {
          // The bound matters because the file now opened may hold fewer orders: a remembered 3 is
          // dropped when there are 2.
          area->set_order(remembered_order);
        }
      }
      if (area) {
        // Comes after the remembered order, so an order asked for by the caller wins.
        make_current(*area, w.order);
        return area;
      }
    } catch (const TableError& error) {
      // The index can fail after the table has opened; closing here keeps a half-opened table from
      // staying behind.
      if (area) {
        try {
          tables.close(area);
        } catch (const TableError&) {
          // the first failure is the one to report
        }
      }
      report_open_failure(p, error, caller);
      return nullptr;
    }
    // Any answer but Yes ends the loop with nothing open.
    if (!p.kit.ask(question(tables, w, table_code, index_code, caller), "error", window::BoxIcon::Question))
      return nullptr;
  }
}

}  // namespace

Area* ABRIRDBF(Program& p, std::string_view table, const OpenRequest& request, std::source_location caller) {
  const Wanted w = wanted(p, table, request);
  // Stays 0, meaning nothing to restore, unless keep_open closes an area for another file or
  // sharing mode.
  int remembered_order = 0;
  try {
    Area* area = p.tables.area(w.alias);
    if (area && keep_open(p.tables, area, w, remembered_order)) {
      make_current(*area, w.order);
      return area;
    }
  } catch (const TableError& error) {
    report_open_failure(p, error, caller);
    return nullptr;
  }
  return open_until_given_up(p, w, remembered_order, caller);
}

Area* ABRIRDBF(Program& p, std::string_view table, int order, std::source_location caller) {
  // The caller is passed on, so messages name the routine that asked and not this overload.
  return ABRIRDBF(p, table, OpenRequest{.order = order}, caller);
}

std::string ERROR_NOMBRE(int code) {
  switch (code) {
    case 0: return "Successful";
    case 2: return "File not found";
    case 3: return "Path not found";
    case 4: return "Too many files open";
    case 5: return "Access denied";
    case 6: return "Invalid handle";
    case 8: return "Insufficient memory";
    case 15: return "Invalid drive specified";
    case 19: return "Attempted to write to a write-protected disk";
    case 21: return "Drive not ready";
    case 23: return "Data CRC error";
    case 29: return "Write fault";
    case 30: return "Read fault";
    case 32: return "Sharing violation";
    case 33: return "Lock Violation";
    default: return "";
  }
}

}  // namespace dz
