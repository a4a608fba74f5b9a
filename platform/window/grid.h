// A grid: columns with a display kind, rows of cells, one selected row,
// colour rules and in-place editing with checks before and after.
//
// A cell holds the text its column makes of a value; reading a cell parses
// the text back by the column kind, so a number comes back rounded to the
// column's decimals. Rows are numbered from 1, columns from 1 in the order
// of definition (dragging headers changes only the order shown).
//
// Editing. begin_edit runs the column's check-before (row, column, current
// value); false refuses the editor. commit_edit of a typed value runs the
// check-after with it while the cell still holds the old one, also when it
// equals what the cell shows; on true the row is read again (cells the
// check changed are kept) and the new value is stored in the edited cell.
// Enter walks the selected row's columns with walk_start / walk_commit /
// walk_pass / walk_escape: from the first column (or, on the row where
// Escape ended the previous walk, from that column) to the last, passing
// over columns whose check-before refuses; hidden columns are reached too.
// Enter in an editor where nothing was typed (walk_pass) runs no check and
// stores nothing, so walking a row leaves its values alone. Escape closes
// the editor without storing and ends the walk.
// A disabled grid takes no edits and opens no context menu.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/window/cell_table.h"
#include "platform/window/control.h"
#include "platform/window/numeric_mask.h"

namespace dz::window {

using Row = std::vector<Value>;
// (row values, row number) -> colour
using ColorRule = std::function<Color(const Row&, int row)>;
using CellCheck = std::function<bool(int row, int column, const Value& value)>;

enum class ColumnKind {
  Number,  // number without mask: right-aligned in 10 characters
  Masked,  // number through a NumericMask
  Text,
  Date,    // dd-mm-yyyy
  List,    // value = position in the items, shows the item's text (empty for 0)
};

struct GridColumn {
  std::string header{};
  int width = 100;  // 0: not shown
  Align alignment = Align::Left;
  ColumnKind kind = ColumnKind::Text;
  std::string mask{};                // Masked: European form
  std::vector<std::string> items{};  // List
  CellCheck check_before{};          // absent: the editor opens
  CellCheck check_after{};           // absent: the value is stored
  ColorRule font_color{};            // absent: the grid's text colour
  Handler on_header_click{};

  std::string text_of(const Value& value) const;
  Value value_of(std::string_view text) const;
};

class Grid : public Control {
 public:
  Grid(Form& form, std::string name, const Rect& place);

  // Columns are added while the grid is defined.
  void add_column(GridColumn column);
  int column_count() const { return static_cast<int>(columns_.size()); }
  const GridColumn& column(int column) const;
  // Column numbers in the order shown; dragging a header moves one.
  const std::vector<int>& shown_order() const { return shown_order_; }
  void move_shown_column(int from_position, int to_position);  // 0-based positions

  void set_background_rule(ColorRule rule) { background_rule_ = std::move(rule); }
  bool editable() const { return editable_; }
  void set_editable(bool on) { editable_ = on; }

  // Rows.
  int row_count() const { return static_cast<int>(stored_at_.size()); }
  // Room for `count` rows in all, so that adding up to them moves no row.
  void reserve_rows(int count);
  void add_row(Row values);  // at the end
  void set_row(int row, Row values);
  void delete_row(int row);
  void delete_all_rows();
  // Puts the rows in a new order, their cells as they are: row `order[i]`
  // becomes row i + 1. `order` holds every row number once. Colour rules
  // run again; the selection is cleared.
  void reorder_rows(const std::vector<int>& order);
  Row item(int row) const;  // the row's values read back from its cells
  Value cell(int row, int column) const;
  const std::string& cell_text(int row, int column) const;
  void set_cell(int row, int column, const Value& value);

  // Selected row, 0 for none (the grid's value). Selecting runs the change
  // handler when the row differs.
  int value() const { return selected_; }
  void set_value(int row);

  // Colours of a cell after the rules: background of the row, text colour
  // of the cell (none: the grid's default).
  std::optional<Color> row_background(int row) const;
  std::optional<Color> cell_font_color(int row, int column) const;

  Value get(std::string_view property, int index = 0) const override;
  Value generic_value() const override { return Value(selected_); }
  void set_generic_value(const Value& value) override {
    set_value(static_cast<int>(value.number()));
  }

  // Editing, driven by the backend (see the header comment).
  bool begin_edit(int row, int column);
  bool commit_edit(int row, int column, const Value& value);
  int walk_start();                       // column to edit, 0 when none
  int walk_commit(const Value& value);    // next column, 0 at the end
  int walk_pass();                        // nothing typed: next column, 0 at the end
  void walk_escape();
  int walk_row() const { return walk_row_; }

  void run_header_click(int column);

 private:
  // A row's colours after the rules.
  struct RowColors {
    std::optional<Color> background;
    std::vector<std::optional<Color>> font_colors;  // one per column, or none without rules
  };
  void check_row(int row) const;
  std::string text_of(int column, const Value& value) const;
  Value value_of(int column, std::string_view text) const;
  void check_column(int column) const;
  int stored(int row) const { return stored_at_[size_t(row - 1)]; }
  void fill_row(int stored_row, Row values);  // the row's cells made of its values
  std::string& text_at(int row, int column) const;  // made on first need
  void apply_colors(int row);
  int next_walk_column(int from);

  std::vector<GridColumn> columns_;
  std::vector<NumericMask> masks_;  // one per column, made once
  std::vector<int> shown_order_;
  // The text of each cell. Formatting costs, and most cells of a long list
  // are never looked at: a cell of a column that shows a number, a list
  // entry or a date keeps its number (a date its day number) in
  // `unformatted_` until first read (shown, copied, sorted on), and only
  // then is its text made.
  mutable CellTable<std::string> texts_;
  mutable CellTable<std::optional<double>> unformatted_;
  std::vector<int> unformatted_cell_;  // per column: its cell in unformatted_, -1 for a text column
  std::vector<RowColors> colors_;      // one per stored row
  // Where each row's cells and colours are stored (the stored rows counted
  // from 1): rows keep the place they were added at, and a new order of the
  // rows moves only these.
  std::vector<int> stored_at_;
  ColorRule background_rule_;
  bool editable_ = true;
  int selected_ = 0;
  int walk_row_ = 0;
  int walk_column_ = 0;
  int resume_row_ = 0;
  int resume_column_ = 0;
};

}  // namespace dz::window
