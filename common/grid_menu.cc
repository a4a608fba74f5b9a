#include "common/grid_menu.h"

#include <algorithm>

#include "common/grid_sort.h"
#include "common/row_text.h"
#include "common/wait_window.h"
#include "platform/base/text.h"

namespace dz {

namespace {

bool has_option(const std::vector<std::string>& options, std::string_view word) {
  return std::any_of(options.begin(), options.end(), [&](const std::string& option) {
    const std::string u = upper(option);
    return starts_with(u, word) || starts_with(u, "TODO");
  });
}

// A new menu each time, replacing the items of an earlier one.
void build_menu(window::Kit& kit, window::Grid& grid, const std::vector<std::string>& options) {
  grid.clear_context_menu();
  const std::string window = grid.form().name();
  const std::string name = grid.name();
  const auto item = [&](const char* caption, const char* action) {
    grid.add_menu_item(caption, [&kit, window, name, action] { MENU_GRID(kit, window, name, action); });
  };
  bool edits = false;
  if (has_option(options, "DUPLICAR")) {
    item("Duplicar", "Duplicar");
    edits = true;
  }
  if (has_option(options, "ELIMINAR")) {
    item("Eliminar", "Eliminar");
    edits = true;
  }
  if (edits) grid.add_menu_separator();
  if (has_option(options, "COPREGPP")) item("Copiar registro", "CopiarRegistro");
  if (has_option(options, "COPTABPP")) item("Copiar tabla", "CopiarTabla");
}

void select_last(window::Grid& grid) {
  grid.set_value(grid.row_count());
  grid.refresh();
}

void copy_table(window::Kit& kit, const window::Grid& grid) {
  PONERESPERA(kit, "Copiando tabla al portapapeles");
  std::string text;
  for (int row = 1; row <= grid.row_count(); ++row) {
    kit.process_pending();
    text += TEXTOARRAY(grid_row(grid, row)) + "\r\n";
  }
  kit.set_clipboard_text(text);
  QUITARESPERA(kit);
}

bool sortable(const Value& cell) { return cell.is_text() || cell.is_number() || cell.is_date(); }

void sort_by(window::Kit& kit, window::Grid& grid, int column) {
  const auto cell = static_cast<size_t>(column - 1);
  if (column < 1 || column > grid.column_count() || !sortable(grid.item(grid.value())[cell])) {
    kit.msg_stop("Esta columna no se puede ordenar", "Stop");
    return;
  }
  // By the kind of the column's first cell: dates by their day number, as
  // they would go by yyyymmdd (the empty date, day 0, first), other numbers
  // by value, texts upper-cased in the collation.
  const Value::Kind kind = grid.cell(1, column).kind();
  if (kind == Value::Kind::Date)
    return sort_grid_rows_by_number(kit, grid, column, [&grid, column](int row) { return double(grid.cell(row, column).date().jdn()); });
  if (kind != Value::Kind::Text)
    return sort_grid_rows_by_number(kit, grid, column, [&grid, column](int row) { return grid.cell(row, column).number(); });
  sort_grid_rows(
      kit, grid, column, [&grid, column](int row) { return upper(grid.cell(row, column).text()); },
      [](std::string_view a, std::string_view b) { return collate(a, b); });
}

}  // namespace

void MENU_GRID(window::Kit& kit, std::string_view window, std::string_view grid_name,
               std::string_view action, int column, const std::vector<std::string>& options) {
  const std::string what = upper(action);
  // This test comes before the form and the control are fetched by name.
  if (!kit.exists(window, grid_name)) return;
  window::Control& control = kit.form(window).control(grid_name);
  // The cast below is valid only for a control of this kind.
  if (control.kind() != window::ControlKind::Grid) return;
  auto& grid = static_cast<window::Grid&>(control);

  // Handled before the row checks, so a menu can be built on a grid that is still empty.
  if (starts_with(what, "MENU")) return build_menu(kit, grid, options);

  if (grid.row_count() == 0) return kit.msg_stop("La tabla no tiene regitros", "Stop");
  if (grid.value() == 0) return kit.msg_stop("No se ha seleccionado ningun registro", "Stop");

  if (starts_with(what, "NUEVO")) {
    // The literal is split because a hexadecimal escape takes in all hex digits that follow it,
    // and the "ad" of the next letters would become part of the character.
    if (!kit.msg_yes_no("Desea a\xF1" "adir un registro en blanco")) return;
    grid.add_row(window::Row(static_cast<size_t>(grid.column_count())));
    select_last(grid);
  } else if (starts_with(what, "DUPLICAR")) {
    if (!kit.msg_yes_no("Desea duplicar el registro activo")) return;
    grid.add_row(grid.item(grid.value()));
    // The added row is the last one, so selecting the row count selects the copy.
    select_last(grid);
  } else if (starts_with(what, "ELIMINAR")) {
    if (!kit.msg_yes_no("Desea eliminar el registro activo")) return;
    grid.delete_row(grid.value());
    grid.refresh();
  } else if (starts_with(what, "COPIARREGISTRO")) {
    if (!kit.msg_yes_no("Desea copiar el registro activo al portapapeles")) return;
    kit.set_clipboard_text(TEXTOARRAY(grid_row(grid, grid.value())));
  } else if (starts_with(what, "COPIARTABLA")) {
    if (!kit.msg_yes_no("Desea copiar la tabla al portapapeles")) return;
    copy_table(kit, grid);
  } else if (starts_with(what, "ORDENAR")) {
    sort_by(kit, grid, column);
  }
}

}  // namespace dz
