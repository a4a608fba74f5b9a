/*
 * Keeps a Qt table in step with rows the kit holds and passes the user's choices back. A change
 * arrives at TableControlView::apply, which brings the model's row and column counts up to date
 * and then shows the kit's selected row; cell texts are not stored but fetched through data when
 * the view asks. The user's selection travels the other way through row_chosen, and the Syncing
 * guard held in apply keeps the program's own selections from being reported as the user's.
 */
#include "platform/window/qt/table_view.h"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTableView>

#include "platform/window/qt/form_window.h"
#include "platform/window/qt/qt_text.h"

namespace dz::window {

// Answers the count last announced to the view, not the kit's current one, because Qt requires the
// count to change only between the begin and end calls. Cells have no children, hence 0 under a
// valid parent.
int KitTableModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : rows_;
}

int KitTableModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : columns_;
}

QVariant KitTableModel::data(const QModelIndex& index, int role) const {
  const int row = index.row(), column = index.column();
  // The kit may already hold fewer rows than the view knows of, until rows_changed runs; such a
  // cell is empty instead of reaching cell_text out of range.
  if (!index.isValid() || row >= kit_rows() || column >= kit_columns()) return {};
  switch (role) {
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole: return qt_text(cell_text(row, column));
    case Qt::TextAlignmentRole: return QVariant::fromValue(qt_alignment(alignment(column)));
    case Qt::BackgroundRole: return background(row, column);
    case Qt::ForegroundRole: return foreground(row, column);
    default: return {};
  }
}

QVariant KitTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || section >= kit_columns()) return {};
  if (role == Qt::DisplayRole) return qt_text(header_text(section));
  if (role == Qt::TextAlignmentRole) return QVariant::fromValue(qt_alignment(alignment(section)));
  return {};
}

void KitTableModel::rows_changed() {
  const int now = kit_rows();
  // Both bounds given to Qt are inclusive: going from 5 rows to 8 inserts rows 5 to 7, and going
  // from 5 to 3 removes rows 3 to 4.
  if (now > rows_) {
    beginInsertRows({}, rows_, now - 1);
    rows_ = now;
    endInsertRows();
  } else if (now < rows_) {
    beginRemoveRows({}, now, rows_ - 1);
    rows_ = now;
    endRemoveRows();
  }
  // An empty table has no corner cells to name in the signal.
  if (rows_ > 0 && columns_ > 0) emit dataChanged(index(0, 0), index(rows_ - 1, columns_ - 1));
}

void KitTableModel::columns_changed() {
  // A reset also drops the view's selection and current cell, so apply must show the kit's value
  // again afterwards.
  beginResetModel();
  rows_ = kit_rows();
  columns_ = kit_columns();
  endResetModel();
}

namespace {

// Selects the 0-based row (none when out of range) and scrolls up or down
// to it; the columns stay as they are scrolled.
void show_selected_row(QTableView& view, int row) {
  QItemSelectionModel* selection = view.selectionModel();
  QAbstractItemModel* model = view.model();
  if (row < 0 || row >= model->rowCount()) {
    selection->clear();
    return;
  }
  const QModelIndex first = model->index(row, 0);
  selection->setCurrentIndex(first, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
  // Scrolling to the cell in column 0 could also move the view sideways, so the horizontal
  // position is put back.
  QScrollBar* sideways = view.horizontalScrollBar();
  const int across = sideways->value();
  view.scrollTo(first);
  sideways->setValue(across);
}

}  // namespace

TableControlView::TableControlView(Control& control, FormWindow& window, QTableView* table,
                                   KitTableModel* model)
    : ControlView(control, window), table_(table), model_(model) {
  // This creates the selection model that the connections below attach to, so it must come before
  // them.
  table_->setModel(model_);
  // Mouse events of an item view arrive at its viewport, not at the table itself.
  table_->viewport()->installEventFilter(this);
  table_->setSelectionBehavior(QAbstractItemView::SelectRows);
  table_->setSelectionMode(QAbstractItemView::SingleSelection);
  table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  table_->setTabKeyNavigation(false);
  table_->setShowGrid(true);
  table_->setWordWrap(false);
  QHeaderView* rows = table_->verticalHeader();
  rows->hide();
  rows->setMinimumSectionSize(1);
  rows->setDefaultSectionSize(18);
  rows->setSectionResizeMode(QHeaderView::Fixed);
  QHeaderView* header = table_->horizontalHeader();
  header->setHighlightSections(false);
  header->setMinimumSectionSize(1);
  // A header press selects no column: a header click is the kit's.
  QObject::disconnect(header, SIGNAL(sectionPressed(int)), table_, nullptr);
  QObject::disconnect(header, SIGNAL(sectionEntered(int)), table_, nullptr);
  // The kit counts columns from 1: Qt's section 0 is reported as column 1.
  connect(header, &QHeaderView::sectionClicked, this,
          [this](int logical) { input().header_click(control_, logical + 1); });
  // Qt makes the first cell current when the view takes the focus from the
  // keyboard; with no row chosen, the first Down must choose the first row.
  connect(table_->selectionModel(), &QItemSelectionModel::currentChanged, this, [this] {
    QItemSelectionModel* selection = table_->selectionModel();
    if (!selection->hasSelection()) selection->clearCurrentIndex();
  });
  connect(table_->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
    const QModelIndexList chosen = table_->selectionModel()->selectedRows();
    // An emptied selection is not reported, since row_chosen needs an actual row.
    if (syncing() || chosen.isEmpty()) return;
    row_chosen(chosen.front().row());
    show_kit_value();
  });
}

QWidget* TableControlView::widget() const { return table_; }

// Without a model the table no longer asks for cells, so a later repaint cannot reach the kit's
// rows.
void TableControlView::detach() { table_->setModel(nullptr); }

void TableControlView::apply(Property what) {
  ControlView::apply(what);
  Syncing syncing(*this);
  switch (what) {
    case Property::Columns:
      model_->columns_changed();
      show_columns();
      apply(Property::Value);
      break;
    case Property::Rows:
      // The model goes first: show_selected_row checks the row against the model's count, and a
      // row just added would otherwise seem out of range and leave nothing selected.
      model_->rows_changed();
      apply(Property::Value);
      break;
    case Property::Value: show_selected_row(*table_, selected_row()); break;
    default: break;
  }
}

void TableControlView::double_clicked(const QModelIndex&) { input().double_click(control_); }

bool TableControlView::eventFilter(QObject* watched, QEvent* event) {
  if (watched == table_->viewport() && event->type() == QEvent::MouseButtonDblClick &&
      !detached()) {
    const auto* mouse = static_cast<QMouseEvent*>(event);
    if (mouse->button() == Qt::LeftButton) double_clicked(table_->indexAt(mouse->position().toPoint()));
  }
  // The event is only observed; the table still handles it as usual.
  return false;
}

void TableControlView::adjust_palette(QPalette& palette) const {
  for (QPalette::ColorRole role : {QPalette::Highlight, QPalette::HighlightedText})
    palette.setColor(QPalette::Inactive, role, palette.color(QPalette::Active, role));
}

}  // namespace dz::window
