#include "platform/window/grid.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "platform/base/number_text.h"
#include "platform/base/text.h"
#include "platform/window/kit.h"
#include "platform/window/property_names.h"

namespace dz::window {

namespace {

std::string plain_number(double n) {
  if (std::fabs(n - std::round(n)) < 1e-9) return std::to_string(std::llround(n));
  std::string text = plain_text(n, 4);
  while (text.back() == '0') text.pop_back();
  if (text.back() == '.') text.pop_back();
  return text;
}

// Accepts exactly ten characters with dashes at offsets 2 and 5, so "05-03-2024" gives day 5,
// month 3, year 2024. Any other shape gives a default Date.
Date date_from_dd_mm_yyyy(std::string_view text) {
  if (text.size() != 10 || text[2] != '-' || text[5] != '-') return Date();
  // Returns -1 at the first character that is not a digit; digits alone never give a negative
  // number, so the caller can test for it.
  const auto number = [&](size_t at, size_t length) {
    int n = 0;
    for (size_t i = at; i < at + length; ++i) {
      if (text[i] < '0' || text[i] > '9') return -1;
      n = n * 10 + (text[i] - '0');
    }
    return n;
  };
  const int day = number(0, 2), month = number(3, 2), year = number(6, 4);
  if (day < 0 || month < 0 || year < 0) return Date();
  return Date::from_ymd(year, month, day);
}

// The text and value rules of a column; `mask` is the column's mask made
// once by the grid.
std::string text_in(const GridColumn& column, const NumericMask& mask, const Value& value) {
  if (value.is_none()) return "";
  const auto& items = column.items;
  switch (column.kind) {
    case ColumnKind::Number: return pad_left(plain_number(value.number()), 10);
    case ColumnKind::Masked: return mask.format(value.number());
    case ColumnKind::Text: return value.text();
    case ColumnKind::Date: return value.date().dd_mm_yyyy();
    case ColumnKind::List: {
      const double position = value.number();
      // The test must precede the cast to size_t, which is undefined for a negative position. With
      // three items, 2 shows items[1], while 0 and 4 show nothing.
      if (position < 1 || position > static_cast<double>(items.size())) return "";
      return items[static_cast<size_t>(position) - 1];
    }
  }
  return "";
}

Value value_in(const GridColumn& column, const NumericMask& mask, std::string_view text) {
  const auto& items = column.items;
  switch (column.kind) {
    case ColumnKind::Number: return Value(number_at_start(alltrim(text)));
    case ColumnKind::Masked: return Value(mask.parse(text));
    case ColumnKind::Text: return Value(text);
    case ColumnKind::Date: return Value(date_from_dd_mm_yyyy(text));
    case ColumnKind::List:
      if (text.empty()) return Value(0);
      for (size_t i = 0; i < items.size(); ++i)
        if (items[i] == text) return Value(static_cast<int>(i + 1));
      return Value(0);
  }
  return Value();
}

}  // namespace

// Builds a mask on each call; the grid's own text_of uses the one stored in masks_ instead, which
// spares that work for every cell.
std::string GridColumn::text_of(const Value& value) const {
  return text_in(*this, NumericMask(mask), value);
}

Value GridColumn::value_of(std::string_view text) const {
  return value_in(*this, NumericMask(mask), text);
}

// Does not check the column, nor does value_of below; callers must have checked it or be looping
// over columns_.
std::string Grid::text_of(int column, const Value& value) const {
  return text_in(columns_[column - 1], masks_[column - 1], value);
}

Value Grid::value_of(int column, std::string_view text) const {
  return value_in(columns_[column - 1], masks_[column - 1], text);
}

Grid::Grid(Form& form, std::string name, const Rect& place)
    : Control(form, std::move(name), ControlKind::Grid, place) {}

void Grid::check_row(int row) const {
  if (row < 1 || row > row_count())
    throw KitError("Grid " + name() + " of window " + form().name() + " has no row " +
                   std::to_string(row));
}

void Grid::check_column(int column) const {
  if (column < 1 || column > column_count())
    throw KitError("Grid " + name() + " of window " + form().name() + " has no column " +
                   std::to_string(column));
}

void Grid::add_column(GridColumn column) {
  masks_.emplace_back(column.mask);
  columns_.push_back(std::move(column));
  shown_order_.push_back(column_count());
  texts_.add_cell_to_rows(row_count());
  unformatted_cell_.push_back(-1);
  if (columns_.back().kind != ColumnKind::Text) {
    unformatted_cell_.back() = static_cast<int>(unformatted_.width());
    unformatted_.add_cell_to_rows(row_count());
  }
  for (RowColors& row : colors_)
    if (!row.font_colors.empty()) row.font_colors.emplace_back();
  notify(Property::Columns);
}

const GridColumn& Grid::column(int column) const {
  check_column(column);
  return columns_[column - 1];
}

void Grid::move_shown_column(int from_position, int to_position) {
  const int count = column_count();
  if (from_position < 0 || from_position >= count || to_position < 0 || to_position >= count)
    return;
  const int moved = shown_order_[from_position];
  shown_order_.erase(shown_order_.begin() + from_position);
  // The target counts positions after the removal, so it is where the column ends up: in order 1 2
  // 3 4, moving 0 to 2 gives 2 3 1 4.
  shown_order_.insert(shown_order_.begin() + to_position, moved);
  notify(Property::Columns);
}

void Grid::fill_row(int stored_row, Row values) {
  values.resize(columns_.size());  // a missing value shows as no value
  for (size_t c = 0; c < columns_.size(); ++c) {
    std::string& text = texts_.at(stored_row, c);
    Value& value = values[c];
    const int unformatted = unformatted_cell_[c];
    if (unformatted < 0) {
      text = std::move(value).text();
      continue;
    }
    std::optional<double>& number = unformatted_.at(stored_row, size_t(unformatted));
    number.reset();
    text.clear();  // what no value shows
    if (value.is_none()) continue;
    number = columns_[c].kind == ColumnKind::Date ? value.date().jdn() : value.number();
  }
}

std::string& Grid::text_at(int row, int column) const {
  std::string& text = texts_.at(stored(row), size_t(column - 1));
  const int unformatted = unformatted_cell_[size_t(column - 1)];
  if (unformatted < 0) return text;
  std::optional<double>& number = unformatted_.at(stored(row), size_t(unformatted));
  if (number) {
    const bool date = columns_[size_t(column - 1)].kind == ColumnKind::Date;
    text = text_of(column, date ? Value(Date::from_jdn(static_cast<int32_t>(*number))) : Value(*number));
    number.reset();
  }
  return text;
}

void Grid::apply_colors(int row) {
  const bool any_rule = background_rule_ || std::any_of(columns_.begin(), columns_.end(),
                                                        [](const GridColumn& c) {
                                                          return bool(c.font_color);
                                                        });
  if (!any_rule) return;
  const Row values = item(row);
  RowColors& data = colors_[size_t(stored(row) - 1)];
  data.background.reset();
  if (background_rule_) data.background = background_rule_(values, row);
  data.font_colors.resize(columns_.size());
  for (size_t c = 0; c < columns_.size(); ++c) {
    data.font_colors[c].reset();
    if (columns_[c].font_color) data.font_colors[c] = columns_[c].font_color(values, row);
  }
}

void Grid::reserve_rows(int count) {
  if (count <= 0) return;
  texts_.reserve(count);
  unformatted_.reserve(count);
  colors_.reserve(size_t(count));
  stored_at_.reserve(size_t(count));
}

void Grid::add_row(Row values) {
  texts_.add_row();
  unformatted_.add_row();
  colors_.emplace_back();
  stored_at_.push_back(static_cast<int>(colors_.size()));
  fill_row(stored(row_count()), std::move(values));
  apply_colors(row_count());
  notify(Property::Rows);
}

void Grid::set_row(int row, Row values) {
  check_row(row);
  fill_row(stored(row), std::move(values));
  colors_[size_t(stored(row) - 1)] = RowColors();
  apply_colors(row);
  notify(Property::Rows);
}

void Grid::delete_row(int row) {
  check_row(row);
  const int gone = stored(row);
  texts_.erase_row(gone);
  unformatted_.erase_row(gone);
  colors_.erase(colors_.begin() + (gone - 1));
  stored_at_.erase(stored_at_.begin() + (row - 1));
  for (int& at : stored_at_)
    if (at > gone) --at;
  if (selected_ > row_count()) selected_ = row_count();
  resume_row_ = resume_column_ = 0;
  notify(Property::Rows);
}

void Grid::delete_all_rows() {
  texts_.clear();
  unformatted_.clear();
  colors_.clear();
  stored_at_.clear();
  selected_ = 0;
  resume_row_ = resume_column_ = 0;
  notify(Property::Rows);
}

void Grid::reorder_rows(const std::vector<int>& order) {
  const auto refuse = [this] {
    throw KitError("Grid " + name() + " of window " + form().name() + ": a new order must hold each row once");
  };
  if (order.size() != stored_at_.size()) refuse();
  std::vector<bool> taken(stored_at_.size(), false);
  for (int row : order) {
    check_row(row);
    if (taken[size_t(row - 1)]) refuse();
    taken[size_t(row - 1)] = true;
  }
  std::vector<int> moved;
  moved.reserve(order.size());
  for (int row : order) moved.push_back(stored(row));
  stored_at_ = std::move(moved);
  selected_ = 0;
  resume_row_ = resume_column_ = 0;
  for (int row = 1; row <= row_count(); ++row) apply_colors(row);
  notify(Property::Rows);
}

Row Grid::item(int row) const {
  check_row(row);
  Row values;
  values.reserve(columns_.size());
  for (int c = 1; c <= column_count(); ++c) values.push_back(value_of(c, text_at(row, c)));
  return values;
}

Value Grid::cell(int row, int column) const {
  check_row(row);
  check_column(column);
  return value_of(column, text_at(row, column));
}

const std::string& Grid::cell_text(int row, int column) const {
  check_row(row);
  check_column(column);
  return text_at(row, column);
}

void Grid::set_cell(int row, int column, const Value& value) {
  check_row(row);
  check_column(column);
  text_at(row, column) = text_of(column, value);
  apply_colors(row);
  notify(Property::Rows);
}

// A row outside the grid counts as no selection. The new row is stored before value_changed, so a
// handler that reads value() sees it.
void Grid::set_value(int row) {
  if (row < 0 || row > row_count()) row = 0;
  if (row == selected_) return;
  selected_ = row;
  value_changed();
}

std::optional<Color> Grid::row_background(int row) const {
  check_row(row);
  return colors_[size_t(stored(row) - 1)].background;
}

std::optional<Color> Grid::cell_font_color(int row, int column) const {
  check_row(row);
  check_column(column);
  const auto& colors = colors_[size_t(stored(row) - 1)].font_colors;  // empty while no rule ran
  return colors.empty() ? std::nullopt : colors[size_t(column - 1)];
}

Value Grid::get(std::string_view property, int index) const {
  if (same_name(property, "ItemCount")) return Value(row_count());
  return Control::get(property, index);
}

bool Grid::begin_edit(int row, int column) {
  if (!enabled() || !editable_ || row < 1 || row > row_count()) return false;
  check_column(column);
  // Works on a copy, so the function stays alive while it runs even if it adds columns and
  // columns_ reallocates.
  const CellCheck check = columns_[column - 1].check_before;
  if (!check) return true;
  // Starts as a refusal: the editor opens only if the check itself says yes.
  bool accepted = false;
  const Value current = cell(row, column);
  kit().dispatch([&] { accepted = check(row, column, current); });
  return accepted;
}

bool Grid::commit_edit(int row, int column, const Value& value) {
  if (!enabled() || !editable_ || row < 1 || row > row_count()) return false;
  check_column(column);
  const CellCheck check = columns_[column - 1].check_after;
  bool accepted = true;
  if (check) {
    accepted = false;
    kit().dispatch([&] { accepted = check(row, column, value); });
  }
  if (!accepted) return false;
  if (row <= row_count()) set_cell(row, column, value);
  return true;
}

int Grid::next_walk_column(int from) {
  for (int c = from; c <= column_count(); ++c) {
    // begin_edit runs checks that may delete rows, so the row is tested again before every column.
    if (walk_row_ > row_count()) return 0;
    if (begin_edit(walk_row_, c)) return c;
  }
  return 0;
}

int Grid::walk_start() {
  walk_row_ = walk_column_ = 0;
  if (selected_ == 0 || !enabled() || !editable_) return 0;
  walk_row_ = selected_;
  // After Escape in column 4 of row 3, a walk on row 3 starts at 4 and on any other row at 1. The
  // remembered place serves once: it is cleared next, whichever row is walked.
  const int start = resume_row_ == walk_row_ && resume_column_ > 0 ? resume_column_ : 1;
  resume_row_ = resume_column_ = 0;
  walk_column_ = next_walk_column(start);
  if (walk_column_ == 0) walk_row_ = 0;
  return walk_column_;
}

int Grid::walk_commit(const Value& value) {
  if (walk_column_ == 0) return 0;
  if (!commit_edit(walk_row_, walk_column_, value)) return walk_column_;
  return walk_pass();
}

int Grid::walk_pass() {
  if (walk_column_ == 0) return 0;
  walk_column_ = next_walk_column(walk_column_ + 1);
  if (walk_column_ == 0) walk_row_ = 0;
  return walk_column_;
}

void Grid::walk_escape() {
  // Outside a walk there is no place to remember, and an earlier one is left as it is.
  if (walk_column_ != 0) {
    resume_row_ = walk_row_;
    resume_column_ = walk_column_;
  }
  walk_row_ = walk_column_ = 0;
}

void Grid::run_header_click(int column) {
  check_column(column);
  const Handler handler = columns_[column - 1].on_header_click;
  if (handler) kit().dispatch(handler);
}

}  // namespace dz::window
