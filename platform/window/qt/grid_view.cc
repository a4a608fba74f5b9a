// The grid as a table view over its rows, with the kit's in-place editing.
//
// Qt's own editing is off. A double-click on a cell of an editable grid, or
// Enter (the walk along the selected row), opens one line editor over the
// cell once the kit's check-before accepts (a masked column's editor takes
// only what fits the mask, and there the keypad's decimal key types the
// decimal separator). Enter hands the typed value to the kit's check-after,
// also a value equal to the cell's (the editor stays open when it refuses);
// in the walk, Enter on an editor where nothing was typed goes on to the
// next column. Escape closes the editor storing nothing, and moving the
// focus elsewhere in the window stores what was typed and ends the walk.
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScrollBar>
#include <QTableView>
#include <algorithm>
#include <functional>

#include "platform/base/text.h"
#include "platform/window/form.h"
#include "platform/window/qt/control_view.h"
#include "platform/window/qt/form_window.h"
#include "platform/window/qt/keypad_decimal.h"
#include "platform/window/qt/mask_validator.h"
#include "platform/window/qt/qt_text.h"
#include "platform/window/qt/table_view.h"

namespace dz::window {
namespace {

// Feeds the table from the grid without copying it. Qt counts rows and columns from 0 and the kit
// from 1, so each index is raised by one here: Qt cell (0, 2) is kit cell (1, 3).
class GridModel : public KitTableModel {
 public:
  GridModel(const Grid& grid, QObject* parent) : KitTableModel(parent), grid_(grid) {}

 protected:
  int kit_rows() const override { return grid_.row_count(); }
  int kit_columns() const override { return grid_.column_count(); }
  std::string cell_text(int row, int column) const override {
    return grid_.cell_text(row + 1, column + 1);
  }
  std::string header_text(int column) const override { return grid_.column(column + 1).header; }
  Align alignment(int column) const override { return grid_.column(column + 1).alignment; }
  QVariant background(int row, int) const override {
    const std::optional<Color> color = grid_.row_background(row + 1);
    // An invalid QVariant means no colour of the cell's own, which leaves the choice to the table.
    return color ? QVariant(qt_color(*color)) : QVariant();
  }
  QVariant foreground(int row, int column) const override {
    const std::optional<Color> color = grid_.cell_font_color(row + 1, column + 1);
    return color ? QVariant(qt_color(*color)) : QVariant();
  }

 private:
  const Grid& grid_;
};

class CellEditor : public QLineEdit {
 public:
  CellEditor(QWidget* parent, std::function<void()> enter, std::function<void()> escape)
      : QLineEdit(parent), enter_(std::move(enter)), escape_(std::move(escape)) {}

 protected:
  void keyPressEvent(QKeyEvent* event) override {
    switch (event->key()) {
      case Qt::Key_Return:
      case Qt::Key_Enter: enter_(); break;
      case Qt::Key_Escape: escape_(); break;
      // The empty case keeps Tab from QLineEdit's own key handling.
      case Qt::Key_Tab:
      case Qt::Key_Backtab: break;
      default: QLineEdit::keyPressEvent(event);
    }
  }

 private:
  std::function<void()> enter_;
  std::function<void()> escape_;
};

class GridView : public TableControlView {
 public:
  GridView(Grid& grid, FormWindow& window) : GridView(grid, window, new QTableView(&window)) {}
  // The table exists before the base class is built, because the base, the model and the editor
  // all need it. Model and editor are its Qt children and are deleted with it.
  GridView(Grid& grid, FormWindow& window, QTableView* table)
      : TableControlView(grid, window, table, new GridModel(grid, table)),
        grid_(grid),
        editor_(new CellEditor(table_->viewport(), [this] { commit(); }, [this] { escape(); })) {
    // Makes FormWindow::key_pressed pass over the editor, so Enter and Escape reach CellEditor
    // instead of the form.
    editor_->setProperty(kOwnKeys, true);
    editor_->hide();
    QHeaderView* header = table_->horizontalHeader();
    header->setSectionsMovable(true);
    // The handler takes visual positions and ignores the logical index. Moves seen while syncing
    // come from a notice and must not be sent back to the grid.
    connect(header, &QHeaderView::sectionMoved, this, [this](int, int from, int to) {
      if (!syncing()) grid_.move_shown_column(from, to);
    });
    for (QScrollBar* bar : {table_->horizontalScrollBar(), table_->verticalScrollBar()})
      connect(bar, &QScrollBar::valueChanged, this, [this] { place_editor(); });
    connect(header, &QHeaderView::sectionResized, this, [this] { place_editor(); });
  }

