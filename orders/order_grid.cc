/*
 * Defines the grid of order lines, with its columns, edit checks, colour rules and context menu,
 * and supplies the row a new line starts as. A cell edit passes through the column's check to a
 * line-editing rule, which receives the program besides the row, column and value. The order of
 * the columns here, the line_column numbers and the order of values in new_line_row must agree,
 * since cells are reached by position.
 */
#include "orders/order_grid.h"

#include "common/grid_menu.h"
#include "orders/form_actions.h"
#include "orders/line_editing.h"
#include "orders/order_form.h"

namespace dz {

namespace {

using window::Align;
using window::ColumnKind;
using window::GridColumn;

constexpr window::Color kWhite = window::rgb(255, 255, 255);
constexpr window::Color kRed = window::rgb(255, 0, 0);
constexpr window::Color kBlue = window::rgb(0, 0, 255);

// Used as a check before editing, it keeps the user out of a column; code can still set the cells,
// as the line edits do with pending units and totals.
bool refuse(int, int, const Value&) { return false; }

constexpr const char* kWholeMask = "9,999,999,999";
constexpr const char* kQuantityMask = "9,999,999,999.99";
constexpr const char* kPriceMask = "999,999,999.9999";
constexpr const char* kLineMask = "999,999";

// A number column shown through a European mask.
GridColumn masked(const char* header, int width, const char* mask, window::CellCheck before,
                  window::CellCheck after = {}) {
  return {.header = header, .width = width, .alignment = Align::Right,
          .kind = ColumnKind::Masked, .mask = mask, .check_before = std::move(before),
          .check_after = std::move(after)};
}

// Pending units in blue when none are pending, in red otherwise (also when negative).
window::Color pending_colour(const window::Row& row, int) {
  // Column numbers start at 1 but a Row is indexed from 0: Pend.servir, the sixth column, is
  // element 5.
  return row[line_column::kPending - 1].number() == 0 ? kBlue : kRed;
}

// A line marked to be left out at save is red across the row.
window::Color row_background(const window::Row& row, int) {
  return row[line_column::kDrop - 1].number() == kDropLine ? kRed : kWhite;
}

}  // namespace

void define_line_grid(Program& p, window::Form& form) {
  auto& grid = form.add_grid("GR_Vorsal", {10, 190, 830, 250});
  const auto check = [&p](bool (*rule)(Program&, int, int, const Value&)) {
    // The rule is captured by value because the returned check outlives this call; the program is
    // held by reference.
    return [&p, rule](int row, int column, const Value& value) {
      return rule(p, row, column, value);
    };
  };

  const window::CellCheck always = {};  // the editor opens without condition
  // Entries must stand in line_column order. A width of 0 keeps a column out of sight while its
  // cells still hold data, such as the drop mark.
  GridColumn columns[line_column::kCount] = {
      {.header = "Oferta", .width = 50, .alignment = Align::Right, .kind = ColumnKind::Number,
       .check_before = refuse},
      {.header = "Codigo", .width = 90, .check_before = check(VSLDAT_BUSART1)},
      {.header = "Concepto", .width = 250, .check_after = check(VSLDAT_NOMART)},
      masked("Cajas", 60, kWholeMask, always, check(VSLDAT_CAJAS1)),
      masked("Unidad", 90, kQuantityMask, always, check(VSLDAT_CAJAS2)),
      masked("Pend.servir", 90, kQuantityMask, refuse),
      masked("Importe", 90, kPriceMask, always, check(VSLDAT_IMPORTE)),
      masked("Total", 90, kQuantityMask, refuse),
      masked("Coste", 0, kPriceMask, always, check(VSLDAT_COSTE)),
      masked("VslLin", 0, kLineMask, refuse),
      {.header = "Eliminar", .width = 0, .kind = ColumnKind::List, .items = {"No", "Si"},
       .check_before = refuse},
      masked("OfeLin", 0, kLineMask, refuse),
  };
  // Must come before the loop below, which moves the columns into the grid.
  columns[line_column::kPending - 1].font_color = pending_colour;
  for (GridColumn& column : columns) grid.add_column(std::move(column));
  grid.set_background_rule(row_background);

  window::Kit& kit = p.kit;
  grid.add_menu_item("A\xF1" "adir linea", [&p] { add_order_line(p); });
  grid.add_menu_item("Eliminar linea", [&p] { VSLDAT_LINELIMINAR(p); });
  grid.add_menu_separator();
  grid.add_menu_item("Copiar registro",
                     [&kit] { MENU_GRID(kit, kOrderForm, "GR_Vorsal", "CopiarRegistro"); });
  grid.add_menu_item("Copiar tabla",
                     [&kit] { MENU_GRID(kit, kOrderForm, "GR_Vorsal", "CopiarTabla"); });
}

window::Row new_line_row() {
  // The code "+" marks a free line; on the last row it also makes the article look-up open at the
  // code of the line above.
  return {Value(0), Value("+"), Value(""), Value(0), Value(0),       Value(0),
          Value(0), Value(0),   Value(0),  Value(0), Value(kKeepLine), Value(0)};
}

}  // namespace dz
