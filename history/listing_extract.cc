#include "history/listing_extract.h"

#include <string>

#include "common/table_files.h"
#include "common/table_opening.h"
#include "data/fin.h"
#include "history/listing_dialog.h"
#include "history/listing_printout.h"
#include "history/stored_date.h"
#include "platform/tables/os_file.h"
#include "platform/tables/session.h"

namespace dz {

namespace {

// Another workstation holds the extract: its listing goes on, this one
// ends here rather than failing.
void say_listing_in_use(Program& p) {
  p.kit.msg_exclamation("El listado esta siendo utilizado por otro usuario", "Informacion");
}

// Removes a file of the extract; false when it is still there because
// another workstation holds it.
bool erased(Program& p, const std::string& path) {
  const std::string file = file_in_folder(path);
  return !tables::file_exists(file) || p.tables.erase_file(file);
}

}  // namespace

void VSLLISI(Program& p) {
  const data::TableDef& fin = data::fin_table();
  const data::IndexTag& by_date = fin.tags.front();
  // The extract is made where the table opening finds it: the data folder,
  // which is the folder the program was started in.
  const std::string folder = folder_with_separator(p.settings.RUTAEMPRESA);
  const std::string table_file = folder + fin.table_file;
  const std::string index_file = folder + fin.index_file;
  window::Form& dialog = p.kit.form(kListingDialog);

  if (tables::file_exists(file_in_folder(table_file))) {
    if (tables::Area* open = p.tables.area(fin.name)) p.tables.close(open);
    if (!erased(p, table_file) || !erased(p, index_file)) return say_listing_in_use(p);
  }

  tables::Area* lines = ABRIRDBF(p, "DAZAZUD");
  if (!lines) return;
  // The dates are read afresh for every line tested.
  const window::DatePicker& from = dialog.date("D_Fec1");
  const window::DatePicker& to = dialog.date("D_Fec2");
  const size_t date_field = lines->field_or_throw("FVSL");
  StoredDateReader dates;
  const bool copied = p.tables.copy_to(*lines, table_file, [&](const tables::Area& line) {
    const Date date = dates.read(line, date_field);
    return date >= from.value() && date <= to.value();
  });
  if (!copied) return say_listing_in_use(p);

  tables::Area* extract = ABRIRDBF(p, fin.name, {.index = std::string(kNoIndex)});
  if (!extract) return;
  if (!extract->index_on(by_date.expression, index_file, by_date.name)) {
    p.tables.close(extract);
    return say_listing_in_use(p);
  }
  extract->go_top();
  if (extract->eof()) {
    p.kit.msg_exclamation("No hay datos en las fechas introducidas", "Informacion");
    p.tables.close(extract);
    return;
  }
  VSLLISIF(p);
}

}  // namespace dz