  void apply(Property what) override {
    TableControlView::apply(what);
    // An edit in row 5 is dropped when the grid shrinks to 4 rows, and so is one in a grid that
    // gets disabled. The typed text is not stored.
    const bool editor_lost = what == Property::Rows ? row_ > grid_.row_count()
                             : what == Property::Enabled ? !grid_.enabled()
                                                         : false;
    if (editor_lost && editing()) close_editor();
  }

  bool press_enter() override {
    // An open editor handles Enter itself. The result is true even when no walk starts, so Enter
    // on a grid does not go on to the form's own handling.
    if (editing()) return true;
    const int column = input().walk_start(grid_);
    if (column != 0 && !detached()) open_editor(grid_.walk_row(), column, true);
    return true;
  }

  void focus_left(QWidget* old, QWidget* now) override {
    if (old != editor_ || !editing() || busy_ || !now || now->window() != table_->window()) return;
    Busy busy(*this);
    if (!walking_ || editor_->isModified())
      input().commit_cell_edit(grid_, row_, column_, typed_value());
    if (detached()) return;
    if (walking_) input().walk_escape(grid_);
    if (!detached()) close_editor();
  }

 private:
  // Set while the view itself handles the editor: focus moves it causes are
  // not the user's.
  struct Busy {
    // The earlier value is kept and restored because guards nest: commit holds one while
    // open_editor or close_editor takes another, and busy_ must last until the outer one ends.
    explicit Busy(GridView& view) : view_(view), was_(view.busy_) { view_.busy_ = true; }
    ~Busy() { view_.busy_ = was_; }
    GridView& view_;
    bool was_;
  };

  bool editing() const { return editor_->isVisible(); }

  void double_clicked(const QModelIndex& cell) override {
    if (!grid_.editable()) return TableControlView::double_clicked(cell);
    if (cell.isValid() && input().begin_cell_edit(grid_, cell.row() + 1, cell.column() + 1) &&
        !detached())
      open_editor(cell.row() + 1, cell.column() + 1, false);
  }
  // A kit value of 0 becomes -1, which is not a valid Qt row.
  int selected_row() const override { return grid_.value() - 1; }
  void row_chosen(int row) override { input().select_row(grid_, row + 1); }

  void show_columns() override {
    QHeaderView* header = table_->horizontalHeader();
    for (int c = 0; c < grid_.column_count(); ++c) {
      const int width = grid_.column(c + 1).width;
      // A width of 0 stands for a hidden column.
      table_->setColumnHidden(c, width == 0);
      if (width > 0) table_->setColumnWidth(c, width);
    }
    const std::vector<int>& order = grid_.shown_order();
    for (int position = 0; position < static_cast<int>(order.size()); ++position) {
      // Places are settled from left to right. For the order 3, 1, 2 the third column moves from
      // position 2 to 0, which already leaves columns 1 and 2 at positions 1 and 2, so no further
      // move is made.
      const int from = header->visualIndex(order[position] - 1);
      if (from != position) header->moveSection(from, position);
    }
  }

  Value typed_value() const {
    return grid_.column(column_).value_of(kit_text(editor_->text()));
  }

