#include "common/row_text.h"

#include "common/number_format.h"
#include "platform/base/text.h"

namespace dz {

namespace {

// Decimal digits a plain number's cell shows after its ".".
int shown_decimals(const std::string& text) {
  // "12.50" has its point at 2 and 5 characters, so 5 - 2 - 1 gives 2 decimals.
  const size_t point = text.find('.');
  return point == std::string::npos ? 0 : static_cast<int>(text.size() - point - 1);
}

std::string cell_text(const RowCell& cell) {
  const Value& v = cell.value;
  switch (v.kind()) {
    case Value::Kind::Text: return v.text();
    case Value::Kind::Number:
      if (cell.list_position) return pad_left(plain_text(v.number(), 0), 10);
      return plain_text(v.number(), cell.decimals);
    case Value::Kind::Date: return v.date().dd_mm_yyyy();
    case Value::Kind::Logical: return v.logical() ? "Si" : "No";
    case Value::Kind::None: return "";
  }
  return "";
}

RowCell grid_cell(const window::Grid& grid, int row, int c) {
  const window::GridColumn& column = grid.column(c);
  RowCell cell{grid.cell(row, c)};
  switch (column.kind) {
    case window::ColumnKind::Number: cell.decimals = shown_decimals(grid.cell_text(row, c)); break;
    case window::ColumnKind::Masked: cell.decimals = window::NumericMask(column.mask).decimals(); break;
    case window::ColumnKind::List: cell.list_position = true; break;
    case window::ColumnKind::Text:
    case window::ColumnKind::Date: break;
  }
  return cell;
}

}  // namespace

RowCells grid_row(const window::Grid& grid, int row) {
  RowCells cells;
  cells.reserve(static_cast<size_t>(grid.column_count()));
  for (int c = 1; c <= grid.column_count(); ++c) cells.push_back(grid_cell(grid, row, c));
  return cells;
}

std::string row_cell_text(const window::Grid& grid, int row, int column) {
  // A text column's cell is the text it shows: nothing to read back.
  if (grid.column(column).kind == window::ColumnKind::Text) return grid.cell_text(row, column);
  return cell_text(grid_cell(grid, row, column));
}

std::string TEXTOARRAY(const RowCells& row) {
  std::string text;
  for (size_t i = 0; i < row.size(); ++i) {
    // An empty cell keeps its place: "A", nothing, "B" gives two tabs in a row.
    if (i > 0) text += '\t';
    text += cell_text(row[i]);
  }
  return text;
}

}  // namespace dz
