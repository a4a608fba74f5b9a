// A browse: a list of the records of a table, read a page at a time.
//
// The kit knows nothing of tables: it reads them through a BrowseSource,
// and each column is a function that gives the shown text of the current
// record. Only the visible page is read. The value is the selected record
// number (0 for none); the selected record is shown about mid-page; Refresh
// keeps the selection. Double-click and Enter run the double-click handler;
// a header click runs that column's handler.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/window/control.h"

namespace dz::window {

class BrowseSource {
 public:
  virtual ~BrowseSource() = default;
  virtual void go_top() = 0;
  // Moves up to n records forward (n > 0) or back (n < 0), stopping on the
  // last or first record; answers the signed number of records moved.
  virtual long skip(long n) = 0;
  virtual void go_to(long record) = 0;
  virtual long record_number() = 0;
  virtual bool at_end() = 0;  // no current record (empty table, or gone)
};

struct BrowseColumn {
  std::string header{};
  int width = 100;
  Align alignment = Align::Left;
  std::function<std::string()> text{};  // of the source's current record
  Handler on_header_click{};
};

struct BrowseRow {
  long record = 0;
  std::vector<std::string> texts;
};

class Browse : public Control {
 public:
  Browse(Form& form, std::string name, const Rect& place);

  void set_source(BrowseSource* source);
  void add_column(BrowseColumn column);
  int column_count() const { return static_cast<int>(columns_.size()); }
  const BrowseColumn& column(int column) const;

  // Rows that fit on the page; the backend may tell the real number.
  int page_size() const { return page_size_; }
  void set_page_size(int rows);

  long value() const { return selected_; }
  void set_value(long record);  // selects it and shows it about mid-page
  void refresh() override;      // reads the page again, the selection in its row
  const std::vector<BrowseRow>& page() const { return page_; }
  // The 0-based row of the record on the page; -1 when it is not there.
  int row_on_page(long record) const;

  // User navigation: select a row of the page (0-based), move the
  // selection by n records (arrow and page keys).
  void select_page_row(int index);
  void move_selection(long n);

  void run_header_click(int column);

  Value generic_value() const override { return Value(static_cast<double>(selected_)); }
  void set_generic_value(const Value& value) override {
    set_value(static_cast<long>(value.number()));
  }

 private:
  void read_page(int selected_row);  // the row of the page for the selection
  void show_page(int selected_row);
  void select(long record);

  BrowseSource* source_ = nullptr;
  std::vector<BrowseColumn> columns_;
  int page_size_;
  long selected_ = 0;
  std::vector<BrowseRow> page_;
};

}  // namespace dz::window