  void open_editor(int row, int column, bool walking) {
    Busy busy(*this);
    row_ = row;
    column_ = column;
    walking_ = walking;
    const GridColumn& kind = grid_.column(column);
    const std::string& text = grid_.cell_text(row, column);
    const bool number = kind.kind == ColumnKind::Number || kind.kind == ColumnKind::Masked;
    delete editor_->validator();
    delete keypad_decimal_;
    keypad_decimal_ = nullptr;
    editor_->setValidator(nullptr);
    if (kind.kind == ColumnKind::Masked) {
      const NumericMask mask(kind.mask);
      editor_->setValidator(new MaskValidator(mask, editor_));
      if (mask.decimals() > 0)
        keypad_decimal_ = keypad_decimal_types(editor_, mask.decimal_separator());
    }
    editor_->setText(qt_text(number ? alltrim(text) : text));
    editor_->setAlignment(qt_alignment(kind.alignment));
    editor_->setFont(table_->font());
    if (!table_->isColumnHidden(column - 1))
      table_->scrollTo(model_->index(row - 1, column - 1));
    place_editor();
    editor_->show();
    editor_->raise();
    editor_->setFocus(Qt::OtherFocusReason);
    editor_->selectAll();
  }

  // Over the cell; a hidden column's editor, reached by the walk, gets
  // room of its own where the column would stand, kept inside the view.
  void place_editor() {
    // Scrolling and resizing call this with no editor open too; row_ is 0 before the first edit
    // and may lie past the end after rows are removed.
    if (row_ < 1 || row_ > grid_.row_count()) return;
    const QHeaderView* header = table_->horizontalHeader();
    const int logical = column_ - 1;
    int left = header->sectionViewportPosition(logical);
    int width = header->sectionSize(logical);
    // Narrow visible columns are widened too. For a hidden column at 190 in a viewport 200 wide,
    // left becomes min(190, 120) = 120, and the 80 wide editor ends at the edge.
    if (width < 40) {
      width = 80;
      left = std::max(0, std::min(left, table_->viewport()->width() - width));
    }
    editor_->setGeometry(left, table_->rowViewportPosition(row_ - 1), width,
                         table_->rowHeight(row_ - 1));
  }

  void close_editor() {
    Busy busy(*this);
    // Hiding a focused widget makes Qt look for another one, so the table takes the focus first.
    // If the user has already moved it elsewhere, it is left there.
    if (editor_->hasFocus()) table_->setFocus(Qt::OtherFocusReason);
    editor_->hide();
  }

  void commit() {
    if (busy_) return;
    Busy busy(*this);
    if (walking_) {
      const int next = editor_->isModified() ? input().walk_commit(grid_, typed_value())
                                             : input().walk_pass(grid_);
      if (detached()) return;
      if (next == column_) editor_->selectAll();  // refused: the editor stays
      else if (next == 0) close_editor();
      else open_editor(grid_.walk_row(), next, true);
      return;
    }
    const bool stored = input().commit_cell_edit(grid_, row_, column_, typed_value());
    if (detached()) return;
    if (stored) close_editor();
    else editor_->selectAll();
  }

  void escape() {
    if (busy_) return;
    Busy busy(*this);
    // Closed before the kit is told, since walk_escape may close the form and the editor is not
    // touched afterwards.
    close_editor();
    if (walking_) input().walk_escape(grid_);
  }

  Grid& grid_;
  CellEditor* editor_;
  QObject* keypad_decimal_ = nullptr;  // while the column's numbers have decimals
  // Kit indexes, counted from 1. They keep their last values after the editor closes, so editing()
  // tells whether an edit is open.
  int row_ = 0;
  int column_ = 0;
  bool walking_ = false;
  bool busy_ = false;
};

}  // namespace

// The cast to Grid is unchecked, so the caller must pass a control that is one.
std::unique_ptr<ControlView> make_grid_view(Control& control, FormWindow& window) {
  return view_for<GridView, Grid>(control, window);
}

}  // namespace dz::window
