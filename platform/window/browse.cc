/*
 * Shows a window of rows over a source that has a single current record. Changes of selection go
 * through select(), which runs the change handler, and show_page() then reads the rows again where
 * needed and tells the backend. Reading moves the source and does not put it back, so each
 * operation positions it anew first.
 */
#include "platform/window/browse.h"

#include <algorithm>

#include "platform/window/kit.h"

namespace dz::window {

namespace {
constexpr int kHeaderHeight = 20;
constexpr int kRowHeight = 18;
}  // namespace

Browse::Browse(Form& form, std::string name, const Rect& place)
    : Control(form, std::move(name), ControlKind::Browse, place),
      page_size_(std::max(1, (place.height - kHeaderHeight) / kRowHeight)) {}

void Browse::set_source(BrowseSource* source) {
  // The source is not owned and must outlive its use here; a null one leaves the page empty.
  source_ = source;
  refresh();
}

void Browse::add_column(BrowseColumn column) {
  columns_.push_back(std::move(column));
  // Rows already read get no text for the new column until the next refresh.
  notify(Property::Columns);
}

const BrowseColumn& Browse::column(int column) const {
  if (column < 1 || column > column_count())
    throw KitError("Browse " + name() + " of window " + form().name() + " has no column " +
                   std::to_string(column));
  return columns_[column - 1];
}

void Browse::set_page_size(int rows) {
  page_size_ = std::max(1, rows);
  refresh();
}

void Browse::select(long record) {
  // Selecting the same record again must not run the change handler.
  if (record == selected_) return;
  selected_ = record;
  value_changed();
}

void Browse::set_value(long record) {
  select(std::max(0L, record));
  // With 10 rows the selection goes to row 4, counted from 0.
  show_page((page_size_ - 1) / 2);
}

void Browse::refresh() {
  const int row = row_on_page(selected_);
  show_page(row >= 0 ? row : (page_size_ - 1) / 2);
}

int Browse::row_on_page(long record) const {
  for (size_t i = 0; i < page_.size(); ++i)
    if (page_[i].record == record) return static_cast<int>(i);
  return -1;
}

void Browse::show_page(int selected_row) {
  read_page(std::clamp(selected_row, 0, page_size_ - 1));
  notify(Property::Rows);
}

void Browse::read_page(int selected_row) {
  page_.clear();
  if (!source_) return;
  BrowseSource& source = *source_;
  if (selected_ > 0) {
    source.go_to(selected_);
    // A record that is gone drops the selection without running the change handler, and the page
    // starts at the top.
    if (source.at_end()) selected_ = 0;
  }
  if (selected_ > 0) {
    // The selection on its row, unless the table ends first: then the page
    // is filled from the end.
    const long after = source.skip(page_size_ - 1 - selected_row);
    // Example with 10 rows and the selection wanted on row 4: if only 2 of the 5 records after it
    // exist, the source goes back 9 - 2 = 7, so the selection lands on row 7 and the last record
    // on row 9.
    source.go_to(selected_);
    source.skip(-(page_size_ - 1 - after));
  } else {
    source.go_top();
    if (source.at_end()) return;
  }
  for (int i = 0; i < page_size_; ++i) {
    BrowseRow row;
    row.record = source.record_number();
    for (const BrowseColumn& column : columns_) row.texts.push_back(column.text());
    page_.push_back(std::move(row));
    if (source.skip(1) == 0) break;
  }
}

void Browse::select_page_row(int index) {
  if (index < 0 || index >= static_cast<int>(page_.size())) return;
  select(page_[index].record);
  notify(Property::Value);
}

void Browse::move_selection(long n) {
  if (!source_) return;
  if (selected_ == 0) {
    // With nothing selected, any move selects the first record, whatever n is.
    source_->go_top();
  } else {
    source_->go_to(selected_);
    source_->skip(n);
  }
  if (source_->at_end()) return;
  select(source_->record_number());
  // Off the page, the page scrolls just far enough.
  if (row_on_page(selected_) < 0) return show_page(n > 0 ? page_size_ - 1 : 0);
  notify(Property::Value);
}

void Browse::run_header_click(int column) {
  // A copy, because a handler that adds columns may reallocate columns_ and destroy the original
  // while it runs.
  const Handler handler = this->column(column).on_header_click;
  if (handler) kit().dispatch(handler);
}

}  // namespace dz::window
