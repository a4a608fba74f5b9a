/*
 * Both searches walk the grid row by row and let the window handle its messages in between, so the
 * form and the row count are checked again after each pause, before a cell is read.
 */
#include "common/grid_locate.h"

#include "platform/base/text.h"

namespace dz {

namespace {

std::string upper_cell(const window::Grid& list, int row, int column) {
  return upper(list.cell(row, column).text());
}

}  // namespace

void search_grid_rows(window::Kit& kit, window::Grid& list, int column, const std::string& text) {
  if (rtrim(text).empty()) return;
  const std::string wanted = upper(text);
  const window::Form& form = list.form();
  // A single character starts a new search from the top; longer text continues from the selection.
  const int start = text.size() == 1 || list.value() == 0 ? 1 : list.value();
  for (int row = start; row <= list.row_count(); ++row) {
    kit.process_pending();
    if (form.released()) return;
    if (row > list.row_count()) break;  // rows removed meanwhile
    // Taking the first row at or after the text finds the nearest match only when the column is in
    // collation order.
    if (collate(upper_cell(list, row, column), wanted) >= 0) {
      list.set_value(row);
      break;
    }
  }
  list.refresh();
}

void locate_grid_row(window::Kit& kit, window::Grid& list, int column, const std::string& text) {
  if (rtrim(text).empty()) return;
  const std::string wanted = upper(text);
  const window::Form& form = list.form();
  const int rows = list.row_count();
  const int start = list.value();
  // Every row once, beginning after the start and ending with it.
  for (int step = 1; step <= rows; ++step) {
    // With 5 rows and row 3 selected this visits 4, 5, 1, 2, 3; with none selected it starts at 1.
    const int row = (start + step - 1) % rows + 1;
    kit.process_pending();
    if (form.released()) return;
    if (row > list.row_count()) break;  // rows removed meanwhile
    if (upper_cell(list, row, column).find(wanted) != std::string::npos) {
      list.set_value(row);
      list.refresh();
      return;
    }
  }
  kit.msg_stop("No se ha localizado ningun registro", "Stop");
}

}  // namespace dz
