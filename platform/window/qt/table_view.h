// What the grid and the browse share on the screen: a table model over rows
// the kit holds, and the view of a list with whole-row selection.
//
// The kit tells of changed rows after the fact; the model then adds or
// removes rows at the end to match the kit's count and repaints every cell,
// so that the view keeps its scroll position.
#pragma once

#include <QAbstractTableModel>
#include <QPalette>
#include <string>

#include "platform/window/control.h"
#include "platform/window/qt/control_view.h"

class QTableView;

namespace dz::window {

class KitTableModel : public QAbstractTableModel {
 public:
  using QAbstractTableModel::QAbstractTableModel;

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

  void rows_changed();
  void columns_changed();

 protected:
  virtual int kit_rows() const = 0;
  virtual int kit_columns() const = 0;
  // 0-based row and column of the kit's current rows.
  virtual std::string cell_text(int row, int column) const = 0;
  virtual std::string header_text(int column) const = 0;
  virtual Align alignment(int column) const = 0;
  // The colours of a cell; none: the view's own.
  virtual QVariant background(int /*row*/, int /*column*/) const { return {}; }
  virtual QVariant foreground(int /*row*/, int /*column*/) const { return {}; }

 private:
  int rows_ = 0;
  int columns_ = 0;
};

// A control shown as a table view over a KitTableModel: whole-row single
// selection (highlighted also without the focus), grid lines, no row
// headers, rows of one height, no editing of Qt's own and no Tab moves. A
// header click, the row the user selects and a double-click anywhere on the
// list (below the last row too) go to the kit.
class TableControlView : public ControlView {
 public:
  // Takes `table` (a child of the window) and `model` (a child of `table`).
  TableControlView(Control& control, FormWindow& window, QTableView* table, KitTableModel* model);

  QWidget* widget() const override;
  void detach() override;
  void apply(Property what) override;

 protected:
  virtual void show_columns() = 0;
  // The 0-based row of the kit's selection; -1 for none.
  virtual int selected_row() const = 0;
  // The user selected the 0-based row.
  virtual void row_chosen(int row) = 0;
  // The user double-clicked `cell` (invalid off the rows): the control's
  // double-click handler.
  virtual void double_clicked(const QModelIndex& cell);

  QTableView* table_;
  KitTableModel* model_;

 private:
  void adjust_palette(QPalette& palette) const override;
  bool eventFilter(QObject* watched, QEvent* event) override;
};

}  // namespace dz::window
