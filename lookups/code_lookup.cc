#include "lookups/code_lookup.h"

#include <string>

#include "common/grid_locate.h"
#include "common/grid_menu.h"
#include "common/lookup_window.h"
#include "common/pick.h"
#include "common/table_opening.h"
#include "common/table_walk.h"
#include "lookups/code_names.h"

namespace dz {

namespace {

constexpr std::string_view kWindow = "WinBRcod1";
constexpr std::string_view kList = "GR_Codigos";
constexpr std::string_view kGroupBox = "T_Grupo";

constexpr int kByName = 2;
// Grid columns count from 1; these numbers must match the order in add_columns and in the rows
// BR_COD1_LLENAR adds.
constexpr int kCodeColumn = 1;
constexpr int kNameColumn = 2;

void add_columns(Program& p, window::Grid& list, const std::string& title) {
  using window::Align;
  using window::ColumnKind;
  // Each header gets its own handler, which keeps the column by value for the later click.
  const auto sort_by = [&p](int column) {
    return [&p, column] { MENU_GRID(p.kit, kWindow, kList, "ORDENAR", column); };
  };
  list.add_column({.header = "Cod",
                   .width = 70,
                   .alignment = Align::Right,
                   .kind = ColumnKind::Number,
                   .on_header_click = sort_by(kCodeColumn)});
  list.add_column({.header = title, .width = 200, .on_header_click = sort_by(kNameColumn)});
  list.add_column({.header = "Telefono", .width = 100, .on_header_click = sort_by(3)});
}

}  // namespace

void BR_COD1(Program& p, std::string_view keyword, double current_code,
             std::string_view caller_form, std::string_view key_control,
             std::string_view text_control) {
  if (p.kit.exists(kWindow)) return;  // reached again while the list is filled
  const CodeGroup group = CODE_GROUP(keyword);

  window::Form& form = define_lookup_window(p.kit, kWindow, group.title, 420, 400, "AZULCLARO");

  window::NumericBox& group_box = form.add_numeric(std::string(kGroupBox), {10, 10, 50, 24});
  group_box.set_alignment(window::Align::Right);
  // The box only carries the group's number and shares the list's corner of the window, so it
  // stays invisible.
  group_box.set_visible(false);
  // Must be set before BR_COD1_LLENAR runs, which gets the group from here and not as a parameter.
  group_box.set_value(group.number);

  window::Grid& list = form.add_grid(std::string(kList), {10, 10, 400, 310});
  list.set_editable(false);
  add_columns(p, list, group.title);
  list.on_double_click([&p, caller = std::string(caller_form), key = std::string(key_control),
                        text = std::string(text_control)] {
    BR_COD1_TERMINAR(p, caller, key, text);
  });
  MENU_GRID(p.kit, kWindow, kList, "MENU", 0, {"COPREGPP", "COPTABPP"});

  add_locate_button(form, p.settings, {10, 330, 90, 25}, "Localizar", [&p] { BR_COD1_LOCALIZAR(p); });
  window::TextBox& search = add_search_box(form, {110, 330, 250, 24}, [&p] { BR_COD1_BUSCAR(p); });

  // When the table cannot be opened the list stays empty and the window is shown all the same.
  BR_COD1_LLENAR(p, current_code);
  show_lookup_window(p.kit, form, search);
}

void BR_COD1_LLENAR(Program& p, double current_code) {
  window::Form& form = p.kit.form(kWindow);
  const long group = form.numeric(kGroupBox).value();
  window::Grid& list = form.grid(kList);
  tables::Area* codes = ABRIRDBF(p, "CODIGOS", kByName);
  if (!codes) return;
  list.delete_all_rows();
  int current_row = 0;
  for (codes->go_top(); !codes->eof(); codes->skip()) {
    codes = process_pending_keeping_place(p, codes, "CODIGOS", kByName);
    if (!codes) return;
    if (codes->number("GRUPO") != group) continue;
    list.add_row({Value(codes->number("COD")), Value(codes->text("NOMCOD")),
                  Value(codes->text("TEL1"))});
    if (codes->number("COD") == current_code) current_row = list.row_count();
  }
  list.set_value(current_row != 0 ? current_row : list.row_count());
}

void BR_COD1_BUSCAR(Program& p) {
  window::Form& form = p.kit.form(kWindow);
  search_grid_rows(p.kit, form.grid(kList), kNameColumn, search_text(form));
}

void BR_COD1_LOCALIZAR(Program& p) {
  window::Form& form = p.kit.form(kWindow);
  // Like the search box, this goes by the name column, never by code or telephone.
  locate_grid_row(p.kit, form.grid(kList), kNameColumn, search_text(form));
}

void BR_COD1_TERMINAR(Program& p, std::string_view caller_form, std::string_view key_control,
                      std::string_view text_control) {
  window::Form& form = p.kit.form(kWindow);
  const window::Grid& list = form.grid(kList);
  const int row = list.value();
  // Row 0 means nothing is selected and has no cells to read, so 0 and an empty name are written
  // instead.
  const double code = row == 0 ? 0 : list.cell(row, kCodeColumn).number();
  const std::string name = row == 0 ? "" : list.cell(row, kNameColumn).text();
  write_pick(p.kit, caller_form, key_control, Value(code));
  // Unlike the key control, the text control may be missing from the caller's form.
  write_optional_pick(p.kit, caller_form, text_control, Value(name));
  form.release();
}

}  // namespace dz
